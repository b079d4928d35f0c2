#include "model/Task.h"

#include "platform/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

using namespace json;

namespace {

QLatin1String L(const char* s)
{
    return QLatin1String(s);
}

// Keys of the optional text fields, paired with their members.
struct TextField {
    const char* key;
    std::optional<QString> Task::*member;
};
constexpr TextField kTextFields[] = {
    {"notes", &Task::notes},
    {"slackChannel", &Task::slackChannel},
    {"slackMessageTS", &Task::slackMessageTS},
    {"discordChannel", &Task::discordChannel},
    {"discordMessageID", &Task::discordMessageID},
    {"notionPageID", &Task::notionPageID},
    {"notionDatabaseID", &Task::notionDatabaseID},
    {"jiraIssueKey", &Task::jiraIssueKey},
    {"codeReviewURL", &Task::codeReviewURL},
    {"asanaTaskGID", &Task::asanaTaskGID},
    {"trelloCardID", &Task::trelloCardID},
    {"todoistTaskID", &Task::todoistTaskID},
    {"transcript", &Task::transcript},
    {"delegationLog", &Task::delegationLog},
};

template <typename T, typename Reader>
bool readRequired(const QJsonObject& o, const char* key, T& out, Reader reader)
{
    const QJsonValue v = o.value(L(key));
    return !isAbsent(v) && reader(v, out);
}

bool readFlag(const QJsonObject& o, const char* key, bool& out)
{
    const QJsonValue v = o.value(L(key));
    if (isAbsent(v)) {
        out = false;
        return true;
    }
    return readBool(v, out);
}

} // namespace

// --- RecurrenceRule --------------------------------------------------------

const QList<RecurrenceRule::Frequency>& RecurrenceRule::allFrequencies()
{
    static const QList<Frequency> all{Frequency::daily, Frequency::weekly, Frequency::monthly, Frequency::yearly};
    return all;
}

QString RecurrenceRule::frequencyText(Frequency frequency)
{
    switch (frequency) {
    case Frequency::daily:
        return QStringLiteral("daily");
    case Frequency::weekly:
        return QStringLiteral("weekly");
    case Frequency::monthly:
        return QStringLiteral("monthly");
    case Frequency::yearly:
        return QStringLiteral("yearly");
    }
    return {};
}

std::optional<RecurrenceRule::Frequency> RecurrenceRule::frequencyFromText(QStringView text)
{
    for (Frequency f : allFrequencies())
        if (text == frequencyText(f))
            return f;
    return std::nullopt;
}

QJsonObject RecurrenceRule::toJson() const
{
    QJsonArray days;
    for (qint64 d : weekdays)
        days.append(d);
    QJsonObject o{{L("frequency"), frequencyText(frequency)}, {L("interval"), interval}, {L("weekdays"), days}};
    putOptional(o, L("endDate"), endDate);
    return o;
}

std::optional<RecurrenceRule> RecurrenceRule::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    RecurrenceRule rule;
    QString freq;
    if (!readRequired(o, "frequency", freq, readString))
        return std::nullopt;
    auto f = frequencyFromText(freq);
    if (!f)
        return std::nullopt;
    rule.frequency = *f;
    if (!readRequired(o, "interval", rule.interval, readInt))
        return std::nullopt;
    const QJsonValue days = o.value(L("weekdays"));
    if (!days.isArray())
        return std::nullopt;
    for (const QJsonValue& d : days.toArray()) {
        qint64 n = 0;
        if (!readInt(d, n))
            return std::nullopt;
        rule.weekdays.insert(n);
    }
    if (!readOptional(o.value(L("endDate")), rule.endDate, readDate))
        return std::nullopt;
    return rule;
}

size_t qHash(const RecurrenceRule& rule, size_t seed) noexcept
{
    size_t h = qHashMulti(seed, RecurrenceRule::frequencyText(rule.frequency), rule.interval);
    h = qHashMulti(h, qHashRangeCommutative(rule.weekdays.cbegin(), rule.weekdays.cend()));
    h = qHashMulti(h, rule.endDate.has_value());
    if (rule.endDate)
        h = qHashMulti(h, rule.endDate->toMSecsSinceEpoch());
    return h;
}

// --- ChecklistItem ---------------------------------------------------------

QJsonObject ChecklistItem::toJson() const
{
    return QJsonObject{{L("id"), uuidText(id)}, {L("title"), title}, {L("isDone"), isDone}};
}

