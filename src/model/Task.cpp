#include "model/Task.h"

#include "platform/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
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

bool readFlag(const QJsonValue& v, bool& out)
{
    if (isAbsent(v)) {
        out = false;
        return true;
    }
    return readBool(v, out);
}

void writeOptional(JsonWriter& out, const char* key, const std::optional<QString>& v)
{
    if (v) {
        out.key(L(key));
        out.string(*v);
    }
}

void writeOptional(JsonWriter& out, const char* key, const std::optional<QDateTime>& v)
{
    if (v) {
        out.key(L(key));
        out.date(*v);
    }
}

void writeOptional(JsonWriter& out, const char* key, const std::optional<QUuid>& v)
{
    if (v) {
        out.key(L(key));
        out.uuid(*v);
    }
}

// The encoded object, so the QJsonObject form and the stored bytes come
// from one writer.
template <typename T>
QJsonObject objectOf(const T& value)
{
    JsonWriter out;
    value.write(out);
    return QJsonDocument::fromJson(out.take()).object();
}

bool readChecklist(const QJsonValue& v, QList<ChecklistItem>& out)
{
    out.clear();
    if (isAbsent(v))
        return true;
    if (!v.isArray())
        return false;
    const QJsonArray array = v.toArray();
    out.reserve(array.size());
    for (const QJsonValue& item : array) {
        auto decoded = ChecklistItem::fromJson(item);
        if (!decoded)
            return false;
        out.append(*decoded);
    }
    return true;
}

bool readRule(const QJsonValue& v, std::optional<RecurrenceRule>& out)
{
    out.reset();
    if (isAbsent(v))
        return true;
    out = RecurrenceRule::fromJson(v);
    return out.has_value();
}

enum class Field {
    id, title, emoji, colorIndex, durationIndex, timeIndex, createdAt, // required, in bit order
    startTime, endTime, isTimerTask, isCompleted, sourceTemplateID, recurrence, recurrenceSeedID,
    text, deadline, listID, checklist,
};
constexpr unsigned kAllRequired = (1u << 7) - 1;

struct FieldInfo {
    Field field;
    std::optional<QString> Task::*text = nullptr;
};

const QHash<QString, FieldInfo>& taskFields()
{
    static const QHash<QString, FieldInfo> fields = [] {
        QHash<QString, FieldInfo> f;
        const std::pair<const char*, Field> named[] = {
            {"id", Field::id}, {"title", Field::title}, {"emoji", Field::emoji},
            {"colorIndex", Field::colorIndex}, {"durationIndex", Field::durationIndex},
            {"timeIndex", Field::timeIndex}, {"createdAt", Field::createdAt}, {"startTime", Field::startTime},
            {"endTime", Field::endTime}, {"isTimerTask", Field::isTimerTask}, {"isCompleted", Field::isCompleted},
            {"sourceTemplateID", Field::sourceTemplateID}, {"recurrence", Field::recurrence},
            {"recurrenceSeedID", Field::recurrenceSeedID}, {"deadline", Field::deadline}, {"listID", Field::listID},
            {"checklist", Field::checklist},
        };
        for (const auto& [key, field] : named)
            f.insert(QString::fromLatin1(key), FieldInfo{field});
        for (const TextField& tf : kTextFields)
            f.insert(QString::fromLatin1(tf.key), FieldInfo{Field::text, tf.member});
        return f;
    }();
    return fields;
}

