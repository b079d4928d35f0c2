#pragma once

#include <QList>
#include <QString>
#include <optional>

class Defaults;

// How the schedule drawer shows the selected day: its hour grid, a dense
// list, the week around it or its month. Kept in the settings by its
// raw name, so the choice survives closing the panel and relaunching.
enum class ScheduleViewMode { day, list, week, month };

namespace schedulemode {

QList<ScheduleViewMode> allCases();
QString rawValue(ScheduleViewMode mode);
// Nothing for a text that names no mode.
std::optional<ScheduleViewMode> fromRawValue(const QString& raw);
// The localized menu title: "Day", "List", "Week", "Month".
QString title(ScheduleViewMode mode);

// A stored text that names no mode reads as day; nothing is written back.
ScheduleViewMode read(const Defaults& defaults);
void write(Defaults& defaults, ScheduleViewMode mode);

} // namespace schedulemode
