#include "drawer/ProgressModel.h"

#include "drawer/TaskRowLogic.h"
#include "model/Formatters.h"
#include "model/TaskOrdering.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace progress {

qint64 Summary::remainingSeconds() const
{
    return qMax<qint64>(0, totalSeconds - (completedSeconds + inProgressSeconds));
}

int Summary::percent() const
{
    return int(roundHalfToEven((completedFraction + activeFraction) * 100.0));
}

QList<Task> todayTasks(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults)
{
    const QDateTime start = logicalDayStart(now, defaults);
    const QDateTime end = logicalDayEnd(now, defaults);
    QList<Task> today;
    for (const Task& task : tasks) {
        const QDateTime key = task.startTime.value_or(task.createdAt);
        if (key >= start && key < end)
            today << task;
    }
    std::stable_sort(today.begin(), today.end(), compareByStartTime);
    return today;
}

std::optional<qint64> lengthSeconds(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return std::nullopt;
    return (task.endTime->toMSecsSinceEpoch() - task.startTime->toMSecsSinceEpoch()) / 1000;
}

Summary summarize(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults)
{
    Summary s;
    s.todayTasks = todayTasks(tasks, now, defaults);
    for (const Task& task : std::as_const(s.todayTasks)) {
        const std::optional<qint64> length = lengthSeconds(task);
        if (!length)
            continue;
        s.totalSeconds += *length;
        if (*task.endTime <= now)
            s.completedSeconds += *length;
        else if (!s.activeTask && *task.startTime <= now)
            s.activeTask = task;
    }
    if (s.activeTask)
        s.inProgressSeconds
            = qMax<qint64>(0, (now.toMSecsSinceEpoch() - s.activeTask->startTime->toMSecsSinceEpoch()) / 1000);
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
    case Status::active: {
        const double span = double(task.endTime->toMSecsSinceEpoch() - task.startTime->toMSecsSinceEpoch());
        const double done = double(now.toMSecsSinceEpoch() - task.startTime->toMSecsSinceEpoch());
        const double fraction = done / span;
        if (std::isnan(fraction) || fraction < 0)
            return 0.0;
        return std::min(1.0, fraction);
    }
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
    return taskrow::formatClockTime(*task.startTime, use24HourClock) + QStringLiteral(" – ")
        + taskrow::formatClockTime(*task.endTime, use24HourClock);
}

QColor blockColor(const Task& task, const AppTheme& theme)
{
    return taskrow::colorForIndex(task.colorIndex, theme);
}

} // namespace progress
