/*
 * Holds settings as typed values in memory and saves them to one JSON file, with large byte values
 * in files of their own beside it. load() fills m_values, leaving large values as placeholders
 * that resolve() swaps for their bytes when a getter first asks. set(), remove() and setAside()
 * change the maps under m_lock, raise m_generation and restart a timer, which hands writeNow() to
 * a one-thread pool. writeNow() encodes a snapshot under the lock and writes it without, value
 * files before the settings file. Entries that do not decode stay as raw text in m_unreadable and
 * are written back unchanged.
 */
#include "platform/Defaults.h"

#include "platform/Clock.h"
#include "platform/JsonCoding.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"
#include "platform/StoredMap.h"
#include "platform/ValueFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>

namespace {
Defaults* g_standard = nullptr;
// Each change restarts this wait: changes at 0, 20 and 40 ms end in one write at about 90 ms.
constexpr int kWriteCoalesceMs = 50;
constexpr qint64 kMaxExactJsonInteger = 9007199254740992LL; // 2^53
// Bytes values at least this long (as Base64 text) are decoded when first
// read rather than when the file loads.
constexpr qsizetype kDeferredDataChars = 64 * 1024;

// A large bytes value as its typed JSON text in the file, not yet decoded.
// The file loads (before the tray shows) without decoding the task list;
// whoever reads it first decodes it, and a write before then copies the
// text back unchanged.
struct DeferredData {
    // The whole file as read, shared rather than copied (a copy of a few
    // megabytes costs as much as the read), and its mapping when mapped.
    QByteArray file;
    // Keeps the mapped file alive for as long as a placeholder may still read its bytes through
    // `file`.
    std::shared_ptr<const QFile> mapping;
    // The range covers the whole typed object, braces and "type" member included, so json() can be
    // handed to typedvalue::read() or copied into a new file as it is.
    qsizetype from = 0;
    qsizetype size = 0;
    QByteArrayView json() const { return QByteArrayView(file).sliced(from, size); }
    friend bool operator==(const DeferredData& a, const DeferredData& b) { return a.json() == b.json(); }
};

// A large bytes value kept in a file of its own beside the settings file,
// not yet read. The settings file names the file and its size.
struct SideData {
    QString name;
    qint64 size = 0;
    // The reference as found, kept byte for byte should the file be missing.
    QByteArray json;
    // `json` is left out: releaseLocked() builds its own reference text, which may be laid out
    // differently from the one found in the settings file and still mean the same file.
    friend bool operator==(const SideData& a, const SideData& b) { return a.name == b.name && a.size == b.size; }
};

bool isInlineDeferred(const QVariant& value) { return value.metaType() == QMetaType::fromType<DeferredData>(); }
bool isSideData(const QVariant& value) { return value.metaType() == QMetaType::fromType<SideData>(); }
bool isDeferred(const QVariant& value) { return isInlineDeferred(value) || isSideData(value); }

// Bytes values at least this large are kept in files of their own, so a
// write of another setting neither encodes nor writes them again.
constexpr qsizetype kSideFileBytes = kDeferredDataChars / 4 * 3;
// One stored value of `file`; a large bytes value without escapes is kept as its text.
bool readDeferringData(
    const QByteArray& file, const std::shared_ptr<const QFile>& mapping, JsonReader& in, QVariant& out)
{
    // The object is first scanned without decoding anything. An escape, a repeated member or an
    // unknown one clears `plain`, and the reader then goes back to this mark for the ordinary
    // decoding.
    const JsonReader::Mark start = in.mark();
    if (in.enterObject()) {
        QByteArrayView key;
        QByteArrayView type;
        QByteArrayView text;
        QByteArrayView sideName;
        qint64 sideSize = -1;
        bool plain = true;
        while (plain && in.nextMember(key)) {
            if (key == "type" && type.isNull())
                plain = in.readPlainString(type);
            else if (key == "value" && text.isNull())
                plain = in.readPlainString(text);
            else if (key == "file" && sideName.isNull())
                plain = in.readPlainString(sideName);
            else if (key == "size" && sideSize < 0)
                plain = in.readInteger(sideSize) && sideSize >= 0;
            else
                plain = false;
        }
        if (plain && !in.failed() && type == "data") {
            if (text.isNull() && !sideName.isNull() && sideSize >= 0
                && valuefiles::isName(QString::fromLatin1(sideName))) {
                // A reference whose name isName() refuses does not get here. It falls through to
                // typedvalue::read(), which turns down the "file" member, so no path is ever built
                // from that name.
                out = QVariant::fromValue(SideData {
                    QString::fromLatin1(sideName), sideSize, in.slice(start.position, in.offset()).toByteArray() });
                return true;
            }
            // 65536 characters are the Base64 of 49152 bytes, the size from which writeNow() gives
            // a value its own file. Padding blurs the edge: 49150 bytes also make 65536
            // characters, so such a value is deferred here but stays inline when written.
            if (sideName.isNull() && sideSize < 0 && text.size() >= kDeferredDataChars) {
                out = QVariant::fromValue(DeferredData { file, mapping, start.position, in.offset() - start.position });
                return true;
            }
        }
    }
    in.reset(start);
    return typedvalue::read(in, out);
}

} // namespace

namespace typedvalue {

// Lists and maps are checked to their full depth, so one bad element refuses the whole value. An
// invalid QVariant inside a list counts as bad, and so do the placeholder types above.
bool isStorable(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant& v : value.toList())
            if (!isStorable(v))
                return false;
        return true;
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            if (!isStorable(it.value()))
                return false;
        return true;
    }
    default:
        // Undecoded passes so that a list or map holding an element that could not be decoded can
        // be read, changed and set again without losing that element.
        return value.metaType() == QMetaType::fromType<Undecoded>();
    }
}

