#include "analytics/board/AnalyticsBoard.h"

#include "analytics/AnalyticsTexts.h"
#include "model/Formatters.h"
#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace analyticsboard {

namespace {

    QString oneDecimal(double value) { return fixedDecimals(value, 1); }

    double completionRate(const AnalyticsMetrics& metrics)
    {
        return metrics.plannedBlocks < 1 ? 0.0 : double(metrics.completions) / metrics.plannedBlocks;
    }

    // A card compared with the period before: the sign is positive from 0 up.
    StatCard compared(const QString& title, const QString& value, const QString& unit, double difference,
        const QString& delta, const QString& vsLabel)
    {
        StatCard card;
        card.title = title;
        card.value = value;
        card.unit = unit;
        card.delta = delta;
        card.vsLabel = vsLabel;
        card.positive = difference >= 0;
        return card;
    }

    template <typename Stat> BarChart periodChart(const QList<Stat>& stats, double reference, int height)
    {
        BarChart chart;
        for (const Stat& stat : stats)
            chart.bars.append({ stat.label, stat.hours, Tint::accent, 0.85 });
        if (reference > 0)
            chart.rule = ChartRule { reference, Tint::secondary, 0.55 };
        chart.cornerRadius = 5;
        chart.labelSize = 11;
        chart.height = height;
        return chart;
    }

} // namespace

const QList<AnalyticsTab>& allTabs()
{
    static const QList<AnalyticsTab> tabs { AnalyticsTab::trends, AnalyticsTab::month, AnalyticsTab::year };
    return tabs;
}

QString title(AnalyticsTab tab)
{
    switch (tab) {
    case AnalyticsTab::month:
        //: Analytics tab: this calendar month
        return QCoreApplication::translate("Analytics", "Month");
    case AnalyticsTab::year:
        //: Analytics tab: this calendar year
        return QCoreApplication::translate("Analytics", "Year");
    case AnalyticsTab::trends:
        break;
    }
    //: Analytics tab: the rolling 7/30/90-day dashboard
    return QCoreApplication::translate("Analytics", "Trends");
}

AnalyticsRange rangeForDays(qint64 days) { return analyticsRangeFromDays(days).value_or(AnalyticsRange::week); }

qint64 daysForRange(AnalyticsRange range) { return qint64(range); }

double goalStepDown(double goal) { return std::max((2 * goal - 1) * 0.5, minimumGoal); }
double goalStepUp(double goal) { return std::min((2 * goal + 1) * 0.5, maximumGoal); }
bool canStepDown(double goal) { return goal > minimumGoal; }
bool canStepUp(double goal) { return goal < maximumGoal; }

QString comparisonText(const StatCard& card)
{
    //: Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)
    return QCoreApplication::translate("Analytics", "%1 %2").arg(card.delta.value_or(QString()), card.vsLabel);
}

double trendsGoal(const AnalyticsRangeReport& report)
{
    return report.dailyGoal * (report.range == AnalyticsRange::quarter ? 7 : 1);
}

int rangeDays(const AnalyticsRangeReport& report) { return int(report.range); }

