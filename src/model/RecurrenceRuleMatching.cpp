#include "model/Task.h"
#include "model/UserCalendar.h"

bool RecurrenceRule::occurs(const QDateTime& on, const QDateTime& from, const UserCalendar& calendar) const
{
    if (!on.isValid() || !from.isValid() || on <= from)
        return false;
    // Zero and negative intervals repeat every time.
    const qint64 n = interval > 1 ? interval : 1;
    // Whole days, months and years are counted between the midnights of the
    // two days: a day start shifted by a clock change must not turn a whole
    // day into none.
    const QDate seed = calendar.date(from);
    const QDate day = calendar.date(on);

    switch (frequency) {
    case Frequency::daily: {
        const qint64 days = UserCalendar::daysBetween(seed, day);
        return days >= 1 && days % n == 0;
    }
    case Frequency::weekly: {
        // Qt counts Monday = 1 ... Sunday = 7; ours are 0 = Sunday ... 6 = Saturday.
        const qint64 weekday = day.dayOfWeek() % 7;
        const bool allowed = weekdays.isEmpty() ? weekday == seed.dayOfWeek() % 7 : weekdays.contains(weekday);
        if (!allowed)
            return false;
        const qint64 days = qAbs(UserCalendar::daysBetween(calendar.startOfWeek(seed), calendar.startOfWeek(day)));
        // A later weekday of the seed's own week is distance 0, which every interval divides.
        return (days / 7) % n == 0;
    }
    case Frequency::monthly: {
        // No clamping: a seed on the 31st skips months without one.
        if (day.day() != seed.day())
            return false;
        const qint64 months
            = UserCalendar::monthsBetween(QDate(seed.year(), seed.month(), 1), QDate(day.year(), day.month(), 1));
        return months >= 1 && months % n == 0;
    }
    case Frequency::yearly: {
        if (seed.month() != day.month() || seed.day() != day.day())
            return false;
        const qint64 years = UserCalendar::yearsBetween(seed, day);
        return years >= 1 && years % n == 0;
    }
    }
    return false;
}