// Brings a value to the types read() produces, at every depth. Without this, set() with an int 5
// would differ in type from the 64-bit 5 loaded from the file, and each launch would write and
// signal a change that is none.
QVariant normalized(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QVariant(value.toLongLong());
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& v : value.toList())
            list.append(normalized(v));
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap in = value.toMap();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            map.insert(it.key(), normalized(it.value()));
        return map;
    }
    default:
        return value;
    }
}

// Each value becomes an object of its type and its value, nested ones too: a list holding true is
// written as {"type":"array","value":[{"type":"bool","value":true}]}. `tagged` leaves the object
// open after the "value" key; the endObject() at the end closes it for every case that breaks out
// of the switch.
void write(JsonWriter& out, const QVariant& value)
{
    const auto tagged = [&out](const char* type) {
        out.beginObject();
        out.key(QLatin1String("type"));
        out.string(QString::fromLatin1(type));
        out.key(QLatin1String("value"));
    };
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        tagged("bool");
        out.boolean(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        tagged("integer");
        // Beyond 2^53 a JSON number loses digits in other readers: as text.
        const qint64 n = value.toLongLong();
        // 9007199254740992 is still written as a number, 9007199254740993 as the text
        // "9007199254740993". The "integer" branch of readTypedValue() takes both forms.
        if (n > kMaxExactJsonInteger || n < -kMaxExactJsonInteger)
            out.string(QString::number(n));
        else
            out.integer(n);
        break;
    }
    case QMetaType::Double:
        tagged("double");
        out.number(value.toDouble());
        break;
    case QMetaType::QString:
        tagged("string");
        out.string(value.toString());
        break;
    case QMetaType::QByteArray: {
        tagged("data");
        // Base64 needs no escapes.
        QByteArray quoted = value.toByteArray().toBase64();
        quoted.prepend('"');
        quoted.append('"');
        out.raw(quoted);
        break;
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        tagged("array");
        out.beginArray();
        for (const QVariant& v : value.toList())
            write(out, v);
        out.endArray();
        break;
    case QMetaType::QVariantMap: {
        tagged("map");
        out.beginObject();
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            out.key(QStringView(it.key()));
            write(out, it.value());
        }
        out.endObject();
        break;
    }
    default:
        // This text is already a whole element as it stood in the file, so it goes out without a
        // tag, and the return skips the closing endObject().
        if (value.metaType() == QMetaType::fromType<Undecoded>()) {
            out.raw(value.value<Undecoded>().json);
            return;
        }
        out.raw("null");
        return;
    }
    out.endObject();
}

// Wrapped in an array because QJsonDocument takes only an array or object at the top, while the
// text of an Undecoded value can be any JSON. Text that does not parse gives a null QJsonValue.
QJsonValue encode(const QVariant& value)
{
    JsonWriter out;
    out.beginArray();
    write(out, value);
    out.endArray();
    const QJsonArray wrapped = QJsonDocument::fromJson(out.take()).array();
    return wrapped.isEmpty() ? QJsonValue() : wrapped.first();
}

namespace {

    // The element at the reader, or its text as found when it does not decode.
    bool readElement(JsonReader& in, QVariant& out)
    {
        const JsonReader::Mark start = in.mark();
        if (read(in, out))
            return true;
        // Two failures part here. When the reader itself has failed, the surrounding list or map
        // is given up; when read() merely refused the element, the reader goes back, skips it and
        // keeps its text, so one odd element does not cost its neighbours.
        if (in.failed())
            return false;
        in.reset(start);
        if (!in.skip())
            return false;
        out = QVariant::fromValue(Undecoded { in.slice(start.position, in.offset()).toByteArray() });
        return true;
    }

    // Reads the bare value that belongs to `type`; an unknown type or a value of another form
    // gives false. The reader is not put back then: readElement() and readDeferringData()'s
    // callers deal with where it stands.
    bool readTypedValue(JsonReader& in, QByteArrayView type, QVariant& out)
    {
        if (type == "bool") {
            bool b = false;
            if (!in.readBool(b))
                return false;
            out = QVariant(b);
            return true;
        }
        if (type == "integer") {
            qint64 n = 0;
            if (in.readInteger(n)) {
                out = QVariant(n);
                return true;
            }
            QByteArrayView text;
            if (!in.readPlainString(text))
                return false;
            // The whole text has to be the number: "12x" stops before the end and is refused, and
            // a number beyond 64 bits comes back as an error rather than cut to fit.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || ptr != text.data() + text.size())
                return false;
            out = QVariant(n);
            return true;
        }
        if (type == "double") {
            double d = 0;
            if (!in.readNumber(d))
                return false;
            out = QVariant(d);
            return true;
        }
        if (type == "string") {
            QString s;
            if (!in.readString(s))
                return false;
            out = QVariant(s);
            return true;
        }
        if (type == "data") {
            QByteArray text;
            QByteArrayView plain;
            // Text without escapes is borrowed from the reader's buffer to spare a copy. That is
            // sound only because the decoding below finishes, into bytes of its own, before this
            // function returns.
            if (in.readPlainString(plain))
                text = QByteArray::fromRawData(plain.data(), plain.size());
            else if (!in.readStringBytes(text))
                return false;
            // Stops at the first bad character. The lenient mode would skip it and return
            // shortened bytes as if they were the stored value; refused, the entry keeps its
            // original text.
            auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return false;
            out = QVariant(std::move(*decoded));
            return true;
        }
        if (type == "array") {
            if (!in.enterArray())
                return false;
            QVariantList list;
            while (in.nextElement()) {
                QVariant v;
                if (!readElement(in, v))
                    return false;
                list.append(std::move(v));
            }
            // nextElement() ends the loop both at the closing bracket and on broken JSON, so a
            // list cut short is told from a complete one only here.
            if (in.failed())
                return false;
            out = QVariant(std::move(list));
            return true;
        }
        if (type == "map") {
            if (!in.enterObject())
                return false;
            QVariantMap map;
            QByteArrayView key;
            while (in.nextMember(key)) {
                QString name;
                QVariant v;
                if (!JsonReader::keyText(key, name) || !readElement(in, v))
                    return false;
                // A name that appears twice keeps its last value.
                map.insert(name, std::move(v));
            }
            if (in.failed())
                return false;
            out = QVariant(std::move(map));
            return true;
        }
        return false;
    }

} // namespace

