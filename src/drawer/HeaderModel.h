#pragma once

#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The numbers of the drawer's header, from the store's tasks and a moment.
// All durations are whole seconds, each span truncated toward zero. The
// times come from the model's running-block rule and DayProgress; the
// widget asks the store's DayIndex for the same numbers once a tick.
namespace headerbar {

// The first task in store order whose span holds `now`; a completed task
// counts like any other.
std::optional<Task> currentTask(const QList<Task>& tasks, const QDateTime& now);
// What is left of the running block, at least 0; 0 when none runs.
qint64 remainingSeconds(const QList<Task>& tasks, const QDateTime& now);
// The summed spans of the logical day's scheduled tasks.
qint64 plannedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes);
// The spans that began in the logical day and are over, plus the time the
// running block has run (all of it, even when it began before the day).
qint64 completedSeconds(const QList<Task>& tasks, const QDateTime& now, int dayStartMinutes);
// completed / planned, at most 1; 0 when nothing is planned.
double progressFraction(qint64 completedSeconds, qint64 plannedSeconds);
// The fraction as a whole percentage, a half going to the even neighbour.
int percent(double fraction);
// "45m", "2h" or "1h 30m".
QString plannedTimeLabel(qint64 plannedSeconds);
// "01:05:09"; from 100 hours on the hours take three digits.
QString countdownText(qint64 remainingSeconds);

} // namespace headerbar
