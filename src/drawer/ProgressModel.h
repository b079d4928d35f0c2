#pragma once

#include "model/DayProgress.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Defaults;

// The numbers of the "Today's Progress" panel, worked out from the tasks
// and the time. Completion here is a matter of the clock: a block counts as
// done once its end has passed; the task's completed flag is not read.
namespace progress {

enum class Status { done, active, upcoming };

struct Summary {
    // The logical day's tasks, by start (unscheduled last), store order among equals.
    QList<Task> todayTasks;
    // The earliest-starting task running now.
    std::optional<Task> activeTask;
    qint64 totalSeconds = 0;
    qint64 completedSeconds = 0;
    qint64 inProgressSeconds = 0;
    double completedFraction = 0;
    double activeFraction = 0;

    qint64 remainingSeconds() const;
    // (completed + active) as a whole percentage, halves to the even neighbour.
    int percent() const;
};

// The tasks whose start (or creation, without a start) lies in the logical
// day holding `now`; the day comes from the shared DST-safe helper.
QList<Task> todayTasks(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults);
Summary summarize(const QList<Task>& tasks, const QDateTime& now, const Defaults& defaults);
// The panel's numbers from the day's times the model worked out.
Summary summaryOf(const DayProgress& day);

// End minus start in whole seconds (toward zero); nothing without both times.
std::optional<qint64> lengthSeconds(const Task& task);
Status status(const Task& task, const QDateTime& now);
// How far the bar is filled, 0 … 1.
double barProgress(const Task& task, const QDateTime& now);

double roundHalfToEven(double value);
QString percentText(int percent);
// "45m", "2h" or "1h 5m"; leftover seconds are dropped.
QString durationText(qint64 seconds);
// "9:00 AM – 10:30 AM" (or 24-hour); empty without both times.
QString timeRangeText(const Task& task, bool use24HourClock);
QColor blockColor(const Task& task, const AppTheme& theme);

} // namespace progress
