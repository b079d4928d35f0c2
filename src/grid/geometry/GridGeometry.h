#pragma once

#include "grid/geometry/GridSettings.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <optional>

// Where times of day lie on an hour grid, and back. y is measured in points
// down from the top line of the first shown hour; x from the grid's left
// edge, where the hour-label column begins. Times are read in local time.
// Every hour grid (the drawer's day grid, the schedule's one-day grid) uses
// this one geometry, so a block lands where it was dropped in both.
class GridGeometry {
public:
    // The hour-label column at the left; blocks lie in the column right of it.
    static constexpr double labelWidth = 52;
    static constexpr double blockInset = 4;
    static constexpr int quarterHour = 15;

    // Unusable settings (hours out of order, an hour height outside
    // 16...400) are taken as the defaults; see GridSettings::makeUsable.
    explicit GridGeometry(GridSettings settings = {});

    const GridSettings& settings() const { return m_settings; }
    // h: points per hour.
    double hourHeight() const { return m_settings.hourHeight; }
    int hourCount() const { return m_settings.endHour - m_settings.startHour; }
    // H: the height of all shown hours.
    double gridHeight() const { return m_settings.hourHeight * hourCount(); }

    // The y of a clock time given in minutes after midnight, with no bound.
    double yOfMinutes(double minutesAfterMidnight) const;
    // The y of the date's hour and minute (its day is not looked at); never
    // above 0, and below the grid for a time after the last shown hour.
    double yPosition(const QDateTime& date) const;
    // Whole minutes from the grid's top down to y, cut toward zero; 0 above
    // the grid.
    qint64 minuteOffset(double y) const;
    // The quarter-hour line at or above y; 0 above the grid.
    double snappedY(double y) const;
    // The quarter-hour time under y on the calendar day of `day`. The hour is
    // kept within the shown hours, the minute kept. A time the day skips
    // (daylight saving) gives the next existing time, a repeated one the
    // first; a day on which the time cannot be formed gives `day` itself.
    QDateTime dateFrom(double y, const QDateTime& day) const;

    // The focus band's limits: the top never above 0, the bottom never below
    // the grid. Either may lie outside the grid.
    double focusBandTop() const;
    double focusBandBottom() const;
    // Focus hours on and a band of some height.
    bool showsFocusBand() const;
    // Where the logical day starts, when it is not midnight and lies within
    // the grid (its edges included).
    std::optional<double> dayStartMarkerY() const;
    // The now line's y while it lies on the grid (the bottom edge included).
    std::optional<double> nowLineY(const QDateTime& now) const;

    // The top of an hour's row, and that hour's half-hour line. Lines are
    // drawn from their y down, so a line and a block starting at its time
    // begin on the same pixel row; the now line is centred on its y.
    double hourRowY(int hour) const;
    double halfHourLineY(int hour) const;
    // The top of a label `height` tall whose middle lies on the line at
    // `lineY`; one that would rise above the grid's top edge starts there.
    static double labelTop(double lineY, double height) { return std::max(lineY - height / 2.0, 0.0); }
    // The 12-hour label of an hour row: "12 AM", "9 AM", "12 PM", "1 PM".
    static QString hourLabel(int hour);

    // The block column of a grid `gridWidth` wide.
    static double blockColumnLeft() { return labelWidth + blockInset; }
    static double blockColumnWidth(double gridWidth);
    // Length of an interval in minutes, with its fraction.
    static double lengthInMinutes(const QDateTime& start, const QDateTime& end);
    // A task's slot: at least a quarter hour and at least 26 points.
    static double taskSlotHeight(double lengthMinutes, double hourHeight);
    // An event block: at least a quarter hour and at least 22 points.
    static double eventBlockHeight(double lengthMinutes, double hourHeight);

    // Where a grid showing one chosen date first scrolls to, as a fraction of
    // the grid's height that is put at the same fraction of the visible area:
    // on today a little above the current time (at most 0.9), on another day
    // a little above the focus hours; never below 0.
    double initialScrollAnchor(bool showsToday, const QDateTime& now) const;

private:
    GridSettings m_settings;
};
