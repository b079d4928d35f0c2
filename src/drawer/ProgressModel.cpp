/*
 * Works out the panel's numbers and texts with free functions that keep no state between calls.
 * summarize() has dayProgress() add up the day's times and passes the result to summaryOf(), which
 * turns seconds into shares of the planned total. status() and barProgress() judge a single block
 * against the time.
 */
#include "drawer/ProgressModel.h"

#include "drawer/TaskRowLogic.h"
#include "model/BlockClock.h"
#include "model/Formatters.h"
#include "platform/LogicalDay.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace progress {

qint64 Summary::remainingSeconds() const
{
    // 7200 planned, 3000 over and 600 running leave 3600; parts that exceed the total give 0.
    return qMax<qint64>(0, totalSeconds - (completedSeconds + inProgressSeconds));
}

// 0.5 completed and 0.125 active make 62.5, which goes to the even 62.
int Summary::percent() const { return int(roundHalfToEven((completedFraction + activeFraction) * 100.0)); }

QList<Task> todayTasks(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults)
{
    return dayProgress(tasks, now, logicalday::dayStartMinutes(defaults)).todayTasks;
}

std::optional<qint64> lengthSeconds(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return std::nullopt;
    return (task.endTime->toMSecsSinceEpoch() - task.startTime->toMSecsSinceEpoch()) / 1000;
}

Summary summarize(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults)
{
    return summaryOf(dayProgress(tasks, now, logicalday::dayStartMinutes(defaults)));
}

Summary summaryOf(const DayProgress& day)
{
    Summary s;
    s.todayTasks = day.todayTasks;
    s.activeTask = day.activeTask;
    s.totalSeconds = day.plannedSeconds;
    s.completedSeconds = day.endedSeconds;
    s.inProgressSeconds = day.activeElapsedSeconds;
    // Below 1 second both shares stay 0, which avoids dividing by zero. The running share gets at
    // most what the completed one leaves: 0.7 and 0.5 become 0.7 and 0.3.
    if (s.totalSeconds >= 1) {
        const double total = double(s.totalSeconds);
        s.completedFraction = std::min(1.0, double(s.completedSeconds) / total);
        s.activeFraction = std::min(double(s.inProgressSeconds) / total, 1.0 - s.completedFraction);
    }
    return s;
}

Status status(const Task& task, const QDateTime& now)
{
    if (!task.startTime || !task.endTime)
        return Status::upcoming;
    // The end is tested first and both limits are inclusive: a 9:00 to 10:00 block is active at
    // 9:00 and done at 10:00, and one of zero length goes straight to done.
    if (*task.endTime <= now)
        return Status::done;
    if (*task.startTime <= now)
        return Status::active;
    return Status::upcoming;
}

double barProgress(const Task& task, const QDateTime& now)
{
    switch (status(task, now)) {
    case Status::done:
        return task.startTime && task.endTime ? 1.0 : 0.0;
    case Status::upcoming:
        return 0.0;
    case Status::active:
        // Both times can be dereferenced, as status() answers active for no task lacking one.
        return blockclock::elapsedFraction(
            blockclock::instantMs(*task.startTime), blockclock::instantMs(*task.endTime), blockclock::instantMs(now));
    }
    return 0.0;
}

double roundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

QString percentText(int percent)
{
    //: Progress ring percentage. Placeholder is a whole number.
    return QCoreApplication::translate("ProgressDetailView", "%1%").arg(percent);
}

QString durationText(qint64 seconds)
{
    // Leftover seconds are dropped.
    return formatDurationShort(seconds / 60);
}

QString timeRangeText(const Task& task, bool use24HourClock)
{
    if (!task.startTime || !task.endTime)
        return {};
    return formatClockRange(*task.startTime, *task.endTime, use24HourClock);
}

QColor blockColor(const Task& task, const AppTheme& theme) { return taskrow::colorForIndex(task.colorIndex, theme); }

} // namespace progress
