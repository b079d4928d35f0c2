#include "model/Task.h"
#include "model/UserCalendar.h"

bool RecurrenceRule::occurs(const QDateTime& on, const QDateTime& from, const UserCalendar& calendar) const
{
    if (!on.isValid() || !from.isValid() || on <= from)
        return false;
    // Zero and negative intervals repeat every time.
    const qint64 n = interval > 1 ? interval : 1;
    // Counted between the midnights of the two days: a day start shifted by a
    // daylight-saving change must not make a whole day count as none.
    const QDateTime fromDay = calendar.startOfDay(calendar.date(from));
    const QDateTime onDay = calendar.startOfDay(calendar.date(on));

    switch (frequency) {
    case Frequency::daily: {
        const auto days = calendar.wholeDays(fromDay, onDay);
        return days && *days >= 1 && *days % n == 0;
    }
    case Frequency::weekly: {
        const qint64 weekday = calendar.weekday(on) - 1;
        const bool allowed = weekdays.isEmpty() ? weekday == calendar.weekday(from) - 1 : weekdays.contains(weekday);
        if (!allowed)
            return false;
        const qint64 days = qAbs(calendar.wholeDays(calendar.startOfWeek(from), calendar.startOfWeek(on)).value_or(0));
        // A later weekday of the seed's own week is distance 0, which every interval divides.
        return (days / 7) % n == 0;
    }
    case Frequency::monthly: {
        // No clamping: a seed on the 31st skips months without one.
        if (calendar.date(on).day() != calendar.date(from).day())
            return false;
        const auto months = calendar.wholeMonths(calendar.startOfMonth(from), calendar.startOfMonth(on));
        return months && *months >= 1 && *months % n == 0;
    }
    case Frequency::yearly: {
        const QDate a = calendar.date(from);
        const QDate b = calendar.date(on);
        if (a.month() != b.month() || a.day() != b.day())
            return false;
        const auto years = calendar.wholeYears(fromDay, onDay);
        return years && *years >= 1 && *years % n == 0;
    }
    }
    return false;
}
