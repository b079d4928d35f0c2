// Routines: an active template with weekdays puts its blocks on each of those
// logical days as tasks. A marker per routine and day keeps a routine from
// being put on a day twice, so tasks the user deleted stay deleted.

#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "model/UserCalendar.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/LogicalDay.h"

namespace {

constexpr qint64 kDaySecs = 86400;
constexpr int kUpcomingDays = 7;

QString markerKey(const QUuid& routineID, const QDateTime& dayStart)
{
    return json::uuidText(routineID) + QLatin1Char(':') + TemplateManager::dayKeyFormatter().format(dayStart);
}

// Holds the task store's batch open for the scope: one save and one cloud flush.
using TaskBatch = TaskManager::Batch;

} // namespace

QList<QDateTime> TemplateManager::upcomingDayStarts() const
{
    // Day by day on the calendar, so a day whose start a clock change has
    // shifted is neither skipped nor visited twice.
    const int minutes = logicalday::dayStartMinutes(m_defaults);
    const QDate first = logicalday::dateOf(m_clock.now(), minutes);
    QList<QDateTime> days;
    for (int i = 0; i < kUpcomingDays; ++i) {
        const QDateTime start = logicalday::boundaryOf(first.addDays(i), minutes);
        if (start.isValid())
            days.append(start);
    }
    return days;
}

QHash<QString, QString> TemplateManager::readMap(const char* mapKey) const
{
    return typedvalue::textEntries(m_defaults.value(QString::fromLatin1(mapKey)));
}

void TemplateManager::writeMap(const char* mapKey, const QHash<QString, QString>& map)
{
    const QString key = QString::fromLatin1(mapKey);
    // A map that does not decode as a whole is copied aside before it is replaced.
    if (m_defaults.isUnreadable(key))
        m_defaults.setAside(key, QStringLiteral("TemplateManager"));
    m_defaults.set(key, typedvalue::withKeptEntries(map, m_defaults.value(key)));
}

void TemplateManager::applyScheduledRoutines(const QDateTime& moment)
{
    const UserCalendar calendar = UserCalendar::current();
    const QDateTime dayStart = logicalday::start(moment, logicalday::dayStartMinutes(m_defaults));
    const QDateTime dayEnd = dayStart.addSecs(kDaySecs);
    const QString dayKey = dayKeyFormatter().format(dayStart);
    QHash<QString, QString> markers = readMap(scheduledKey);
    const QHash<QString, QString> legacy = readMap(legacyScheduledKey);
    const qint64 weekday = calendar.weekday(dayStart) - 1;

    TaskBatch batch(m_tasks);
    const QList<Template> routines = m_templates;
    for (const Template& routine : routines) {
        if (!routine.isActive || !routine.routineDays.contains(weekday))
            continue;
        const QString idText = json::uuidText(routine.id);
        const QString marker = idText + QLatin1Char(':') + dayKey;
        if (markers.contains(marker))
            continue;
        const auto old = legacy.constFind(idText);
        if (old != legacy.cend() && *old == dayKey)
            continue;
        // Tasks of the routine already there (from another machine, or before the
        // markers existed): no marker, so a later pass looks again.
        const bool present = std::any_of(m_tasks.tasks().cbegin(), m_tasks.tasks().cend(), [&](const Task& t) {
            return t.startTime && *t.startTime >= dayStart && *t.startTime < dayEnd && t.sourceTemplateID == routine.id;
        });
        if (present)
            continue;
        materializeRoutine(routine, dayStart);
        markers.insert(marker, QStringLiteral("1"));
    }
    writeMap(scheduledKey, markers);
}

void TemplateManager::applyUpcomingRoutines()
{
    TaskBatch batch(m_tasks);
    for (const QDateTime& day : upcomingDayStarts())
        applyScheduledRoutines(day);
}

