// The analytics tabs' values: goal steps, the range setting, the Trends cards
// and charts over a hand-made report, and the Month and Year tabs over a
// small store.
#include "analytics/AnalyticsFixture.h"
#include "analytics/AnalyticsTexts.h"
#include "analytics/board/AnalyticsBoard.h"

#include <QTest>
#include <clocale>
#include <string>

using namespace analyticsboard;
using analyticsfixture::at;
using analyticsfixture::block;
using analyticsfixture::kNow;

// Checks the values the analytics tabs display, without creating a widget, so a core application
// is enough to run it. The Trends tests fill an AnalyticsRangeReport by hand through small helpers
// and pass it to board functions, which makes the expected strings computable from the literals in
// the test. The Month and Year tests start one step earlier: they give tasks, the fixed time kNow
// and a daily goal to AnalyticsPeriods and read the resulting tab. The metatype declarations make
// the tint types known to QVariant, which carries values from a _data slot to the test of the same
// name.
Q_DECLARE_METATYPE(analyticsboard::Tint)
Q_DECLARE_METATYPE(std::optional<analyticsboard::Tint>)

namespace {

// Starts from empty(), whose range is a week, so the cards compare seven-day windows. Fields not
// set here, such as the daily goal and the chart bars, keep the values empty() gives them.
AnalyticsRangeReport weekReport(AnalyticsMetrics current, AnalyticsMetrics previous, int streak = 0)
{
    AnalyticsRangeReport report = AnalyticsRangeReport::empty();
    report.current = current;
    report.previous = previous;
    report.currentStreak = streak;
    return report;
}

// Four of the five arguments are ints in a row, so swapped values still compile. The order is
// blocks, completions, active days, goal days: metrics(10, 9, 7, 5, 3) means 10 hours, 9 blocks, 7
// completed, 5 active days and 3 goal days.
AnalyticsMetrics metrics(double hours, int blocks, int completions, int activeDays, int goalDays)
{
    AnalyticsMetrics m;
    m.plannedHours = hours;
    m.plannedBlocks = blocks;
    m.completions = completions;
    m.activeDays = activeDays;
    m.goalDays = goalDays;
    return m;
}

// The start serves as the id, and snapshotBatch takes its dates from there. Hours and count are
// independent here: a day may have 0 hours and still count 1.
AnalyticsDayStat day(const QDateTime& start, const QString& label, double hours, int count = 1)
{
    AnalyticsDayStat stat;
    stat.id = start;
    stat.label = label;
    stat.hours = hours;
    stat.count = count;
    return stat;
}

} // namespace

// Qt Test runs the private slots in order of declaration and feeds a slot from the one that has
// the same name plus _data. The class is declared in a .cpp, so its moc output has to be included
// at the end.
class TestAnalyticsBoard : public QObject {
    Q_OBJECT

private slots:
    // Month names such as "July 2026" and "Jun" are compared as text, so the default locale is
    // pinned before the first test instead of following the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A step is half an hour, cut off at the limits: 0.7 - 0.5 would be 0.2 and becomes 0.5, while
    // 15.8 + 0.5 would be 16.3 and becomes 16.
    void goalSteps_data()
    {
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("down");
        QTest::addColumn<double>("up");
        QTest::newRow("from 4") << 4.0 << 3.5 << 4.5;
        QTest::newRow("not rounded to half hours") << 4.3 << 3.8 << 4.8;
        QTest::newRow("down stops at half an hour") << 0.7 << 0.5 << 1.2;
        QTest::newRow("up stops at 16") << 15.8 << 15.3 << 16.0;
    }

    void goalSteps()
    {
        QFETCH(double, goal);
        QFETCH(double, down);
        QFETCH(double, up);
        // QCOMPARE compares doubles with a small tolerance, so 4.3 - 0.5 need not have exactly the
        // bits of 3.8.
        QCOMPARE(goalStepDown(goal), down);
        QCOMPARE(goalStepUp(goal), up);
        // The limits themselves allow no further step, but any distance from them does, even one
        // shorter than a step: from 0.51 the button still works and lands on 0.5.
        QVERIFY(!canStepDown(0.5));
        QVERIFY(!canStepUp(16));
        QVERIFY(canStepDown(0.51) && canStepUp(15.9));
    }

