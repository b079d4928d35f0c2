#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <optional>

// The user's Gregorian calendar: a time zone and the first day of the week.
// Differences between instants count whole units of wall-clock time, so a
// day that is 23 or 25 hours long still counts as one day, while 23 hours
// between two instants count as zero days.
class UserCalendar {
public:
    UserCalendar(QTimeZone zone, Qt::DayOfWeek firstWeekday);
    // The system time zone and the current locale's first weekday.
    static UserCalendar current();

    const QTimeZone& timeZone() const { return m_zone; }
    Qt::DayOfWeek firstWeekday() const { return m_firstWeekday; }

    QDateTime local(const QDateTime& moment) const;
    QDate date(const QDateTime& moment) const;
    // 1 = Sunday ... 7 = Saturday.
    int weekday(const QDateTime& moment) const;
    bool isSameDay(const QDateTime& a, const QDateTime& b) const;

    QDateTime startOfDay(QDate date) const;
    QDateTime startOfWeek(const QDateTime& moment) const;
    QDateTime startOfMonth(const QDateTime& moment) const;

    // `date` at hour:minute:00, by the daylight-saving rules of `wallTime`.
    std::optional<QDateTime> at(QDate date, int hour, int minute) const;

    // Whole units from `from` to `to`, truncated toward zero.
    std::optional<qint64> wholeDays(const QDateTime& from, const QDateTime& to) const;
    std::optional<qint64> wholeMonths(const QDateTime& from, const QDateTime& to) const;
    std::optional<qint64> wholeYears(const QDateTime& from, const QDateTime& to) const;

    // The same counts between the midnights of two dates.
    static qint64 daysBetween(QDate from, QDate to) { return from.daysTo(to); }
    static qint64 monthsBetween(QDate from, QDate to);
    static qint64 yearsBetween(QDate from, QDate to);
    QDate startOfWeek(QDate date) const;

private:
    std::optional<qint64> wholeUnits(
        const QDateTime& from, const QDateTime& to, qint64 estimate, QDate (*step)(QDate, qint64)) const;

    QTimeZone m_zone;
    Qt::DayOfWeek m_firstWeekday;
    // Asking for the system zone is costly; decided once.
    bool m_isSystemZone;
};