// Works in two steps because the members may come in either order: {"value":5,"type":"integer"}
// can only be decoded once the type is known. The loop notes where the value starts and skips it,
// then the reader returns there. False leaves `out` unset or half done and the reader where it
// stopped, so callers go back to their own mark if they go on.
bool read(JsonReader& in, QVariant& out)
{
    if (!in.enterObject())
        return false;
    QByteArray type;
    std::optional<JsonReader::Mark> valueAt;
    QByteArrayView key;
    while (in.nextMember(key)) {
        if (key == "type" && type.isNull()) {
            QByteArrayView text;
            if (!in.readPlainString(text))
                return false;
            type = text.toByteArray();
            // A null `type` means "not seen yet" in the loop. An empty type text is made non-null
            // so that it counts as seen, and readTypedValue() then refuses it as unknown.
            if (type.isNull())
                type = QByteArray("");
        } else if (key == "value" && !valueAt) {
            valueAt = in.mark();
            if (!in.skip())
                return false;
        } else {
            // A member this build does not know: the value stays as it is.
            return false;
        }
    }
    if (in.failed() || type.isNull() || !valueAt)
        return false;
    // The end of the object, past any members after the value. Restored once the value is decoded,
    // so that a caller walking a list or map continues with the next entry.
    const JsonReader::Mark after = in.mark();
    in.reset(*valueAt);
    if (!readTypedValue(in, type, out))
        return false;
    in.reset(after);
    return true;
}

// Goes through compact JSON text so that the same read() and its rules serve both ways in. The
// array is there for the same reason as in encode(), and `text` has to outlive the reader that
// points into it.
std::optional<QVariant> decode(const QJsonValue& json)
{
    const QByteArray text = QJsonDocument(QJsonArray { json }).toJson(QJsonDocument::Compact);
    JsonReader in(text);
    QVariant out;
    if (!in.enterArray() || !in.nextElement() || !read(in, out))
        return std::nullopt;
    return out;
}

// Picks out the string entries only; anything but a map gives an empty result. What is left out
// here is put back by withKeptEntries() when the map is saved again.
QHash<QString, QString> textEntries(const QVariant& stored)
{
    QHash<QString, QString> out;
    if (stored.metaType().id() != QMetaType::QVariantMap)
        return out;
    const QVariantMap map = stored.toMap();
    out.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.value().metaType().id() == QMetaType::QString)
            out.insert(it.key(), it.value().toString());
    return out;
}

