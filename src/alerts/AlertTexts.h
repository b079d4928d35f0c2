#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QColor>
#include <QString>
#include <array>

// Planned block lengths in minutes by Task::durationIndex; any other index
// counts as 30 minutes.
inline constexpr std::array<int, 5> plannedMinutesByDurationIndex { 15, 30, 60, 90, 120 };
int plannedMinutes(qint64 durationIndex);

// The summary line of an ended timer block: how far it ran over or under the
// plan, and the total time spent.
QString timerSummaryText(qint64 planned, qint64 actual);
// Whole minutes from the block's start to `now`, cut toward zero.
qint64 spentMinutes(const Task& task, const QDateTime& now);

// The task's palette colour, or the theme's accent outside the palette.
QColor alertTaskColor(const Task& task, const AppTheme& theme);

// The desktop's standard orange, used for an overrun.
QColor alertOverrunColor();
