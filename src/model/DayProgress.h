#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <optional>

// The logical day's times at one moment, worked out in one pass for the
// drawer's header and its progress panel. Spans count in whole seconds, each
// truncated toward zero; "ended" goes by the clock, not the completed flag.
struct DayProgress {
    // The tasks whose start (or creation, without a start) lies in the day,
    // by start, unscheduled last, store order among equal starts.
    QList<Task> todayTasks;
    // The summed spans of those with both times, and of those whose end has passed.
    qint64 plannedSeconds = 0;
    qint64 endedSeconds = 0;
    // The running block: the first in store order whose span holds now, of
    // any day, completed or not.
    std::optional<Task> runningTask;
    qint64 runningElapsedSeconds = 0;
    qint64 runningRemainingSeconds = 0;
    // The earliest-starting of today's blocks that holds now.
    std::optional<Task> activeTask;
    qint64 activeElapsedSeconds = 0;

    // The ended spans plus all the time the running block has run (even
    // when it began before the day).
    qint64 doneSeconds() const { return endedSeconds + runningElapsedSeconds; }
};

// Whether the task's start (or creation, without a start) lies in [dayStartMs, dayEndMs).
bool isInDay(const Task& task, qint64 dayStartMs, qint64 dayEndMs);

// From the store's tasks; the day comes from the shared DST-safe helper.
DayProgress dayProgress(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes);
// From the day's tasks in store order and the running block, found by whoever has them at hand.
DayProgress dayProgressOf(QList<Task> todayInStoreOrder, const Task* running, const QDateTime& now);