// `entries` decides about text, and stored entries of other types survive unless a new one takes
// their name. With {a: "x", b: 3, c: "z"} stored and {a: "y"} given, the result is {a: "y", b: 3}:
// c was text and is now gone, while b was never shown to the caller and stays.
QVariantMap withKeptEntries(const QHash<QString, QString>& entries, const QVariant& stored)
{
    QVariantMap map;
    if (stored.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap old = stored.toMap();
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            if (it.value().metaType().id() != QMetaType::QString && !entries.contains(it.key()))
                map.insert(it.key(), it.value());
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// No result means the type has no reading as a bool, a missing value included, and the caller's
// fallback applies. Text always has a reading: "maybe" is false even where the fallback is true.
std::optional<bool> looseBool(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    case QMetaType::QString: {
        // Y, y, T, t or a non-zero digit at the start reads as true.
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return false;
        const QChar c = s.at(0);
        if (c == u'Y' || c == u'y' || c == u'T' || c == u't')
            return true;
        // The first character only opens the search, which then covers the whole text: "-01" and
        // "0.5" are true, "00" and "+0" are false.
        if (c == u'+' || c == u'-' || c.isDigit()) {
            for (QChar d : s)
                if (d.isDigit() && d != u'0')
                    return true;
        }
        return false;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> looseInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        // Out of range has no integer reading: the caller's fallback.
        return json::truncatedInt64(v.toDouble());
    case QMetaType::QString: {
        // Text that is no number reads as 0, not as the caller's fallback. Text that is one goes
        // through the same conversion as a stored double.
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? json::truncatedInt64(d) : std::optional<qint64>(0);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> looseDouble(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString: {
        // As in looseInteger(), text that does not parse is 0.0 and leaves the fallback unused.
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return std::nullopt;
    }
}

// Numbers are given as text, but a bool is not: it yields no result, as lists, maps and bytes do.
std::optional<QString> looseString(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toString();
    default:
        return std::nullopt;
    }
}

} // namespace typedvalue

Defaults::Defaults(QString filePath, QObject* parent)
    : QObject(parent)
    , m_path(std::move(filePath))
    , m_unsavedReport([this] { return hasPendingWrite() ? m_file->notSavedLine() : QString(); })
{
    const QFileInfo info(m_path);
    // Named after the settings file, so two files in one folder do not share value files:
    // "defaults.json" gets "defaults.values" beside it.
    m_sideFolder = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".values");
    m_file = new StoredFile(m_path, QStringLiteral("Defaults"), this);
    connect(m_file, &StoredFile::retryDue, this, [this] { flush(); });
    m_writeTimer = new QTimer(this);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(kWriteCoalesceMs);
    connect(m_writeTimer, &QTimer::timeout, this, &Defaults::writeInBackground);
    // A pool of its own, so waitForDone() waits for these writes and nothing else. With one thread
    // they also run in the order they were started.
    m_writer = new QThreadPool(this);
    m_writer->setMaxThreadCount(1);
    load();
}

Defaults::~Defaults()
{
    // Queued writes hold a bare `this`, so they have to end before any member goes. writeNow()
    // then saves, on this thread, whatever is still unsaved, and returns at once if nothing is.
    m_writer->waitForDone();
    writeNow();
    if (g_standard == this)
        g_standard = nullptr;
}

// With a null clock, setAside() takes the time from Clock::shared().
void Defaults::setClock(Clock* clock)
{
    m_clock = clock;
    m_file->setClock(clock);
}

QString Defaults::standardFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Quorent/defaults.json");
}

Defaults& Defaults::standard()
{
    if (!g_standard) {
        // The application object owns the instance and deletes it with itself. Without an
        // application there is neither a parent nor the quit hook below.
        g_standard = new Defaults(standardFilePath(), QCoreApplication::instance());
        if (auto* app = QCoreApplication::instance())
            // The last write starts as the app quits; the app waits for it.
            QObject::connect(app, &QCoreApplication::aboutToQuit, g_standard, [] {
                // Looks at the pointer of that moment, since setStandard() may have put another
                // object or null there.
                if (g_standard)
                    g_standard->writeBehindNow();
            });
    }
    return *g_standard;
}

// Takes no ownership and connects no quit hook. After a null, the next standard() creates a new
// instance on the user's file.
void Defaults::setStandard(Defaults* defaults) { g_standard = defaults; }

void Defaults::load()
{
    QByteArray bytes;
    std::shared_ptr<const QFile> mapping;
    // Any other result leaves the maps empty, and every getter then answers with its fallback.
    if (m_file->read(bytes, mapping) != StoredFile::ReadResult::read)
        return;

    StoredMap<QVariant> read
        = readStoredMap<QVariant>(bytes, { formatName, formatVersion, "values", QStringLiteral("settings file") },
            [&](JsonReader& in, QVariant& v) { return readDeferringData(bytes, mapping, in, v); });
    if (!read.isJson) {
        // Not JSON at all: keep the bytes and start from the defaults.
        // An empty file is the same as none; anything else is kept aside before it is written over.
        if (bytes.isEmpty()) {
            qCWarning(lcSettings).noquote() << "[Defaults] settings file was empty:" << m_path;
            return;
        }
        // The copy is made now, while the bytes are at hand: nothing is loaded from them, and the
        // first change writes a new settings file over the old one.
        const QString copy = m_file->keepCopy(bytes);
        if (!copy.isEmpty())
            qCWarning(lcSettings).noquote() << "[Defaults] settings file unreadable; a copy is kept at" << copy;
        return;
    }
    // What could be read is still used below. Only writing is blocked, so changes last for this
    // run and the file on disk keeps what this version does not understand.
    if (!read.problem.isEmpty())
        m_file->setReadOnly(QStringLiteral("%1 %2").arg(m_path, read.problem),
            read.newerVersion ? StoredFile::LeftAlone::newerVersion : StoredFile::LeftAlone::unknownForm);

    QWriteLocker l(&m_lock);
    m_values = std::move(read.items);
    m_unreadable = std::move(read.unreadable);
    m_otherMembers = std::move(read.others);
    // Only m_sideFiles is filled, not m_ownSideFiles: a value file that this run has neither read
    // nor written is not deleted when its value is replaced.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (isSideData(*it))
            m_sideFiles.insert(it.key(), it->value<SideData>().name);
    if (!m_unreadable.isEmpty())
        warnUnreadable(m_unreadable.keys());
}

void Defaults::warnUnreadable(QStringList names)
{
    names.sort();
    qCWarning(lcSettings).noquote() << QStringLiteral("[Defaults] %1 stored value(s) could not be read and are kept as "
                                                      "they are: %2")
                                           .arg(names.size())
                                           .arg(names.join(QStringLiteral(", ")));
}

// Turns a placeholder into the real value, and returns after a brief read lock when there is none.
// It works in three steps: copy the placeholder under the read lock, decode with no lock held,
// then take the write lock and store the result if the placeholder is still there. The stored
// setting stays the same, so m_dirty is not touched and a getter never causes a write.
void Defaults::resolve(const QString& key) const
{
    DeferredData deferred;
    {
        QReadLocker l(&m_lock);
        const auto it = m_values.constFind(key);
        if (it == m_values.cend() || !isDeferred(*it))
            return;
        if (isSideData(*it)) {
            // Copied before the unlock, because another thread may change m_values and leave `it`
            // dangling.
            const QVariant side = *it;
            l.unlock();
            resolveSide(key, side);
            return;
        }
        deferred = it->value<DeferredData>();
    }
    // Decoded without the lock: other threads keep reading the settings meanwhile.
    QVariant decoded;
    JsonReader in(deferred.json());
    const bool ok = typedvalue::read(in, decoded);
    {
        QWriteLocker l(&m_lock);
        // Looked up afresh, as the earlier iterator ended with its lock. The same data pointer
        // shows that the entry still is the very text just decoded; if two readers decode at once,
        // the second finds the work done and drops its own.
        const auto it = m_values.find(key);
        // Set, removed or decoded by another thread meanwhile.
        if (it == m_values.end() || !isInlineDeferred(*it)
            || it->value<DeferredData>().json().constData() != deferred.json().constData())
            return;
        if (ok) {
            *it = std::move(decoded);
            return;
        }
        // The key moves from one map to the other, so encodeFile() writes the same text back.
        // Getters now see no value, and isUnreadable() tells why.
        m_values.erase(it);
        m_unreadable.insert(key, deferred.json().toByteArray());
    }
    warnUnreadable({ key });
}

void Defaults::resolveInline() const
{
    // A large value still in the settings file (written by an earlier
    // version) moves to a file of its own: decoded once, before the write.
    QStringList keys;
    {
        QReadLocker l(&m_lock);
        // Without a write to follow, decoding would only cost time and memory.
        if (!m_dirty || m_file->isReadOnly())
            return;
        // Keys are gathered first because resolve() takes the lock itself and changes m_values,
        // neither of which can happen inside this loop.
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            if (isInlineDeferred(*it))
                keys.append(it.key());
    }
    for (const QString& key : std::as_const(keys))
        resolve(key);
}

// The file counterpart of the decoding in resolve(), with the same order: read without the lock,
// then check under the write lock that the entry is unchanged. It ends in one of three ways: the
// named file's bytes, those of a substitute, or the reference moved to m_unreadable.
void Defaults::resolveSide(const QString& key, const QVariant& stored) const
{
    const SideData side = stored.value<SideData>();
    // Read without the lock, as a value decoded from the settings file.
    const QString named = m_sideFolder + QLatin1Char('/') + side.name;
    QFile file(named);
    QByteArray bytes;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        // The length has to match the reference exactly, so a file cut short is not taken for the
        // value.
        ok = file.error() == QFileDevice::NoError && bytes.size() == side.size;
    }
    // A settings file brought back from a backup or a repository names a
    // file that a later run replaced: the newest file of the value is read
    // instead, and said so. Nothing is deleted for it.
    QString used = side.name;
    std::optional<SubstitutedFile> substitute;
    // Only a file that is gone gets a substitute; one that is there but short or cannot be opened
    // is reported as damaged. exists() follows links and is false for a link to nothing, so the
    // second test counts such a link as present.
    if (!ok && !QFileInfo(named).exists() && !QFileInfo(named).isSymLink()) {
        if (const auto newest = valuefiles::newestOf(key, m_sideFolder, side.name)) {
            QFile other(newest->filePath());
            if (other.open(QIODevice::ReadOnly)) {
                QByteArray found = other.readAll();
                if (other.error() == QFileDevice::NoError) {
                    bytes = std::move(found);
                    ok = true;
                    // The name of the file really read goes into m_sideFiles, so the next settings
                    // file names it with its own size. Until some change causes that write, the
                    // old reference stays on disk.
                    used = newest->fileName();
                    substitute = SubstitutedFile { named, newest->filePath(), newest->lastModified() };
                }
            }
        }
    }
    {
        QWriteLocker l(&m_lock);
        const auto it = m_values.find(key);
        if (it == m_values.end() || !isSideData(*it) || !(it->value<SideData>() == side))
            return;
        if (ok) {
            *it = QVariant(std::move(bytes));
            // Read whole by this run: once replaced by a newer file of this run, it may go.
            m_sideFiles.insert(key, used);
            m_ownSideFiles.insert(key, used);
            if (substitute)
                m_substitutes.insert(key, *substitute);
        } else {
            // The reference stays as found, and so does whatever is left of its file.
            m_values.erase(it);
            // writeNow() must not name this file as holding a good value any more. The reference
            // text in m_unreadable goes out in its place, and m_damagedFiles tells damagedFile()
            // where to look for the remains.
            m_sideFiles.remove(key);
            m_unreadable.insert(key, side.json);
            m_damagedFiles.insert(key, { file.fileName(), side.size });
        }
    }
    if (substitute) {
        qCWarning(lcSettings).noquote() << QStringLiteral(
            "[Defaults] the file %1 holding \"%2\" is missing; read the newest one beside it, %3")
                                               .arg(named, key, substitute->used);
        return;
    }
    if (ok)
        return;
    qCWarning(lcSettings).noquote()
        << QStringLiteral("[Defaults] the file %1 holding \"%2\" is missing or cut short").arg(file.fileName(), key);
    warnUnreadable({ key });
}

