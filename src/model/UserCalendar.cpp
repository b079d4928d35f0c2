/*
 * Turns instants into dates, weekdays and period starts in one time zone, and counts whole days,
 * months and years between them. Nearly everything passes through local() first, so the zone is
 * applied in one place. The counts between instants guess from the dates alone, then let
 * wholeUnits() correct the guess by time of day; the static counts work on bare dates and need no
 * zone.
 */
#include "model/UserCalendar.h"

#include "platform/DateFormat.h"

#include <QLocale>

// m_zone is declared first and so is set first; the comparison must read the member, as the
// parameter has been moved from.
UserCalendar::UserCalendar(QTimeZone zone, Qt::DayOfWeek firstWeekday)
    : m_zone(std::move(zone))
    , m_firstWeekday(firstWeekday)
    , m_isSystemZone(m_zone == QTimeZone::systemTimeZone())
{
}

UserCalendar UserCalendar::current() { return UserCalendar(QTimeZone::systemTimeZone(), QLocale().firstDayOfWeek()); }

QDateTime UserCalendar::local(const QDateTime& moment) const
{
    if (m_isSystemZone)
        return moment.toLocalTime();
    return moment.toTimeZone(m_zone);
}

QDate UserCalendar::date(const QDateTime& moment) const { return local(moment).date(); }

int UserCalendar::weekday(const QDateTime& moment) const
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return date(moment).dayOfWeek() % 7 + 1;
}

bool UserCalendar::isSameDay(const QDateTime& a, const QDateTime& b) const { return date(a) == date(b); }

QDateTime UserCalendar::startOfDay(QDate date) const
{
    if (m_isSystemZone)
        return date.startOfDay();
    return date.startOfDay(m_zone);
}

QDate UserCalendar::startOfWeek(QDate date) const
{
    // Adding 7 keeps the remainder from going negative: with weeks starting on Sunday (7), a
    // Wednesday (3) gives (3 - 7 + 7) % 7 = 3 days back.
    const int back = (date.dayOfWeek() - int(m_firstWeekday) + 7) % 7;
    return date.addDays(-back);
}

QDateTime UserCalendar::startOfWeek(const QDateTime& moment) const { return startOfDay(startOfWeek(date(moment))); }

QDateTime UserCalendar::startOfMonth(const QDateTime& moment) const
{
    const QDate day = date(moment);
    return startOfDay(QDate(day.year(), day.month(), 1));
}

std::optional<QDateTime> UserCalendar::at(QDate date, int hour, int minute) const
{
    const QDateTime result = wallTime(date, QTime(hour, minute), m_zone, m_isSystemZone);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<qint64> UserCalendar::wholeUnits(
    const QDateTime& from, const QDateTime& to, qint64 estimate, QDate (*step)(QDate, qint64)) const
{
    // Compared as wall-clock readings: moving `from` by k units keeps its time
    // of day, whatever the length of the days in between.
    const QDateTime a = local(from);
    const QDateTime b = local(to);
    const auto wall = [](QDate d, QTime t) { return std::pair(d.toJulianDay(), t.msecsSinceStartOfDay()); };
    const auto target = wall(b.date(), b.time());
    auto moved = [&](qint64 k) { return wall(step(a.date(), k), a.time()); };
    qint64 k = estimate;
    if (to >= from) {
        // From the 1st 23:00 to the 2nd 22:00 the estimate is 1, but one day on is 23:00, past the
        // target, so the count drops to 0. Stopping at zero also covers a clock set back: 01:50 to
        // a later 01:10 on the same date stays 0.
        while (k > 0 && moved(k) > target)
            --k;
        while (moved(k + 1) <= target)
            ++k;
    } else {
        // The mirror case: from the 2nd 22:00 back to the 1st 23:00, the estimate of -1 overshoots
        // and becomes 0.
        while (k < 0 && moved(k) < target)
            ++k;
        while (moved(k - 1) >= target)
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
    // Days are ignored here: 31 January to 1 February gives 1, which wholeUnits() takes back to 0.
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

qint64 UserCalendar::monthsBetween(QDate from, QDate to)
{
    // The guess is at most one too far, so a single step corrects it: 15 January to 14 March
    // starts at 2 and ends at 1.
    qint64 k = qint64(to.year() - from.year()) * 12 + (to.month() - from.month());
    // A month end is pinned: 31 January plus one month is 28 February.
    if (k > 0 && from.addMonths(int(k)) > to)
        --k;
    else if (k < 0 && from.addMonths(int(k)) < to)
        ++k;
    return k;
}

qint64 UserCalendar::yearsBetween(QDate from, QDate to)
{
    // 29 February 2020 to 28 February 2021 counts as 1, because addYears() lands on 28 February.
    qint64 k = to.year() - from.year();
    if (k > 0 && from.addYears(int(k)) > to)
        --k;
    else if (k < 0 && from.addYears(int(k)) < to)
        ++k;
    return k;
}
