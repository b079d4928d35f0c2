#pragma once

#include <QString>

class Defaults;

// The settings every hour grid reads, as the grids use them: hours in order,
// a usable hour height. Both the drawer's day grid and the schedule's
// one-day grid read the same keys, so a change in one shows in the other.
struct GridSettings {
    static constexpr int defaultStartHour = 6;
    static constexpr int defaultEndHour = 23;
    static constexpr double defaultHourHeight = 64.0;

    // First hour shown; rows run from here to endHour - 1.
    int startHour = defaultStartHour;
    int endHour = defaultEndHour;
    // Points per hour.
    double hourHeight = defaultHourHeight;
    // Minutes after midnight of the calendar day; read as stored, so a band
    // may lie partly or wholly outside the shown hours.
    qint64 focusHoursStart = 540;
    qint64 focusHoursEnd = 1080;
    bool focusHoursEnabled = false;
    // 0...1439; only the day grid's day-start marker uses it.
    qint64 dayStartMinutes = 0;
    bool use24HourClock = false;

    // Every grid setting through the registry. Values from another machine
    // or an old file may break the grid's assumptions: the bounds of the
    // registry hold the hour height to 16...400 and the hours to 0...24, and
    // a start that is not before the end gives the default hours.
    static GridSettings read(const Defaults& defaults);
    // The keys read() depends on.
    static bool isGridKey(const QString& key);

    // Hours out of order or an hour height outside 16...400 (a value set in
    // code rather than read) become the defaults, as read() gives them.
    void makeUsable();

    friend bool operator==(const GridSettings&, const GridSettings&) = default;
};
