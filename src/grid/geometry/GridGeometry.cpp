/*
 * Converts between clock times and y positions on an hour grid, and derives block sizes, markers
 * and the first scroll position from them. yOfMinutes() is the unbounded way down; minuteOffset()
 * is the way back, and snappedY() and dateFrom() both floor its result to the same quarter hour.
 */
#include "grid/geometry/GridGeometry.h"

#include "platform/DateFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any grid (over a thousand years of minutes), yet safe to
// convert; whole hours, so a y beyond it reads as a full hour.
constexpr double maxMinutes = 60.0 * 1.0e7;

} // namespace

GridGeometry::GridGeometry(GridSettings settings)
    : m_settings(settings)
{
    // Must run before any conversion: it leaves at least one shown hour and a positive hour
    // height, so later divisions by hourHeight() or gridHeight() never meet zero.
    m_settings.makeUsable();
}

double GridGeometry::yOfMinutes(double minutesAfterMidnight) const
{
    // With a first hour of 6 and 60 points per hour, 9:30 is (570 - 360) / 60 * 60 = 210; 5:00
    // gives -60.
    return (minutesAfterMidnight - m_settings.startHour * 60.0) / 60.0 * hourHeight();
}

double GridGeometry::yPosition(const QDateTime& date) const
{
    const QTime time = date.toLocalTime().time();
    const double y = yOfMinutes(time.hour() * 60.0 + time.minute());
    return std::max(y, 0.0);
}

qint64 GridGeometry::minuteOffset(double y) const
{
    // Written as a negation because every comparison with NaN is false, so NaN ends here too.
    if (!(y > 0)) // above the grid, or no number
        return 0;
    const double minutes = y / hourHeight() * 60.0;
    // Converting a double too large for qint64 is undefined, so huge values and infinity are
    // capped first.
    return minutes >= maxMinutes ? qint64(maxMinutes) : qint64(minutes);
}

double GridGeometry::snappedY(double y) const
{
    const qint64 q = minuteOffset(y) / quarterHour * quarterHour;
    return double(q) / 60.0 * hourHeight();
}

QDateTime GridGeometry::dateFrom(double y, const QDateTime& day) const
{
    const qint64 q = minuteOffset(y) / quarterHour * quarterHour;
    // On a 6 to 23 grid, a y 17 hours 15 minutes down gives hour 23, clamped to 22, so the result
    // is 22:15. It also keeps the hour below 24, as QTime requires.
    const qint64 hour = std::clamp<qint64>(m_settings.startHour + q / 60, m_settings.startHour, m_settings.endHour - 1);
    const int minute = int(q % 60);
    const QDateTime result = wallTime(day.toLocalTime().date(), QTime(int(hour), minute));
    return result.isValid() ? result : day;
}

double GridGeometry::focusBandTop() const { return std::max(yOfMinutes(double(m_settings.focusHoursStart)), 0.0); }

double GridGeometry::focusBandBottom() const
{
    return std::min(yOfMinutes(double(m_settings.focusHoursEnd)), gridHeight());
}

bool GridGeometry::showsFocusBand() const
{
    // Each limit is clamped on one side only, so a band wholly outside the grid gives a difference
    // of zero or less and stays hidden.
    return m_settings.focusHoursEnabled && focusBandBottom() - focusBandTop() > 0;
}

std::optional<double> GridGeometry::dayStartMarkerY() const
{
    if (m_settings.dayStartMinutes == 0)
        return std::nullopt;
    const double y = yOfMinutes(double(m_settings.dayStartMinutes));
    if (y < 0 || y > gridHeight())
        return std::nullopt;
    return y;
}

std::optional<double> GridGeometry::nowLineY(const QDateTime& now) const
{
    const double y = yPosition(now);
    if (y > gridHeight())
        return std::nullopt;
    return y;
}

double GridGeometry::hourRowY(int hour) const { return (hour - m_settings.startHour) * hourHeight(); }

double GridGeometry::halfHourLineY(int hour) const { return hourRowY(hour) + hourHeight() / 2.0; }

QString GridGeometry::hourLabel(int hour)
{
    if (hour == 0)
        return QStringLiteral("12 AM");
    if (hour < 12)
        return QString::number(hour) + QStringLiteral(" AM");
    if (hour == 12)
        return QStringLiteral("12 PM");
    return QString::number(hour - 12) + QStringLiteral(" PM");
}

double GridGeometry::blockColumnWidth(double gridWidth)
{
    return std::max(gridWidth - blockInset - blockColumnLeft(), 0.0);
}

double GridGeometry::lengthInMinutes(const QDateTime& start, const QDateTime& end)
{
    return double(start.msecsTo(end)) / 60000.0;
}

double GridGeometry::taskSlotHeight(double lengthMinutes, double hourHeight)
{
    // At 60 points per hour, 10 minutes count as 15, giving 15 points, raised to 26; at 120 they
    // give 30.
    return std::max(26.0, std::max(15.0, lengthMinutes) / 60.0 * hourHeight);
}

double GridGeometry::eventBlockHeight(double lengthMinutes, double hourHeight)
{
    return std::max(std::max(lengthMinutes, 15.0) / 60.0 * hourHeight, 22.0);
}

double GridGeometry::initialScrollAnchor(bool showsToday, const QDateTime& now) const
{
    const double height = gridHeight();
    double anchor = 0;
    // Halfway down the grid gives 0.5 - 0.2 = 0.3; near the top the result turns negative and is
    // raised to 0 below.
    if (showsToday)
        anchor = std::min(yPosition(now) / height - 0.2, 0.9);
    else
        anchor = focusBandTop() / height - 0.08;
    return std::max(anchor, 0.0);
}
