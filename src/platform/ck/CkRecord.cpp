/*
 * Turns a cloud record into JSON and back, and reads its fields by kind. One pair of helpers
 * writes and reads the system fields; encodeSystemFields and fromSystemFields use that pair alone,
 * while toJson and fromJson add a "fields" object in which each value is stored with its kind. The
 * getters share one map of variants and convert nothing, apart from number. fromJson is strict:
 * one unreadable field rejects the whole record.
 */
#include "platform/ck/CkRecord.h"

#include "platform/JsonCoding.h"

#include <QJsonDocument>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// A date that is not set is left out rather than written as a number, so reading the object back
// leaves it unset too.
QJsonObject systemFieldsJson(const CkRecord& r)
{
    QJsonObject o { { L("recordType"), r.recordType() }, { L("recordName"), r.recordID().recordName },
        { L("zoneName"), r.recordID().zoneID.zoneName }, { L("ownerName"), r.recordID().zoneID.ownerName },
        { L("changeTag"), r.recordChangeTag() } };
    if (r.creationDate().isValid())
        o.insert(L("created"), double(r.creationDate().toMSecsSinceEpoch()));
    if (r.modificationDate().isValid())
        o.insert(L("modified"), double(r.modificationDate().toMSecsSinceEpoch()));
    return o;
}

// The inverse of systemFieldsJson. Only the type and the name are required. A missing zone, owner
// or change tag comes back as an empty string, and the owner does not fall back to the default
// one.
std::optional<CkRecord> recordFromSystemJson(const QJsonObject& o)
{
    const QString type = o.value(L("recordType")).toString();
    const QString name = o.value(L("recordName")).toString();
    if (type.isEmpty() || name.isEmpty())
        return std::nullopt;
    CkRecordZoneID zone { o.value(L("zoneName")).toString(), o.value(L("ownerName")).toString() };
    CkRecord r(type, CkRecordID { name, zone });
    r.setRecordChangeTag(o.value(L("changeTag")).toString());
    if (o.contains(L("created")))
        r.setCreationDate(json::fromUnixMilliseconds(o.value(L("created")).toDouble()));
    if (o.contains(L("modified")))
        r.setModificationDate(json::fromUnixMilliseconds(o.value(L("modified")).toDouble()));
    return r;
}

} // namespace

CkRecord::CkRecord(QString recordType, CkRecordID recordID)
    : m_recordType(std::move(recordType))
    , m_recordID(std::move(recordID))
{
}

QByteArray CkRecord::encodeSystemFields() const
{
    return QJsonDocument(systemFieldsJson(*this)).toJson(QJsonDocument::Compact);
}

// The record comes back with no fields at all. Bytes that are not a JSON object, or that lack a
// type or a name, give nothing.
std::optional<CkRecord> CkRecord::fromSystemFields(const QByteArray& bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    return recordFromSystemJson(doc.object());
}

std::optional<CkRecord::Value> CkRecord::value(const QString& key) const
{
    auto it = m_fields.constFind(key);
    if (it == m_fields.cend())
        return std::nullopt;
    return *it;
}

void CkRecord::setString(const QString& key, const std::optional<QString>& v)
{
    if (v)
        setValue(key, *v);
    else
        clear(key);
}

void CkRecord::setDate(const QString& key, const std::optional<QDateTime>& v)
{
    if (v)
        setValue(key, *v);
    else
        clear(key);
}

// Matches the stored kind exactly: a field holding the qint64 5 gives nothing when asked for as a
// double.
template <typename T> static std::optional<T> typed(const std::optional<CkRecord::Value>& v)
{
    if (v && std::holds_alternative<T>(*v))
        return std::get<T>(*v);
    return std::nullopt;
}

std::optional<QString> CkRecord::string(const QString& key) const { return typed<QString>(value(key)); }

std::optional<qint64> CkRecord::int64(const QString& key) const { return typed<qint64>(value(key)); }

