#include "drawer/HeaderModel.h"

#include "drawer/ProgressModel.h"
#include "platform/LogicalDay.h"

#include <algorithm>

namespace headerbar {

namespace {
qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return (to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / 1000;
}
} // namespace

std::optional<Task> currentTask(const QList<Task>& tasks, const QDateTime& now)
{
    for (const Task& task : tasks)
        if (task.startTime && task.endTime && *task.startTime <= now && now < *task.endTime)
            return task;
    return std::nullopt;
}

qint64 remainingSeconds(const QList<Task>& tasks, const QDateTime& now)
{
    const std::optional<Task> running = currentTask(tasks, now);
    if (!running)
        return 0;
    return std::max<qint64>(0, secondsBetween(now, *running->endTime));
}

qint64 plannedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes)
{
    const QDateTime start = logicalday::start(now, dayStartMinutes);
    const QDateTime end = logicalday::end(now, dayStartMinutes);
    qint64 sum = 0;
    for (const Task& task : tasks) {
        const QDateTime key = task.startTime.value_or(task.createdAt);
        if (key < start || key >= end || !task.startTime || !task.endTime)
            continue;
        sum += secondsBetween(*task.startTime, *task.endTime);
    }
    return sum;
}

qint64 completedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes)
{
    const QDateTime start = logicalday::start(now, dayStartMinutes);
    qint64 sum = 0;
    for (const Task& task : tasks)
        if (task.startTime && task.endTime && *task.startTime >= start && *task.endTime <= now)
            sum += secondsBetween(*task.startTime, *task.endTime);
    if (const std::optional<Task> running = currentTask(tasks, now))
        sum += std::max<qint64>(0, secondsBetween(*running->startTime, now));
    return sum;
}

double progressFraction(qint64 completed, qint64 planned)
{
    if (planned < 1)
        return 0;
    return std::min(1.0, double(completed) / double(planned));
}

int percent(double fraction)
{
    return int(progress::roundHalfToEven(fraction * 100.0));
}

QString plannedTimeLabel(qint64 planned)
{
    return progress::durationText(planned);
}

QString countdownText(qint64 remaining)
{
    const qint64 r = std::max<qint64>(0, remaining);
    return QStringLiteral("%1:%2:%3")
        .arg(r / 3600, 2, 10, QLatin1Char('0'))
        .arg((r % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(r % 60, 2, 10, QLatin1Char('0'));
}

} // namespace headerbar
