/*
 * Turns tasks, checklist items and repeat rules into JSON and back, for the stored list and for
 * drag and drop. Each type has one `write` and one `read` that work on the text; the QJsonObject
 * forms pass through the same two, so there is a single format to maintain. The `read` methods
 * fill a local value and hand it over only on full success. Keys they do not know are collected in
 * `extra` and written last. Loading a list sets failed elements aside, and these must be given to
 * `listToJson` or the next save loses them.
 */
#include "model/Task.h"

#include "platform/JsonCoding.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

using namespace json;

namespace {

// Wraps the characters without copying, so `s` must outlive the result; the callers pass literals.
QLatin1String L(const char* s) { return QLatin1String(s); }

// Keys of the optional text fields, paired with their members.
struct TextField {
    const char* key;
    OptionalText Task::*member;
};
// Drives both directions: `Task::write` emits the present fields in this order, and `taskFields`
// makes the same keys readable. A text member without a row here would be neither saved nor
// loaded.
constexpr TextField kTextFields[] = {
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
    { "transcript", &Task::transcript },
    { "delegationLog", &Task::delegationLog },
};

// An absent value leaves its key out altogether instead of writing null.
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
template <typename T> QJsonObject objectOf(const T& value)
{
    JsonWriter out;
    value.write(out);
    return QJsonDocument::fromJson(out.take()).object();
}

// The decoder of JSON values: the same bytes through the one reader.
template <typename T> std::optional<T> decodeObject(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    // Goes back to text so that a value from a QJsonObject meets the same checks for required keys
    // and types as stored bytes do.
    const QByteArray bytes = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    JsonReader in(bytes);
    T out;
    if (!T::read(in, out) || !in.atEnd())
        return std::nullopt;
    return out;
}

bool readText(JsonReader& in, QString& out) { return in.readString(out); }

// Null counts as false here, and a key that is missing altogether leaves the member's default,
// also false. So neither stops a task from loading.
bool readFlag(JsonReader& in, bool& out)
{
    if (in.readNull()) {
        out = false;
        return true;
    }
    return in.readBool(out);
}

// A member this version does not know, into `extra`.
bool readExtra(JsonReader& in, QByteArrayView key, QJsonObject& extra)
{
    QString name;
    QJsonValue value;
    if (!JsonReader::keyText(key, name) || !in.read(value))
        return false;
    // Insert replaces an earlier value of that name, so the last of several repeated unknown keys
    // is the one kept.
    extra.insert(name, value);
    return true;
}

// Null means an empty checklist. One item that cannot be read fails the whole list, and with it
// the task, so no item is dropped silently.
bool readChecklist(JsonReader& in, QList<ChecklistItem>& out)
{
    out.clear();
    if (in.readNull())
        return true;
    if (!in.enterArray())
        return false;
    while (in.nextElement()) {
        ChecklistItem item;
        if (!ChecklistItem::read(in, item))
            return false;
        out.append(std::move(item));
    }
    // The loop ends both at the closing bracket and on broken text; only this check tells the two
    // apart.
    return !in.failed();
}

// The old rule is cleared first, so null ends with no rule.
bool readRule(JsonReader& in, SharedOptional<RecurrenceRule>& out)
{
    out.reset();
    if (in.readNull())
        return true;
    RecurrenceRule rule;
    if (!RecurrenceRule::read(in, rule))
        return false;
    out = std::move(rule);
    return true;
}

// The values of the first seven serve as bit numbers in `required`. A new required key belongs
// before `startTime`, and the 7 in `kAllRequired` and in `readField` must grow with it. `text`
// stands for all rows of `kTextFields`.
enum class Field {
    id,
    title,
    emoji,
    colorIndex,
    durationIndex,
    timeIndex,
    createdAt, // required, in bit order
    startTime,
    endTime,
    isTimerTask,
    isCompleted,
    sourceTemplateID,
    recurrence,
    recurrenceSeedID,
    text,
    deadline,
    listID,
    checklist,
};
// 1 << 7 is 128, less 1 gives 127: bits 0 to 6 set, one for each of `id` to `createdAt`.
constexpr unsigned kAllRequired = (1u << 7) - 1;

struct FieldInfo {
    Field field;
    // Set only together with `Field::text`, where it says which member to fill; null for the other
    // fields.
    OptionalText Task::*text = nullptr;
};

// Keys by their UTF-8 bytes, so a member is matched without making a string.
const QHash<QByteArrayView, FieldInfo>& taskFields()
{
    // Built on first use and shared afterwards. The views point into string literals, which live
    // as long as the program, so the table may hold them without owning the bytes.
    static const QHash<QByteArrayView, FieldInfo> fields = [] {
        QHash<QByteArrayView, FieldInfo> f;
        const std::pair<const char*, Field> named[] = {
            { "id", Field::id },
            { "title", Field::title },
            { "emoji", Field::emoji },
            { "colorIndex", Field::colorIndex },
            { "durationIndex", Field::durationIndex },
            { "timeIndex", Field::timeIndex },
            { "createdAt", Field::createdAt },
            { "startTime", Field::startTime },
            { "endTime", Field::endTime },
            { "isTimerTask", Field::isTimerTask },
            { "isCompleted", Field::isCompleted },
            { "sourceTemplateID", Field::sourceTemplateID },
            { "recurrence", Field::recurrence },
            { "recurrenceSeedID", Field::recurrenceSeedID },
            { "deadline", Field::deadline },
            { "listID", Field::listID },
            { "checklist", Field::checklist },
        };
        for (const auto& [key, field] : named)
            f.insert(QByteArrayView(key), FieldInfo { field });
        for (const TextField& tf : kTextFields)
            f.insert(QByteArrayView(tf.key), FieldInfo { Field::text, tf.member });
        return f;
    }();
    return fields;
}

// Reads the value of one known key into its member. False makes `Task::read` give up on the whole
// task.
bool readField(const FieldInfo& info, JsonReader& in, Task& t, unsigned& required)
{
    // The bit is set before the value is read. That does no harm, as a failed read discards the
    // task anyway. `createdAt`, for instance, has the value 6 and sets 64.
    if (unsigned(info.field) < 7)
        required |= 1u << unsigned(info.field);
    switch (info.field) {
    case Field::id:
        return readUuidAt(in, t.id);
    case Field::title:
        return in.readString(t.title);
    case Field::emoji:
        return in.readString(t.emoji);
    case Field::colorIndex:
        return in.readInteger(t.colorIndex);
    case Field::durationIndex:
        return in.readInteger(t.durationIndex);
    case Field::timeIndex:
        return in.readInteger(t.timeIndex);
    case Field::createdAt:
        return readDateAt(in, t.createdAt);
    case Field::startTime:
        return readOptional(in, t.startTime, readDateAt);
    case Field::endTime:
        return readOptional(in, t.endTime, readDateAt);
    case Field::isTimerTask:
        return readFlag(in, t.isTimerTask);
    case Field::isCompleted:
        return readFlag(in, t.isCompleted);
    case Field::sourceTemplateID:
        return readOptional(in, t.sourceTemplateID, readUuidAt);
    case Field::recurrence:
        return readRule(in, t.recurrence);
    case Field::recurrenceSeedID:
        return readOptional(in, t.recurrenceSeedID, readUuidAt);
    case Field::text: {
        std::optional<QString> text;
        if (!readOptional(in, text, readText))
            return false;
        // The pointer to member picks the field, so this one case serves every text key.
        t.*info.text = std::move(text);
        return true;
    }
    case Field::deadline:
        return readOptional(in, t.deadline, readDateAt);
    case Field::listID:
        return readOptional(in, t.listID, readUuidAt);
    case Field::checklist:
        return readChecklist(in, t.checklist);
    }
    // Each enumerator returns above; this is reached only by a value outside the enum.
    return false;
}

} // namespace

