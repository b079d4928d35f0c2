/*
 * Computes the header's figures as pure functions of a task list and a moment, keeping no state.
 * The running-block rule yields the current task and its countdown, dayProgress yields the planned
 * and done seconds, and the fraction and label functions turn those seconds into what is shown.
 */
#include "drawer/HeaderModel.h"

#include "drawer/ProgressModel.h"
#include "model/BlockClock.h"
#include "model/DayProgress.h"
#include "model/TaskOrdering.h"

#include <algorithm>

namespace headerbar {

std::optional<Task> currentTask(const QList<Task>& tasks, const QDateTime& now)
{
    if (const Task* running = runningTask(tasks, now))
        return *running;
    return std::nullopt;
}

qint64 remainingSeconds(const QList<Task>& tasks, const QDateTime& now)
{
    const Task* running = runningTask(tasks, now);
    if (!running)
        return 0;
    // The end time is dereferenced unchecked, so this relies on runningTask returning only tasks
    // that have one.
    return blockclock::remainingSeconds(blockclock::instantMs(*running->endTime), blockclock::instantMs(now));
}

qint64 plannedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes)
{
    return dayProgress(tasks, now, dayStartMinutes).plannedSeconds;
}

qint64 completedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes)
{
    return dayProgress(tasks, now, dayStartMinutes).doneSeconds();
}

double progressFraction(qint64 completed, qint64 planned)
{
    if (planned < 1)
        return 0;
    // The cap keeps the result at 1 when more time is done than planned: 5400 of 3600 seconds
    // gives 1.0, not 1.5.
    return std::min(1.0, double(completed) / double(planned));
}

int percent(double fraction) { return int(progress::roundHalfToEven(fraction * 100.0)); }

QString plannedTimeLabel(qint64 planned) { return progress::durationText(planned); }

QString countdownText(qint64 remaining) { return blockclock::countdownText(remaining); }

} // namespace headerbar