QList<StatCard> trendsStatCards(const AnalyticsRangeReport& report)
{
    const AnalyticsMetrics& c = report.current;
    const AnalyticsMetrics& p = report.previous;
    const bool comparable = p.plannedBlocks >= 1;
    const QString vs = analyticsRangeComparisonLabel(report.range);
    const int n = rangeDays(report);
    const auto card = [&](const QString& title, const QString& value, const QString& unit, double difference,
                          const QString& delta) {
        StatCard made = compared(title, value, unit, difference, delta, vs);
        if (!comparable) {
            made.delta.reset();
            made.positive.reset();
        }
        return made;
    };

    QList<StatCard> cards;
    //: Stat card title: hours time-blocked in the range
    cards << card(QCoreApplication::translate("Analytics", "Planned Hours"), oneDecimal(c.plannedHours),
        //: Unit under the planned hours (hours)
        QCoreApplication::translate("Analytics", "hrs"), c.plannedHours - p.plannedHours,
        hoursDeltaText(c.plannedHours - p.plannedHours));
    //: Stat card title: completed blocks in the range
    cards << card(QCoreApplication::translate("Analytics", "Completions"), QString::number(c.completions),
        //: Unit under the number of completed blocks
        QCoreApplication::translate("Analytics", "done"), c.completions - p.completions,
        blocksDeltaText(c.completions - p.completions));

    const double rate = completionRate(c);
    const double points = (rate - completionRate(p)) * 100;
    //: Stat card title: share of planned blocks that were completed
    StatCard follow = card(QCoreApplication::translate("Analytics", "Follow-Through"),
        QString::number(qint64(std::round(rate * 100))), QStringLiteral("%"), points, pointsDeltaText(points));
    if (c.plannedBlocks == 0)
        follow.valueTint = Tint::secondary;
    else if (rate >= 0.8)
        follow.valueTint = Tint::green;
    else if (rate >= 0.5)
        follow.valueTint = Tint::accent;
    else
        follow.valueTint = Tint::orange;
    cards << follow;

    //: Stat card title: days with at least one block
    cards << card(QCoreApplication::translate("Analytics", "Active Days"), QString::number(c.activeDays),
        //: Unit under the active days, as in 5 over "of 30"
        QCoreApplication::translate("Analytics", "of %1").arg(n), c.activeDays - p.activeDays,
        daysDeltaText(c.activeDays - p.activeDays));

    //: Stat card title: days whose planned hours reached the daily goal
    StatCard goal = card(QCoreApplication::translate("Analytics", "Goal Days Met"),
        QStringLiteral("%1/%2").arg(c.goalDays).arg(n),
        //: Unit under the goal days
        QCoreApplication::translate("Analytics", "days"), c.goalDays - p.goalDays,
        daysDeltaText(c.goalDays - p.goalDays));
    const double share = double(c.goalDays) / n;
    if (share >= 0.7)
        goal.valueTint = Tint::green;
    else if (share >= 0.4)
        goal.valueTint = Tint::accent;
    else if (c.goalDays == 0)
        goal.valueTint = Tint::secondary;
    else
        goal.valueTint = Tint::orange;
    cards << goal;

    StatCard streak;
    //: Stat card title: days in a row that reached the goal
    streak.title = QCoreApplication::translate("Analytics", "Current Streak");
    streak.value = QString::number(report.currentStreak);
    streak.unit = streakUnit(report.currentStreak);
    streak.valueTint = report.currentStreak >= 3 ? Tint::green
        : report.currentStreak >= 1              ? Tint::accent
                                                 : Tint::secondary;
    cards << streak;
    return cards;
}

BarChart timeBlockedChart(const AnalyticsRangeReport& report)
{
    const double goal = trendsGoal(report);
    BarChart chart;
    for (const AnalyticsDayStat& stat : report.chartStats) {
        const bool met = goal > 0 && stat.hours >= goal;
        chart.bars.append({ stat.label, stat.hours, met ? Tint::green : Tint::accent, met ? 0.85 : 0.8 });
    }
    if (goal > 0)
        chart.rule = ChartRule { goal, Tint::green, 0.55 };
    chart.axisLabels = report.chartAxisLabels;
    chart.cornerRadius = report.chartStats.size() < 21 ? 6 : 2;
    const bool week = report.range == AnalyticsRange::week;
    chart.labelSize = week ? 12 : 10;
    chart.height = week ? 160 : 180;
    return chart;
}

QString timeBlockedTitle(const AnalyticsRangeReport& report)
{
    //: Trends chart title; %1 is 7, 30 or 90
    return QCoreApplication::translate("Analytics", "Time Blocked — Last %1 Days").arg(rangeDays(report));
}

QString goalLegend(const AnalyticsRangeReport& report)
{
    //: Trends chart legend: the goal line; %1 is hours (4h), %2 is "/wk" for weekly bars or empty
    return QCoreApplication::translate("Analytics", "Goal %1%2")
        .arg(hoursText(trendsGoal(report)),
            report.chartIsWeekly
                //: Per week, after the weekly goal in the chart legend
                ? QCoreApplication::translate("Analytics", "/wk")
                : QString());
}

double periodBreakdownScale(const AnalyticsRangeReport& report)
{
    double scale = 0;
    for (const AnalyticsDayStat& stat : report.chartStats)
        scale = std::max(scale, stat.hours);
    if (report.chartStats.isEmpty())
        scale = 1.0;
    return std::max(scale, trendsGoal(report));
}

QString periodBreakdownTitle(const AnalyticsRangeReport& report)
{
    //: Trends card of one row per week
    return report.chartIsWeekly ? QCoreApplication::translate("Analytics", "Weekly Breakdown")
                                //: Trends card of one row per day
                                : QCoreApplication::translate("Analytics", "Daily Breakdown");
}

