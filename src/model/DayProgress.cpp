/*
 * Works out a day's planned, ended and running time from a list of tasks. The day's tasks are
 * picked out first, then sorted and summed in a single pass. The running block is handed in
 * separately because it may belong to another day.
 */
#include "model/DayProgress.h"

#include "model/BlockClock.h"
#include "model/TaskOrdering.h"
#include "platform/LogicalDay.h"

#include <algorithm>

using blockclock::instantMs;

bool isInDay(const Task& task, qint64 dayStartMs, qint64 dayEndMs)
{
    const qint64 key = instantMs(task.startTime.value_or(task.createdAt));
    return key >= dayStartMs && key < dayEndMs;
}

DayProgress dayProgress(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes)
{
    const qint64 start = instantMs(logicalday::start(now, dayStartMinutes));
    const qint64 end = instantMs(logicalday::end(now, dayStartMinutes));
    QList<Task> today;
    for (const Task& task : tasks)
        if (isInDay(task, start, end))
            today << task;
    return dayProgressOf(std::move(today), runningTask(tasks, now), now);
}

DayProgress dayProgressOf(QList<Task> todayInStoreOrder, const Task* running, const QDateTime& now)
{
    const qint64 nowMs = instantMs(now);
    DayProgress day;
    day.todayTasks = std::move(todayInStoreOrder);
    // The stable sort keeps store order among equal starts, and the activeTask choice below
    // depends on this order.
    std::stable_sort(day.todayTasks.begin(), day.todayTasks.end(), compareByStartTime);
    for (const Task& task : std::as_const(day.todayTasks)) {
        if (!task.startTime || !task.endTime)
            continue;
        const qint64 startMs = instantMs(*task.startTime);
        const qint64 endMs = instantMs(*task.endTime);
        const qint64 length = (endMs - startMs) / 1000;
        day.plannedSeconds += length;
        // A block ending exactly now counts as ended, not active. Of the overlapping blocks that
        // hold now, the first in sorted order is kept.
        if (endMs <= nowMs)
            day.endedSeconds += length;
        else if (!day.activeTask && startMs <= nowMs)
            day.activeTask = task;
    }
    if (day.activeTask)
        day.activeElapsedSeconds = blockclock::elapsedSeconds(instantMs(*day.activeTask->startTime), nowMs);
    // A running task must have both a start and an end, as both are dereferenced here.
    if (running) {
        day.runningTask = *running;
        day.runningElapsedSeconds = blockclock::elapsedSeconds(instantMs(*running->startTime), nowMs);
        day.runningRemainingSeconds = blockclock::remainingSeconds(instantMs(*running->endTime), nowMs);
    }
    return day;
}
