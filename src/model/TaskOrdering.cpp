#include "model/TaskOrdering.h"

bool compareByStartTime(const Task& a, const Task& b)
{
    if (!a.startTime)
        return false;
    if (!b.startTime)
        return true;
    return *a.startTime < *b.startTime;
}

const Task* runningTask(const QList<Task>& tasks, const QDateTime& now)
{
    for (const Task& task : tasks) {
        if (task.startTime && task.endTime && *task.startTime <= now && now < *task.endTime)
            return &task;
    }
    return nullptr;
}

const Task* nextTask(const QList<Task>& tasks, const QDateTime& moment)
{
    const Task* best = nullptr;
    for (const Task& task : tasks) {
        if (!task.startTime || !(*task.startTime > moment))
            continue;
        if (!best || compareByStartTime(task, *best))
            best = &task;
    }
    return best;
}
