// Read-only queries: where a block fits on a day, and which tasks an
// interval runs into.

#include "model/TaskManager.h"

#include "model/GoogleCalendarEvent.h"
#include "platform/DateFormat.h"

#include <vector>

namespace {
struct Busy {
    qint64 start;
    qint64 end;
};
} // namespace

QList<QDateTime> TaskManager::findFreeSlots(qint64 durationMinutes, const QDateTime& on,
                                            const std::optional<QUuid>& excluding) const
{
    // Negative lengths are outside the contract; their seconds must fit.
    qint64 lengthMs = 0;
    if (durationMinutes < 0 || __builtin_mul_overflow(durationMinutes, qint64(60000), &lengthMs))
        return {};

    // The calendar day (midnight to midnight), not the logical day.
    const QDate day = on.toLocalTime().date();
    const QDateTime windowStart = wallTime(day, QTime(0, 0));
    const QDateTime windowEnd = wallTime(day.addDays(1), QTime(0, 0));
    if (!windowStart.isValid() || !windowEnd.isValid())
        return {};
    const qint64 from = windowStart.toMSecsSinceEpoch();
    const qint64 to = windowEnd.toMSecsSinceEpoch();

    // Gathered afresh on every call: tasks first, then events.
    std::vector<Busy> busy;
    busy.reserve(size_t(m_tasks.size()));
    for (const Task& t : m_tasks) {
        if ((excluding && t.id == *excluding) || !t.startTime || !t.endTime)
            continue;
        const qint64 s = t.startTime->toMSecsSinceEpoch();
        const qint64 e = t.endTime->toMSecsSinceEpoch();
        if (s < to && e > from)
            busy.push_back({s, e});
    }
    const QSet<QString> hidden = m_neighbours.hidden ? m_neighbours.hidden->hiddenIDs() : QSet<QString>();
    for (const CalendarEventSource* source : m_neighbours.calendars) {
        if (!source)
            continue;
        const QList<GoogleCalendarEvent> events = source->todaysEvents();
        for (const GoogleCalendarEvent& event : events) {
            if (!hidden.isEmpty() && hidden.contains(event.id))
                continue;
            const qint64 s = event.start.toMSecsSinceEpoch();
            const qint64 e = event.end.toMSecsSinceEpoch();
            if (s < to && e > from)
                busy.push_back({s, e});
        }
    }

    QList<QDateTime> free;
    for (qint64 candidate = from; lengthMs <= to - candidate; candidate += freeSlotStepSecs * 1000) {
        const qint64 candidateEnd = candidate + lengthMs;
        bool taken = false;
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

QList<Task> TaskManager::conflictingTasks(const QDateTime& start, const QDateTime& end) const
{
    QList<Task> conflicts;
    for (const Task& t : m_tasks)
        if (t.startTime && t.endTime && start < *t.endTime && end > *t.startTime)
            conflicts << t;
    return conflicts;
}