    void numbersRoundHalvesToEven()
    {
        // 3.25 and 2.5 are exact in binary, so they are true ties and go to the even digit: 3.2,
        // not 3.3, and 2, not 3.
        QCOMPARE(fixedDecimals(3.25, 1), QStringLiteral("3.2"));
        QCOMPARE(fixedDecimals(2.5, 0), QStringLiteral("2"));
        QCOMPARE(fixedDecimals(0.05, 1), QStringLiteral("0.1")); // 0.05 is a little above a half
        // Qt sets the process locale from the user's; a German one must not
        // turn the full stop into a comma.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        // The old name was copied into a string first, because the text setlocale returns may be
        // overwritten by its next call. The setting belongs to the whole process, so it is put
        // back below.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        QCOMPARE(fixedDecimals(4.5, 1), QStringLiteral("4.5"));
        std::setlocale(LC_NUMERIC, before.c_str());
    }

    // 90 and 30 have ranges of their own. Other stored numbers, here 14 and -1, fall back to the
    // week, so a odd setting still gives a usable range.
    void rangeSetting()
    {
        QCOMPARE(rangeForDays(90), AnalyticsRange::quarter);
        QCOMPARE(rangeForDays(30), AnalyticsRange::month);
        QCOMPARE(rangeForDays(14), AnalyticsRange::week);
        QCOMPARE(rangeForDays(-1), AnalyticsRange::week);
        QCOMPARE(daysForRange(AnalyticsRange::month), 30);
    }

    // Fixes the order of the six cards, which the other tests address by index: 2 is
    // follow-through, 4 the goal days, 5 the streak. With no blocks the follow-through is 0 % and
    // not the result of a division by zero.
    void emptyWindowCards()
    {
        const QList<StatCard> cards = trendsStatCards(AnalyticsRangeReport::empty());
        QStringList shown;
        for (const StatCard& card : cards) {
            shown << card.value + u' ' + card.unit;
            QVERIFY2(!card.showsComparison(), qPrintable(card.title));
        }
        QCOMPARE(shown, QStringList({ "0.0 hrs", "0 done", "0 %", "0 of 7", "0/7 days", "0 days" }));
        QCOMPARE(cards.at(2).valueTint, std::optional(Tint::secondary));
        QCOMPARE(cards.at(4).valueTint, std::optional(Tint::secondary));
        QCOMPARE(cards.at(5).valueTint, std::optional(Tint::secondary));
    }

    // Whether a card compares depends on the earlier window: all zeros there in the first half, 4
    // blocks in the second.
    void comparisonNeedsPreviousBlocks()
    {
        // A previous window without blocks: no deltas, however high the values.
        const auto none = trendsStatCards(weekReport(metrics(30, 20, 18, 7, 7), metrics(0, 0, 0, 0, 0), 9));
        for (const StatCard& card : none)
            QVERIFY(!card.delta && !card.positive);
        // The label is filled in even when there is no delta, so a caller has to ask
        // showsComparison() and not test the label.
        QCOMPARE(none.at(0).vsLabel, analyticsRangeComparisonLabel(AnalyticsRange::week));

        // An equal value against a window with blocks counts as positive.
        const auto same = trendsStatCards(weekReport(metrics(10, 9, 7, 5, 3), metrics(10, 4, 2, 5, 5)));
        QCOMPARE(same.at(0).delta, std::optional<QString>(QStringLiteral("+0.0h")));
        QCOMPARE(same.at(0).positive, std::optional(true));
        QCOMPARE(same.at(2).value, QStringLiteral("78")); // 7 of 9
        // 7 of 9 is 77.8 % and 2 of 4 is 50 %, a difference of 27.8 that rounds to 28 percentage
        // points.
        QCOMPARE(same.at(2).delta, std::optional<QString>(QStringLiteral("+28 pp")));
        // 3 goal days against 5 gives -2, and a negative delta is not positive.
        QCOMPARE(same.at(4).positive, std::optional(false));
        QCOMPARE(same.at(4).delta, std::optional<QString>(QStringLiteral("-2 days")));
        // The streak has no earlier value to set it against, so its card stays without delta and
        // label even though the previous window has blocks.
        QVERIFY(!same.at(5).delta);
        QCOMPARE(same.at(5).vsLabel, QString());
    }

