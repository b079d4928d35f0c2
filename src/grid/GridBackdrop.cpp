/*
 * Builds the fixed parts of an hour grid's background once, then paints them in separate passes.
 * The constructor lays out the hour labels and the marker capsules as static texts; the paint
 * methods combine these with positions asked of the geometry at each call. There are no setters,
 * so a change of settings, theme or width needs a new object, while the current time is handed in
 * at each paint. The paint methods change the painter's pen, brush or font without restoring them,
 * so each one sets what it needs and callers must not rely on the earlier state.
 */
#include "grid/GridBackdrop.h"

#include "model/Formatters.h"
#include "platform/DateFormat.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace {

// Scales the alpha the colour already has instead of replacing it: a theme colour at 0.5 with
// opacity 0.12 ends at 0.06.
QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

const QFont& hourLabelFont()
{
    static const QFont font = fonts::rounded(11, QFont::Medium);
    return font;
}

const QFont& capsuleFont()
{
    static const QFont font = fonts::rounded(9, QFont::DemiBold);
    return font;
}

QStaticText prepared(const QString& text, const QFont& font)
{
    // Plain text keeps characters that look like markup literal. Preparing with the font also
    // fixes the size that the right-aligned hour labels are placed by, so painting must set the
    // same font.
    QStaticText s(text);
    s.setTextFormat(Qt::PlainText);
    s.prepare(QTransform(), font);
    return s;
}

// Symbols are drawn once per colour and size, not at every paint.
QPixmap symbolPixmap(const QString& name, const QColor& color, int size, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    // The key holds everything that changes the pixels. The colour is written with its alpha,
    // since two strengths of one colour would otherwise share a picture, and the pixel ratio keeps
    // screens of different density apart. Entries are never dropped.
    const QString key = name + QLatin1Char('/') + color.name(QColor::HexArgb) + QLatin1Char('/') + QString::number(size)
        + QLatin1Char('/') + QString::number(dpr);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, Symbols::pixmap(name, color, size, dpr));
    return *it;
}

// Markers sit in a row whose top is 4 points above their y; its parts are
// centred on the row's middle.
constexpr double markerLift = 4;
constexpr double capsuleHorizontal = 5;
constexpr double capsuleVertical = 2;
constexpr double capsuleTrailing = 6;

} // namespace

GridBackdrop::GridBackdrop(const GridGeometry& geometry, const AppTheme& theme, double width, HourLabels labels)
    : m_geometry(geometry)
    , m_theme(theme)
    , m_width(width)
{
    // Label i belongs to startHour + i, which paintHourRows relies on. The end hour is excluded: 6
    // to 9 gives labels for 6, 7 and 8.
    const GridSettings& s = geometry.settings();
    for (int hour = s.startHour; hour < s.endHour; ++hour)
        m_hourLabels << prepared(hourLabel(hour, labels, s.use24HourClock), hourLabelFont());
    m_hourLabelHeight = QFontMetricsF(hourLabelFont()).height();

    // The capsule times follow the 24-hour setting alone, whatever style the hour labels have.
    // Both focus capsules are built even when focus hours are off; paintFocusMarkers decides
    // whether they show.
    const QColor accent = theme.accent;
    const QColor secondary = theme.secondary;
    m_focusStart = capsule(focusStartText(formatTimeOfDay(s.focusHoursStart, s.use24HourClock)), withAlpha(accent, 0.8),
        withAlpha(accent, 0.12));
    m_focusEnd = capsule(focusEndText(formatTimeOfDay(s.focusHoursEnd, s.use24HourClock)), withAlpha(accent, 0.6),
        withAlpha(accent, 0.08));
    // With a day start of 0 the capsule stays empty and without a size.
    if (s.dayStartMinutes != 0)
        m_dayStart = capsule(dayResetsText(formatTimeOfDay(s.dayStartMinutes, s.use24HourClock)),
            withAlpha(secondary, 0.55), withAlpha(secondary, 0.1));
}

