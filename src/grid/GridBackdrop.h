#pragma once

#include "grid/geometry/GridGeometry.h"
#include "ui/AppTheme.h"

#include <QCoreApplication>
#include <QList>
#include <QStaticText>

class QPainter;

// The passive layers of an hour grid: hour rows with their labels,
// half-hour lines, the focus band and its markers, the day-start marker and
// the now line. Prepared once for a geometry, theme and width; each layer is
// painted on its own so the grid can stack it between the blocks.
class GridBackdrop {
    Q_DECLARE_TR_FUNCTIONS(GridBackdrop)
public:
    // Hour-only 12-hour labels always ("9 AM"), or, following the clock
    // setting, the hour on the 24-hour clock ("09:00") when it is on. The
    // grids follow the clock.
    enum class HourLabels { twelveHour, followClock };

    GridBackdrop(
        const GridGeometry& geometry, const AppTheme& theme, double width, HourLabels labels = HourLabels::twelveHour);

    // The label of an hour row.
    static QString hourLabel(int hour, HourLabels labels, bool use24HourClock);
    // "Focus · 9:00 AM", "Focus ends · 6:00 PM", "Day resets · 4:00 AM".
    static QString focusStartText(const QString& time);
    static QString focusEndText(const QString& time);
    static QString dayResetsText(const QString& time);

    QStringList hourLabels() const;
    // Where each layer lies, for tests and hit testing: the y of each
    // marker row's top, the now line's centre.
    QList<double> halfHourLineYs() const;
    double focusStartMarkerTop() const;
    double focusEndMarkerTop() const;

    void paintHourRows(QPainter& p) const;
    void paintHalfHourLines(QPainter& p) const;
    void paintFocusBand(QPainter& p) const;
    void paintFocusMarkers(QPainter& p) const;
    void paintDayStartMarker(QPainter& p) const;
    void paintNowLine(QPainter& p, const QDateTime& now) const;

private:
    // Where the lines and the band end: the block column's right edge.
    double lineRight() const;
    struct Capsule {
        QStaticText text;
        QSizeF size;
        QColor textColor;
        QColor fill;
    };
    Capsule capsule(const QString& text, const QColor& textColor, const QColor& fill) const;
    void paintMarker(QPainter& p, double y, const Capsule& label, const QColor& dot, const QColor& line) const;
    static void paintCapsule(QPainter& p, const QRectF& frame, const Capsule& capsule);

    GridGeometry m_geometry;
    AppTheme m_theme;
    double m_width;
    QList<QStaticText> m_hourLabels;
    double m_hourLabelHeight = 0;
    Capsule m_focusStart;
    Capsule m_focusEnd;
    Capsule m_dayStart;
};