// Frees the memory of a large value by putting its placeholder back; the next read loads the file
// again.
void Defaults::release(const QString& key)
{
    QWriteLocker l(&m_lock);
    releaseLocked(key);
}

// The caller holds m_lock for writing. Values that are missing, not bytes or still placeholders
// are left as they are.
void Defaults::releaseLocked(const QString& key)
{
    const auto it = m_values.find(key);
    const auto name = m_sideFiles.constFind(key);
    if (it == m_values.end() || it->metaType().id() != QMetaType::QByteArray)
        return;
    // Named in m_sideFiles only while its file holds exactly this value.
    if (name == m_sideFiles.cend()) {
        // No file holds this value yet, so dropping the bytes would lose it. The wish is noted,
        // and writeNow() releases the value once its file is written. Smaller values live in the
        // settings file and stay in memory.
        if (it->toByteArray().size() >= kSideFileBytes)
            m_releaseWhenWritten.insert(key);
        return;
    }
    m_releaseWhenWritten.remove(key);
    const qint64 size = it->toByteArray().size();
    // Built as a complete entry because resolveSide() moves this text to m_unreadable, and so into
    // the settings file, if the value file cannot be read later.
    const QByteArray reference = QJsonDocument(
        QJsonObject { { QStringLiteral("type"), QStringLiteral("data") }, { QStringLiteral("file"), *name },
            { QStringLiteral("size"),
                size } }).toJson(QJsonDocument::Compact);
    *it = QVariant::fromValue(SideData { *name, size, reference });
}

// Loads every large value into memory. unreadableKeys() and setAside() need that, since damage
// shows only on decoding and a copy can be compared only with decoded values.
void Defaults::resolveAll() const
{
    QStringList deferred;
    {
        QReadLocker l(&m_lock);
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            if (isDeferred(it.value()))
                deferred.append(it.key());
    }
    for (const QString& key : std::as_const(deferred))
        resolve(key);
}

// A placeholder counts as present without being read. If decoding it fails later, the key moves to
// m_unreadable and the answer changes to false.
bool Defaults::contains(const QString& key) const
{
    QReadLocker l(&m_lock);
    return m_values.contains(key);
}

QStringList Defaults::keys() const
{
    QReadLocker l(&m_lock);
    return m_values.keys();
}

QStringList Defaults::unreadableKeys() const
{
    resolveAll();
    QReadLocker l(&m_lock);
    return m_unreadable.keys();
}

