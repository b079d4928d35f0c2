#pragma once

#include <QString>

// The clock and schedule card's arithmetic: its time labels and what each
// stepper button stores. Minutes are whole minutes after midnight.
namespace clockschedule {

constexpr qint64 step = 30;
// The latest start of the logical day the card steps to (23:00).
constexpr qint64 latestDayStart = 1380;
// Midnight at the end of the day, the latest end of the focus hours.
constexpr qint64 endOfDay = 1440;

// "14:30" / "24:00" in the 24-hour clock; "2:30 PM", "9 AM", "12 AM" in the
// 12-hour one (1440 is 12 AM, the midnight that ends the day).
QString formatMinutes(qint64 minutes, bool use24HourClock);

qint64 dayStartMinus(qint64 dayStart);
qint64 dayStartPlus(qint64 dayStart);
// The focus window stays at least one step long. A press never moves a
// value the other way, even one stored outside the card's limits.
qint64 focusStartMinus(qint64 start);
qint64 focusStartPlus(qint64 start, qint64 end);
qint64 focusEndMinus(qint64 end, qint64 start);
qint64 focusEndPlus(qint64 end);

} // namespace clockschedule
