/*
 * Does the schedule's day arithmetic and picks out the tasks of a day. Instants are first turned
 * into logical dates, moved as dates, and turned back into boundaries, so the length of a day
 * never enters the sums. Day lookups compare a task's order key with a half-open window from the
 * day's start to its end. Those on a task list walk all of it, while those on a `DayIndex` ask for
 * the matching places and then apply the same rules. The week and step functions report an
 * unformable date by an empty list or nullopt.
 */
#include "schedule/model/ScheduleDays.h"

#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/LogicalDay.h"

#include <QHash>
#include <QMutex>
#include <algorithm>

namespace scheduledays {

namespace {

    // One formatter per skeleton and locale, made on first use.
    const DateFormat& formatter(const QString& skeleton, const QString& fallback, const QLocale& locale)
    {
        static QMutex mutex;
        static QHash<QString, DateFormat>* cache = new QHash<QString, DateFormat>;
        // The locale is part of the key because the same skeleton is written differently in each.
        // The fallback is not, so the first caller's fallback stays in use for that pair.
        const QString key = skeleton + u'|' + locale.name();
        QMutexLocker lock(&mutex);
        auto it = cache->find(key);
        if (it == cache->end())
            it = cache->insert(key, DateFormat::withSkeleton(skeleton, fallback, locale));
        return *it;
    }

} // namespace

QDateTime logicalToday(const QDateTime& now, int dayStartMinutes) { return logicalday::start(now, dayStartMinutes); }

QList<QDateTime> weekDays(const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday)
{
    const QDate date = logicalday::dateOf(selectedDay, dayStartMinutes);
    if (!date.isValid())
        return {};
    // Days since the week began: for a Thursday (4), 3 with weeks from Monday (1) and 4 with weeks
    // from Sunday (7).
    const int offset = (date.dayOfWeek() - int(firstWeekday) + 7) % 7;
    const QDate first = date.addDays(-offset);
    QList<QDateTime> days;
    days.reserve(7);
    for (int i = 0; i < 7; ++i) {
        // Each boundary is made from its own date; adding 24 hours to the previous one would drift
        // by an hour at a clock change.
        const QDateTime day = logicalday::boundaryOf(first.addDays(i), dayStartMinutes);
        // A boundary that cannot be formed is left out, so the list can be shorter than seven.
        if (day.isValid())
            days << day;
    }
    return days;
}

QString rangeTitle(
    ScheduleViewMode mode, const QDateTime& selectedDay, const QList<QDateTime>& weekDays, const QLocale& locale)
{
    switch (mode) {
    case ScheduleViewMode::day:
    case ScheduleViewMode::list:
        return formatter(QStringLiteral("EEEMMMd"), QStringLiteral("EEE, MMM d"), locale).format(selectedDay);
    case ScheduleViewMode::week: {
        const DateFormat& f = formatter(QStringLiteral("MMMd"), QStringLiteral("MMM d"), locale);
        // Without week days both ends fall back to the selected day, and the title shows that date
        // twice.
        const QDateTime first = weekDays.isEmpty() ? selectedDay : weekDays.first();
        const QDateTime last = weekDays.isEmpty() ? selectedDay : weekDays.last();
        return f.format(first) + QStringLiteral(" \u2013 ") + f.format(last);
    }
    case ScheduleViewMode::month:
        return formatter(QStringLiteral("LLLLyyyy"), QStringLiteral("LLLL yyyy"), locale).format(selectedDay);
    }
    return {};
}

std::optional<QDateTime> step(ScheduleViewMode mode, const QDateTime& selectedDay, int n, int dayStartMinutes)
{
    const QDate date = logicalday::dateOf(selectedDay, dayStartMinutes);
    QDate moved;
    switch (mode) {
    case ScheduleViewMode::day:
    case ScheduleViewMode::list:
        moved = date.addDays(n);
        break;
    case ScheduleViewMode::week:
        // Widened before multiplying, so a large n cannot overflow int.
        moved = date.addDays(qint64(7) * n);
        break;
    case ScheduleViewMode::month:
        // A day the target month lacks is clamped: 31 January plus one month is the last day of
        // February. Stepping back then gives 28 or 29 January, not the 31st.
        moved = date.addMonths(n);
        break;
    }
    if (!moved.isValid())
        return std::nullopt;
    const QDateTime day = logicalday::boundaryOf(moved, dayStartMinutes);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QDateTime orderKey(const Task& task) { return task.startTime.value_or(task.createdAt); }

void sortInScheduleOrder(QList<Task>& tasks)
{
    // Comparing milliseconds since the epoch orders by instant, whatever time zone each value
    // carries.
    std::stable_sort(tasks.begin(), tasks.end(),
        [](const Task& a, const Task& b) { return orderKey(a).toMSecsSinceEpoch() < orderKey(b).toMSecsSinceEpoch(); });
}

QList<Task> dayTasks(const QList<Task>& tasks, const QDateTime& selectedDay, int dayStartMinutes)
{
    const qint64 start = logicalday::start(selectedDay, dayStartMinutes).toMSecsSinceEpoch();
    const qint64 end = logicalday::end(selectedDay, dayStartMinutes).toMSecsSinceEpoch();
    QList<Task> result;
    for (const Task& task : tasks) {
        const qint64 key = orderKey(task).toMSecsSinceEpoch();
        // The end belongs to the next day, so a task exactly on the boundary is listed once.
        if (key >= start && key < end)
            result << task;
    }
    sortInScheduleOrder(result);
    return result;
}

bool hasTasks(const QList<Task>& tasks, const QDateTime& day, int dayStartMinutes)
{
    const qint64 start = logicalday::start(day, dayStartMinutes).toMSecsSinceEpoch();
    const qint64 end = logicalday::end(day, dayStartMinutes).toMSecsSinceEpoch();
    // This tests the start itself rather than `orderKey`, which would let tasks in by their
    // creation.
    return std::any_of(tasks.cbegin(), tasks.cend(), [&](const Task& task) {
        if (!task.startTime)
            return false;
        const qint64 at = task.startTime->toMSecsSinceEpoch();
        return at >= start && at < end;
    });
}

namespace {
    // The tasks the index places in the logical day of `day` (by start, or
    // by creation without one), in store order; a start that is no time
    // places a task nowhere, as in the walks over the list.
    QList<Task> indexedDay(const DayIndex& index, const QDateTime& day, int dayStartMinutes, bool startsOnly)
    {
        const qint64 start = logicalday::start(day, dayStartMinutes).toMSecsSinceEpoch();
        const qint64 end = logicalday::end(day, dayStartMinutes).toMSecsSinceEpoch();
        const QList<Task>& tasks = index.store().tasks();
        QList<Task> result;
        // The places are positions in the store's task list, so the index must be in step with
        // that list when this runs.
        for (const qsizetype place : index.placesStartingBetween(start, end)) {
            const Task& task = tasks.at(place);
            // A task with a start counts if that start is valid. One without a start counts by its
            // creation, unless the caller asked for starts alone.
            if (task.startTime ? task.startTime->isValid() : !startsOnly)
                result << task;
        }
        return result;
    }
} // namespace

QList<Task> dayTasks(const DayIndex& index, const QDateTime& selectedDay, int dayStartMinutes)
{
    QList<Task> result = indexedDay(index, selectedDay, dayStartMinutes, false);
    // The index helper answers in store order, so the sort is needed to match the list overload.
    sortInScheduleOrder(result);
    return result;
}

bool hasTasks(const DayIndex& index, const QDateTime& day, int dayStartMinutes)
{
    return !indexedDay(index, day, dayStartMinutes, true).isEmpty();
}

QDateTime dropStart(const Task& dropped, const QDateTime& day, int dayStartMinutes)
{
    if (!dropped.startTime)
        return logicalday::start(day, dayStartMinutes);
    const QDateTime local = dropped.startTime->toLocalTime();
    // Rebuilt from hour, minute and second, which drops the milliseconds: 14:30:15.250 becomes
    // 14:30:15.
    const QTime time(local.time().hour(), local.time().minute(), local.time().second());
    const QDateTime at = wallTime(day.toLocalTime().date(), time);
    // If no valid time comes back, the task goes to the start of the calendar date, not the
    // logical day start.
    return at.isValid() ? at : day.toLocalTime().date().startOfDay();
}

QList<GoogleCalendarEvent> visibleEvents(const QList<GoogleCalendarEvent>& events, const QSet<QString>& hiddenIDs)
{
    if (hiddenIDs.isEmpty())
        return events;
    QList<GoogleCalendarEvent> result;
    result.reserve(events.size());
    for (const GoogleCalendarEvent& event : events) {
        if (!hiddenIDs.contains(event.id))
            result << event;
    }
    return result;
}

} // namespace scheduledays
