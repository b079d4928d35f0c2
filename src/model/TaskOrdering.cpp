/*
 * Finds the running and the next task in one pass over a list that needs no sorting; the returned
 * pointers refer into the caller's list, or are null when nothing matches.
 */
#include "model/TaskOrdering.h"

#include "model/BlockClock.h"

using blockclock::instantMs;

bool compareByStartTime(const Task& a, const Task& b)
{
    // Checked first, so two tasks without a start compare false both ways, as sorting requires.
    if (!a.startTime)
        return false;
    if (!b.startTime)
        return true;
    return instantMs(*a.startTime) < instantMs(*b.startTime);
}

const Task* runningTask(const QList<Task>& tasks, const QDateTime& now)
{
    const qint64 nowMs = instantMs(now);
    for (const Task& task : tasks) {
        if (task.startTime && task.endTime && instantMs(*task.startTime) <= nowMs && nowMs < instantMs(*task.endTime))
            return &task;
    }
    return nullptr;
}

const Task* nextTask(const QList<Task>& tasks, const QDateTime& moment)
{
    const qint64 momentMs = instantMs(moment);
    const Task* best = nullptr;
    for (const Task& task : tasks) {
        if (!task.startTime || instantMs(*task.startTime) <= momentMs)
            continue;
        // With starts 10:00, 9:00, 9:00 and moment 8:00, the first 9:00 replaces 10:00 and the
        // second does not replace it.
        if (!best || compareByStartTime(task, *best))
            best = &task;
    }
    return best;
}