// The remainder keeps the hour valid for QTime when a grid runs past midnight: hour 25 is
// formatted as hour 1. The other branch passes the hour on unwrapped.
QString GridBackdrop::hourLabel(int hour, HourLabels labels, bool use24HourClock)
{
    // An hour of a plain winter day, so no clock change moves it.
    if (labels == HourLabels::followClock && use24HourClock)
        return formatClockTime(wallTime(QDate(2001, 1, 1), QTime(hour % 24, 0)), true);
    return GridGeometry::hourLabel(hour);
}

QString GridBackdrop::focusStartText(const QString& time)
{
    //: Marker where the focus hours begin; the placeholder is a time of day.
    return tr("Focus · %1").arg(time);
}

QString GridBackdrop::focusEndText(const QString& time)
{
    //: Marker where the focus hours end; the placeholder is a time of day.
    return tr("Focus ends · %1").arg(time);
}

QString GridBackdrop::dayResetsText(const QString& time)
{
    //: Marker where the logical day starts; the placeholder is a time of day.
    return tr("Day resets · %1").arg(time);
}

QStringList GridBackdrop::hourLabels() const
{
    QStringList labels;
    for (const QStaticText& label : m_hourLabels)
        labels << label.text();
    return labels;
}

QList<double> GridBackdrop::halfHourLineYs() const
{
    QList<double> ys;
    const GridSettings& s = m_geometry.settings();
    for (int hour = s.startHour; hour < s.endHour; ++hour)
        ys << m_geometry.halfHourLineY(hour);
    return ys;
}

// Must use the same lift as paintMarker, or the reported top no longer matches the painted row.
double GridBackdrop::focusStartMarkerTop() const { return m_geometry.focusBandTop() - markerLift; }

double GridBackdrop::focusEndMarkerTop() const { return m_geometry.focusBandBottom() - markerLift; }

GridBackdrop::Capsule GridBackdrop::capsule(const QString& text, const QColor& textColor, const QColor& fill) const
{
    Capsule c;
    c.text = prepared(text, capsuleFont());
    // The size includes the padding on both sides: a text of 40 by 11 gives a capsule of 50 by 15.
    // paintCapsule insets the text by the same amounts.
    const QSizeF textSize(QFontMetricsF(capsuleFont()).horizontalAdvance(text), QFontMetricsF(capsuleFont()).height());
    c.size = QSizeF(textSize.width() + 2 * capsuleHorizontal, textSize.height() + 2 * capsuleVertical);
    c.textColor = textColor;
    c.fill = fill;
    return c;
}

void GridBackdrop::paintCapsule(QPainter& p, const QRectF& frame, const Capsule& capsule)
{
    p.setPen(Qt::NoPen);
    p.setBrush(capsule.fill);
    p.drawRoundedRect(frame, frame.height() / 2.0, frame.height() / 2.0);
    p.setFont(capsuleFont());
    p.setPen(capsule.textColor);
    p.drawStaticText(QPointF(frame.left() + capsuleHorizontal, frame.top() + capsuleVertical), capsule.text);
}

double GridBackdrop::lineRight() const
{
    return GridGeometry::blockColumnLeft() + GridGeometry::blockColumnWidth(m_width);
}

void GridBackdrop::paintHourRows(QPainter& p) const
{
    const QColor labelColor = withAlpha(m_theme.secondary, 0.75);
    const QColor lineColor = withAlpha(m_theme.secondary, 0.14);
    const double lineLeft = GridGeometry::labelWidth + 8;
    // Across the whole grid, to where the blocks end.
    const double lineWidth = std::max(lineRight() - lineLeft, 0.0);
    p.setFont(hourLabelFont());
    const GridSettings& s = m_geometry.settings();
    for (int i = 0; i < m_hourLabels.size(); ++i) {
        // The line lies on the hour's own row, where its blocks begin; the
        // label is centred on it.
        const double y = m_geometry.hourRowY(s.startHour + i);
        const QStaticText& label = m_hourLabels[i];
        p.setPen(labelColor);
        // Labels are right-aligned at labelWidth, and the line starts 8 points further right, so
        // the two never touch.
        p.drawStaticText(
            QPointF(GridGeometry::labelWidth - label.size().width(), GridGeometry::labelTop(y, m_hourLabelHeight)),
            label);
        p.fillRect(QRectF(lineLeft, y, lineWidth, 1), lineColor);
    }
}