void TemplateManager::materializeRoutine(const Template& routine, const QDateTime& dayStart)
{
    const UserCalendar calendar = UserCalendar::current();
    const QDate date = calendar.date(dayStart);
    const QDateTime now = m_clock.now();
    auto onDay = [&](const QString& text) -> std::optional<QDateTime> {
        const auto clock = TemplateBlock::clockTime(text);
        if (!clock)
            return std::nullopt;
        return calendar.at(date, clock->hour(), clock->minute());
    };

    TaskBatch batch(m_tasks);
    for (const TemplateBlock& block : routine.blocks) {
        // Unreadable times fall back to the day's start and half an hour.
        const QDateTime start = onDay(block.startTime).value_or(dayStart);
        const QDateTime end = onDay(block.endTime).value_or(start.addSecs(1800));
        const qint64 minutes = std::max<qint64>(0, start.secsTo(end) / 60);

        Task task;
        task.id = QUuid::createUuid();
        task.title = block.title.isEmpty() ? routine.name : block.title;
        task.emoji = block.emoji.isEmpty() ? QStringLiteral("📋") : block.emoji;
        task.colorIndex = block.colorIndex;
        task.durationIndex = nearestDurationBucket(minutes);
        task.timeIndex = 0;
        task.createdAt = now;
        task.startTime = start;
        task.endTime = end;
        task.sourceTemplateID = routine.id;
        m_tasks.addTask(task);
    }
}

void TemplateManager::setRoutineDays(const Template& routine, const QSet<qint64>& days)
{
    const QSet<qint64> removed = QSet<qint64>(routine.routineDays).subtract(days);
    const QSet<qint64> added = QSet<qint64>(days).subtract(routine.routineDays);
    const QSet<qint64> changed = QSet<qint64>(added).unite(removed);

    TaskBatch batch(m_tasks);
    if (!removed.isEmpty())
        removeRoutineTasks(routine.id, removed, routine.name, QString());
    if (!changed.isEmpty()) {
        const UserCalendar calendar = UserCalendar::current();
        QHash<QString, QString> markers = readMap(scheduledKey);
        for (const QDateTime& dayStart : upcomingDayStarts())
            if (changed.contains(calendar.weekday(dayStart) - 1))
                markers.remove(markerKey(routine.id, dayStart));
        writeMap(scheduledKey, markers);
        QHash<QString, QString> legacy = readMap(legacyScheduledKey);
        legacy.remove(json::uuidText(routine.id));
        writeMap(legacyScheduledKey, legacy);
    }
    Template updated = routine;
    updated.routineDays = days;
    updateTemplate(updated);
    if (!added.isEmpty())
        applyUpcomingRoutines();
}

void TemplateManager::setActive(bool active, const Template& routine)
{
    Template updated = routine;
    updated.isActive = active;
    updateTemplate(updated);

    TaskBatch batch(m_tasks);
    if (active) {
        clearScheduledMarker(routine);
        applyUpcomingRoutines();
    } else if (!routine.routineDays.isEmpty()) {
        removeRoutineTasks(routine.id, routine.routineDays, routine.name, QString());
        clearScheduledMarker(routine);
    }
}

void TemplateManager::clearScheduledMarker(const Template& routine)
{
    QHash<QString, QString> markers = readMap(scheduledKey);
    for (const QDateTime& dayStart : upcomingDayStarts())
        markers.remove(markerKey(routine.id, dayStart));
    writeMap(scheduledKey, markers);
    QHash<QString, QString> legacy = readMap(legacyScheduledKey);
    legacy.remove(json::uuidText(routine.id));
    writeMap(legacyScheduledKey, legacy);
}

void TemplateManager::removeRoutineTasks(
    const QUuid& templateID, const QSet<qint64>& weekdays, const QString& name, const QString& emoji)
{
    const QString routineEmoji = emoji.isEmpty() ? QStringLiteral("📋") : emoji;
    const UserCalendar calendar = UserCalendar::current();
    const QDateTime today = logicalday::start(m_clock.now(), logicalday::dayStartMinutes(m_defaults));

    QList<QUuid> doomed;
    for (const Task& t : m_tasks.tasks()) {
        if (!t.startTime || *t.startTime < today || !weekdays.contains(calendar.weekday(*t.startTime) - 1))
            continue;
        // Tasks made before routines carried their template id are known by name and emoji.
        const bool belongs = t.sourceTemplateID ? *t.sourceTemplateID == templateID
                                                : !name.isEmpty() && t.title == name && t.emoji == routineEmoji;
        if (belongs)
            doomed.append(t.id);
    }
    // One batch of the task store: one save and one cloud hand-off.
    m_tasks.removeTasks(doomed);
}
