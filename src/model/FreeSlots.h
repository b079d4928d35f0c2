#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <optional>

class TaskManager;
struct TaskNeighbours;

// Where a block fits on a day, and which tasks an interval runs into. Pure
// functions of a task list and the calendars' events.
namespace freeslots {

inline constexpr qint64 freeSlotStepSecs = 900;

// Today's events of the neighbours' calendars in their order, without the hidden ones.
QList<GoogleCalendarEvent> visibleEvents(const TaskNeighbours& neighbours);

// Free quarter-hour starts of the calendar day of `on` for a block of
// `durationMinutes`, ascending. Every timed task counts, completed ones too,
// except `excluding`.
QList<QDateTime> findFreeSlots(const QList<Task>& tasks, const QList<GoogleCalendarEvent>& events,
    qint64 durationMinutes, const QDateTime& on, const std::optional<QUuid>& excluding = std::nullopt);
// The same over the store's tasks and its neighbours' events, read afresh.
QList<QDateTime> findFreeSlots(const TaskManager& store, qint64 durationMinutes, const QDateTime& on,
    const std::optional<QUuid>& excluding = std::nullopt);

// The timed tasks overlapping the interval, in list order.
QList<Task> conflictingTasks(const QList<Task>& tasks, const QDateTime& start, const QDateTime& end);

} // namespace freeslots
