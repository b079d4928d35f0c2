// Recurring tasks: a seed is stored once and its occurrences are added as
// ordinary tasks for the coming days. Every handled pair of seed and day is
// remembered in the schedule map, so a deleted occurrence never comes back
// and a day handled on another machine is skipped.

#include "model/TaskRecurrence.h"

#include "model/TaskManager.h"
#include "model/UserCalendar.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/LogicalDay.h"

namespace {

QString scheduledKey() { return QString::fromLatin1(TaskRecurrence::recurrenceScheduledKey); }

// A dictionary of texts to texts, or nothing usable at all.
QHash<QString, QString> textMap(const QVariant& stored) { return typedvalue::textEntries(stored); }

QString seedPrefix(const QUuid& seedID) { return json::uuidText(seedID) + QLatin1Char(':'); }

QString scheduleKey(const QString& prefix, const QDateTime& dayStart)
{
    return prefix + TaskRecurrence::dayKeyFormatter().format(dayStart);
}

bool isSeed(const Task& task) { return task.recurrence && task.startTime && task.endTime; }

Task makeOccurrence(const Task& seed, const QDateTime& start, qint64 lengthSecs, const QDateTime& now)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = seed.title;
    t.emoji = seed.emoji;
    t.colorIndex = seed.colorIndex;
    t.durationIndex = seed.durationIndex;
    t.timeIndex = 0;
    t.createdAt = now;
    t.startTime = start;
    t.endTime = start.addSecs(lengthSecs);
    t.recurrenceSeedID = seed.id;
    return t;
}

struct SeedDay {
    QUuid seed;
    QDate date;
    friend bool operator==(const SeedDay&, const SeedDay&) = default;
};
size_t qHash(const SeedDay& d, size_t seed = 0) noexcept { return qHashMulti(seed, d.seed, d.date.toJulianDay()); }

} // namespace

TaskRecurrence::TaskRecurrence(TaskManager& tasks)
    : QObject(&tasks)
    , m_tasks(tasks)
    , m_defaults(tasks.defaults())
    , m_clock(tasks.clock())
{
    // A new seed gets its occurrences at once (once the gate is open).
    connect(&m_tasks, &TaskManager::recurringTaskAdded, this, [this] { materializeRecurrences(); });
    startMaterializeGate();
}

TaskRecurrence::~TaskRecurrence()
{
    if (m_gateToken)
        m_clock.cancel(m_gateToken);
}