void GridBackdrop::paintHalfHourLines(QPainter& p) const
{
    const QColor color = withAlpha(m_theme.secondary, 0.06);
    // Clamped at zero, so a very narrow grid gets no line instead of a rectangle of negative
    // width.
    const double width = std::max(lineRight() - GridGeometry::labelWidth, 0.0);
    for (double y : halfHourLineYs())
        p.fillRect(QRectF(GridGeometry::labelWidth, y, width, 1), color);
}

void GridBackdrop::paintFocusBand(QPainter& p) const
{
    if (!m_geometry.showsFocusBand())
        return;
    const double top = m_geometry.focusBandTop();
    const double bottom = m_geometry.focusBandBottom();
    const double width = std::max(lineRight() - GridGeometry::labelWidth, 0.0);
    p.fillRect(QRectF(GridGeometry::labelWidth, top, width, bottom - top), withAlpha(m_theme.accent, 0.06));
}

void GridBackdrop::paintMarker(QPainter& p, double y, const Capsule& label, const QColor& dot, const QColor& line) const
{
    const double top = y - markerLift;
    const double middle = top + std::max(label.size.height(), 5.0) / 2.0;
    const double dotLeft = GridGeometry::labelWidth - 4;
    const QRectF capsuleFrame(m_width - capsuleTrailing - label.size.width(), middle - label.size.height() / 2.0,
        label.size.width(), label.size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QRectF(dotLeft, middle - 2.5, 5, 5));
    const double lineLeft = dotLeft + 5;
    p.fillRect(QRectF(lineLeft, middle - 0.75, std::max(capsuleFrame.left() - lineLeft, 0.0), 1.5), line);
    paintCapsule(p, capsuleFrame, label);
}

void GridBackdrop::paintFocusMarkers(QPainter& p) const
{
    if (!m_geometry.settings().focusHoursEnabled)
        return;
    const QColor accent = m_theme.accent;
    paintMarker(p, m_geometry.focusBandTop(), m_focusStart, withAlpha(accent, 0.7), withAlpha(accent, 0.4));
    paintMarker(p, m_geometry.focusBandBottom(), m_focusEnd, withAlpha(accent, 0.4), withAlpha(accent, 0.25));
}

void GridBackdrop::paintDayStartMarker(QPainter& p) const
{
    const std::optional<double> y = m_geometry.dayStartMarkerY();
    if (!y)
        return;
    constexpr double symbolSize = 8;
    constexpr double gap = 4;
    const double top = *y - markerLift;
    const double middle = top + std::max(m_dayStart.size.height(), symbolSize) / 2.0;
    double x = GridGeometry::labelWidth - 4 + gap;
    const QColor symbolColor = withAlpha(m_theme.secondary, 0.5);
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The empty source rectangle means the whole pixmap, so one rendered for a dense screen is
    // fitted into the 8-point square.
    p.drawPixmap(QRectF(x, middle - symbolSize / 2.0, symbolSize, symbolSize),
        symbolPixmap(QStringLiteral("arrow.clockwise"), symbolColor, int(symbolSize), dpr), QRectF());
    x += symbolSize + gap;
    const QRectF capsuleFrame(m_width - capsuleTrailing - m_dayStart.size.width(),
        middle - m_dayStart.size.height() / 2.0, m_dayStart.size.width(), m_dayStart.size.height());
    p.fillRect(
        QRectF(x, middle - 0.5, std::max(capsuleFrame.left() - gap - x, 0.0), 1), withAlpha(m_theme.secondary, 0.3));
    paintCapsule(p, capsuleFrame, m_dayStart);
}

void GridBackdrop::paintNowLine(QPainter& p, const QDateTime& now) const
{
    const std::optional<double> y = m_geometry.nowLineY(now);
    if (!y)
        return;
    const QColor red = systemcolor::red();
    const double left = GridGeometry::labelWidth - 5;
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QRectF(left, *y - 4, 8, 8));
    // Across the whole grid, as the hour lines.
    const double lineLeft = left + 8;
    p.fillRect(QRectF(lineLeft, *y - 0.75, std::max(lineRight() - lineLeft, 0.0), 1.5), withAlpha(red, 0.75));
}
