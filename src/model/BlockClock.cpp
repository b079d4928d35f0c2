/*
 * Turns a block's instants into the seconds, fractions and text that show its progress. The
 * arithmetic works on plain milliseconds from instantMs and takes the current moment as an
 * argument, so nothing here reads the clock. Whole seconds are then what the text and urgency
 * functions take.
 */
#include "model/BlockClock.h"

#include <algorithm>
#include <limits>

namespace blockclock {

qint64 instantMs(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

qint64 remainingSeconds(qint64 endMs, qint64 nowMs) { return std::max<qint64>(0, (endMs - nowMs) / 1000); }

qint64 elapsedSeconds(qint64 startMs, qint64 nowMs) { return std::max<qint64>(0, (nowMs - startMs) / 1000); }

double elapsedFraction(qint64 startMs, qint64 endMs, qint64 nowMs)
{
    const qint64 span = endMs - startMs;
    // An empty or reversed span leaves before the division, which would otherwise divide by zero.
    if (span <= 0)
        return 0;
    return std::clamp(double(nowMs - startMs) / double(span), 0.0, 1.0);
}

double remainingFraction(qint64 startMs, qint64 endMs, qint64 nowMs)
{
    const qint64 span = endMs - startMs;
    if (span <= 0)
        return 0;
    return std::clamp(double(endMs - nowMs) / double(span), 0.0, 1.0);
}

QString clockText(qint64 seconds)
{
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (seconds >= 3600)
        return two(seconds / 3600) + QLatin1Char(':') + two((seconds % 3600) / 60) + QLatin1Char(':')
            + two(seconds % 60);
    return two(seconds / 60) + QLatin1Char(':') + two(seconds % 60);
}

QString countdownText(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

Urgency urgency(qint64 remainingSeconds)
{
    // Tested from the tightest limit up: 60 is urgent, 61 and 300 warn, 301 is calm.
    if (remainingSeconds <= 60)
        return Urgency::urgent;
    if (remainingSeconds <= 300)
        return Urgency::warning;
    return Urgency::calm;
}

} // namespace blockclock
