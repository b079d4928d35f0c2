#include "analytics/AnalyticsTexts.h"

#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>

DateFormat makeDateFormatter(const QString& format) { return DateFormat::withPattern(format); }

const DateFormat& monthShortFormatter()
{
    static const DateFormat formatter = makeDateFormatter(QStringLiteral("MMM"));
    return formatter;
}

const DateFormat& monthYearFormatter()
{
    static const DateFormat formatter = makeDateFormatter(QStringLiteral("MMMM yyyy"));
    return formatter;
}

QString fixedDecimals(double value, int decimals)
{
    // to_chars ignores the process locale, which Qt sets from the user's.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buffer, end - buffer);
}

namespace {
QString oneDecimal(double value) { return fixedDecimals(value, 1); }
} // namespace

QString hoursText(double hours)
{
    if (hours == std::floor(hours) && std::isfinite(hours))
        //: Analytics hours figure, whole hours (e.g. 4h)
        return QCoreApplication::translate("Analytics", "%1h").arg(qint64(hours));
    //: Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted
    return QCoreApplication::translate("Analytics", "%1h", "decimal").arg(oneDecimal(hours));
}

QString hoursDeltaText(double hours)
{
    const QString magnitude = oneDecimal(std::fabs(hours));
    if (hours >= 0)
        //: Stat card delta: hours more than the previous period
        return QCoreApplication::translate("Analytics", "+%1h").arg(magnitude);
    //: Stat card delta: hours fewer than the previous period
    return QCoreApplication::translate("Analytics", "-%1h").arg(magnitude);
}

QString blocksDeltaText(qint64 difference)
{
    if (difference >= 0)
        //: Stat card delta: blocks more than the previous period
        return QCoreApplication::translate("Analytics", "+%n blocks", nullptr, int(difference));
    //: Stat card delta: blocks fewer than the previous period
    return QCoreApplication::translate("Analytics", "-%n blocks", nullptr, int(-difference));
}

QString daysDeltaText(qint64 difference)
{
    if (difference >= 0)
        //: Stat card delta: days more than the previous period
        return QCoreApplication::translate("Analytics", "+%n days", nullptr, int(difference));
    //: Stat card delta: days fewer than the previous period
    return QCoreApplication::translate("Analytics", "-%n days", nullptr, int(-difference));
}

QString pointsDeltaText(double points)
{
    const qint64 magnitude = std::llround(std::fabs(points));
    if (points >= 0)
        //: Stat card delta: percentage points up on the previous period
        return QCoreApplication::translate("Analytics", "+%1 pp").arg(magnitude);
    //: Stat card delta: percentage points down on the previous period
    return QCoreApplication::translate("Analytics", "-%1 pp").arg(magnitude);
}

QString previousMonthSuffix(const QDateTime& now)
{
    const QString month = monthShortFormatter().format(currentMonthStart(now).addMonths(-1));
    //: Comparison suffix of the Month tab's stat cards; the placeholder is the previous month's short name
    return QCoreApplication::translate("Analytics", "vs %1").arg(month);
}

QString previousYearSuffix(const QDateTime& now)
{
    //: Comparison suffix of the Year tab's stat cards; the placeholder is the previous year
    return QCoreApplication::translate("Analytics", "vs %1", "year").arg(now.toLocalTime().date().year() - 1);
}

QString streakUnit(qint64 count)
{
    if (count == 1)
        //: Unit under the streak number, for exactly one day
        return QCoreApplication::translate("Analytics", "day");
    //: Unit under the streak number, for any other count
    return QCoreApplication::translate("Analytics", "days");
}

QDateTime currentMonthStart(const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    return wallTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
}

QDateTime currentYearStart(const QDateTime& now)
{
    return wallTime(QDate(now.toLocalTime().date().year(), 1, 1), QTime(0, 0));
}

int daysInCurrentMonth(const QDateTime& now) { return now.toLocalTime().date().daysInMonth(); }

int daysInPreviousMonth(const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    return QDate(today.year(), today.month(), 1).addMonths(-1).daysInMonth();
}

double totalHours(const QList<Task>& tasks)
{
    double sum = 0;
    for (const Task& task : tasks)
        sum += blockHours(task);
    return sum;
}
