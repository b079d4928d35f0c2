#include "model/UserCalendar.h"

#include "platform/DateFormat.h"

#include <QLocale>

UserCalendar::UserCalendar(QTimeZone zone, Qt::DayOfWeek firstWeekday)
    : m_zone(std::move(zone))
    , m_firstWeekday(firstWeekday)
{
}

UserCalendar UserCalendar::current()
{
    return UserCalendar(QTimeZone::systemTimeZone(), QLocale().firstDayOfWeek());
}

QDateTime UserCalendar::local(const QDateTime& moment) const
{
    if (m_zone == QTimeZone::systemTimeZone())
        return moment.toLocalTime();
    return moment.toTimeZone(m_zone);
}

QDate UserCalendar::date(const QDateTime& moment) const
{
    return local(moment).date();
}

int UserCalendar::weekday(const QDateTime& moment) const
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return date(moment).dayOfWeek() % 7 + 1;
}

bool UserCalendar::isSameDay(const QDateTime& a, const QDateTime& b) const
{
    return date(a) == date(b);
}

QDateTime UserCalendar::startOfDay(QDate date) const
{
    if (m_zone == QTimeZone::systemTimeZone())
        return date.startOfDay();
    return date.startOfDay(m_zone);
}

QDateTime UserCalendar::startOfWeek(const QDateTime& moment) const
{
    const QDate day = date(moment);
    const int back = (day.dayOfWeek() - int(m_firstWeekday) + 7) % 7;
    return startOfDay(day.addDays(-back));
}

QDateTime UserCalendar::startOfMonth(const QDateTime& moment) const
{
    const QDate day = date(moment);
    return startOfDay(QDate(day.year(), day.month(), 1));
}

std::optional<QDateTime> UserCalendar::at(QDate date, int hour, int minute) const
{
    const QDateTime result = wallTime(date, QTime(hour, minute), m_zone);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<qint64> UserCalendar::wholeUnits(const QDateTime& from, const QDateTime& to, qint64 estimate,
                                               QDate (*step)(QDate, qint64)) const
{
    const QDateTime start = local(from);
    // `from` moved by k units of its own wall-clock time.
    auto moved = [&](qint64 k) { return wallTime(step(start.date(), k), start.time(), m_zone); };
    qint64 k = estimate;
    if (to >= from) {
        while (k > 0 && moved(k) > to)
            --k;
        while (moved(k + 1) <= to)
            ++k;
    } else {
        while (k < 0 && moved(k) < to)
            ++k;
        while (moved(k - 1) >= to)
            --k;
    }
    return k;
}

std::optional<qint64> UserCalendar::wholeDays(const QDateTime& from, const QDateTime& to) const
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return wholeUnits(from, to, date(from).daysTo(date(to)), [](QDate d, qint64 n) { return d.addDays(n); });
}

std::optional<qint64> UserCalendar::wholeMonths(const QDateTime& from, const QDateTime& to) const
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const QDate a = date(from);
    const QDate b = date(to);
    const qint64 estimate = qint64(b.year() - a.year()) * 12 + (b.month() - a.month());
    return wholeUnits(from, to, estimate, [](QDate d, qint64 n) { return d.addMonths(int(n)); });
}

std::optional<qint64> UserCalendar::wholeYears(const QDateTime& from, const QDateTime& to) const
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const qint64 estimate = date(to).year() - date(from).year();
    return wholeUnits(from, to, estimate, [](QDate d, qint64 n) { return d.addYears(int(n)); });
}