// --- RecurrenceRule --------------------------------------------------------

const QList<RecurrenceRule::Frequency>& RecurrenceRule::allFrequencies()
{
    static const QList<Frequency> all { Frequency::daily, Frequency::weekly, Frequency::monthly, Frequency::yearly };
    return all;
}

// These words are the stored form, matched again by `frequencyFromText`. Changing one makes rules
// saved with the old word unreadable.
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

// The match is exact, including case: "weekly" is found, "Weekly" is not. Going through
// `frequencyText` keeps the words in one place.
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
    // The array is written even when empty, because `read` insists on the key. A QSet has no fixed
    // order, so the days 1 and 3 may come out as [3,1], and equal rules need not give equal bytes.
    for (qint64 d : weekdays)
        out.integer(d);
    out.endArray();
    if (endDate) {
        out.key(L("endDate"));
        out.date(*endDate);
    }
    out.members(extra);
    out.endObject();
}

QJsonObject RecurrenceRule::toJson() const { return objectOf(*this); }

std::optional<RecurrenceRule> RecurrenceRule::fromJson(const QJsonValue& value)
{
    return decodeObject<RecurrenceRule>(value);
}

// Frequency, interval and weekdays must be present; the end date may be missing. An unknown
// frequency fails the rule, which fails its task. In `readList` that task is then set aside rather
// than loaded without its repeat.
bool RecurrenceRule::read(JsonReader& in, RecurrenceRule& out)
{
    if (!in.enterObject())
        return false;
    RecurrenceRule rule;
    bool hasFrequency = false;
    bool hasInterval = false;
    bool hasWeekdays = false;
    QByteArrayView key;
    while (in.nextMember(key)) {
        if (key == "frequency") {
            QString text;
            if (!in.readString(text))
                return false;
            const auto f = frequencyFromText(text);
            if (!f)
                return false;
            rule.frequency = *f;
            hasFrequency = true;
        } else if (key == "interval") {
            if (!in.readInteger(rule.interval))
                return false;
            hasInterval = true;
        } else if (key == "weekdays") {
            if (!readIntSetAt(in, rule.weekdays))
                return false;
            hasWeekdays = true;
        } else if (key == "endDate") {
            if (!readOptional(in, rule.endDate, readDateAt))
                return false;
        } else if (!readExtra(in, key, rule.extra)) {
            return false;
        }
    }
    if (in.failed() || !hasFrequency || !hasInterval || !hasWeekdays)
        return false;
    // Reached only when everything was read, so on failure `out` still holds what the caller had.
    out = std::move(rule);
    return true;
}