bool showsBreakdown(const AnalyticsBreakdown& breakdown)
{
    int blocks = 0;
    for (const AnalyticsBucket& bucket : breakdown.buckets)
        blocks += bucket.count;
    return blocks > 0;
}

BarChart breakdownChart(const AnalyticsBreakdown& breakdown)
{
    BarChart chart;
    for (const AnalyticsBucket& bucket : breakdown.buckets)
        chart.bars.append({ bucket.label, double(bucket.count), Tint::accent, 0.75 });
    chart.cornerRadius = 6;
    chart.labelSize = 12;
    chart.height = 110;
    return chart;
}

std::optional<Badge> timerAccuracyBadge(const AnalyticsRangeReport& report)
{
    const std::optional<double> accuracy = report.timerAccuracy();
    if (!accuracy)
        return std::nullopt;
    // Halves go to the even neighbour: 0.625 shows 62.
    const qint64 percent = qint64(std::nearbyint(*accuracy * 100));
    Badge badge;
    //: Timer accuracy badge: the average share of planned time the timer blocks kept
    badge.text = QCoreApplication::translate("Analytics", "%1% avg").arg(percent);
    badge.tint = *accuracy >= 0.9 ? Tint::green : *accuracy >= 0.7 ? Tint::accent : Tint::orange;
    return badge;
}

double barRatio(double value, double scale) { return scale > 0 ? std::min(value / scale, 1.0) : 0.0; }

Badge timerRowBadge(const AnalyticsTimerInsight& insight)
{
    const qint64 d = qint64(insight.actual) - insight.planned;
    Badge badge;
    if (d == 0)
        //: Timer row badge: the block took exactly the planned time
        badge.text = QCoreApplication::translate("Analytics", "On time");
    else if (d > 0)
        badge.text = QStringLiteral("+") + formatDurationShort(d);
    else
        badge.text = QStringLiteral("-") + formatDurationShort(-d);
    badge.tint = d <= 0 ? Tint::green : d <= 10 ? Tint::accent : Tint::orange;
    return badge;
}

namespace {

    // The cards a month and a year open with: hours, blocks and goal days, each
    // against the period before.
    QList<StatCard> periodCards(
        const QString& hoursTitle, const QList<Task>& c, const QList<Task>& p, int gc, int gp, const QString& vs)
    {
        const double hc = totalHours(c);
        const double hp = totalHours(p);
        QList<StatCard> cards;
        cards << compared(hoursTitle, oneDecimal(hc), QCoreApplication::translate("Analytics", "hrs"), hc - hp,
            hoursDeltaText(hc - hp), vs);
        //: Stat card title: blocks planned in the period
        cards << compared(QCoreApplication::translate("Analytics", "Total Blocks"), QString::number(c.size()),
            //: Unit under the number of blocks
            QCoreApplication::translate("Analytics", "blocks"), double(c.size()) - double(p.size()),
            blocksDeltaText(c.size() - p.size()), vs);
        cards << compared(QCoreApplication::translate("Analytics", "Goal Days Met"), QString::number(gc),
            QCoreApplication::translate("Analytics", "days"), gc - gp, daysDeltaText(gc - gp), vs);
        return cards;
    }

} // namespace

