/*
 * Formats minutes after midnight as clock labels and works out the value each stepper press leads
 * to. Each stepper clamps the moved value to its limit, then compares it with the old one, so a
 * stored value beyond the limit stays put: dayStartPlus(1400) clamps to 1380 and returns 1400.
 */
#include "settings/panel/ClockSchedule.h"

#include <algorithm>

namespace clockschedule {

QString formatMinutes(qint64 minutes, bool use24HourClock)
{
    const qint64 hour = minutes / 60;
    const qint64 minute = minutes - 60 * hour;
    if (use24HourClock)
        return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    const QString suffix = minutes < 720 || minutes == endOfDay ? QStringLiteral("AM") : QStringLiteral("PM");
    // Noon's hour keeps its 12, so 750 reads 12:30 PM and 870 reads 2:30 PM.
    const qint64 shown = hour == 0 ? 12 : (minutes >= 780 ? hour - 12 : hour);
    if (minute != 0)
        return QStringLiteral("%1:%2 %3").arg(shown).arg(minute, 2, 10, QLatin1Char('0')).arg(suffix);
    return QStringLiteral("%1 %2").arg(shown).arg(suffix);
}

qint64 dayStartMinus(qint64 dayStart) { return std::min(dayStart, std::max<qint64>(dayStart - step, 0)); }

qint64 dayStartPlus(qint64 dayStart) { return std::max(dayStart, std::min(dayStart + step, latestDayStart)); }

qint64 focusStartMinus(qint64 start) { return std::min(start, std::max<qint64>(start - step, 0)); }

// With 600 and 630 the window is one step long, so the start stays at 600.
qint64 focusStartPlus(qint64 start, qint64 end) { return std::max(start, std::min(start + step, end - step)); }

qint64 focusEndMinus(qint64 end, qint64 start) { return std::min(end, std::max(end - step, start + step)); }

qint64 focusEndPlus(qint64 end) { return std::max(end, std::min(end + step, endOfDay)); }

} // namespace clockschedule