std::optional<ChecklistItem> ChecklistItem::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    ChecklistItem item;
    if (!readRequired(o, "id", item.id, readUuid) || !readRequired(o, "title", item.title, readString)
        || !readRequired(o, "isDone", item.isDone, readBool))
        return std::nullopt;
    return item;
}

size_t qHash(const ChecklistItem& item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id, item.title, item.isDone);
}

// --- Task ------------------------------------------------------------------

QJsonObject Task::toJson() const
{
    QJsonObject o;
    o.insert(L("id"), uuidText(id));
    o.insert(L("title"), title);
    o.insert(L("emoji"), emoji);
    o.insert(L("colorIndex"), colorIndex);
    o.insert(L("durationIndex"), durationIndex);
    o.insert(L("timeIndex"), timeIndex);
    o.insert(L("createdAt"), referenceSeconds(createdAt));
    putOptional(o, L("startTime"), startTime);
    putOptional(o, L("endTime"), endTime);
    o.insert(L("isTimerTask"), isTimerTask);
    o.insert(L("isCompleted"), isCompleted);
    putOptional(o, L("sourceTemplateID"), sourceTemplateID);
    if (recurrence)
        o.insert(L("recurrence"), recurrence->toJson());
    putOptional(o, L("recurrenceSeedID"), recurrenceSeedID);
    for (const TextField& f : kTextFields)
        putOptional(o, L(f.key), this->*f.member);
    putOptional(o, L("deadline"), deadline);
    putOptional(o, L("listID"), listID);
    QJsonArray items;
    for (const ChecklistItem& item : checklist)
        items.append(item.toJson());
    o.insert(L("checklist"), items);
    return o;
}

std::optional<Task> Task::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    Task t;
    if (!readRequired(o, "id", t.id, readUuid) || !readRequired(o, "title", t.title, readString)
        || !readRequired(o, "emoji", t.emoji, readString) || !readRequired(o, "colorIndex", t.colorIndex, readInt)
        || !readRequired(o, "durationIndex", t.durationIndex, readInt)
        || !readRequired(o, "timeIndex", t.timeIndex, readInt) || !readRequired(o, "createdAt", t.createdAt, readDate))
        return std::nullopt;
    if (!readOptional(o.value(L("startTime")), t.startTime, readDate)
        || !readOptional(o.value(L("endTime")), t.endTime, readDate) || !readFlag(o, "isTimerTask", t.isTimerTask)
        || !readFlag(o, "isCompleted", t.isCompleted)
        || !readOptional(o.value(L("sourceTemplateID")), t.sourceTemplateID, readUuid)
        || !readOptional(o.value(L("recurrenceSeedID")), t.recurrenceSeedID, readUuid)
        || !readOptional(o.value(L("deadline")), t.deadline, readDate)
        || !readOptional(o.value(L("listID")), t.listID, readUuid))
        return std::nullopt;
    const QJsonValue rule = o.value(L("recurrence"));
    if (!isAbsent(rule)) {
        t.recurrence = RecurrenceRule::fromJson(rule);
        if (!t.recurrence)
            return std::nullopt;
    }
    for (const TextField& f : kTextFields)
        if (!readOptional(o.value(L(f.key)), t.*f.member, readString))
            return std::nullopt;
    const QJsonValue items = o.value(L("checklist"));
    if (!isAbsent(items)) {
        if (!items.isArray())
            return std::nullopt;
        const QJsonArray array = items.toArray();
        t.checklist.reserve(array.size());
        for (const QJsonValue& v : array) {
            auto item = ChecklistItem::fromJson(v);
            if (!item)
                return std::nullopt;
            t.checklist.append(*item);
        }
    }
    return t;
}

QList<Task> Task::listFromJson(const QByteArray& bytes, bool* ok)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray()) {
        *ok = false;
        return {};
    }
    const QJsonArray array = doc.array();
    QList<Task> tasks;
    tasks.reserve(array.size());
    for (const QJsonValue& v : array) {
        auto t = fromJson(v);
        if (!t) {
            *ok = false;
            return {};
        }
        tasks.append(std::move(*t));
    }
    *ok = true;
    return tasks;
}

QByteArray Task::listToJson(const QList<Task>& tasks)
{
    QJsonArray array;
    for (const Task& t : tasks)
        array.append(t.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QMimeData* Task::toMimeData() const
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
    return mime;
}

std::optional<Task> Task::fromMimeData(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
        return std::nullopt;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(mime->data(QString::fromLatin1(mimeType)), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return fromJson(doc.object());
}
