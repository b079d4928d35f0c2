#pragma once

#include "platform/JsonReader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

// JSON coding conventions of stored data: dates as seconds since
// 2001-01-01 00:00:00 UTC, UUIDs as upper-case hyphenated text (read in
// either case), bytes as Base64, absent optionals left out, strict types.
namespace json {

inline constexpr qint64 kReferenceDateUnixMs = 978307200000LL;
// Stored dates lie in the years 1 to 9999 (UTC); one outside them is
// unreadable rather than wrapped or clipped.
inline constexpr double kFirstReferenceSeconds = -63113904000.0;
inline constexpr double kEndReferenceSeconds = 252423993600.0;

double referenceSeconds(const QDateTime& date);
// Invalid for a number outside the stored range, or not finite.
QDateTime fromReferenceSeconds(double seconds);
// Milliseconds since 1970 as a UTC date; invalid outside the stored range.
QDateTime fromUnixMilliseconds(double ms);

// Checked conversions of outside numbers: nothing when not finite or
// outside qint64 (a plain cast would be undefined there).
std::optional<qint64> truncatedInt64(double value);
// Also nothing when the number has a fraction.
std::optional<qint64> exactInt64(double value);

QString uuidText(const QUuid& id);
std::optional<QUuid> parseUuid(QStringView text);

// Strict readers: false when the value has another JSON type. A whole
// number is required for integers (5.0 reads, 5.5 does not).
bool readString(const QJsonValue& value, QString& out);
bool readInt(const QJsonValue& value, qint64& out);
bool readBool(const QJsonValue& value, bool& out);
bool readDouble(const QJsonValue& value, double& out);
bool readDate(const QJsonValue& value, QDateTime& out);
bool readUuid(const QJsonValue& value, QUuid& out);
bool readBytes(const QJsonValue& value, QByteArray& out);

inline bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

// A key that must be present (not null) with a value the reader accepts.
template <typename T, typename Reader> bool readRequired(const QJsonObject& o, const char* key, T& out, Reader reader)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !isAbsent(v) && reader(v, out);
}

// An array of whole numbers, as a set.
bool readIntSet(const QJsonValue& value, QSet<qint64>& out);

// The same conventions read straight from the text.
bool readDateAt(JsonReader& in, QDateTime& out);
bool readUuidAt(JsonReader& in, QUuid& out);
bool readIntSetAt(JsonReader& in, QSet<qint64>& out);
// An absent-able value: true with nothing for null.
template <typename T, typename Reader> bool readOptional(JsonReader& in, std::optional<T>& out, Reader reader)
{
    if (in.readNull()) {
        out.reset();
        return true;
    }
    T v {};
    if (!reader(in, v))
        return false;
    out = std::move(v);
    return true;
}

// Optional fields: read as empty when absent or null, fail on a wrong type.
template <typename T, typename Reader> bool readOptional(const QJsonValue& value, std::optional<T>& out, Reader reader)
{
    if (isAbsent(value)) {
        out.reset();
        return true;
    }
    T v {};
    if (!reader(value, v))
        return false;
    out = std::move(v);
    return true;
}

inline QJsonValue dateValue(const QDateTime& date) { return referenceSeconds(date); }
inline QJsonValue uuidValue(const QUuid& id) { return uuidText(id); }
inline QJsonValue bytesValue(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Writers for optional fields: nothing is written when empty.
void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QString>& v);
void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QDateTime>& v);
void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QUuid>& v);

// A stored list element that did not decode: its JSON text exactly as found
// and its place in the list, so every save writes it back unchanged.
struct KeptElement {
    qsizetype index = 0;
    QByteArray json;
    friend bool operator==(const KeptElement&, const KeptElement&) = default;
};

