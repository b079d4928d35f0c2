#pragma once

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

double referenceSeconds(const QDateTime& date);
QDateTime fromReferenceSeconds(double seconds);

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
template <typename T, typename Reader>
bool readRequired(const QJsonObject& o, const char* key, T& out, Reader reader)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !isAbsent(v) && reader(v, out);
}

// An array of whole numbers, as a set.
bool readIntSet(const QJsonValue& value, QSet<qint64>& out);

// Optional fields: read as empty when absent or null, fail on a wrong type.
template <typename T, typename Reader>
bool readOptional(const QJsonValue& value, std::optional<T>& out, Reader reader)
{
    if (isAbsent(value)) {
        out.reset();
        return true;
    }
    T v{};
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
    void string(QStringView text);
    void number(double value);
    void integer(qint64 value);
    void boolean(bool value);
    void uuid(const QUuid& id) { string(json::uuidText(id)); }
    void date(const QDateTime& date) { number(json::referenceSeconds(date)); }
    // Inserts an already encoded JSON value.
    void raw(const QByteArray& json);

    QByteArray take() { return std::move(m_out); }

private:
    void open(char c);
    void close(char c);
    void separate();

    QByteArray m_out;
    QList<bool> m_first;
    bool m_afterKey = false;
};