bool Defaults::isUnreadable(const QString& key) const
{
    // A large value is not known to be bad before it has been decoded.
    resolve(key);
    QReadLocker l(&m_lock);
    return m_unreadable.contains(key);
}

QByteArray Defaults::undecodedText(const QString& key) const
{
    resolve(key);
    QReadLocker l(&m_lock);
    return m_unreadable.value(key);
}

// Answers without reading the file. Empty for a value kept in the settings file and for a new
// large value that has not been written yet; after a substitution it names the file that was used.
QString Defaults::valueFile(const QString& key) const
{
    QReadLocker l(&m_lock);
    const auto name = m_sideFiles.constFind(key);
    return name == m_sideFiles.cend() ? QString() : m_sideFolder + QLatin1Char('/') + *name;
}

std::optional<Defaults::SubstitutedFile> Defaults::substitutedFile(const QString& key) const
{
    // The substitution is noted when the value is first read, so that read is forced here. set()
    // and remove() clear the note.
    resolve(key);
    QReadLocker l(&m_lock);
    const auto it = m_substitutes.constFind(key);
    if (it == m_substitutes.cend())
        return std::nullopt;
    return *it;
}

std::optional<Defaults::DamagedFile> Defaults::damagedFile(const QString& key) const
{
    resolve(key);
    DamagedFile out;
    {
        QReadLocker l(&m_lock);
        const auto it = m_damagedFiles.constFind(key);
        if (it == m_damagedFiles.cend())
            return std::nullopt;
        out.path = it->first;
        out.expectedSize = it->second;
    }
    // Read again rather than held: the reader takes what it can once.
    QFile file(out.path);
    const QFileInfo info(out.path);
    // A folder in the file's place sets both `missing` and `folder`.
    out.missing = !info.exists() || !info.isFile();
    out.folder = info.isDir();
    if (!out.missing) {
        // One byte more than expected is asked for, so the caller can tell a file that is too long
        // from one of the right size: with 100 expected, 101 bytes come back if there are that
        // many.
        if (file.open(QIODevice::ReadOnly))
            out.bytes = file.read(std::max<qint64>(out.expectedSize, 0) + 1);
        else
            out.unopenable = true;
    }
    return out;
}

// The typed getters below all come through here. A key that is missing or unreadable gives an
// invalid QVariant, which they turn into a fallback, an empty value or no result.
QVariant Defaults::value(const QString& key) const
{
    resolve(key);
    QReadLocker l(&m_lock);
    return m_values.value(key);
}

// Unlike boolValue(), takes nothing but a stored bool: an integer 1 or the text "yes" gives no
// result.
std::optional<bool> Defaults::storedBool(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

bool Defaults::boolValue(const QString& key, bool fallback) const
{
    return typedvalue::looseBool(value(key)).value_or(fallback);
}

qint64 Defaults::integer(const QString& key, qint64 fallback) const
{
    return typedvalue::looseInteger(value(key)).value_or(fallback);
}

double Defaults::doubleValue(const QString& key, double fallback) const
{
    return typedvalue::looseDouble(value(key)).value_or(fallback);
}

std::optional<QString> Defaults::string(const QString& key) const { return typedvalue::looseString(value(key)); }

// An empty result can mean a missing key, a value of another type or stored empty bytes.
QByteArray Defaults::data(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return {};
}

QVariantList Defaults::array(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantList)
        return v.toList();
    return {};
}

QVariantMap Defaults::map(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantMap)
        return v.toMap();
    return {};
}

// Stores a value, or removes the key when given an invalid QVariant. The change is in memory, and
// visible to getters, on return; the file follows after the coalescing wait.
void Defaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    if (!typedvalue::isStorable(value)) {
        qCWarning(lcSettings).noquote() << "[Defaults] refused a value of type" << value.typeName() << "for" << key;
        return;
    }
    const QVariant stored = typedvalue::normalized(value);
    // Compared with what is stored, not with its undecoded text.
    resolve(key);
    {
        QWriteLocker l(&m_lock);
        auto it = m_values.find(key);
        // Setting the same value again neither writes nor signals. Types are compared as well
        // because QVariant holds an integer 1 equal to a double 1.0. A key that was unreadable has
        // no entry in m_values, so it passes this test whatever the new value is.
        if (it != m_values.end() && it->metaType() == stored.metaType() && *it == stored)
            return;
        m_values.insert(key, stored);
        // A release asked for the previous value does not carry over to this one.
        m_releaseWhenWritten.remove(key);
        // A new value goes to a new file of its own; the old one, if this
        // run read or wrote it, goes once the settings file no longer names it.
        replacedLocked(key);
        // The app replaces what it could not read.
        m_unreadable.remove(key);
        m_damagedFiles.remove(key);
        m_dirty = true;
        ++m_generation;
    }
    // Both calls come after the lock is given up: a slot connected to changed() may run at once
    // and read the settings, which takes m_lock again.
    scheduleWrite();
    emitChanged(key);
}