PeriodTab monthTab(const AnalyticsPeriods& periods)
{
    using Unit = AnalyticsPeriods::Unit;
    const QDateTime now = periods.now();
    const QList<Task> c = periods.tasksInCurrentPeriod(Unit::month);
    const QList<Task> p = periods.tasksInPreviousPeriod(Unit::month);
    const double hc = totalHours(c);
    const double hp = totalHours(p);
    const int gc = periods.goalDays(c);
    const int gp = periods.goalDays(p);
    const int day = now.toLocalTime().date().day();
    const double ac = hc / std::max(day, 1);
    const double ap = hp / std::max(daysInPreviousMonth(now), 1);
    const QDateTime monthStart = currentMonthStart(now);
    const QDateTime previousStart = monthStart.addMonths(-1);
    const QString vs = previousMonthSuffix(now);

    PeriodTab tab;
    tab.title = monthYearFormatter().format(monthStart);
    //: Month tab subtitle: %1 is today's day of the month, %2 the days of the month, %3 the previous month (March 2026)
    tab.subtitle = QCoreApplication::translate("Analytics", "Day %1 of %2 · compared with %3")
                       .arg(day)
                       .arg(daysInCurrentMonth(now))
                       .arg(monthYearFormatter().format(previousStart));
    //: Stat card title: hours planned in this calendar month
    tab.cards << periodCards(QCoreApplication::translate("Analytics", "Hours This Month"), c, p, gc, gp, vs);
    //: Stat card title: average planned hours per day so far
    tab.cards << compared(QCoreApplication::translate("Analytics", "Avg Hours / Day"), oneDecimal(ac),
        //: Unit under the average hours per day
        QCoreApplication::translate("Analytics", "hrs/day"), ac - ap, hoursDeltaText(ac - ap), vs);

    const auto weeks = periods.monthWeekStats();
    tab.showsChart = !weeks.isEmpty();
    //: Month tab chart title: hours per seven-day slice of the month
    tab.chartTitle = QCoreApplication::translate("Analytics", "Weekly Breakdown");
    //: Month chart legend of the dashed line: %1 is the previous month's short name (Feb)
    tab.chartLegend
        = QCoreApplication::translate("Analytics", "Avg %1").arg(monthShortFormatter().format(previousStart));
    tab.chart = periodChart(weeks, averageHours(periods.previousMonthWeekStats()), 150);
    //: Month tab card of the most time-blocked tasks
    tab.topTasksTitle = QCoreApplication::translate("Analytics", "Top Tasks This Month");
    tab.topTasks = topTasks(c, 5);
    tab.isEmpty = c.isEmpty();
    tab.emptySymbol = QStringLiteral("calendar.badge.clock");
    //: Month tab without any block
    tab.emptyTitle = QCoreApplication::translate("Analytics", "No blocks yet this month");
    return tab;
}

PeriodTab yearTab(const AnalyticsPeriods& periods)
{
    using Unit = AnalyticsPeriods::Unit;
    const QDateTime now = periods.now();
    const QList<Task> c = periods.tasksInCurrentPeriod(Unit::year);
    const QList<Task> p = periods.tasksInPreviousPeriod(Unit::year);
    const int gc = periods.goalDays(c);
    const int gp = periods.goalDays(p);
    const int year = now.toLocalTime().date().year();
    const QString vs = previousYearSuffix(now);

    PeriodTab tab;
    tab.title = QString::number(year);
    //: Year tab subtitle: %1 is last year (2025)
    tab.subtitle = QCoreApplication::translate("Analytics", "Year in review · compared with %1").arg(year - 1);
    //: Stat card title: hours planned in this calendar year
    tab.cards << periodCards(QCoreApplication::translate("Analytics", "Hours This Year"), c, p, gc, gp, vs);
    StatCard best;
    //: Stat card title: the month of this year with the most planned hours
    best.title = QCoreApplication::translate("Analytics", "Best Month");
    if (const auto month = periods.bestMonthLabel()) {
        best.value = month->label;
        //: Unit under the best month: its hours, whole (42h)
        best.unit = QCoreApplication::translate("Analytics", "%1h").arg(fixedDecimals(month->hours, 0));
    } else {
        best.value = QStringLiteral("—");
    }
    tab.cards << best;

    const auto months = periods.yearMonthStats();
    tab.showsChart = !months.isEmpty();
    //: Year tab chart title: hours per month
    tab.chartTitle = QCoreApplication::translate("Analytics", "Monthly Breakdown");
    //: Year chart legend of the dashed line: %1 is last year (2025)
    tab.chartLegend = QCoreApplication::translate("Analytics", "Avg %1").arg(year - 1);
    tab.chart = periodChart(months, averageHours(periods.previousYearMonthStats()), 180);
    //: Year tab card of the most time-blocked tasks
    tab.topTasksTitle = QCoreApplication::translate("Analytics", "Top Tasks This Year");
    tab.topTasks = topTasks(c, 5);
    tab.isEmpty = c.isEmpty();
    tab.emptySymbol = QStringLiteral("chart.line.uptrend.xyaxis");
    //: Year tab without any block
    tab.emptyTitle = QCoreApplication::translate("Analytics", "No blocks yet this year");
    return tab;
}

QList<AnalyticsStore::DayEntry> snapshotBatch(const AnalyticsRangeReport& report, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    QList<AnalyticsStore::DayEntry> batch;
    for (const AnalyticsDayStat& stat : report.dailyStats.mid(std::max<qsizetype>(0, report.dailyStats.size() - 30))) {
        const QDate date = stat.id.toLocalTime().date();
        if (date == today)
            continue;
        batch.append({ date, stat.hours, stat.count });
    }
    return batch;
}

} // namespace analyticsboard
