#pragma once

#include "model/OptionalText.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

class JsonReader;
class JsonWriter;
class QMimeData;
namespace json {
struct KeptElement;
}
class UserCalendar;

// The repeat rule of a recurring task's seed.
struct RecurrenceRule {
    enum class Frequency { daily, weekly, monthly, yearly };

    Frequency frequency = Frequency::weekly;
    qint64 interval = 1;
    // 0 = Sunday ... 6 = Saturday.
    QSet<qint64> weekdays;
    std::optional<QDateTime> endDate;
    // Keys this version does not know (from a newer version or another
    // machine), written back as they came.
    QJsonObject extra = {};

    static const QList<Frequency>& allFrequencies();
    static QString frequencyText(Frequency frequency);
    static std::optional<Frequency> frequencyFromText(QStringView text);

    void write(JsonWriter& out) const;
    QJsonObject toJson() const;
    static std::optional<RecurrenceRule> fromJson(const QJsonValue& value);
    static bool read(JsonReader& in, RecurrenceRule& out);

    // --- Matching (RecurrenceRuleMatching.cpp) and texts (RecurrenceText.cpp) ---
    // Whether the rule recurs on the day starting at `on`, for a seed whose day
    // starts at `from`. The seed's own day and earlier days never match.
    bool occurs(const QDateTime& on, const QDateTime& from, const UserCalendar& calendar) const;
    static QString displayName(Frequency frequency);
    // "2 weeks": the count with the frequency's unit.
    static QString intervalPhrase(qint64 count, Frequency frequency);
    // One line such as "Every 2 weeks on Mon, Fri".
    QString summary() const;

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};
size_t qHash(const RecurrenceRule& rule, size_t seed = 0) noexcept;

struct ChecklistItem {
    QUuid id = QUuid::createUuid();
    QString title;
    bool isDone = false;
    // Keys this version does not know, written back as they came.
    QJsonObject extra = {};

    void write(JsonWriter& out) const;
    QJsonObject toJson() const;
    static std::optional<ChecklistItem> fromJson(const QJsonValue& value);
    static bool read(JsonReader& in, ChecklistItem& out);

    friend bool operator==(const ChecklistItem&, const ChecklistItem&) = default;
};
size_t qHash(const ChecklistItem& item, size_t seed = 0) noexcept;

class CkRecord;

// One timed block of the day. A plain value; the task store owns the list.
struct Task {
    QUuid id;
    QString title;
    QString emoji;
    qint64 colorIndex = 0;
    qint64 durationIndex = 0;
    qint64 timeIndex = 0;
    QDateTime createdAt;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    bool isTimerTask = false;
    bool isCompleted = false;
    std::optional<QUuid> sourceTemplateID;
    SharedOptional<RecurrenceRule> recurrence;
    std::optional<QUuid> recurrenceSeedID;
    OptionalText notes;
    OptionalText slackChannel;
    OptionalText slackMessageTS;
    OptionalText discordChannel;
    OptionalText discordMessageID;
    OptionalText notionPageID;
    OptionalText notionDatabaseID;
    OptionalText jiraIssueKey;
    OptionalText codeReviewURL;
    OptionalText asanaTaskGID;
    OptionalText trelloCardID;
    OptionalText todoistTaskID;
    OptionalText transcript;
    OptionalText delegationLog;
    std::optional<QDateTime> deadline;
    std::optional<QUuid> listID;
    QList<ChecklistItem> checklist;
    // Keys this version does not know (from a newer version or another
    // machine): kept through load, save and the cloud record, and part of
    // equality so a change to them is saved too.
    QJsonObject extra = {};

    // The drag-and-drop content type; the payload is the task's JSON object.
    static constexpr const char* mimeType = "com.movra.quorent.task";

    void write(JsonWriter& out) const;
    QJsonObject toJson() const;
    // Nothing when a required key is missing or any value has the wrong type.
    static std::optional<Task> fromJson(const QJsonValue& value);
    // The same, straight from the text: false leaves the reader inside the value.
    static bool read(JsonReader& in, Task& out);
    // Whether `key` is one of the task's own keys; others go to `extra`.
    static bool isOwnKey(QStringView key);

    // The stored list: every task that decodes, and the elements that do not
    // as they were (`unreadable`), to be written back by `listToJson`. False
    // when the bytes are no JSON array at all.
    static bool readList(QByteArrayView bytes, QList<Task>& tasks, QList<json::KeptElement>& unreadable);
    // Every task, or nothing with `ok` false when any element does not decode.
    static QList<Task> listFromJson(const QByteArray& bytes, bool* ok);
    static QByteArray listToJson(const QList<Task>& tasks);
    static QByteArray listToJson(const QList<Task>& tasks, const QList<json::KeptElement>& unreadable);

    QMimeData* toMimeData() const;
    static std::optional<Task> fromMimeData(const QMimeData* mime);

    // --- Cloud record "Task" (TaskCloudRecord.cpp) ---
    static constexpr const char* cloudRecordType = "Task";
    // Long texts are cut to this many UTF-8 bytes before the marker.
    static constexpr qsizetype cloudTextCapBytes = 200000;
    static const QString& cloudTruncationMarker();
    // The end of the marker, which tells a capped text apart on fetch.
    static const QString& cloudTruncationMarkerTail();
    // Writes every field, clearing those whose value is absent.
    void fillRecord(CkRecord& record) const;
    // Nothing when a required field is missing or of another kind.
    static std::optional<Task> fromRecord(const CkRecord& record);
    static std::optional<QString> cappedCloudText(const std::optional<QString>& text);

    friend bool operator==(const Task&, const Task&) = default;
};