    // The tints go by level: follow-through is green at 80 %, accent at 50 % and orange at 40 %;
    // goal days are green at 5, accent at 3 and orange at 2; a streak is green at 3 and accent at
    // 2.
    void valueTints_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("completions");
        QTest::addColumn<int>("goalDays");
        QTest::addColumn<int>("streak");
        QTest::addColumn<Tint>("follow");
        QTest::addColumn<Tint>("goal");
        QTest::addColumn<Tint>("streakTint");
        QTest::newRow("80 %, 5 of 7, streak 3") << 10 << 8 << 5 << 3 << Tint::green << Tint::green << Tint::green;
        QTest::newRow("50 %, 3 of 7, streak 2") << 10 << 5 << 3 << 2 << Tint::accent << Tint::accent << Tint::accent;
        QTest::newRow("below half, 2 of 7, no streak")
            << 10 << 4 << 2 << 0 << Tint::orange << Tint::orange << Tint::secondary;
        // With blocks planned, 0 of 10 completed is orange, whereas an empty window shows the same
        // 0 % in the secondary tint. Zero goal days are secondary, not orange.
        QTest::newRow("nothing met") << 10 << 0 << 0 << 1 << Tint::orange << Tint::secondary << Tint::accent;
    }

    void valueTints()
    {
        QFETCH(int, blocks);
        QFETCH(int, completions);
        QFETCH(int, goalDays);
        QFETCH(int, streak);
        QFETCH(Tint, follow);
        QFETCH(Tint, goal);
        QFETCH(Tint, streakTint);
        // The previous metrics are default-built, so the tints checked below do not depend on
        // there being a comparison.
        const auto cards = trendsStatCards(weekReport(metrics(5, blocks, completions, 7, goalDays), {}, streak));
        QCOMPARE(cards.at(2).valueTint, std::optional(follow));
        QCOMPARE(cards.at(4).valueTint, std::optional(goal));
        QCOMPARE(cards.at(5).valueTint, std::optional(streakTint));
    }

    void timeBlockedChart()
    {
        AnalyticsRangeReport report = AnalyticsRangeReport::empty();
        report.dailyGoal = 4;
        report.chartStats = { day(at(13, 0), "Mon", 4), day(at(14, 0), "Tue", 3.9), day(at(15, 0), "Wed", 0) };
        // The qualifier is needed: this slot has the same name, and inside the class it hides the
        // function that the using directive brings in.
        BarChart chart = analyticsboard::timeBlockedChart(report);
        // A bar exactly at the goal is green.
        QCOMPARE(chart.bars.at(0).tint, Tint::green);
        QCOMPARE(chart.bars.at(1).tint, Tint::accent);
        QCOMPARE(chart.rule, std::optional(ChartRule { 4, Tint::green, 0.55 }));
        QCOMPARE(chart.cornerRadius, 6.0);
        QCOMPARE(goalLegend(report), QStringLiteral("Goal 4h"));

        // Without a goal: no rule and every bar in the accent; the legend stays.
        report.dailyGoal = 0;
        chart = analyticsboard::timeBlockedChart(report);
        QVERIFY(!chart.rule);
        QCOMPARE(chart.bars.at(0).tint, Tint::accent);
        QCOMPARE(goalLegend(report), QStringLiteral("Goal 0h"));

        // 21 bars or more get small corners; weekly bars carry a weekly goal.
        report.range = AnalyticsRange::quarter;
        // A weekly bar is measured against seven daily goals, 7 * 2.5 = 17.5. The 13 bars stay
        // below 21 and so keep the large corners.
        report.dailyGoal = 2.5;
        report.chartIsWeekly = true;
        report.chartStats.clear();
        for (int i = 0; i < 13; ++i)
            report.chartStats << day(at(1, 0).addDays(7 * i), QString::number(i), i);
        QCOMPARE(trendsGoal(report), 17.5);
        QCOMPARE(goalLegend(report), QStringLiteral("Goal 17.5h/wk"));
        QCOMPARE(analyticsboard::timeBlockedChart(report).cornerRadius, 6.0);
        // The tallest bar is 12 hours, below the goal, and the scale comes out as the weekly goal
        // of 17.5.
        QCOMPARE(periodBreakdownScale(report), 17.5);
        QCOMPARE(periodBreakdownTitle(report), QStringLiteral("Weekly Breakdown"));
        report.range = AnalyticsRange::month;
        // Thirty copies of one day will do, since the corner radius depends on the number of bars.
        report.chartStats = QList<AnalyticsDayStat>(30, day(at(1, 0), "d", 1));
        QCOMPARE(analyticsboard::timeBlockedChart(report).cornerRadius, 2.0);
    }

    // Buckets are present even when nothing falls into them, so the card is shown by their counts
    // and not by the length of the list.
    void breakdownShownOnlyWithBlocks()
    {
        AnalyticsBreakdown breakdown;
        breakdown.buckets = { { "15", "15m", 0, 0 }, { "30", "30m", 0, 0 } };
        QVERIFY(!showsBreakdown(breakdown));
        breakdown.buckets[1].count = 2;
        QVERIFY(showsBreakdown(breakdown));
        QCOMPARE(breakdownChart(breakdown).bars.at(1).value, 2.0);
    }

    // The tint follows the minutes over plan: none or fewer is green, 10 is still accent, 11 is
    // orange. From 60 planned to 150 actual is 90 over, written as "+1h 30m".
    void timerBadges_data()
    {
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("actual");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tint>("tint");
        QTest::newRow("on time") << 30 << 30 << "On time" << Tint::green;
        QTest::newRow("ten over") << 30 << 40 << "+10m" << Tint::accent;
        QTest::newRow("eleven over") << 30 << 41 << "+11m" << Tint::orange;
        QTest::newRow("early") << 60 << 45 << "-15m" << Tint::green;
        QTest::newRow("hours") << 60 << 150 << "+1h 30m" << Tint::orange;
    }

    void timerBadges()
    {
        QFETCH(int, planned);
        QFETCH(int, actual);
        QFETCH(QString, text);
        QFETCH(Tint, tint);
        AnalyticsTimerInsight insight;
        insight.planned = planned;
        insight.actual = actual;
        // The parentheses keep the macro from splitting its arguments at the comma inside the
        // braces.
        QCOMPARE(timerRowBadge(insight), (Badge { text, tint }));
    }

    // The ratio is cut off at 1, so 5 of 4 fills the bar and does not run past it. A scale of zero
    // or less gives 0 instead of a division.
    void barRatios()
    {
        QCOMPARE(barRatio(3, 4), 0.75);
        QCOMPARE(barRatio(5, 4), 1.0);
        QCOMPARE(barRatio(2, 0), 0.0);
        QCOMPARE(barRatio(2, -1), 0.0);
    }

    void monthTab()
    {
        // July 15th, 14:00; June has 30 days (five slices, the fifth of two days).
        QList<Task> tasks {
            block(at(2, 9), 240, QStringLiteral("Write")),
            block(at(14, 9), 120, QStringLiteral("Read")),
            block(at(28, 9), 60, QStringLiteral("Later")), // planned ahead: in the totals, in no bar
            block(at(10, 9), 300, QStringLiteral("Old"), false),
        };
        // The fourth argument of at() is the month. Both ends move to June 10th, 9:00 to 14:00, so
        // the block keeps its 300 minutes.
        tasks[3].startTime = at(10, 9, 0, 6);
        tasks[3].endTime = at(10, 14, 0, 6);
        const PeriodTab tab = analyticsboard::monthTab(AnalyticsPeriods(tasks, kNow, 4));
        QCOMPARE(tab.title, QStringLiteral("July 2026"));
        QCOMPARE(tab.subtitle, QStringLiteral("Day 15 of 31 · compared with June 2026"));
        // 4 + 2 + 1 hours, the block on the 28th included; June's 5 hours make the delta +2.0.
        QCOMPARE(tab.cards.at(0).value, QStringLiteral("7.0"));
        QCOMPARE(tab.cards.at(0).delta, std::optional<QString>(QStringLiteral("+2.0h")));
        QCOMPARE(tab.cards.at(0).vsLabel, QStringLiteral("vs Jun"));
        QCOMPARE(tab.cards.at(1).value, QStringLiteral("3"));
        QCOMPARE(tab.cards.at(2).value, QStringLiteral("1"));
        QCOMPARE(tab.cards.at(2).delta, std::optional<QString>(QStringLiteral("+0 days")));
        QCOMPARE(tab.cards.at(2).positive, std::optional(true));
        // The divisor is the days so far, not the 31 of the month: 7 / 15 = 0.47, shown as 0.5.
        QCOMPARE(tab.cards.at(3).value, QStringLiteral("0.5")); // 7 h over 15 days
        QStringList bars;
        for (const ChartBar& bar : tab.chart.bars)
            bars << QStringLiteral("%1=%2").arg(bar.label).arg(bar.value);
        // Slices are seven days counted from the 1st, so July 2nd falls in W1 and the 14th in W2.
        // W3 starts today, on the 15th, and is the last one drawn.
        QCOMPARE(bars, QStringList({ "W1=4", "W2=2", "W3=0" }));
        QCOMPARE(tab.chart.rule->value, 1.0); // 5 h over June's five slices
        QCOMPARE(tab.chartLegend, QStringLiteral("Avg Jun"));
        QCOMPARE(tab.chart.height, 150);
        // The three July titles, the one planned ahead among them; June's "Old" is left out.
        QCOMPARE(tab.topTasks.size(), 3);
        QVERIFY(!tab.isEmpty);
    }

    void yearTabWithoutBlocks()
    {
        const PeriodTab tab = analyticsboard::yearTab(AnalyticsPeriods({}, kNow, 4));
        QCOMPARE(tab.title, QStringLiteral("2026"));
        QCOMPARE(tab.subtitle, QStringLiteral("Year in review · compared with 2025"));
        // Unlike the Trends cards, a period card shows its delta even against a year without
        // blocks.
        QCOMPARE(tab.cards.at(0).delta, std::optional<QString>(QStringLiteral("+0.0h")));
        QCOMPARE(tab.cards.at(3).value, QStringLiteral("—"));
        QCOMPARE(tab.cards.at(3).unit, QString());
        QVERIFY(!tab.cards.at(3).showsComparison());
        QVERIFY(!tab.chart.rule);
        // One bar for each month from January to July, the month of kNow.
        QCOMPARE(tab.chart.bars.size(), 7);
        QVERIFY(tab.isEmpty);
        QCOMPARE(tab.emptyTitle, QStringLiteral("No blocks yet this year"));
    }

    void yearBestMonthRoundsItsHours()
    {
        // 150 minutes in March and 90 in May: March wins with 2.5 hours, and the year's total is
        // 4.0.
        const QList<Task> tasks { block(at(3, 9, 0, 3), 150), block(at(4, 9, 0, 5), 90) };
        const PeriodTab tab = analyticsboard::yearTab(AnalyticsPeriods(tasks, kNow, 4));
        QCOMPARE(tab.cards.at(3).value, QStringLiteral("Mar"));
        QCOMPARE(tab.cards.at(3).unit, QStringLiteral("2h")); // 2.5 by "%.0f"
        QCOMPARE(tab.cards.at(0).value, QStringLiteral("4.0"));
    }

    void snapshotsLeaveOutToday()
    {
        AnalyticsRangeReport report = AnalyticsRangeReport::empty();
        // Thirty-five days, oldest first and ending today. The batch keeps 29 of them, from 29
        // days ago to yesterday; today and the five oldest drop out.
        for (int i = 34; i >= 0; --i)
            report.dailyStats << day(QDateTime(kNow.date().addDays(-i), QTime(0, 0)), QString(), i, 1);
        const auto batch = snapshotBatch(report, kNow);
        QCOMPARE(batch.size(), 29);
        QCOMPARE(batch.first().date, kNow.date().addDays(-29));
        QCOMPARE(batch.last().date, kNow.date().addDays(-1));
        // With a day start of 4:00, at 1:30 the day in progress carries yesterday's date and is recorded.
        AnalyticsRangeReport early = AnalyticsRangeReport::empty();
        early.dailyStats << day(QDateTime(kNow.date().addDays(-1), QTime(4, 0)), QString(), 1);
        // The cut goes by calendar date: a day that started yesterday at 4:00 is dated before
        // today and passes, although at 1:30 it has not ended.
        QCOMPARE(snapshotBatch(early, QDateTime(kNow.date(), QTime(1, 30))).size(), 1);
        QVERIFY(snapshotBatch(AnalyticsRangeReport::empty(), kNow).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsBoard)
#include "tst_analyticsboard.moc"
