#pragma once

#include "analytics/AnalyticsBreakdowns.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class DateFormat;

// The short texts of the analytics stat cards, in the current language.
// Numbers with one decimal always use a full stop, whatever the locale.

// A fixed-format date formatter in the user's locale and time zone. Shared
// formatters are made with it once and kept.
DateFormat makeDateFormatter(const QString& format);
// "MMM" (Feb) and "MMMM yyyy" (February 2026).
const DateFormat& monthShortFormatter();
const DateFormat& monthYearFormatter();

// "4h" for whole hours, otherwise one decimal: "4.5h", "4.0h" for 3.96.
// `value` with `decimals` digits after a full stop, as the C library prints
// it in the C locale (an exact half to the even digit), whatever the locale.
QString fixedDecimals(double value, int decimals);

QString hoursText(double hours);
// "+1.5h", "-2.0h"; the sign comes from the unrounded value (-0.04 is "-0.0h").
QString hoursDeltaText(double hours);
// "+0 blocks", "-3 blocks".
QString blocksDeltaText(qint64 difference);
// "+2 days", "-1 days".
QString daysDeltaText(qint64 difference);
// Rounded half away from zero: "+3 pp" for 2.5, "-0 pp" for -0.4.
QString pointsDeltaText(double points);
// "vs Dec": the short name of the month before the one holding `now`.
QString previousMonthSuffix(const QDateTime& now);
// "vs 2025" in 2026.
QString previousYearSuffix(const QDateTime& now);
// "day" for exactly 1, "days" otherwise.
QString streakUnit(qint64 count);

// Calendar periods from local midnight (not the logical day).
QDateTime currentMonthStart(const QDateTime& now);
QDateTime currentYearStart(const QDateTime& now);
int daysInCurrentMonth(const QDateTime& now);
int daysInPreviousMonth(const QDateTime& now);

// The summed block hours of the tasks (0 for none).
double totalHours(const QList<Task>& tasks);
