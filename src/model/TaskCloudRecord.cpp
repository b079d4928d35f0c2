/*
 * Translates a task to and from a flat cloud record. The tables pair a record key with a task
 * member, and fillRecord and fromRecord walk the same tables, so one entry serves both directions.
 * Recurrence and checklist travel as JSON text inside a string field. Reading is strict about the
 * fields from id to createdAt and lenient about the rest. Keys that are not the task's own pass
 * through extra on the way in and are written out again at the end.
 */
#include "model/Task.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <cmath>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Text fields written as they are. Notes are never capped.
struct TextField {
    const char* key;
    // A pointer to member lets one loop reach a different field of whichever task it is given.
    OptionalText Task::*member;
};
// A key added to any of these tables must also be one that Task::isOwnKey accepts. Otherwise
// fromRecord would copy the field into extra as well, and fillRecord would write the extra copy
// over the member's value.
constexpr TextField kPlainTextFields[] = {
    { "notes", &Task::notes },
    { "slackChannel", &Task::slackChannel },
    { "slackMessageTS", &Task::slackMessageTS },
    { "discordChannel", &Task::discordChannel },
    { "discordMessageID", &Task::discordMessageID },
    { "notionPageID", &Task::notionPageID },
    { "notionDatabaseID", &Task::notionDatabaseID },
    { "jiraIssueKey", &Task::jiraIssueKey },
    { "codeReviewURL", &Task::codeReviewURL },
    { "asanaTaskGID", &Task::asanaTaskGID },
    { "trelloCardID", &Task::trelloCardID },
    { "todoistTaskID", &Task::todoistTaskID },
};
// Kept apart because fillRecord sends these through cappedCloudText. fromRecord takes them as they
// come, so a shortened text is read back with its marker.
constexpr TextField kCappedTextFields[] = {
    { "transcript", &Task::transcript },
    { "delegationLog", &Task::delegationLog },
};

struct UuidField {
    const char* key;
    std::optional<QUuid> Task::*member;
};
constexpr UuidField kUuidFields[] = {
    { "sourceTemplateID", &Task::sourceTemplateID },
    { "recurrenceSeedID", &Task::recurrenceSeedID },
    { "listID", &Task::listID },
};

struct DateField {
    const char* key;
    std::optional<QDateTime> Task::*member;
};
constexpr DateField kOptionalDateFields[] = {
    { "startTime", &Task::startTime },
    { "endTime", &Task::endTime },
    { "deadline", &Task::deadline },
};

// JSON bytes as text, or nothing when they are not valid UTF-8.
std::optional<QString> utf8Text(const QByteArray& bytes)
{
    // Stateless treats the bytes as the whole input, so a character left incomplete at the end
    // counts as an error instead of waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> jsonText(const QJsonValue& value)
{
    // A JSON document holds an array or an object at its top. A value of neither kind would come
    // out as "{}", so callers must not pass plain text or numbers.
    const QByteArray bytes = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return utf8Text(bytes);
}

// Whole numbers may arrive as either number kind.
std::optional<qint64> wholeNumber(const CkRecord& record, const QString& key)
{
    if (auto n = record.int64(key))
        return n;
    const auto v = record.value(key);
    if (v && std::holds_alternative<double>(*v)) {
        const double d = std::get<double>(*v);
        // The tests run before the cast because converting a double outside the qint64 range is
        // undefined. The bound lies a little below 2^63, about 9.22e18. So 3.0 gives 3, while 3.5,
        // infinity and 1e19 give nothing.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return qint64(d);
    }
    return std::nullopt;
}

bool flag(const CkRecord& record, const QString& key)
{
    const auto n = record.number(key);
    // Exactly 1 counts as set; a missing field or another number, such as 2, reads as false.
    return n && *n == 1.0;
}

// Fields of another version's record, for `Task::extra`: each kind as the
// task's JSON has it (dates as reference seconds, bytes as Base64).
QJsonValue extraValue(const CkRecord::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* n = std::get_if<qint64>(&value))
        return *n;
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* date = std::get_if<QDateTime>(&value))
        return json::referenceSeconds(*date);
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return json::bytesValue(*bytes);
    // A kind not handled above gives Undefined, which fromRecord takes as the sign to leave the
    // key out of extra.
    return QJsonValue(QJsonValue::Undefined);
}

void fillExtra(CkRecord& record, const QString& key, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        record.setString(key, value.toString());
        break;
    case QJsonValue::Bool:
        record.setInt64(key, value.toBool() ? 1 : 0);
        break;
    case QJsonValue::Double:
        // A JSON number does not tell which record kind it came from, so one that exactInt64
        // accepts goes out as an integer and the rest, such as 2.5, as a double.
        if (const auto n = json::exactInt64(value.toDouble()))
            record.setInt64(key, *n);
        else
            record.setDouble(key, value.toDouble());
        break;
    case QJsonValue::Array:
    case QJsonValue::Object:
        record.setString(key, jsonText(value));
        break;
    // The record is not touched for these, so a value it already holds under the key stays.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
}

} // namespace

const QString& Task::cloudTruncationMarker()
{
    // Built from the tail, so the full marker and its ending cannot drift apart when the wording
    // changes.
    static const QString marker
        = QStringLiteral("\n\n[\u2026 truncated for iCloud sync \u2014 ") + cloudTruncationMarkerTail();
    return marker;
}

const QString& Task::cloudTruncationMarkerTail()
{
    static const QString tail = QStringLiteral("the full text is on the Mac where it was created]");
    return tail;
}

