/*
 * Maps the view modes to the names kept in the settings and to the titles shown in the menu.
 * Writing stores the raw name; reading looks it up again and falls back to day. The raw names are
 * therefore a storage format: renaming one makes choices already stored under it read as day. The
 * titles are translated and must not be stored.
 */
#include "schedule/model/ScheduleViewMode.h"

#include "platform/SettingsCatalog.h"

#include <QCoreApplication>

namespace schedulemode {

QList<ScheduleViewMode> allCases()
{
    return { ScheduleViewMode::day, ScheduleViewMode::list, ScheduleViewMode::week, ScheduleViewMode::month };
}

QString rawValue(ScheduleViewMode mode)
{
    switch (mode) {
    case ScheduleViewMode::day:
        return QStringLiteral("day");
    case ScheduleViewMode::list:
        return QStringLiteral("list");
    case ScheduleViewMode::week:
        return QStringLiteral("week");
    case ScheduleViewMode::month:
        return QStringLiteral("month");
    }
    // Reached just for a value outside the enum, since each mode returns above.
    return QStringLiteral("day");
}

std::optional<ScheduleViewMode> fromRawValue(const QString& raw)
{
    // Inverts `rawValue` by trying each listed mode, so a new mode must also be added to
    // `allCases`, or its stored name would read back as day.
    for (ScheduleViewMode mode : allCases()) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

QString title(ScheduleViewMode mode)
{
    switch (mode) {
    case ScheduleViewMode::day:
        //: Schedule view mode: one day's time grid
        return QCoreApplication::translate("ScheduleViewMode", "Day");
    case ScheduleViewMode::list:
        //: Schedule view mode: one day as a dense list
        return QCoreApplication::translate("ScheduleViewMode", "List");
    case ScheduleViewMode::week:
        //: Schedule view mode: a whole week
        return QCoreApplication::translate("ScheduleViewMode", "Week");
    case ScheduleViewMode::month:
        //: Schedule view mode: a whole month
        return QCoreApplication::translate("ScheduleViewMode", "Month");
    }
    return {};
}

ScheduleViewMode read(const Defaults& defaults)
{
    return fromRawValue(settings::scheduleViewMode.read(defaults)).value_or(ScheduleViewMode::day);
}

void write(Defaults& defaults, ScheduleViewMode mode) { settings::scheduleViewMode.write(defaults, rawValue(mode)); }

} // namespace schedulemode
