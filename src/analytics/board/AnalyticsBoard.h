#pragma once

#include "analytics/AnalyticsPeriods.h"
#include "analytics/AnalyticsReport.h"
#include "analytics/AnalyticsStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the analytics drawer's three tabs show, worked out from the report (or
// the calendar periods) as plain values: card texts, colour roles, chart bars
// and rules. The drawer's widgets only lay these out, so every rule here is
// checked without a widget.
namespace analyticsboard {

enum class AnalyticsTab { trends, month, year };
const QList<AnalyticsTab>& allTabs();
QString title(AnalyticsTab tab);

// Colours by role; the views map them to the theme and system colours.
enum class Tint { foreground, secondary, accent, green, orange };

// The range picker's reading of the "analyticsRangeDays" setting (any other
// value than 30 or 90 is a week) and what it writes back.
AnalyticsRange rangeForDays(qint64 days);
qint64 daysForRange(AnalyticsRange range);

// The daily goal row: half an hour less, not below 0.5; half an hour more,
// not above 16. Steps are not rounded to half hours.
inline constexpr double minimumGoal = 0.5;
inline constexpr double maximumGoal = 16;
double goalStepDown(double goal);
double goalStepUp(double goal);
bool canStepDown(double goal);
bool canStepUp(double goal);

struct StatCard {
    QString title;
    QString value;
    QString unit;
    std::optional<Tint> valueTint;
    std::optional<QString> delta;
    QString vsLabel;
    std::optional<bool> positive;
    // Delta and sign both given: the comparison line is shown.
    bool showsComparison() const { return delta && positive; }
    friend bool operator==(const StatCard&, const StatCard&) = default;
};
// "+1.5h vs prev 7d": the delta and the suffix as one text.
QString comparisonText(const StatCard& card);

struct ChartBar {
    QString label;
    double value = 0;
    Tint tint = Tint::accent;
    qreal opacity = 0.85;
    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};
struct ChartRule {
    double value = 0;
    Tint tint = Tint::secondary;
    qreal opacity = 0.55;
    friend bool operator==(const ChartRule&, const ChartRule&) = default;
};
struct BarChart {
    QList<ChartBar> bars;
    std::optional<ChartRule> rule;
    // The category labels shown; every bar's label when empty.
    QStringList axisLabels;
    qreal cornerRadius = 5;
    qreal labelSize = 11;
    int height = 150;
    friend bool operator==(const BarChart&, const BarChart&) = default;
};

// --- Trends ---

// The goal line: the daily goal, times 7 when the chart has a bar per week.
double trendsGoal(const AnalyticsRangeReport& report);
int rangeDays(const AnalyticsRangeReport& report);
// The six cards, left to right and top to bottom.
QList<StatCard> trendsStatCards(const AnalyticsRangeReport& report);
BarChart timeBlockedChart(const AnalyticsRangeReport& report);
QString timeBlockedTitle(const AnalyticsRangeReport& report);
QString goalLegend(const AnalyticsRangeReport& report);
// The breakdown list's scale: its largest hours (1 for none), raised to the goal line.
double periodBreakdownScale(const AnalyticsRangeReport& report);
QString periodBreakdownTitle(const AnalyticsRangeReport& report);
// A breakdown's bars (block counts) when it holds any block.
BarChart breakdownChart(const AnalyticsBreakdown& breakdown);
bool showsBreakdown(const AnalyticsBreakdown& breakdown);
// "88% avg" and its tint; nothing without timer blocks.
struct Badge {
    QString text;
    Tint tint = Tint::accent;
    friend bool operator==(const Badge&, const Badge&) = default;
};
std::optional<Badge> timerAccuracyBadge(const AnalyticsRangeReport& report);

// --- Rows ---

// A bar's share of the width: value / scale, capped at 1; 0 without a scale.
double barRatio(double value, double scale);
// A timer row's badge: "On time", "+10m" or "-15m", green when early or on
// time, accent up to 10 minutes over, orange beyond.
Badge timerRowBadge(const AnalyticsTimerInsight& insight);

// --- Month and Year ---

struct PeriodTab {
    QString title;
    QString subtitle;
    QList<StatCard> cards;
    QString chartTitle;
    QString chartLegend;
    BarChart chart;
    bool showsChart = false;
    QString topTasksTitle;
    QList<AnalyticsTopTask> topTasks;
    bool isEmpty = false;
    QString emptySymbol;
    QString emptyTitle;
};
PeriodTab monthTab(const AnalyticsPeriods& periods);
PeriodTab yearTab(const AnalyticsPeriods& periods);

// --- Snapshots ---

// The report's last 30 days other than the current date, for the snapshot store.
QList<AnalyticsStore::DayEntry> snapshotBatch(const AnalyticsRangeReport& report, const QDateTime& now);

} // namespace analyticsboard
