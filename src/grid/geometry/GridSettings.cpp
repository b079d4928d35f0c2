/*
 * Loads the hour grid's settings from the stored defaults, repairs values a grid cannot be drawn
 * with, and tells whether a changed key concerns the grid. read() ends with the repair, so its
 * callers get ordered hours and a bounded hour height.
 */
#include "grid/geometry/GridSettings.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

GridSettings GridSettings::read(const Defaults& defaults)
{
    GridSettings s;
    s.startHour = int(settings::timelineStartHour.read(defaults));
    s.endHour = int(settings::timelineEndHour.read(defaults));
    s.hourHeight = settings::timelineHourHeight.read(defaults);
    s.focusHoursEnabled = settings::focusHoursEnabled.read(defaults);
    s.focusHoursStart = settings::focusHoursStart.read(defaults);
    s.focusHoursEnd = settings::focusHoursEnd.read(defaults);
    s.dayStartMinutes = settings::dayStartMinutes.read(defaults);
    s.use24HourClock = settings::use24HourClock.read(defaults);
    s.makeUsable();
    return s;
}

bool GridSettings::isGridKey(const QString& key)
{
    // Names the same settings that read() loads; one added there must be added here, or its key is
    // not recognised.
    for (const SettingBase* s :
        std::initializer_list<const SettingBase*> { &settings::timelineStartHour, &settings::timelineEndHour,
            &settings::timelineHourHeight, &settings::focusHoursEnabled, &settings::focusHoursStart,
            &settings::focusHoursEnd, &settings::dayStartMinutes, &settings::use24HourClock })
        if (s->key() == key)
            return true;
    return false;
}

void GridSettings::makeUsable()
{
    // Both hours are replaced together, since one stored hour beside one default could still be
    // out of order.
    if (startHour < 0 || endHour > 24 || startHour >= endHour) {
        startHour = defaultStartHour;
        endHour = defaultEndHour;
    }
    // The negated range test also catches NaN, which a pair of "outside" comparisons would let
    // through.
    if (!(hourHeight >= 16.0 && hourHeight <= 400.0))
        hourHeight = defaultHourHeight;
}
