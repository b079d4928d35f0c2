#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>

// Recurrence rules (RRULE) expanded on the clock of the event: its wall
// times are the clock's fields as seconds since 1970-01-01 00:00 read as if
// they were UTC, so that they compare and step without a zone. Which wall
// time is which instant is the zone's business (CalendarZones.h).
namespace calendarfolder {

class ReadBudget;

namespace wall {
    constexpr qint64 day = 86400;
    qint64 floorDiv(qint64 a, qint64 b);
    qint64 daysFromCivil(qint64 year, int month, int day);
    void civilFromDays(qint64 days, qint64& year, int& month, int& day);
    qint64 of(qint64 year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // 0 is Monday.
    int weekday(qint64 days);
} // namespace wall

struct RecurrenceRule {
    // From the finest to the coarsest.
    enum class Frequency { secondly, minutely, hourly, daily, weekly, monthly, yearly };
    Frequency frequency = Frequency::daily;
    int interval = 1;
    std::optional<qint64> count;
    // The last wall time the rule may give, inclusive.
    std::optional<qint64> until;
    QList<int> bySecond;
    QList<int> byMinute;
    QList<int> byHour;
    QList<int> byMonthDay;
    QList<int> byYearDay;
    QList<int> byWeekNo;
    QList<int> byMonth;
    QList<int> bySetPos;
    // A weekday (0 is Monday) and its ordinal in the month or year (0: every one).
    QList<std::pair<int, int>> byDay;
    // 0 is Monday.
    int weekStart = 0;
};

enum class Expansion {
    // Every wall time up to `to` was given.
    done,
    // `found` asked to stop.
    stopped,
    // The budget ran out first.
    outOfWork,
};

// Gives `found` the wall times of `rule` from `start` that lie in [from, to],
// in order, as RFC 5545 defines them: BYxxx parts left out take the start's
// fields, BYSETPOS picks from each period's set (in every frequency), COUNT
// counts from the start (the start itself only when the rule gives it).
// A rule without COUNT is not walked from its start but from the window;
// one with COUNT is counted to it, a day at a time where it can be.
// `found` returns false to stop. Every period and day looked at is spent
// from `budget`.
Expansion expandRule(const RecurrenceRule& rule, qint64 start, qint64 from, qint64 to, ReadBudget& budget,
    const std::function<bool(qint64)>& found);

} // namespace calendarfolder
