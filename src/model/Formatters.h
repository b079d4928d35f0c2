#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DateFormat;
class Defaults;

// The short duration text used across the app, in the current language:
// "45m" under an hour, "2h" for whole hours, otherwise "1h 30m". Callers
// pass zero or more minutes. Every short duration the user sees (the
// editor's and the quick dial's chips, the start button, the alerts, the
// progress panel) comes from here, so they always agree.
QString formatDurationShort(qint64 minutes);

// The five duration buckets that Task::durationIndex points into.
inline constexpr std::array<int, 5> durationBuckets { 15, 30, 60, 90, 120 };
// Localized short labels of the buckets: `formatDurationShort` of each.
QStringList durationBucketLabels();
// Index of the closest bucket; a tie goes to the shorter one.
int nearestDurationBucket(qint64 minutes);

// The task palette indexed by colorIndex: red, blue, green, yellow, purple.
// Readers check the index and draw their own fallback outside it.
const QList<QColor>& taskColors();
std::optional<QColor> paletteColor(qint64 colorIndex);

// "#RRGGBB" or "RRGGBB"; nothing for any other form.
std::optional<QColor> colorFromHex(const std::optional<QString>& text);
QString hexFromColor(const QColor& color);

// Weekday names of the current locale, index 0 = Sunday.
QStringList shortWeekdaySymbols();
QStringList veryShortWeekdaySymbols();

// Clock formatters of the locale current at first use: the locale's pattern
// for "hmm" / "Hmm", else "h:mm a" / "HH:mm" (a narrow no-break space in
// the pattern is written as a plain one).
const DateFormat& timeFormatter12h();
const DateFormat& timeFormatter24h();
DateFormat makeTimeOfDayFormatter(const QString& skeleton, const QString& fallback);
const DateFormat& timeFormatter(bool use24Hour);

// Due days as every due line and badge shows them: a formatter whose
// pattern is the locale's own for a template such as "MMM d", so the order
// of day and month and the month names follow it; and the shared ones, made
// on first use in the locale current then.
DateFormat localeDateFormatter(const QString& dateTemplate, const QLocale& locale);
const DateFormat& dayMonthFormatter(); // "MMM d"
const DateFormat& dayMonthYearFormatter(); // "MMM d yyyy"
const DateFormat& weekdayFormatter(); // "EEE MMM d"

// Every clock time the user reads comes from here: hours and minutes in the
// language's form, on the 12- or 24-hour clock as set, so one screen never
// mixes forms. Stored and sent times keep their own fixed formats.
QString formatClockTime(const QDateTime& time, bool use24Hour, const QLocale& locale = QLocale());
// "start – end" in that form.
QString formatClockRange(
    const QDateTime& start, const QDateTime& end, bool use24Hour, const QLocale& locale = QLocale());

// Today's midnight plus `minutes` as plain seconds, formatted as a clock time.
QString formatTimeOfDay(qint64 minutes, bool use24Hour);

// The start of the logical day holding `moment`, with `dayStartMinutes` read
// from the settings at each call.
QDateTime logicalDayStart(const QDateTime& moment);
QDateTime logicalDayStart(const QDateTime& moment, const Defaults& defaults);
// Where that logical day ends: the next date's logical-day start.
QDateTime logicalDayEnd(const QDateTime& moment);
QDateTime logicalDayEnd(const QDateTime& moment, const Defaults& defaults);