bool readField(const FieldInfo& info, const QJsonValue& v, Task& t, unsigned& required)
{
    const auto need = [&](bool ok) {
        required |= 1u << unsigned(info.field);
        return !isAbsent(v) && ok;
    };
    switch (info.field) {
    case Field::id:
        return need(readUuid(v, t.id));
    case Field::title:
        return need(readString(v, t.title));
    case Field::emoji:
        return need(readString(v, t.emoji));
    case Field::colorIndex:
        return need(readInt(v, t.colorIndex));
    case Field::durationIndex:
        return need(readInt(v, t.durationIndex));
    case Field::timeIndex:
        return need(readInt(v, t.timeIndex));
    case Field::createdAt:
        return need(readDate(v, t.createdAt));
    case Field::startTime:
        return readOptional(v, t.startTime, readDate);
    case Field::endTime:
        return readOptional(v, t.endTime, readDate);
    case Field::isTimerTask:
        return readFlag(v, t.isTimerTask);
    case Field::isCompleted:
        return readFlag(v, t.isCompleted);
    case Field::sourceTemplateID:
        return readOptional(v, t.sourceTemplateID, readUuid);
    case Field::recurrence:
        return readRule(v, t.recurrence);
    case Field::recurrenceSeedID:
        return readOptional(v, t.recurrenceSeedID, readUuid);
    case Field::text:
        return readOptional(v, t.*info.text, readString);
    case Field::deadline:
        return readOptional(v, t.deadline, readDate);
    case Field::listID:
        return readOptional(v, t.listID, readUuid);
    case Field::checklist:
        return readChecklist(v, t.checklist);
    }
    return false;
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

void RecurrenceRule::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(L("frequency"));
    out.string(frequencyText(frequency));
    out.key(L("interval"));
    out.integer(interval);
    out.key(L("weekdays"));
    out.beginArray();
    for (qint64 d : weekdays)
        out.integer(d);
    out.endArray();
    if (endDate) {
        out.key(L("endDate"));
        out.date(*endDate);
    }
    out.endObject();
}

QJsonObject RecurrenceRule::toJson() const
{
    return objectOf(*this);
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
    if (!readIntSet(o.value(L("weekdays")), rule.weekdays))
        return std::nullopt;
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

void ChecklistItem::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(L("id"));
    out.uuid(id);
    out.key(L("title"));
    out.string(title);
    out.key(L("isDone"));
    out.boolean(isDone);
    out.endObject();
}

QJsonObject ChecklistItem::toJson() const
{
    return objectOf(*this);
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

void Task::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(L("id"));
    out.uuid(id);
    out.key(L("title"));
    out.string(title);
    out.key(L("emoji"));
    out.string(emoji);
    out.key(L("colorIndex"));
    out.integer(colorIndex);
    out.key(L("durationIndex"));
    out.integer(durationIndex);
    out.key(L("timeIndex"));
    out.integer(timeIndex);
    out.key(L("createdAt"));
    out.date(createdAt);
    writeOptional(out, "startTime", startTime);
    writeOptional(out, "endTime", endTime);
    out.key(L("isTimerTask"));
    out.boolean(isTimerTask);
    out.key(L("isCompleted"));
    out.boolean(isCompleted);
    writeOptional(out, "sourceTemplateID", sourceTemplateID);
    if (recurrence) {
        out.key(L("recurrence"));
        recurrence->write(out);
    }
    writeOptional(out, "recurrenceSeedID", recurrenceSeedID);
    for (const TextField& f : kTextFields)
        writeOptional(out, f.key, this->*f.member);
    writeOptional(out, "deadline", deadline);
    writeOptional(out, "listID", listID);
    out.key(L("checklist"));
    out.beginArray();
    for (const ChecklistItem& item : checklist)
        item.write(out);
    out.endArray();
    out.endObject();
}

QJsonObject Task::toJson() const
{
    return objectOf(*this);
}

std::optional<Task> Task::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    Task t;
    unsigned required = 0;
    // One pass over the keys: looking each field up by name costs far more
    // than the parse on large lists.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const auto field = taskFields().constFind(it.key());
        if (field != taskFields().cend() && !readField(*field, it.value(), t, required))
            return std::nullopt;
    }
    if (required != kAllRequired)
        return std::nullopt;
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
    JsonWriter out;
    out.beginArray();
    for (const Task& t : tasks)
        t.write(out);
    out.endArray();
    return out.take();
}

QMimeData* Task::toMimeData() const
{
    auto* mime = new QMimeData;
    JsonWriter out;
    write(out);
    mime->setData(QString::fromLatin1(mimeType), out.take());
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