// A stored double 2.5 gives 2.5 and a stored qint64 3 gives 3.0. Integers beyond 2^53 may be
// rounded here; int64 returns them exactly.
std::optional<double> CkRecord::number(const QString& key) const
{
    const auto v = value(key);
    if (auto d = typed<double>(v))
        return d;
    if (auto i = typed<qint64>(v))
        return double(*i);
    return std::nullopt;
}

std::optional<QDateTime> CkRecord::date(const QString& key) const { return typed<QDateTime>(value(key)); }

std::optional<QByteArray> CkRecord::bytes(const QString& key) const { return typed<QByteArray>(value(key)); }

std::optional<CkAsset> CkRecord::asset(const QString& key) const { return typed<CkAsset>(value(key)); }

// Each field becomes an object with its kind and its value, because JSON alone cannot tell a date
// from a double, or bytes from a string.
QJsonObject CkRecord::toJson() const
{
    QJsonObject fields;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        QJsonObject f;
        std::visit(
            [&f](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>) {
                    f.insert(L("type"), L("string"));
                    f.insert(L("value"), v);
                } else if constexpr (std::is_same_v<T, qint64>) {
                    f.insert(L("type"), L("int64"));
                    // Written as decimal text, since a reader that takes JSON numbers as doubles
                    // would turn 9007199254740993 into 9007199254740992.
                    f.insert(L("value"), QString::number(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    f.insert(L("type"), L("double"));
                    f.insert(L("value"), v);
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    f.insert(L("type"), L("date"));
                    // Only the instant is kept, in milliseconds; the time zone of the QDateTime is
                    // not written.
                    f.insert(L("value"), double(v.toMSecsSinceEpoch()));
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    f.insert(L("type"), L("bytes"));
                    f.insert(L("value"), QString::fromLatin1(v.toBase64()));
                } else {
                    // Only the path is written, not the file's content. A new kind in Value needs
                    // its own branch here and in fromJson, or it lands in this one.
                    f.insert(L("type"), L("asset"));
                    f.insert(L("value"), v.filePath);
                }
            },
            it.value());
        fields.insert(it.key(), f);
    }
    QJsonObject o = systemFieldsJson(*this);
    o.insert(L("fields"), fields);
    return o;
}

std::optional<CkRecord> CkRecord::fromJson(const QJsonObject& object)
{
    auto record = recordFromSystemJson(object);
    if (!record)
        return std::nullopt;
    // A missing "fields" object reads as an empty one and gives a record without fields.
    const QJsonObject fields = object.value(L("fields")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        const QString type = f.value(L("type")).toString();
        const QJsonValue v = f.value(L("value"));
        // The kind and the JSON type of the value must both fit; a "string" holding a number falls
        // through to the rejection at the end.
        if (type == L("string") && v.isString()) {
            record->setValue(it.key(), v.toString());
        } else if (type == L("int64") && v.isString()) {
            // Without the flag, text such as "12x" would be read as 0 and pass for a real value.
            bool ok = false;
            const qint64 n = v.toString().toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            record->setValue(it.key(), n);
        } else if (type == L("double") && v.isDouble()) {
            record->setValue(it.key(), v.toDouble());
        } else if (type == L("date") && v.isDouble()) {
            // Out of range is unreadable, never a wrapped date.
            const QDateTime date = json::fromUnixMilliseconds(v.toDouble());
            if (!date.isValid())
                return std::nullopt;
            record->setValue(it.key(), date);
        } else if (type == L("bytes") && v.isString()) {
            // By default Qt skips characters that are not Base64, so damaged text would decode to
            // other bytes unnoticed; this option makes it fail.
            auto decoded
                = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return std::nullopt;
            record->setValue(it.key(), *decoded);
        } else if (type == L("asset") && v.isString()) {
            record->setValue(it.key(), CkAsset { v.toString() });
        } else {
            return std::nullopt;
        }
    }
    return record;
}
