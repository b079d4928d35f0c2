#pragma once

#include "analytics/AnalyticsBreakdowns.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DateFormat;
class DayIndex;
struct Template;

// The rolling report behind the analytics drawer's Trends tab.
//
// Usage (main thread, on every change of tasks, templates, range, goal or day
// start):
//
//     const auto range = analyticsRangeFromDays(settings::analyticsRangeDays.read(defaults))
//                            .value_or(AnalyticsRange::week);
//     const AnalyticsRangeReport report = AnalyticsRangeReport::build(tasks.tasks(), range,
//         int(settings::dayStartMinutes.read(defaults)), templates.templates(), clock.now(),
//         settings::dailyHourGoal.read(defaults));
//     const QStringList sentences = report.insights();
//
// The build is a pure function: it reads no setting and stores nothing. Days
// are logical days (they begin `dayStartMinutes` after local midnight, see
// logicalday); a task's date is its start, or its creation without a start.

// The reporting window; the value is its length in days.
enum class AnalyticsRange { week = 7, month = 30, quarter = 90 };

// Only 7, 30 and 90 name a range.
std::optional<AnalyticsRange> analyticsRangeFromDays(qint64 days);
// Week, month, quarter.
QList<AnalyticsRange> allAnalyticsRanges();
// "7 Days": the range picker's option.
QString analyticsRangeTitle(AnalyticsRange range);
// "vs prev 30d": the stat cards' comparison suffix.
QString analyticsRangeComparisonLabel(AnalyticsRange range);

// The totals of one window.
struct AnalyticsMetrics {
    double plannedHours = 0;
    int plannedBlocks = 0;
    int completions = 0;
    // Days with at least one task.
    int activeDays = 0;
    // Days whose hours reach the daily goal; 0 when the goal is not positive.
    int goalDays = 0;

    friend bool operator==(const AnalyticsMetrics&, const AnalyticsMetrics&) = default;
};

// One day, or a group of up to seven days (the quarter's chart bars).
struct AnalyticsDayStat {
    // Start of the (first) logical day.
    QDateTime id;
    // "Mon" in a week report, "14 Mar" otherwise (current language).
    QString label;
    double hours = 0;
    int count = 0;
    int completed = 0;
    int dayCount = 1;

    friend bool operator==(const AnalyticsDayStat&, const AnalyticsDayStat&) = default;
};

struct AnalyticsRangeReport {
    AnalyticsRange range = AnalyticsRange::week;
    // Start of the current window's first day.
    QDateTime rangeStart;
    // The start of the logical day after today (exclusive).
    QDateTime rangeEnd;
    // Start of the window of equal length before; it ends at `rangeStart`.
    QDateTime previousStart;
    double dailyGoal = 4.0;
    AnalyticsMetrics current;
    AnalyticsMetrics previous;
    // One per day of the current window, oldest first; the last is today.
    QList<AnalyticsDayStat> dailyStats;
    // The chart's bars: `dailyStats`, or for a quarter 13 groups (6 days, then 12 of 7).
    QList<AnalyticsDayStat> chartStats;
    // The labels the chart axis shows, oldest first (7 for a week, 6 for a
    // month, 7 for a quarter).
    QStringList chartAxisLabels;
    bool chartIsWeekly = false;
    // Block length, time of day, template (AnalyticsBreakdownSpec::all order).
    QList<AnalyticsBreakdown> breakdowns;
    // At most 5.
    QList<AnalyticsTopTask> topTasks;
    // At most 8.
    QList<AnalyticsTimerInsight> timerInsights;
    // Days back from today (included) that reach the goal; 0 without a positive goal.
    int currentStreak = 0;

    static AnalyticsRangeReport build(const QList<Task>& tasks, AnalyticsRange range, int dayStartMinutes,
        const QList<Template>& templates, const QDateTime& now, double dailyGoal);
    // The same over the store's tasks of the two ranges, found through its
    // day index rather than a walk over every stored task.
    static AnalyticsRangeReport build(const DayIndex& index, AnalyticsRange range, int dayStartMinutes,
        const QList<Template>& templates, const QDateTime& now, double dailyGoal);
    // The placeholder before the first build: a week, all zero and empty.
    static const AnalyticsRangeReport& empty();

    // The breakdown with that key ("blockLength", "timeOfDay", "sourceTemplate").
    std::optional<AnalyticsBreakdown> breakdown(const QString& key) const;
    // Mean accuracy of `timerInsights`; nothing when there are none.
    std::optional<double> timerAccuracy() const;
    // The day of `dailyStats` with the most hours (earliest among equals);
    // nothing when no day has hours.
    std::optional<AnalyticsDayStat> bestDay() const;
    // Completion rate now minus before, in percentage points.
    double followThroughDelta() const;
    // Up to seven sentences about the report in the current language: goal,
    // follow-through, active days, streak, best day, top task, time of day.
    // Empty when the current window has no blocks.
    QStringList insights() const;

    friend bool operator==(const AnalyticsRangeReport&, const AnalyticsRangeReport&) = default;
};

// Shared formatters of the report, made once in the language current then.
const DateFormat& analyticsWeekdayShortFormatter(); // "EEE"
const DateFormat& analyticsWeekdayFormatter(); // "EEEE"
const DateFormat& analyticsDayMonthFormatter(); // "d MMM"
// "yyyy-MM-dd" in en_US_POSIX, local time: the day key of goal days and snapshots.
const DateFormat& analyticsDayKeyFormatter();
