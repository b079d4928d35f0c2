/*
 * Converts between stored JSON and typed values, and writes compact JSON text. The json functions
 * check type and range and report failure by a false, empty or invalid result; they work on parsed
 * QJsonValues or, in the variants ending in At, directly on a JsonReader. JsonWriter appends to
 * one byte buffer and works out commas from a stack of open containers, so its calls must nest
 * properly and each key must be followed by one value. The last two functions carry a record's
 * unrecognised members through a load and save.
 */
#include "platform/JsonCoding.h"

#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace json {

namespace {
    // 2^63: the first double beyond qint64.
    constexpr double kInt64Bound = 9223372036854775808.0;
    // The stored date range moved to the Unix epoch: -63113904000 s becomes -62135596800000 ms,
    // the start of year 1.
    constexpr double kFirstUnixMs = kFirstReferenceSeconds * 1000.0 + double(kReferenceDateUnixMs);
    constexpr double kEndUnixMs = kEndReferenceSeconds * 1000.0 + double(kReferenceDateUnixMs);
} // namespace

// Drops the fraction before the range check, so -5.9 gives -5. The bounds are uneven because -2^63
// fits in qint64 and 2^63 does not.
std::optional<qint64> truncatedInt64(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole >= kInt64Bound || whole < -kInt64Bound)
        return std::nullopt;
    return qint64(whole);
}

std::optional<qint64> exactInt64(double value)
{
    if (!std::isfinite(value) || std::trunc(value) != value)
        return std::nullopt;
    return truncatedInt64(value);
}

// Keeps milliseconds as the fraction: 978307201500 ms since 1970 becomes 1.5.
double referenceSeconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - kReferenceDateUnixMs) / 1000.0;
}

QDateTime fromReferenceSeconds(double seconds)
{
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(seconds >= kFirstReferenceSeconds && seconds < kEndReferenceSeconds))
        return QDateTime();
    // In range, the milliseconds fit easily.
    const qint64 ms = std::llround(seconds * 1000.0) + kReferenceDateUnixMs;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QDateTime fromUnixMilliseconds(double ms)
{
    if (!(ms >= kFirstUnixMs && ms < kEndUnixMs))
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(std::llround(ms), Qt::UTC);
}

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The length check shuts out the braced form, which QUuid would accept. QUuid reports a parse
// failure as the null id, so the null id's own text has to be recognised separately.
std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

bool readString(const QJsonValue& value, QString& out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readInt(const QJsonValue& value, qint64& out)
{
    if (!value.isDouble())
        return false;
    const auto n = exactInt64(value.toDouble());
    if (!n)
        return false;
    out = *n;
    return true;
}

bool readBool(const QJsonValue& value, bool& out)
{
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

bool readDouble(const QJsonValue& value, double& out)
{
    if (!value.isDouble())
        return false;
    out = value.toDouble();
    return std::isfinite(out);
}

// `out` is assigned only once the date proved valid, so a failed read leaves the old value.
bool readDate(const QJsonValue& value, QDateTime& out)
{
    double seconds = 0;
    if (!readDouble(value, seconds))
        return false;
    QDateTime date = fromReferenceSeconds(seconds);
    if (!date.isValid())
        return false;
    out = std::move(date);
    return true;
}

// A number outside the date range has already been consumed, so the reader is put back to where it
// stood before failure is reported.
bool readDateAt(JsonReader& in, QDateTime& out)
{
    const JsonReader::Mark start = in.mark();
    double seconds = 0;
    if (!in.readNumber(seconds))
        return false;
    QDateTime date = fromReferenceSeconds(seconds);
    if (!date.isValid()) {
        in.reset(start);
        return false;
    }
    out = std::move(date);
    return true;
}

bool readUuidAt(JsonReader& in, QUuid& out)
{
    const JsonReader::Mark start = in.mark();
    QByteArrayView text;
    if (!in.readPlainString(text))
        return false;
    // Hyphenated hex only: 36 ASCII characters.
    const QUuid id = text.size() == 36 ? QUuid::fromString(QLatin1String(text.data(), text.size())) : QUuid();
    if (id.isNull() && text != "00000000-0000-0000-0000-000000000000") {
        in.reset(start);
        return false;
    }
    out = id;
    return true;
}

// Duplicates collapse: [3,3,5] gives {3,5}. A bad element makes the whole read fail with the
// reader left inside the array, so a caller that wants to go on must reset it.
bool readIntSetAt(JsonReader& in, QSet<qint64>& out)
{
    if (!in.enterArray())
        return false;
    QSet<qint64> set;
    while (in.nextElement()) {
        qint64 n = 0;
        if (!in.readInteger(n))
            return false;
        set.insert(n);
    }
    // nextElement() also ends the loop on a syntax error, so a broken array must be told from a
    // finished one here.
    if (in.failed())
        return false;
    out = std::move(set);
    return true;
}

bool readUuid(const QJsonValue& value, QUuid& out)
{
    if (!value.isString())
        return false;
    auto id = parseUuid(value.toString());
    if (!id)
        return false;
    out = *id;
    return true;
}

bool readIntSet(const QJsonValue& value, QSet<qint64>& out)
{
    if (!value.isArray())
        return false;
    QSet<qint64> set;
    for (const QJsonValue& item : value.toArray()) {
        qint64 n = 0;
        if (!readInt(item, n))
            return false;
        set.insert(n);
    }
    out = std::move(set);
    return true;
}

bool readBytes(const QJsonValue& value, QByteArray& out)
{
    if (!value.isString())
        return false;
    // Strict decoding: a character outside the Base64 alphabet fails the read instead of being
    // skipped.
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    out = *decoded;
    return true;
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QString>& v)
{
    if (v)
        o.insert(key, *v);
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QDateTime>& v)
{
    if (v)
        o.insert(key, referenceSeconds(*v));
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QUuid>& v)
{
    if (v)
        o.insert(key, uuidText(*v));
}

} // namespace json

// Runs before each key and value. A value right after its key needs no comma; otherwise one is
// added unless this is the container's first item. For {"a":1,"b":2} only the call from key b
// appends a comma.
void JsonWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.isEmpty()) {
        if (!m_first.last())
            m_out.append(',');
        m_first.last() = false;
    }
}