// `extra` takes part in equality but not in the hash. Rules that differ only there share a hash
// and still compare unequal, which a hash table handles.
size_t qHash(const RecurrenceRule& rule, size_t seed) noexcept
{
    size_t h = qHashMulti(seed, RecurrenceRule::frequencyText(rule.frequency), rule.interval);
    // Equal sets can iterate in different orders, so the days are combined in a way that ignores
    // order.
    h = qHashMulti(h, qHashRangeCommutative(rule.weekdays.cbegin(), rule.weekdays.cend()));
    // Whether there is an end date is mixed in on its own, which keeps "no date" apart from a date
    // at millisecond 0.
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
    out.members(extra);
    out.endObject();
}

QJsonObject ChecklistItem::toJson() const { return objectOf(*this); }

std::optional<ChecklistItem> ChecklistItem::fromJson(const QJsonValue& value)
{
    return decodeObject<ChecklistItem>(value);
}

// Collects one bit for each required key: 1 for the id, 2 for the title, 4 for the done flag. All
// three make 7; an item without `isDone` stops at 3 and is refused. The check matters for the id
// above all, since a new item starts with a random one that would otherwise pass for the stored
// id.
bool ChecklistItem::read(JsonReader& in, ChecklistItem& out)
{
    if (!in.enterObject())
        return false;
    ChecklistItem item;
    unsigned seen = 0;
    QByteArrayView key;
    while (in.nextMember(key)) {
        if (key == "id") {
            if (!readUuidAt(in, item.id))
                return false;
            seen |= 1;
        } else if (key == "title") {
            if (!in.readString(item.title))
                return false;
            seen |= 2;
        } else if (key == "isDone") {
            if (!in.readBool(item.isDone))
                return false;
            seen |= 4;
        } else if (!readExtra(in, key, item.extra)) {
            return false;
        }
    }
    if (in.failed() || seen != 7)
        return false;
    out = std::move(item);
    return true;
}

// Leaves `extra` out, as the hash of a rule does.
size_t qHash(const ChecklistItem& item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id, item.title, item.isDone);
}

// --- Task ------------------------------------------------------------------