// Reads a JSON array element by element: `readOne(in)` decodes one element
// and returns false when it cannot; such an element is kept in `kept`. False
// only when the text is no JSON array at all (a syntax error, or another
// value), and then nothing is kept.
template <typename ReadOne> bool readArrayKeepingUnreadable(JsonReader& in, QList<KeptElement>& kept, ReadOne readOne)
{
    if (!in.enterArray())
        return false;
    qsizetype index = 0;
    QList<KeptElement> found;
    while (in.nextElement()) {
        const JsonReader::Mark start = in.mark();
        if (!readOne(in)) {
            if (in.failed())
                return false;
            in.reset(start);
            if (!in.skip())
                return false;
            found.append(KeptElement { index, in.slice(start.position, in.offset()).toByteArray() });
        }
        ++index;
    }
    if (in.failed())
        return false;
    kept.append(found);
    return true;
}

// The bytes of a stored list: an array in one pass over `text`; nothing for
// text that is no JSON array.
template <typename ReadOne> bool readStoredList(QByteArrayView text, QList<KeptElement>& kept, ReadOne readOne)
{
    JsonReader in(text);
    QList<KeptElement> found;
    if (!readArrayKeepingUnreadable(in, found, readOne) || !in.atEnd())
        return false;
    kept = std::move(found);
    return true;
}

} // namespace json

// Writes compact JSON straight into bytes, for the stores' large lists where
// building QJsonObjects first would double the cost of a save.
class JsonWriter {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(QLatin1String name);
    // A key of any text (escaped as needed).
    void key(QStringView name);
    void string(QStringView text);
    void number(double value);
    void integer(qint64 value);
    void boolean(bool value);
    void uuid(const QUuid& id) { string(json::uuidText(id)); }
    void date(const QDateTime& date) { number(json::referenceSeconds(date)); }
    // Inserts an already encoded JSON value.
    void raw(QByteArrayView json);
    void value(const QJsonValue& value);
    // The members of `members` into the object being written.
    void members(const QJsonObject& members);

    // `count` elements written by `writeOne(i)`, with the kept elements at
    // their old places (those beyond the end after the last).
    template <typename WriteOne> void elements(qsizetype count, const QList<json::KeptElement>& kept, WriteOne writeOne)
    {
        qsizetype written = 0;
        auto next = kept.cbegin();
        for (qsizetype i = 0; i < count; ++i) {
            for (; next != kept.cend() && next->index <= written; ++next, ++written)
                raw(next->json);
            writeOne(i);
            ++written;
        }
        for (; next != kept.cend(); ++next)
            raw(next->json);
    }

    QByteArray take() { return std::move(m_out); }

private:
    void open(char c);
    void close(char c);
    void separate();
    void quoted(QByteArrayView utf8);

    QByteArray m_out;
    QList<bool> m_first;
    bool m_afterKey = false;
};

namespace json {

// The members of `o` other than `known`: keys of a record from a newer
// version or another machine, kept so a save writes them back.
QJsonObject unknownMembers(const QJsonObject& o, std::initializer_list<const char*> known);
// Puts `extra` into `o`, never over one of the record's own keys.
void addMembers(QJsonObject& o, const QJsonObject& extra);

// A stored list of records that decode from a QJsonValue: every element
// that decodes goes to `out`, the others stay in `kept` as their text.
// False when the text is no JSON array at all.
template <typename T, typename Decode>
bool readRecordList(QByteArrayView text, QList<T>& out, QList<KeptElement>& kept, Decode decode)
{
    QList<T> list;
    const bool ok = readStoredList(text, kept, [&](JsonReader& in) {
        QJsonValue value;
        if (!in.read(value))
            return false;
        auto decoded = decode(value);
        if (!decoded)
            return false;
        list.append(std::move(*decoded));
        return true;
    });
    if (!ok)
        return false;
    out = std::move(list);
    return true;
}

// The list back as text, with the kept elements where they were.
template <typename T> QByteArray writeRecordList(const QList<T>& items, const QList<KeptElement>& kept)
{
    JsonWriter out;
    out.beginArray();
    out.elements(items.size(), kept, [&](qsizetype i) { out.value(items.at(i).toJson()); });
    out.endArray();
    return out.take();
}

} // namespace json