void JsonWriter::open(char c)
{
    // Must come before the push, so that the comma and the first-item flag belong to the enclosing
    // container.
    separate();
    m_out.append(c);
    m_first.append(true);
}

// Needs a matching open(): removing from an empty stack is not allowed. The parent's flag was
// already cleared when this container was opened.
void JsonWriter::close(char c)
{
    m_first.removeLast();
    m_out.append(c);
}

// Copies the name unescaped, so it must be plain ASCII without quotes, backslashes or control
// characters; other names go through the QStringView overload.
void JsonWriter::key(QLatin1String name)
{
    separate();
    m_out.append('"');
    m_out.append(name.data(), name.size());
    m_out.append("\":", 2);
    m_afterKey = true;
}

void JsonWriter::key(QStringView name)
{
    separate();
    quoted(name.toUtf8());
    m_out.append(':');
    m_afterKey = true;
}

void JsonWriter::string(QStringView text)
{
    separate();
    quoted(text.toUtf8());
}

// Copies unescaped stretches in one go and stops only at bytes that need an escape: for a"b it
// appends a, then \", then b. UTF-8 bytes from 0x80 up pass through unchanged, which is why the
// byte is compared as unsigned.
void JsonWriter::quoted(QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    m_out.reserve(m_out.size() + utf8.size() + 2);
    m_out.append('"');
    const char* data = utf8.constData();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        m_out.append(data + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"':
            m_out.append("\\\"", 2);
            break;
        case '\\':
            m_out.append("\\\\", 2);
            break;
        case '\n':
            m_out.append("\\n", 2);
            break;
        case '\r':
            m_out.append("\\r", 2);
            break;
        case '\t':
            m_out.append("\\t", 2);
            break;
        case '\b':
            m_out.append("\\b", 2);
            break;
        case '\f':
            m_out.append("\\f", 2);
            break;
        default: {
            const char esc[6] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF] };
            m_out.append(esc, 6);
        }
        }
    }
    m_out.append(data + runStart, utf8.size() - runStart);
    m_out.append('"');
}

void JsonWriter::number(double value)
{
    separate();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        m_out.append("null", 4);
        return;
    }
    // The shortest text that reads back as the same double, so repeated saves do not drift.
    m_out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void JsonWriter::integer(qint64 value)
{
    separate();
    m_out.append(QByteArray::number(value));
}

void JsonWriter::boolean(bool value)
{
    separate();
    if (value)
        m_out.append("true", 4);
    else
        m_out.append("false", 5);
}

// The text is not checked: it must be exactly one complete value, or the output stops being valid
// JSON.
void JsonWriter::raw(QByteArrayView json)
{
    separate();
    m_out.append(json);
}

void JsonWriter::value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        raw("null");
        break;
    case QJsonValue::Bool:
        boolean(value.toBool());
        break;
    case QJsonValue::Double: {
        // Whole numbers stay whole, as the document writer has them.
        const QVariant v = value.toVariant();
        if (v.metaType().id() == QMetaType::LongLong)
            integer(v.toLongLong());
        else
            number(value.toDouble());
        break;
    }
    case QJsonValue::String:
        string(value.toString());
        break;
    // Arrays and objects are encoded by QJsonDocument and inserted whole, so the comma stack sees
    // each as a single value.
    case QJsonValue::Array:
        raw(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        break;
    case QJsonValue::Object:
        raw(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        break;
    }
}

// Call it between beginObject() and endObject(). Keys already written are not checked, so an
// overlap would produce a duplicate key.
void JsonWriter::members(const QJsonObject& members)
{
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        key(QStringView(it.key()));
        value(it.value());
    }
}

namespace json {

// With a and b known, {"a":1,"x":2} gives {"x":2}. A key missing from `known` is treated as
// foreign, so the list has to keep up with the record's fields.
QJsonObject unknownMembers(const QJsonObject& o, std::initializer_list<const char*> known)
{
    QJsonObject extra;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const bool own
            = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == QLatin1String(k); });
        if (!own)
            extra.insert(it.key(), it.value());
    }
    return extra;
}

void addMembers(QJsonObject& o, const QJsonObject& extra)
{
    // A key already in `o` wins, so add the record's own fields first.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        if (!o.contains(it.key()))
            o.insert(it.key(), it.value());
}

} // namespace json