std::optional<QString> Task::cappedCloudText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // The cap counts UTF-8 bytes, not characters, so text outside ASCII reaches it with fewer
    // characters. The marker is added after the cut and is not counted, which makes a shortened
    // result up to the marker's length larger than the cap.
    const QByteArray bytes = text->toUtf8();
    if (bytes.size() <= cloudTextCapBytes)
        return text;
    // A character cut at the boundary decodes to replacement characters;
    // dropping every trailing one puts the cut between whole characters.
    QString capped = QString::fromUtf8(bytes.first(cloudTextCapBytes));
    while (!capped.isEmpty() && capped.back() == QChar::ReplacementCharacter)
        capped.chop(1);
    return capped + cloudTruncationMarker();
}

void Task::fillRecord(CkRecord& record) const
{
    record.setString(L("id"), json::uuidText(id));
    record.setString(L("title"), title);
    record.setString(L("emoji"), emoji);
    record.setInt64(L("colorIndex"), colorIndex);
    record.setInt64(L("durationIndex"), durationIndex);
    record.setInt64(L("timeIndex"), timeIndex);
    record.setDate(L("createdAt"), createdAt);

    // Optional members are handed over even when empty, not skipped, so the record is told about a
    // value the task no longer has.
    for (const DateField& f : kOptionalDateFields)
        record.setDate(L(f.key), this->*f.member);
    record.setInt64(L("isTimerTask"), isTimerTask ? 1 : 0);
    record.setInt64(L("isCompleted"), isCompleted ? 1 : 0);

    for (const UuidField& f : kUuidFields) {
        const std::optional<QUuid>& v = this->*f.member;
        record.setString(L(f.key), v ? std::optional<QString>(json::uuidText(*v)) : std::nullopt);
    }

    record.setString(L("recurrence"), recurrence ? jsonText(recurrence->toJson()) : std::nullopt);

    for (const TextField& f : kPlainTextFields)
        record.setString(L(f.key), this->*f.member);

    // An empty checklist is cleared from the record instead of being stored as "[]"; fromRecord
    // then finds no field and leaves the list at its default.
    if (checklist.isEmpty()) {
        record.clear(L("checklist"));
    } else {
        QJsonArray items;
        for (const ChecklistItem& item : checklist)
            items.append(item.toJson());
        record.setString(L("checklist"), jsonText(items));
    }

    for (const TextField& f : kCappedTextFields)
        record.setString(L(f.key), cappedCloudText(this->*f.member));

    // Runs last, so a key in extra that matched a field above would replace it. fromRecord keeps
    // such keys out through isOwnKey.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        fillExtra(record, it.key(), it.value());
}

std::optional<Task> Task::fromRecord(const CkRecord& record)
{
    Task t;

    // Each field from here to createdAt is required: the first one that is missing or unusable
    // ends the read with nothing, so a caller never gets a half-filled task.
    const auto idText = record.string(L("id"));
    const auto parsedID = idText ? json::parseUuid(*idText) : std::nullopt;
    if (!parsedID)
        return std::nullopt;
    t.id = *parsedID;

    const auto title = record.string(L("title"));
    if (!title)
        return std::nullopt;
    t.title = *title;
    const auto emoji = record.string(L("emoji"));
    if (!emoji)
        return std::nullopt;
    t.emoji = *emoji;

    const auto colorIndex = wholeNumber(record, L("colorIndex"));
    if (!colorIndex)
        return std::nullopt;
    t.colorIndex = *colorIndex;
    const auto durationIndex = wholeNumber(record, L("durationIndex"));
    if (!durationIndex)
        return std::nullopt;
    t.durationIndex = *durationIndex;
    const auto timeIndex = wholeNumber(record, L("timeIndex"));
    if (!timeIndex)
        return std::nullopt;
    t.timeIndex = *timeIndex;
    const auto createdAt = record.date(L("createdAt"));
    if (!createdAt)
        return std::nullopt;
    t.createdAt = *createdAt;

    // From here on a field that is missing or does not parse falls back on its own, and the task
    // still loads. A malformed listID, for example, leaves the task without a list, whereas a
    // malformed id above rejects the record.
    for (const DateField& f : kOptionalDateFields)
        t.*f.member = record.date(L(f.key));
    t.isTimerTask = flag(record, L("isTimerTask"));
    t.isCompleted = flag(record, L("isCompleted"));

    for (const UuidField& f : kUuidFields) {
        const auto text = record.string(L(f.key));
        t.*f.member = text ? json::parseUuid(*text) : std::nullopt;
    }

    if (const auto rule = record.string(L("recurrence"))) {
        const QJsonDocument doc = QJsonDocument::fromJson(rule->toUtf8());
        t.recurrence = doc.isObject() ? RecurrenceRule::fromJson(doc.object()) : std::nullopt;
    }

    for (const TextField& f : kPlainTextFields)
        t.*f.member = record.string(L(f.key));
    for (const TextField& f : kCappedTextFields)
        t.*f.member = record.string(L(f.key));

    if (const auto items = record.string(L("checklist"))) {
        const QJsonDocument doc = QJsonDocument::fromJson(items->toUtf8());
        if (doc.isArray()) {
            // Items are gathered aside and moved over only when every one decodes. One bad item
            // among five leaves the checklist at its default, not at the four good ones, so a
            // partial list is not mistaken for the whole.
            QList<ChecklistItem> list;
            bool ok = true;
            for (const QJsonValue& v : doc.array()) {
                auto item = ChecklistItem::fromJson(v);
                if (!item) {
                    ok = false;
                    break;
                }
                list.append(*item);
            }
            if (ok)
                t.checklist = std::move(list);
        }
    }

    for (const QString& key : record.allKeys()) {
        if (Task::isOwnKey(key))
            continue;
        // The dereference relies on allKeys naming only keys that hold a value.
        const QJsonValue value = extraValue(*record.value(key));
        if (!value.isUndefined())
            t.extra.insert(key, value);
    }
    return t;
}
