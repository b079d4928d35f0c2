/*
 * Works out where a block of a given length fits on one calendar day, and which tasks overlap an
 * interval. The store overload gathers the tasks and the events that are not hidden, then hands
 * both to the main search. That search turns them into busy spans in UTC milliseconds and tries
 * each quarter-hour start against those spans. Nothing is kept between calls.
 */
#include "model/FreeSlots.h"

#include "model/TaskManager.h"
#include "model/TaskNeighbours.h"
#include "platform/DateFormat.h"

#include <vector>

namespace {
// A span in milliseconds since the epoch. Its end is exclusive, so a block may start where another
// stops.
struct Busy {
    qint64 start;
    qint64 end;
};
} // namespace

namespace freeslots {

QList<GoogleCalendarEvent> visibleEvents(const TaskNeighbours& neighbours)
{
    const QSet<QString> hidden = neighbours.hidden ? neighbours.hidden->hiddenIDs() : QSet<QString>();
    QList<GoogleCalendarEvent> visible;
    for (const CalendarEventSource* source : neighbours.calendars) {
        if (!source)
            continue;
        const QList<GoogleCalendarEvent> events = source->todaysEvents();
        for (const GoogleCalendarEvent& event : events)
            if (hidden.isEmpty() || !hidden.contains(event.id))
                visible.append(event);
    }
    return visible;
}

QList<QDateTime> findFreeSlots(const QList<Task>& tasks, const QList<GoogleCalendarEvent>& events,
    qint64 durationMinutes, const QDateTime& on, const std::optional<QUuid>& excluding)
{
    // Negative lengths are outside the contract; their seconds must fit.
    qint64 lengthMs = 0;
    if (durationMinutes < 0 || __builtin_mul_overflow(durationMinutes, qint64(60000), &lengthMs))
        return {};

    // The calendar day (midnight to midnight), not the logical day.
    const QDate day = on.toLocalTime().date();
    // Both ends come from dates, not from adding 24 hours, so a day with a clock change keeps its
    // real length.
    const QDateTime windowStart = wallTime(day, QTime(0, 0));
    const QDateTime windowEnd = wallTime(day.addDays(1), QTime(0, 0));
    if (!windowStart.isValid() || !windowEnd.isValid())
        return {};
    const qint64 from = windowStart.toMSecsSinceEpoch();
    const qint64 to = windowEnd.toMSecsSinceEpoch();

    // Tasks first, then events.
    std::vector<Busy> busy;
    busy.reserve(size_t(tasks.size()));
    for (const Task& t : tasks) {
        if ((excluding && t.id == *excluding) || !t.startTime || !t.endTime)
            continue;
        const qint64 s = t.startTime->toMSecsSinceEpoch();
        const qint64 e = t.endTime->toMSecsSinceEpoch();
        // Kept when some part lies in the day, so a task running past midnight blocks both days.
        if (s < to && e > from)
            busy.push_back({ s, e });
    }
    for (const GoogleCalendarEvent& event : events) {
        const qint64 s = event.start.toMSecsSinceEpoch();
        const qint64 e = event.end.toMSecsSinceEpoch();
        if (s < to && e > from)
            busy.push_back({ s, e });
    }

    QList<QDateTime> free;
    // The length is compared with the time left, so a huge one cannot overflow `candidate +
    // lengthMs`. For 60 minutes in a 24-hour day the last start tried is 23:00.
    for (qint64 candidate = from; lengthMs <= to - candidate; candidate += freeSlotStepSecs * 1000) {
        const qint64 candidateEnd = candidate + lengthMs;
        bool taken = false;
        // With 10:00 to 10:30 busy, a 30-minute block fits at 9:30 and 10:30, but not at 9:45,
        // 10:00 or 10:15.
        for (const Busy& b : busy)
            if (b.start < candidateEnd && b.end > candidate) {
                taken = true;
                break;
            }
        if (!taken)
            free << QDateTime::fromMSecsSinceEpoch(candidate);
    }
    return free;
}

QList<QDateTime> findFreeSlots(
    const TaskManager& store, qint64 durationMinutes, const QDateTime& on, const std::optional<QUuid>& excluding)
{
    return findFreeSlots(store.tasks(), visibleEvents(store.neighbours()), durationMinutes, on, excluding);
}

// Touching ends do not conflict. There is no `excluding` here, so a caller moving a task that is
// in the list gets that task back too.
QList<Task> conflictingTasks(const QList<Task>& tasks, const QDateTime& start, const QDateTime& end)
{
    QList<Task> conflicts;
    for (const Task& t : tasks)
        if (t.startTime && t.endTime && start < *t.endTime && end > *t.startTime)
            conflicts << t;
    return conflicts;
}

} // namespace freeslots
