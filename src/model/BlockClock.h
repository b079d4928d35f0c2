#pragma once

#include <QDateTime>
#include <QString>

// The running block's time, as the tray, the header, the task rows and the
// floating timer show it. Instants are UTC milliseconds: comparing those is
// exact across clock changes and costs no time zone lookup.
namespace blockclock {

// An invalid time sorts before every valid one, as QDateTime orders them.
qint64 instantMs(const QDateTime& time);

// Whole seconds (toward zero) from now to the end, never negative.
qint64 remainingSeconds(qint64 endMs, qint64 nowMs);
// Whole seconds (toward zero) from the start to now, never negative.
qint64 elapsedSeconds(qint64 startMs, qint64 nowMs);
// How much of the span has run, and how much is left, each 0 ... 1; 0 for an empty span.
double elapsedFraction(qint64 startMs, qint64 endMs, qint64 nowMs);
double remainingFraction(qint64 startMs, qint64 endMs, qint64 nowMs);

// "mm:ss" under an hour, "hh:mm:ss" from an hour on.
QString clockText(qint64 seconds);
// Always "hh:mm:ss"; hours are not wrapped into days (three digits from 100
// hours on). Negative counts as zero.
QString countdownText(qint64 seconds);

// How close the end is: the last five minutes warn, the last minute is urgent.
enum class Urgency { calm, warning, urgent };
Urgency urgency(qint64 remainingSeconds);

} // namespace blockclock