TaskRecurrence& TaskRecurrence::of(TaskManager& tasks)
{
    if (auto* existing = tasks.findChild<TaskRecurrence*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TaskRecurrence(tasks);
}

TaskRecurrence& TaskRecurrence::shared() { return of(TaskManager::shared()); }

const DateFormat& TaskRecurrence::dayKeyFormatter()
{
    static const DateFormat formatter = DateFormat::withPattern(
        QStringLiteral("yyyy-MM-dd"), QStringLiteral("en_US_POSIX"), QTimeZone::systemTimeZone());
    return formatter;
}

CloudKeyValueStore& TaskRecurrence::keyValueStore() const
{
    return m_keyValueStore ? *m_keyValueStore : CloudKeyValueStore::shared();
}

// --- Start gate ------------------------------------------------------------

void TaskRecurrence::startMaterializeGate()
{
    if (m_gateToken) {
        m_clock.cancel(m_gateToken);
        m_gateToken = 0;
    }
    if (!isICloudEnabled(m_defaults)) {
        m_readyToMaterialize = true;
        return;
    }
    // Give the first cloud fetch a chance to bring the other machines' occurrences first.
    m_gateToken = m_clock.callAfter(materializeGateDelayMs, this, [this] {
        m_gateToken = 0;
        openMaterializeGate();
    });
}

void TaskRecurrence::openMaterializeGate()
{
    if (m_readyToMaterialize)
        return;
    if (m_gateToken) {
        m_clock.cancel(m_gateToken);
        m_gateToken = 0;
    }
    m_readyToMaterialize = true;
    if (m_materializeDeferred) {
        m_materializeDeferred = false;
        materializeRecurrences();
    }
}

// --- Schedule map ----------------------------------------------------------

QHash<QString, QString> TaskRecurrence::loadRecurrenceScheduled() const
{
    QHash<QString, QString> scheduled = textMap(m_defaults.value(scheduledKey()));
    const QHash<QString, QString> cloud = textMap(keyValueStore().value(scheduledKey()));
    for (auto it = cloud.cbegin(); it != cloud.cend(); ++it)
        scheduled.insert(it.key(), it.value());
    return scheduled;
}

void TaskRecurrence::saveRecurrenceScheduled(const QHash<QString, QString>& scheduled)
{
    // A map that does not decode as a whole is copied aside before it is replaced.
    if (m_defaults.isUnreadable(scheduledKey()))
        m_defaults.setAside(scheduledKey(), QStringLiteral("TaskRecurrence"));
    m_defaults.set(scheduledKey(), typedvalue::withKeptEntries(scheduled, m_defaults.value(scheduledKey())));
    CloudKeyValueStore& cloud = keyValueStore();
    cloud.set(scheduledKey(), typedvalue::withKeptEntries(scheduled, cloud.value(scheduledKey())));
    cloud.synchronize();
}

void TaskRecurrence::clearScheduled(const QUuid& seedID)
{
    QHash<QString, QString> scheduled = loadRecurrenceScheduled();
    const QString prefix = seedPrefix(seedID);
    scheduled.removeIf([&](const auto& entry) { return entry.key().startsWith(prefix); });
    saveRecurrenceScheduled(scheduled);
}

// --- Materializing ---------------------------------------------------------

void TaskRecurrence::materializeRecurrences(int days)
{
    if (!m_readyToMaterialize) {
        // The gate runs one full pass when it opens.
        m_materializeDeferred = true;
        return;
    }
    const int minutes = logicalday::dayStartMinutes(m_defaults);
    const UserCalendar calendar = UserCalendar::current();
    const QDateTime now = m_clock.now();
    const QDate today = logicalday::dateOf(now, minutes);
    QHash<QString, QString> scheduled = loadRecurrenceScheduled();

    // What the run needs of each seed, taken once: the list grows as it runs.
    struct Seed {
        Task fields; // id, title, emoji, colour and duration bucket only
        RecurrenceRule rule;
        QDateTime day;
        QDate date;
        QTime time;
        qint64 length;
        QString prefix;
    };
    QList<Seed> seeds;
    for (const Task& t : m_tasks.tasks()) {
        if (!isSeed(t))
            continue;
        Task fields;
        fields.id = t.id;
        fields.title = t.title;
        fields.emoji = t.emoji;
        fields.colorIndex = t.colorIndex;
        fields.durationIndex = t.durationIndex;
        seeds.append({ fields, *t.recurrence, logicalday::start(*t.startTime, minutes),
            logicalday::dateOf(*t.startTime, minutes), calendar.local(*t.startTime).time(),
            t.startTime->secsTo(*t.endTime), seedPrefix(t.id) });
    }

    // The days, by calendar date: moving a day start's wall time instead would
    // skip a day whose start a clock change has shifted.
    struct Day {
        QDate date;
        QDateTime start;
        QString key;
    };
    QList<Day> candidates;
    for (int offset = 0; offset < days; ++offset) {
        const QDate date = today.addDays(offset);
        const QDateTime start = logicalday::boundaryOf(date, minutes);
        if (start.isValid())
            candidates.append({ date, start, dayKeyFormatter().format(start) });
    }

    // Which seed already has a task on which date; built on the first day
    // missing from the map and kept current with what this run adds.
    std::optional<QSet<SeedDay>> existing;
    auto buildExisting = [&] {
        existing.emplace();
        for (const Task& t : m_tasks.tasks())
            if (t.recurrenceSeedID && t.startTime)
                existing->insert({ *t.recurrenceSeedID, calendar.date(*t.startTime) });
    };

    {
        // One publication, save and cloud hand-off however many are made.
        TaskManager::Batch batch(m_tasks);
        for (const Seed& seed : std::as_const(seeds)) {
            for (const Day& day : std::as_const(candidates)) {
                if (day.date == seed.date)
                    continue;
                if (seed.rule.endDate && day.start > *seed.rule.endDate)
                    break;
                if (!seed.rule.occurs(day.start, seed.day, calendar))
                    continue;
                const QString key = seed.prefix + day.key;
                if (scheduled.contains(key))
                    continue;
                if (!existing)
                    buildExisting();
                if (existing->contains({ seed.fields.id, day.date })) {
                    scheduled.insert(key, QStringLiteral("1"));
                    continue;
                }
                // On the candidate's own date, even when that time lies before the day start.
                const auto start = calendar.at(day.date, seed.time.hour(), seed.time.minute());
                if (!start)
                    continue;
                m_tasks.addTask(makeOccurrence(seed.fields, *start, seed.length, now));
                existing->insert({ seed.fields.id, day.date });
                scheduled.insert(key, QStringLiteral("1"));
            }
        }
    }
    saveRecurrenceScheduled(scheduled);
}

// --- Changing a rule -------------------------------------------------------

void TaskRecurrence::setRecurrence(const QUuid& id, const std::optional<RecurrenceRule>& rule)
{
    const Task* stored = m_tasks.task(id);
    if (!stored)
        return;
    TaskManager::Batch batch(m_tasks);
    Task task = *stored;
    task.recurrence = rule;
    // A former occurrence with a rule of its own leaves its old series.
    if (rule)
        task.recurrenceSeedID.reset();
    m_tasks.updateTask(task);
    rebuildSeries(id);
    if (rule)
        materializeRecurrences();
}

void TaskRecurrence::rebuildSeries(const QUuid& seedID)
{
    const int minutes = logicalday::dayStartMinutes(m_defaults);
    const QDateTime today = logicalday::start(m_clock.now(), minutes);

    QList<QUuid> open;
    QStringList keepScheduled;
    const QString prefix = seedPrefix(seedID);
    for (const Task& t : m_tasks.tasks()) {
        if (t.recurrenceSeedID != seedID || (t.startTime && *t.startTime < today))
            continue;
        // Completed work is history: it stays, and its day is not made again.
        if (t.isCompleted) {
            if (t.startTime)
                keepScheduled.append(scheduleKey(prefix, logicalday::start(*t.startTime, minutes)));
            continue;
        }
        open.append(t.id);
    }
    // One batch: one save and one cloud hand-off however many go.
    m_tasks.removeTasks(open);

    QHash<QString, QString> scheduled = loadRecurrenceScheduled();
    scheduled.removeIf([&](const auto& entry) { return entry.key().startsWith(prefix); });
    for (const QString& key : std::as_const(keepScheduled))
        scheduled.insert(key, QStringLiteral("1"));
    saveRecurrenceScheduled(scheduled);
}