void Task::write(JsonWriter& out) const
{
    // The required keys are written whatever their value, because `read` refuses a task that lacks
    // one. The two flags and the checklist are written too, although reading gets by without them.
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
    // The rule writes only its own object, so the key has to come first.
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
    out.members(extra);
    out.endObject();
}

QJsonObject Task::toJson() const { return objectOf(*this); }

std::optional<Task> Task::fromJson(const QJsonValue& value) { return decodeObject<Task>(value); }

// Looks each key up in `taskFields`: known keys go to `readField`, the others to `extra`. A task
// without `createdAt` ends with `required` at 63 instead of 127 and is refused. A repeated key
// sets the same bit again and cannot stand in for a missing one.
bool Task::read(JsonReader& in, Task& out)
{
    if (!in.enterObject())
        return false;
    Task t;
    unsigned required = 0;
    QByteArrayView key;
    while (in.nextMember(key)) {
        const auto field = taskFields().constFind(key);
        if (field == taskFields().cend()) {
            if (!readExtra(in, key, t.extra))
                return false;
        } else if (!readField(*field, in, t, required)) {
            return false;
        }
    }
    if (in.failed() || required != kAllRequired)
        return false;
    out = std::move(t);
    return true;
}

bool Task::isOwnKey(QStringView key)
{
    // The view below only points at these bytes, so they need a named variable that lasts through
    // the lookup.
    const QByteArray utf8 = key.toUtf8();
    return taskFields().contains(QByteArrayView(utf8));
}

// A task that cannot be read does not end the load; the callback returns false for it and the loop
// goes on with the next element. `tasks` is replaced only when the whole list was walked, and is
// left alone on false.
bool Task::readList(QByteArrayView bytes, QList<Task>& tasks, QList<KeptElement>& unreadable)
{
    QList<Task> list;
    // About 300 bytes a task: one allocation for the whole list.
    list.reserve(bytes.size() / 256 + 1);
    // A few emojis serve thousands of tasks: each is kept once.
    QSet<QString> emojis;
    const bool ok = readStoredList(bytes, unreadable, [&list, &emojis](JsonReader& in) {
        Task t;
        if (!read(in, t))
            return false;
        // Copies of a QString share one buffer. Taking the set's equal string lets go of the
        // buffer just read for this task.
        const auto known = emojis.constFind(t.emoji);
        if (known != emojis.cend())
            t.emoji = *known;
        else
            emojis.insert(t.emoji);
        // Appended only after a complete read, so a half-filled task never enters the list.
        list.append(std::move(t));
        return true;
    });
    if (!ok)
        return false;
    tasks = std::move(list);
    return true;
}

// All or nothing, unlike `readList`: with two good tasks and one bad one the result is empty and
// `ok` is false. An empty array gives an empty list with `ok` true, so callers must look at `ok`,
// which may not be null.
QList<Task> Task::listFromJson(const QByteArray& bytes, bool* ok)
{
    QList<Task> tasks;
    QList<KeptElement> unreadable;
    *ok = readList(bytes, tasks, unreadable) && unreadable.isEmpty();
    if (!*ok)
        tasks.clear();
    return tasks;
}

QByteArray Task::listToJson(const QList<Task>& tasks) { return listToJson(tasks, {}); }

// Pass the `unreadable` list that `readList` filled, so that those elements go into the same array
// as the tasks. The overload without it writes the tasks alone.
QByteArray Task::listToJson(const QList<Task>& tasks, const QList<KeptElement>& unreadable)
{
    JsonWriter out;
    out.beginArray();
    out.elements(tasks.size(), unreadable, [&](qsizetype i) { tasks.at(i).write(out); });
    out.endArray();
    return out.take();
}

// The caller owns the returned object, usually until a QDrag takes it over.
QMimeData* Task::toMimeData() const
{
    auto* mime = new QMimeData;
    JsonWriter out;
    write(out);
    mime->setData(QString::fromLatin1(mimeType), out.take());
    return mime;
}

// Returns nothing for a null pointer, another content type, broken JSON or a payload that is not
// an object. The rest is held to the same required keys as a stored task.
std::optional<Task> Task::fromMimeData(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
        return std::nullopt;
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(mime->data(QString::fromLatin1(mimeType)), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return fromJson(doc.object());
}