void Defaults::remove(const QString& key)
{
    {
        QWriteLocker l(&m_lock);
        const bool removed = m_values.remove(key);
        m_releaseWhenWritten.remove(key);
        replacedLocked(key);
        m_damagedFiles.remove(key);
        // The unreadable text is removed whether or not a value was, since the test on
        // m_unreadable comes first. A key found in neither map causes no write and no signal.
        if (!m_unreadable.remove(key) && !removed)
            return;
        m_dirty = true;
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

// Keeps a copy of a value its user could not make sense of, under the key with ".unreadable-" and
// a UTC time added, and returns that name. The original stays where it is for the caller to
// replace. An unknown key gives an empty name.
QString Defaults::setAside(const QString& key, const QString& component)
{
    const QString prefix = key + QStringLiteral(".unreadable-");
    QString sibling;
    bool copied = false;
    resolveAll();
    {
        QWriteLocker l(&m_lock);
        const auto value = m_values.constFind(key);
        const auto raw = m_unreadable.constFind(key);
        if (value == m_values.cend() && raw == m_unreadable.cend())
            return {};
        // A copy of the same value from an earlier launch is enough.
        const auto same = [&](const QString& other) {
            if (!other.startsWith(prefix))
                return false;
            // value() also returns an empty default for a name that is absent, so contains() is
            // asked too. Raw text is compared only with raw text, and decoded values only with
            // decoded ones.
            if (raw != m_unreadable.cend())
                return m_unreadable.value(other, QByteArray()) == *raw && m_unreadable.contains(other);
            const auto v = m_values.constFind(other);
            return v != m_values.cend() && v->metaType() == value->metaType() && *v == *value;
        };
        for (auto it = m_values.cbegin(); it != m_values.cend() && sibling.isEmpty(); ++it)
            if (same(it.key()))
                sibling = it.key();
        for (auto it = m_unreadable.cbegin(); it != m_unreadable.cend() && sibling.isEmpty(); ++it)
            if (same(it.key()))
                sibling = it.key();
        if (sibling.isEmpty()) {
            const Clock& time = m_clock ? *m_clock : Clock::shared();
            const QString stamp = time.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
            sibling = prefix + stamp;
            // Two different values set aside within one second would share a stamp, so the second
            // gets "-2", the next "-3".
            for (int n = 2; m_values.contains(sibling) || m_unreadable.contains(sibling); ++n)
                sibling = prefix + stamp + QLatin1Char('-') + QString::number(n);
            if (raw != m_unreadable.cend())
                m_unreadable.insert(sibling, *raw);
            else
                m_values.insert(sibling, *value);
            m_dirty = true;
            ++m_generation;
            copied = true;
        }
    }
    if (copied) {
        scheduleWrite();
        emitChanged(sibling);
    }
    qCWarning(lcSettings).noquote() << QStringLiteral(
        "[%1] stored value of \"%2\" could not be read; kept a copy under \"%3\"")
                                           .arg(component, key, sibling);
    return sibling;
}

void Defaults::scheduleWrite()
{
    // A QTimer can be started only from its own thread; other threads post the start to its event
    // loop.
    if (QThread::currentThread() == thread())
        m_writeTimer->start();
    else
        QMetaObject::invokeMethod(m_writeTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

// A disk busy with other work can hold a write (its sync to disk) for a
// second or more: not on the thread that draws the interface.
void Defaults::writeInBackground()
{
    // The bare `this` is covered by the destructor, which waits for the pool.
    m_writer->start([this] { writeNow(); });
}

// Starts the write without the wait and without blocking the caller. From another thread the timer
// keeps running, which does no harm: its writeNow() finds nothing to save and returns.
void Defaults::writeBehindNow()
{
    if (QThread::currentThread() == thread())
        m_writeTimer->stop();
    if (hasPendingWrite() && !m_file->isReadOnly())
        writeInBackground();
}

void Defaults::emitChanged(const QString& key)
{
    // changed() is emitted on this object's own thread whichever thread made the change. Elsewhere
    // it is queued, so the value may have changed again by the time a slot reads it.
    if (QThread::currentThread() == thread())
        emit changed(key);
    else
        QMetaObject::invokeMethod(
            this, [this, key] { emit changed(key); }, Qt::QueuedConnection);
}

// Stays true while a write is under way, because m_dirty is cleared only after the settings file
// is written.
bool Defaults::hasPendingWrite() const
{
    QReadLocker l(&m_lock);
    return m_dirty;
}

QString Defaults::lastError() const
{
    if (m_file->isReadOnly())
        return m_file->readOnlyReason();
    return m_file->writeError();
}

// The caller holds m_lock. `sideFiles` maps a key to the name and size of its value file; those
// values are written as references, the others in full.
QByteArray Defaults::encodeFile(const QHash<QString, std::pair<QString, qint64>>& sideFiles) const
{
    QStringList names = m_values.keys();
    names.append(m_unreadable.keys());
    // Sorted across both maps, so the same settings give the same text whatever order the maps
    // hold them in.
    names.sort();
    JsonWriter out;
    out.beginObject();
    out.key(QLatin1String("format"));
    out.string(QString::fromLatin1(formatName));
    out.key(QLatin1String("version"));
    out.integer(formatVersion);
    out.key(QLatin1String("values"));
    out.beginObject();
    for (const QString& name : std::as_const(names)) {
        out.key(QStringView(name));
        const auto raw = m_unreadable.constFind(name);
        const auto side = sideFiles.constFind(name);
        const QVariant value = m_values.value(name);
        // Unreadable entries go out exactly as they were found.
        if (raw != m_unreadable.cend()) {
            out.raw(*raw);
        } else if (side != sideFiles.cend()) {
            out.beginObject();
            out.key(QLatin1String("type"));
            out.string(QStringLiteral("data"));
            out.key(QLatin1String("file"));
            out.string(side->first);
            out.key(QLatin1String("size"));
            out.integer(side->second);
            out.endObject();
        } else if (isInlineDeferred(value)) {
            out.raw(value.value<DeferredData>().json());
        } else {
            typedvalue::write(out, value);
        }
    }
    out.endObject();
    // Top-level members this version does not know are carried over, so saving does not strip
    // them.
    for (const auto& [name, raw] : m_otherMembers) {
        out.key(QStringView(name));
        out.raw(raw);
    }
    out.endObject();
    return out.take();
}

// True means that nothing is left unsaved. Normally the write runs on the calling thread; once
// quitting has begun it goes to the pool, and the caller waits no longer than the time left.
bool Defaults::flush()
{
    if (!quitdeadline::hasBegun())
        return writeNow();
    // At quit: a disk that holds the write holds its thread, never the quit.
    writeBehindNow();
    const QDeadlineTimer limit = quitdeadline::waitLimit();
    // waitForDone() takes a negative time as "no limit", hence the floor of 0, and an int, hence
    // the ceiling. If the time runs out, m_dirty is still set and the result is false.
    m_writer->waitForDone(int(std::clamp<qint64>(limit.remainingTime(), 0, INT_MAX)));
    return !hasPendingWrite();
}

// Saves all changes up to now, from whichever thread calls. m_lock is held only to take the
// snapshot and to record the outcome, so settings can be read and set while the disk works. The
// caller must not hold m_lock.
bool Defaults::writeNow()
{
    struct SideWrite {
        QString key;
        QString name;
        QByteArray bytes;
    };
    // The pool, flush() and the destructor can meet here. The later one waits, then finds m_dirty
    // cleared or writes what has changed since.
    QMutexLocker flushing(&m_flushMutex);
    // Comes before the read lock below, since storing a decoded value needs the write lock.
    resolveInline();
    QByteArray bytes;
    quint64 generation = 0;
    QList<SideWrite> writes;
    QHash<QString, std::pair<QString, qint64>> sideFiles;
    {
        QReadLocker l(&m_lock);
        if (!m_dirty)
            return true;
        // A file this version cannot read in full is left alone.
        if (m_file->isReadOnly())
            return false;
        // Compared again after the write: if the snapshot is taken at 7 and a set() in the
        // meantime makes it 8, the file lacks that change and m_dirty stays true.
        generation = m_generation;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            // A value nobody has read keeps its reference, and its file is not even opened.
            if (isSideData(*it)) {
                const SideData side = it->value<SideData>();
                sideFiles.insert(it.key(), { side.name, side.size });
            } else if (it->metaType().id() == QMetaType::QByteArray && it->toByteArray().size() >= kSideFileBytes) {
                // Shares the stored bytes rather than copying them. `writes` thereby keeps them
                // alive, which the pointer comparison after the write relies on.
                const QByteArray value = it->toByteArray();
                QString name = m_sideFiles.value(it.key());
                // Unchanged since it was written: neither encoded nor written again.
                if (name.isEmpty()) {
                    name = valuefiles::newName(it.key(), m_sideFolder);
                    writes.append({ it.key(), name, value });
                }
                sideFiles.insert(it.key(), { name, value.size() });
            }
        }
        bytes = encodeFile(sideFiles);
    }
    if (QThread::currentThread() == thread())
        m_writeTimer->stop();
    // The values' own files first: the settings file that names them is
    // written only once they are whole, so a stop between the two leaves the
    // previous settings file and the files it names.
    QStringList madeNow;
    // Files of this run that no settings file names: they go after a write that goes through.
    const auto dropMade = [&] {
        QWriteLocker l(&m_lock);
        for (const QString& name : std::as_const(madeNow))
            m_replacedSideFiles.insert(name);
        return false;
    };
    for (const SideWrite& w : std::as_const(writes)) {
        if (!m_file->writeBeside(m_sideFolder + QLatin1Char('/') + w.name, w.bytes))
            return dropMade();
        madeNow.append(w.name);
    }
    // After a failure m_dirty stays set and m_sideFiles does not name the new files, so the next
    // attempt writes these values again.
    if (!m_file->write(bytes))
        return dropMade();
    QStringList replaced;
    {
        QWriteLocker l(&m_lock);
        for (const SideWrite& w : std::as_const(writes)) {
            // The same data pointer proves the value unchanged without comparing megabytes.
            // `w.bytes` still holds the old bytes, so a newer value cannot have landed at their
            // address.
            const auto it = m_values.constFind(w.key);
            // Set again meanwhile: the newer value gets a file at the next write.
            if (it != m_values.cend() && it->metaType().id() == QMetaType::QByteArray
                && it->toByteArray().constData() == w.bytes.constData()) {
                m_sideFiles.insert(w.key, w.name);
                m_ownSideFiles.insert(w.key, w.name);
                if (m_releaseWhenWritten.contains(w.key))
                    releaseLocked(w.key);
            } else {
                // The file just made is already out of date, but the settings file just written
                // names it. It therefore survives the clean-up below and goes after a later write
                // that no longer names it.
                m_replacedSideFiles.insert(w.name);
            }
        }
        // A change made while we wrote stays dirty for the next write.
        m_dirty = m_generation != generation;
        // The files of this run's values that a newer file replaced and the
        // settings file just written no longer names.
        QSet<QString> named;
        for (const auto& [name, size] : std::as_const(sideFiles))
            named.insert(name);
        for (auto it = m_replacedSideFiles.begin(); it != m_replacedSideFiles.end();) {
            if (named.contains(*it)) {
                ++it;
                continue;
            }
            replaced.append(*it);
            it = m_replacedSideFiles.erase(it);
        }
    }
    // Called after the lock is released: it takes m_lock itself, and deleting files can be slow.
    removeReplacedSideFiles(replaced);
    return true;
}

// The caller holds m_lock for writing. Nothing is deleted yet, because the settings file on disk
// still names the old value file; writeNow() removes it once a new settings file is in place.
void Defaults::replacedLocked(const QString& key)
{
    m_sideFiles.remove(key);
    m_substitutes.remove(key);
    const QString own = m_ownSideFiles.take(key);
    if (!own.isEmpty())
        m_replacedSideFiles.insert(own);
}

void Defaults::removeReplacedSideFiles(const QStringList& names)
{
    if (names.isEmpty())
        return;
    QList<QByteArray> kept;
    {
        QReadLocker l(&m_lock);
        kept = m_unreadable.values();
    }
    for (const QString& name : names) {
        // A reference kept as found (a copy set aside) keeps its file.
        const QByteArray latin = name.toLatin1();
        // The name counts wherever it appears in the kept text, so in doubt the file stays.
        if (std::any_of(kept.cbegin(), kept.cend(), [&](const QByteArray& raw) { return raw.contains(latin); }))
            continue;
        QFile::remove(m_sideFolder + QLatin1Char('/') + name);
    }
}
