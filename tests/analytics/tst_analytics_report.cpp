/*
 * Checks how a list of tasks becomes an analytics report and how that report becomes sentences.
 * Tasks made by the fixture helpers go through the local build() wrapper, which fills in a fixed
 * now, a week range, a 4-hour goal and midnight as the day start. Other tests call one stage
 * directly, such as a single breakdown, or fill a report by hand so that insights() sees exact
 * figures that no task list had to produce. The expected dates rest on the current window ending
 * with Wednesday 15 July 2026, with the previous window of equal length just before it. Tests
 * share no mutable state apart from the default locale, which is set once before the first of
 * them.
 */
#include "AnalyticsFixture.h"
#include "analytics/AnalyticsReport.h"
#include "model/Template.h"

#include <QTest>

using namespace analyticsfixture;

namespace {

// Puts the arguments that tests vary most first, so the order differs from
// AnalyticsRangeReport::build. dayStart is in minutes after midnight: 240 means that days begin at
// 04:00.
AnalyticsRangeReport build(const QList<Task>& tasks, AnalyticsRange range = AnalyticsRange::week, double goal = 4.0,
    int dayStart = 0, const QDateTime& now = kNow, const QList<Template>& templates = {})
{
    return AnalyticsRangeReport::build(tasks, range, dayStart, templates, now, goal);
}

// Keeps the order of the buckets, so comparing the result with a literal list checks the sorting
// as well as which buckets are present.
QStringList bucketIds(const AnalyticsBreakdown& breakdown)
{
    QStringList ids;
    for (const AnalyticsBucket& bucket : breakdown.buckets)
        ids.append(bucket.id);
    return ids;
}

// Returns a reference into the breakdown passed in, so the breakdown must outlive the result and
// must not be a temporary. An unknown id ends the whole test run through qFatal, which does not
// return; that is why no value follows the loop.
const AnalyticsBucket& bucket(const AnalyticsBreakdown& breakdown, const QString& id)
{
    for (const AnalyticsBucket& b : breakdown.buckets)
        if (b.id == id)
            return b;
    qFatal("no bucket %s", qPrintable(id));
}

// Only the name is set. Tests that use several templates rely on each having its own id without
// assigning one.
Template namedTemplate(const QString& name)
{
    Template t;
    t.name = name;
    return t;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row and reads the columns with QFETCH, so
// column names and types must match on both sides.
class TestAnalyticsReport : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots. Day and month names such as "Wed" and "5 Jul" are compared as
    // text, so without a fixed locale the results would depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void windowsFollowTheLogicalDay()
    {
        // 02:30 with days starting at 04:00: today began at 04:00 yesterday.
        const QDateTime now = at(15, 2, 30);
        const QList<Task> tasks {
            block(at(15, 1, 0), 60, QStringLiteral("late night")), // still the logical 14th
            block(at(14, 4, 0), 30, QStringLiteral("first minute of today")),
            block(at(14, 3, 59), 30, QStringLiteral("last minute of the 13th")),
            block(at(1, 4, 0), 30, QStringLiteral("first of the previous window")),
            block(at(1, 3, 59), 30, QStringLiteral("before both windows")),
            block(at(15, 4, 0), 30, QStringLiteral("tomorrow")),
        };
        // The week is the logical days 8 to 14, and rangeEnd is exclusive: the block at 04:00 on
        // the 15th falls outside. The last day then holds the late-night and first-minute blocks,
        // index 5 is the 13th with one, and the previous window keeps only the block at 04:00 on
        // the 1st.
        const AnalyticsRangeReport report = build(tasks, AnalyticsRange::week, 4.0, 240, now);

        QCOMPARE(report.rangeEnd, at(15, 4, 0));
        QCOMPARE(report.rangeStart, at(8, 4, 0));
        QCOMPARE(report.previousStart, at(1, 4, 0));
        QCOMPARE(report.dailyStats.size(), 7);
        QCOMPARE(report.dailyStats.last().id, at(14, 4, 0));
        QCOMPARE(report.dailyStats.last().count, 2);
        QCOMPARE(report.dailyStats.at(5).count, 1);
        QCOMPARE(report.current.plannedBlocks, 3);
        QCOMPARE(report.previous.plannedBlocks, 1);
        QCOMPARE(report.previous.activeDays, 1);
        // Through the store's day index: the same report.
        IndexedTasks indexed(tasks);
        // Compares the whole report, so a field that only one of the two build overloads fills in
        // or orders differently fails here.
        QCOMPARE(AnalyticsRangeReport::build(indexed.index(), AnalyticsRange::week, 240, {}, now, 4.0), report);
    }

    void taskWithoutStartCountsOnItsCreationDay()
    {
        // The window is 9 to 15 July, so index 4 is the 13th. With no start or end the hours come
        // from the duration bucket, and bucket 4 stands for two hours.
        const AnalyticsRangeReport report = build({ unscheduled(at(13, 10), 4) });
        QCOMPARE(report.dailyStats.at(4).id.date(), QDate(2026, 7, 13));
        QCOMPARE(report.dailyStats.at(4).hours, 2.0);
        QCOMPARE(report.current.plannedHours, 2.0);
    }

    void metricsOfBothWindows()
    {
        const QList<Task> tasks {
            block(at(15, 9), 90, QStringLiteral("a"), true),
            block(at(15, 11), 30, QStringLiteral("b")),
            block(at(10, 9), 240, QStringLiteral("c"), true),
            block(at(5, 9), 60, QStringLiteral("d"), true),
            block(at(5, 13), 60, QStringLiteral("e")),
        };
        // The 15th has 90 + 30 minutes and the 10th has 240, giving 6 hours on two active days, of
        // which only the 10th reaches the 4-hour goal. The previous window has its two hours on
        // the 5th alone: one active day and no goal day.
        const AnalyticsRangeReport report = build(tasks);
        QCOMPARE(report.current,
            (AnalyticsMetrics {
                .plannedHours = 6.0, .plannedBlocks = 3, .completions = 2, .activeDays = 2, .goalDays = 1 }));
        QCOMPARE(report.previous,
            (AnalyticsMetrics {
                .plannedHours = 2.0, .plannedBlocks = 2, .completions = 1, .activeDays = 1, .goalDays = 0 }));
        QCOMPARE(report.dailyStats.last().completed, 1);
        QCOMPARE(report.dailyStats.last().label, QStringLiteral("Wed"));
        IndexedTasks indexed(tasks);
        QCOMPARE(AnalyticsRangeReport::build(indexed.index(), AnalyticsRange::week, 0, {}, kNow, 4.0), report);
    }

    void goalDaysAndStreak_data()
    {
        QTest::addColumn<QList<int>>("hoursPerDay"); // oldest of the 14 days first
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("currentGoalDays");
        QTest::addColumn<int>("previousGoalDays");
        QTest::addColumn<int>("streak");

        // Fourteen entries cover both windows: indexes 0 to 6 are 2 to 8 July, the previous week,
        // and 7 to 13 are 9 to 15 July, the current one. The streak is counted back from today
        // across the window boundary, which is how it can reach 14 in a 7-day report.
        const QList<int> allDays(14, 4);
        QTest::newRow("every day reaches the goal") << allDays << 4.0 << 7 << 7 << 14;
        QTest::newRow("a goal of 0 counts nothing") << allDays << 0.0 << 0 << 0 << 0;
        QTest::newRow("a negative goal counts nothing") << allDays << -1.0 << 0 << 0 << 0;
        QList<int> todayShort = allDays;
        todayShort.last() = 3;
        QTest::newRow("today below the goal ends the streak") << todayShort << 4.0 << 6 << 7 << 0;
        QList<int> gap = allDays;
        // Index 10 is 12 July. Counting back from today, the 15th, 14th and 13th reach the goal
        // and the 12th stops the count, hence a streak of 3.
        gap[10] = 0;
        QTest::newRow("a day without blocks three days ago") << gap << 4.0 << 6 << 7 << 3;
    }
    void goalDaysAndStreak()
    {
        QFETCH(QList<int>, hoursPerDay);
        QFETCH(double, goal);
        QFETCH(int, currentGoalDays);
        QFETCH(int, previousGoalDays);
        QFETCH(int, streak);
        QList<Task> tasks;
        // A zero adds no task at all rather than an empty block, because a block of no length
        // would still be a block on that day.
        for (int i = 0; i < hoursPerDay.size(); ++i)
            if (hoursPerDay[i] > 0)
                tasks.append(block(at(2 + i, 8), hoursPerDay[i] * 60));
        const AnalyticsRangeReport report = build(tasks, AnalyticsRange::week, goal);
        QCOMPARE(report.current.goalDays, currentGoalDays);
        QCOMPARE(report.previous.goalDays, previousGoalDays);
        QCOMPARE(report.currentStreak, streak);
        // A day below the goal is still active.
        QCOMPARE(report.current.activeDays,
            int(std::count_if(hoursPerDay.begin() + 7, hoursPerDay.end(), [](int h) { return h > 0; })));
    }

    // The table covers three shapes: one bar a day with every day labelled, one bar a day with
    // every fifth labelled, and weekly bars with every second one labelled.
    void chartShapes_data()
    {
        QTest::addColumn<AnalyticsRange>("range");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QStringList>("axisLabels");
        QTest::addColumn<bool>("weekly");
        QTest::newRow("week") << AnalyticsRange::week << 7
                              << QStringList { "Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed" } << false;
        // Days 5, 10, ..., 30 of the window 16 Jun ... 15 Jul.
        QTest::newRow("month") << AnalyticsRange::month << 30
                               << QStringList { "20 Jun", "25 Jun", "30 Jun", "5 Jul", "10 Jul", "15 Jul" } << false;
        // 13 bars from 17 Apr: the oldest of 6 days (17-22 Apr), then weeks from 23 Apr; groups 1, 3, ... 13.
        QTest::newRow("quarter") << AnalyticsRange::quarter << 13
                                 << QStringList { "17 Apr", "30 Apr", "14 May", "28 May", "11 Jun", "25 Jun", "9 Jul" }
                                 << true;
    }
    void chartShapes()
    {
        QFETCH(AnalyticsRange, range);
        QFETCH(int, bars);
        QFETCH(QStringList, axisLabels);
        QFETCH(bool, weekly);
        // The 9th and 15th are the first and last days of the week window, and 17 April is the
        // first day of the quarter, so an error of one day at either edge loses an hour. Week and
        // month see 2 hours, the quarter 3.
        const QList<Task> tasks { block(at(15, 9), 60), block(at(9, 9), 60), block(at(17, 9, 0, 4), 60) };
        const AnalyticsRangeReport report = build(tasks, range);

        // The numeric value of the range is its number of days. dailyStats keeps one entry a day
        // even when the chart groups them.
        QCOMPARE(report.dailyStats.size(), int(range));
        QCOMPARE(report.chartStats.size(), bars);
        QCOMPARE(report.chartAxisLabels, axisLabels);
        QCOMPARE(report.chartIsWeekly, weekly);
        int days = 0;
        double hours = 0;
        for (const AnalyticsDayStat& bar : report.chartStats) {
            days += bar.dayCount;
            hours += bar.hours;
        }
        // Grouping must neither drop nor repeat a day. For the quarter, one bar of 6 days and
        // twelve of 7 make 6 + 84 = 90, with the short bar at the old end so that the newest bar
        // is a full week.
        QCOMPARE(days, int(range));
        QCOMPARE(hours, report.current.plannedHours);
        if (weekly) {
            QCOMPARE(report.chartStats.first().dayCount, 6);
            QCOMPARE(report.chartStats.last().dayCount, 7);
            QCOMPARE(report.chartStats.last().hours, 2.0); // 9 and 15 July
        }
    }

    void emptyWindowStillHasItsShape()
    {
        // 1 January lies before both windows, so the task list is not empty but nothing in it
        // counts.
        const AnalyticsRangeReport report = build({ block(at(1, 9, 0, 1), 60) });
        QCOMPARE(report.current, AnalyticsMetrics {});
        QCOMPARE(report.previous, AnalyticsMetrics {});
        QCOMPARE(report.dailyStats.size(), 7);
        QCOMPARE(report.breakdowns.size(), 3);
        // Block length and time of day have a fixed set of buckets that stay, at zero, without any
        // blocks. Template buckets exist only where a block falls into them, so that breakdown is
        // empty. The positions 0, 1 and 2 are part of what is checked.
        QCOMPARE(bucketIds(report.breakdowns.at(0)), (QStringList { "<30m", "30–60m", "1–2h", "2h+" }));
        QCOMPARE(bucketIds(report.breakdowns.at(1)), (QStringList { "morning", "afternoon", "evening", "night" }));
        QCOMPARE(report.breakdowns.at(1).buckets.last(), (AnalyticsBucket { "night", "night", 0, 0 }));
        QVERIFY(report.breakdowns.at(2).buckets.isEmpty());
        QVERIFY(report.topTasks.isEmpty());
        QVERIFY(report.timerInsights.isEmpty());
        QVERIFY(!report.timerAccuracy());
        QVERIFY(!report.bestDay());
        QCOMPARE(report.currentStreak, 0);
        QVERIFY(report.insights().isEmpty());
    }

    // The conversion from a stored number of days yields no value for a number that is not one of
    // the ranges, such as 14, so callers must handle that case.
    void rangeFromStoredDays()
    {
        QCOMPARE(analyticsRangeFromDays(30), AnalyticsRange::month);
        QVERIFY(!analyticsRangeFromDays(14));
        QCOMPARE(analyticsRangeComparisonLabel(AnalyticsRange::month), QStringLiteral("vs prev 30d"));
        QCOMPARE(analyticsRangeTitle(AnalyticsRange::quarter), QStringLiteral("90 Days"));
    }

    // --- Breakdowns ---

    void blockLengthBuckets_data()
    {
        QTest::addColumn<Task>("task");
        QTest::addColumn<QString>("key");
        QTest::newRow("09:00-09:30") << block(at(15, 9), 30) << "30–60m";
        QTest::newRow("29 minutes") << block(at(15, 9), 29) << "<30m";
        QTest::newRow("exactly an hour") << block(at(15, 9), 60) << "1–2h";
        QTest::newRow("exactly two hours") << block(at(15, 9), 120) << "2h+";
        QTest::newRow("no times, 15-minute bucket") << unscheduled(at(15, 9), 0) << "<30m";
        // The end is moved to an hour before the start, so subtracting would give a negative
        // length. Bucket 3 must be used instead, which lands in "1–2h".
        Task backwards = block(at(15, 9), 240);
        backwards.endTime = at(15, 8);
        backwards.durationIndex = 3;
        QTest::newRow("end before start: its bucket") << backwards << "1–2h";
        QTest::newRow("bucket outside the table: an hour") << unscheduled(at(15, 9), 7) << "1–2h";
    }
    void blockLengthBuckets()
    {
        QFETCH(Task, task);
        QFETCH(QString, key);
        // Goes straight to one breakdown with a default context, so neither windows nor templates
        // can affect the outcome. The hours are checked against blockHours, the function that the
        // rest of the analytics must agree with.
        const AnalyticsBreakdown b
            = AnalyticsBreakdown::make(AnalyticsBreakdownSpec::blockLength(), { task }, AnalyticsClassifierContext {});
        QCOMPARE(bucket(b, key).count, 1);
        QCOMPARE(bucket(b, key).hours, blockHours(task));
    }

    // The rows sit on the boundaries, where the start minute decides: 04:59 is still night and
    // 05:00 is morning. Night therefore covers both ends of the day, from 21:00 and up to 05:00.
    void timeOfDayBuckets_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("key");
        QTest::newRow("04:59") << 4 << 59 << "night";
        QTest::newRow("05:00") << 5 << 0 << "morning";
        QTest::newRow("11:59") << 11 << 59 << "morning";
        QTest::newRow("12:00") << 12 << 0 << "afternoon";
        QTest::newRow("17:00") << 17 << 0 << "evening";
        QTest::newRow("21:00") << 21 << 0 << "night";
    }
    void timeOfDayBuckets()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, key);
        const AnalyticsBreakdown b = AnalyticsBreakdown::make(
            AnalyticsBreakdownSpec::timeOfDay(), { block(at(15, hour, minute), 30) }, AnalyticsClassifierContext {});
        // The buckets keep the order of the day whatever the counts. Checking all four also proves
        // that a block is counted in one bucket and not in two.
        QCOMPARE(bucketIds(b), (QStringList { "morning", "afternoon", "evening", "night" }));
        for (const AnalyticsBucket& bucket : b.buckets)
            QCOMPARE(bucket.count, bucket.id == key ? 1 : 0);
    }

    void templateBuckets()
    {
        Template named = namedTemplate(QStringLiteral("Deep work"));
        Template unnamed = namedTemplate(QString());
        Task fromNamed = block(at(15, 9), 60);
        fromNamed.sourceTemplateID = named.id;
        Task fromUnnamed = block(at(15, 11), 30);
        fromUnnamed.sourceTemplateID = unnamed.id;
        Task fromDeleted = block(at(15, 12), 90);
        // A fresh id that matches no template in the list stands in for a template the user has
        // since deleted.
        fromDeleted.sourceTemplateID = QUuid::createUuid();
        const QList<Task> tasks { fromNamed, fromUnnamed, fromDeleted, block(at(15, 13), 15) };

        const AnalyticsRangeReport report = build(tasks, AnalyticsRange::week, 4, 0, kNow, { named, unnamed });
        const auto b = report.breakdown(QStringLiteral("sourceTemplate"));
        QVERIFY(b);
        QCOMPARE(b->presentation, AnalyticsBreakdownSpec::Presentation::rows);
        // The order is by hours, largest first: 1.5 deleted, 1.0 named, 0.5 unnamed, 0.25 without
        // a template. The two special ids are sorted along with the others rather than held at the
        // end. Template ids appear in upper case without braces, and changing that form changes
        // the bucket ids.
        QCOMPARE(bucketIds(*b),
            (QStringList { "__deleted", named.id.toString(QUuid::WithoutBraces).toUpper(),
                unnamed.id.toString(QUuid::WithoutBraces).toUpper(), "__none" }));
        QCOMPARE(b->buckets.at(1).label, QStringLiteral("Deep work"));
        QCOMPARE(b->buckets.at(2).label, QStringLiteral("Untitled template"));
        QCOMPARE(b->buckets.at(3).label, QStringLiteral("No template"));

        // Without templates every block that came from one counts as deleted.
        const auto noTemplates = build(tasks).breakdown(QStringLiteral("sourceTemplate"));
        QCOMPARE(bucketIds(*noTemplates), (QStringList { "__deleted", "__none" }));
        QCOMPARE(noTemplates->buckets.first().count, 3);
    }

    void templateBreakdownKeepsTheEightLargest()
    {
        QList<Template> templates;
        QList<Task> tasks;
        for (int i = 0; i < 10; ++i) {
            // T2 to T7 get 80 to 130 minutes. With the two at 60 that makes exactly eight above
            // the two at 15, so the limit falls right after the tie.
            templates.append(namedTemplate(QStringLiteral("T%1").arg(i)));
            // T0 and T1 tie at the smallest hours kept; T8 and T9 are smaller still.
            const int minutes = i < 2 ? 60 : i < 8 ? 60 + 10 * i : 15;
            Task task = block(at(15, 8), minutes);
            task.sourceTemplateID = templates.last().id;
            tasks.append(task);
        }
        // Puts T1 ahead of T0 in the input. The result still lists T0 first, so the tie cannot be
        // settled by input order, and the limit has to be applied after sorting rather than while
        // reading tasks.
        std::reverse(tasks.begin(), tasks.end());
        const AnalyticsBreakdown b = AnalyticsBreakdown::make(AnalyticsBreakdownSpec::sourceTemplate(), tasks,
            AnalyticsClassifierContext { blockHours,
                { { templates[0].id, "T0" }, { templates[1].id, "T1" }, { templates[2].id, "T2" },
                    { templates[3].id, "T3" }, { templates[4].id, "T4" }, { templates[5].id, "T5" },
                    { templates[6].id, "T6" }, { templates[7].id, "T7" }, { templates[8].id, "T8" },
                    { templates[9].id, "T9" } } });
        QStringList labels;
        for (const AnalyticsBucket& bucket : b.buckets)
            labels.append(bucket.label);
        QCOMPARE(labels, (QStringList { "T7", "T6", "T5", "T4", "T3", "T2", "T0", "T1" }));
    }

    // --- Top tasks and timers ---

    void topTasksGroupByExactTitle()
    {
        Task first = block(at(15, 9), 60, QStringLiteral("Write"));
        first.emoji = QStringLiteral("A");
        Task second = block(at(15, 11), 30, QStringLiteral("Write"));
        second.emoji = QStringLiteral("B");
        Task third = block(at(14, 9), 120, QStringLiteral("Write"));
        third.emoji = QStringLiteral("C");
        // Titles differing only in case stay apart: "write" has 4 hours in one block, "Write" has
        // 1 + 0.5 + 2 = 3.5 in three. The emoji comes from the first matching task in the list,
        // "A", although the block with "C" is a day earlier.
        const QList<AnalyticsTopTask> top
            = topTasks({ first, block(at(15, 12), 240, QStringLiteral("write")), second, third });
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0), (AnalyticsTopTask { "write", "", "write", 4.0, 1 }));
        QCOMPARE(top.at(1), (AnalyticsTopTask { "Write", "A", "Write", 3.5, 3 }));

        QList<Task> many;
        for (int i = 0; i < 7; ++i)
            many.append(block(at(15, 8), 10 + i, QStringLiteral("t%1").arg(i)));
        // Lengths run from 10 minutes for t0 to 16 for t6, so the five largest are t6 down to t2.
        const QList<AnalyticsTopTask> five = build(many).topTasks;
        QCOMPARE(five.size(), 5);
        QCOMPARE(five.first().title, QStringLiteral("t6"));
        QCOMPARE(five.last().title, QStringLiteral("t2"));
    }

    void timerInsightOfOneTask_data()
    {
        QTest::addColumn<Task>("task");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("actual");
        // Started ten minutes ago with a length of thirty, so its end is still ahead and there is
        // no actual time to report yet.
        Task running = block(kNow.addSecs(-600), 30);
        QTest::newRow("still running") << running << false << 0 << 0;
        // An end equal to now already counts as finished. Bucket 1 plans 30 minutes while the
        // times span 45, which shows that planned comes from the bucket and actual from start and
        // end.
        Task endsNow = block(kNow.addSecs(-45 * 60), 45);
        endsNow.durationIndex = 1;
        QTest::newRow("ended right now") << endsNow << true << 30 << 45;
        // Twenty seconds would be zero whole minutes, but actual is held to at least 1. That also
        // keeps it usable as a divisor when accuracy is worked out.
        Task short20s = block(at(15, 9), 0);
        short20s.endTime = at(15, 9).addSecs(20);
        QTest::newRow("stopped after 20 seconds") << short20s << true << 60 << 1;
        // Actual minutes are cut off, not rounded: 59m59s gives 59. A bucket outside the table
        // plans 30 minutes here, unlike the block-length breakdown, where such a bucket counts as
        // an hour.
        Task odd = block(at(15, 9), 59);
        odd.endTime = odd.endTime->addSecs(59);
        odd.durationIndex = 9;
        QTest::newRow("bucket 9 plans 30, 59m59s is 59") << odd << true << 30 << 59;
        QTest::newRow("no times") << unscheduled(at(15, 9), 2) << false << 0 << 0;
    }
    void timerInsightOfOneTask()
    {
        QFETCH(Task, task);
        QFETCH(bool, present);
        QFETCH(int, planned);
        QFETCH(int, actual);
        const auto insight = AnalyticsTimerInsight::of(task, kNow);
        QCOMPARE(bool(insight), present);
        if (insight) {
            QCOMPARE(insight->planned, planned);
            QCOMPARE(insight->actual, actual);
        }
    }

    void timerInsightsOfTheWindow()
    {
        QList<Task> tasks;
        for (int i = 0; i < 10; ++i) {
            // All ten plan 30 minutes and ran 20 to 29. Eight are kept, from timer 9 down to timer
            // 2. The 300-minute block would outrank them all by length and must stay out because
            // it is not a timer task.
            Task t = block(at(14, 8), 20 + i, QStringLiteral("timer %1").arg(i));
            t.isTimerTask = true;
            t.durationIndex = 1;
            tasks.append(t);
        }
        tasks.append(block(at(14, 8), 300, QStringLiteral("not a timer")));
        const AnalyticsRangeReport report = build(tasks);
        QCOMPARE(report.timerInsights.size(), 8);
        QCOMPARE(report.timerInsights.first().title, QStringLiteral("timer 9"));
        QCOMPARE(report.timerInsights.last().title, QStringLiteral("timer 2"));

        // Accuracy is planned over actual, capped at 1: 30/45 is about 0.67, while 60/20 would be
        // 3 and becomes 1. The average is taken over these values, about 0.83, and not over the
        // summed minutes.
        const QList<AnalyticsTimerInsight> pair { { {}, {}, {}, 30, 45 }, { {}, {}, {}, 60, 20 } };
        QCOMPARE(pair.at(0).accuracy(), 30.0 / 45.0);
        QCOMPARE(pair.at(1).accuracy(), 1.0);
        QCOMPARE(*averageTimerAccuracy(pair), (30.0 / 45.0 + 1.0) / 2);
    }

    // --- Insights ---

    void goalSentence_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QString>("sentence"); // empty: none
        QTest::newRow("71%") << 20.0 << 4.0 << "You've reached 71% of your 7-day goal — 20h of 28h.";
        QTest::newRow("short of the goal") << 12.0 << 4.0 << "You need 16h more to hit your 7-day goal of 28h.";
        QTest::newRow("exactly the goal")
            << 28.0 << 4.0 << "You crushed your 7-day goal with 28h blocked. Amazing stretch!";
        // Halves go to the even neighbour: 20.3 / 28 is 72.5% and prints 72, while 21.7 / 28 is
        // 77.5% and prints 78. Rounding halves up would print 73 in the first case.
        QTest::newRow("72.5% rounds down to even")
            << 20.3 << 4.0 << "You've reached 72% of your 7-day goal — 20.3h of 28h.";
        QTest::newRow("77.5% rounds up to even")
            << 21.7 << 4.0 << "You've reached 78% of your 7-day goal — 21.7h of 28h.";
        QTest::newRow("decimal hours") << 10.5 << 2.4 << "You need 6.3h more to hit your 7-day goal of 16.8h.";
        QTest::newRow("no goal") << 12.0 << 0.0 << "";
        QTest::newRow("negative goal") << 12.0 << -1.0 << "";
    }
    void goalSentence()
    {
        QFETCH(double, hours);
        QFETCH(double, goal);
        QFETCH(QString, sentence);
        AnalyticsRangeReport report;
        report.dailyGoal = goal;
        // Planned blocks keep the list of sentences from being empty in the rows without a goal;
        // first() below needs at least one entry.
        report.current.plannedBlocks = 4;
        report.current.plannedHours = hours;
        const QStringList sentences = report.insights();
        const bool hasGoalSentence = sentences.first().startsWith(QLatin1String("You"));
        QCOMPARE(hasGoalSentence ? sentences.first() : QString(), sentence);
    }

    // The current rate is fixed at 3 of 4, or 75%, and only the previous window varies. 149 of 200
    // is 74.5%, half a point away, so the sentence leaves out the comparison, as it does when
    // there were no previous blocks to divide by.
    void followThroughSentence_data()
    {
        QTest::addColumn<int>("previousBlocks");
        QTest::addColumn<int>("previousDone");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("up 25 points") << 4 << 2
                                      << "Follow-through is 75% (3 of 4 blocks) — up 25 points on the previous 7 days.";
        QTest::newRow("down 25 points")
            << 4 << 4 << "Follow-through is 75% (3 of 4 blocks) — down 25 points on the previous 7 days.";
        QTest::newRow("change under a point")
            << 200 << 149 << "Follow-through is 75% — you completed 3 of 4 planned blocks.";
        QTest::newRow("no previous blocks") << 0 << 0 << "Follow-through is 75% — you completed 3 of 4 planned blocks.";
    }
    void followThroughSentence()
    {
        QFETCH(int, previousBlocks);
        QFETCH(int, previousDone);
        QFETCH(QString, sentence);
        AnalyticsRangeReport report;
        report.current = { .plannedHours = 0, .plannedBlocks = 4, .completions = 3, .activeDays = 0, .goalDays = 0 };
        report.previous.plannedBlocks = previousBlocks;
        report.previous.completions = previousDone;
        QVERIFY(report.insights().contains(sentence));
    }

    // Current active days stay at 3. A streak of 0 or 1 adds no sentence, 2 has a wording of its
    // own, and 3 is given as a number.
    void activeDaysAndStreakSentences_data()
    {
        QTest::addColumn<int>("previousActive");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no change, streak 1") << 3 << 1 << QStringList { "You time-blocked on 3 of the last 7 days." };
        QTest::newRow("up, two in a row")
            << 1 << 2
            << QStringList { "You time-blocked on 3 of the last 7 days, up 2 on the period before.",
                   "Two days in a row — you're building a great habit!" };
        QTest::newRow("down, long streak")
            << 5 << 3
            << QStringList { "You time-blocked on 3 of the last 7 days, down 2 on the period before.",
                   "You're on a 3-day streak! Keep the momentum going." };
        QTest::newRow("nothing before: up by all")
            << 0 << 0 << QStringList { "You time-blocked on 3 of the last 7 days, up 3 on the period before." };
    }
    void activeDaysAndStreakSentences()
    {
        QFETCH(int, previousActive);
        QFETCH(int, streak);
        QFETCH(QStringList, expected);
        AnalyticsRangeReport report;
        report.dailyGoal = 0;
        report.current = { .plannedHours = 0, .plannedBlocks = 3, .completions = 3, .activeDays = 3, .goalDays = 0 };
        report.previous.activeDays = previousActive;
        // The streak is set directly and need not fit the other figures, because insights() reads
        // the stored value.
        report.currentStreak = streak;
        // After the follow-through sentence; nothing else without hours.
        QCOMPARE(report.insights().mid(1), expected);
    }

    void bestDayAndTopTaskSentences()
    {
        const QList<Task> tasks { block(at(14, 9), 150, QStringLiteral("Essay")),
            block(at(15, 9), 60, QStringLiteral("Mail")), block(at(13, 9), 150, QStringLiteral("Review")) };
        // A goal of 0 removes the goal sentence. Essay and Review both have 2.5 hours, so the best
        // day and the top task are each decided by a tie.
        const QStringList week = build(tasks, AnalyticsRange::week, 0).insights();
        // Equal hours: the earlier day, Monday the 13th.
        QVERIFY2(week.contains("Your best day was Monday with 2.5h time-blocked."), qPrintable(week.join('\n')));
        // The leading space is the gap after the emoji, which is empty here. The comparison is
        // exact, so the space belongs to the expected text.
        QVERIFY(week.contains(" \"Essay\" is your most time-blocked task (2.5h across 1 blocks)."));

        // Within a week the weekday alone names one day. A month holds several Mondays, so the
        // date is added.
        const QStringList month = build(tasks, AnalyticsRange::month, 0).insights();
        QVERIFY2(
            month.contains("Your best day was Monday 13 Jul with 2.5h time-blocked."), qPrintable(month.join('\n')));
    }

    void outsideTextIsInsertedOnce()
    {
        // A title that looks like a placeholder stays as typed.
        Task task = block(at(15, 9), 60, QStringLiteral("%4 and %1"));
        task.emoji = QStringLiteral("🔥");
        const QStringList sentences = build({ task }, AnalyticsRange::week, 0).insights();
        // With chained arg() calls, a later value would replace the markers inside the title that
        // was just inserted. Hours keep one decimal here, "1.0h", while the goal sentence drops it
        // and prints "20h".
        QVERIFY2(sentences.contains("🔥 \"%4 and %1\" is your most time-blocked task (1.0h across 1 blocks)."),
            qPrintable(sentences.join('\n')));
    }

    // The share is the bucket's hours over plannedHours, not over the sum of the buckets: 4 of 10
    // gives 40% even though the buckets add up to 8. The rows put the lowest share worth a
    // sentence above 30% and no higher than 35%. On a tie the earlier bucket wins.
    void timeOfDaySentence_data()
    {
        QTest::addColumn<double>("morning");
        QTest::addColumn<double>("evening");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("tie: the morning") << 4.0 << 4.0 << 10.0 << "40% of your blocked time lands in the morning.";
        QTest::newRow("30% is too little") << 3.0 << 2.0 << 10.0 << "";
        QTest::newRow("exactly 35%") << 3.5 << 2.0 << 10.0 << "35% of your blocked time lands in the morning.";
        QTest::newRow("the evening") << 1.0 << 6.0 << 10.0 << "60% of your blocked time lands in the evening.";
    }
    void timeOfDaySentence()
    {
        QFETCH(double, morning);
        QFETCH(double, evening);
        QFETCH(double, total);
        QFETCH(QString, sentence);
        AnalyticsRangeReport report;
        report.dailyGoal = 0;
        report.current
            = { .plannedHours = total, .plannedBlocks = 5, .completions = 0, .activeDays = 0, .goalDays = 0 };
        report.breakdowns.append(
            AnalyticsBreakdown { "timeOfDay", "Time of Day", AnalyticsBreakdownSpec::Presentation::bars,
                { { "morning", "Morning", 1, morning }, { "afternoon", "Afternoon", 0, 0 },
                    { "evening", "Evening", 1, evening }, { "night", "night", 0, 0 } } });
        // Relies on this sentence being the last one. When it is absent, last() is the
        // follow-through sentence, which the five planned blocks provide, and the text check turns
        // that into an empty result.
        const QString last = report.insights().last();
        QCOMPARE(last.contains(QLatin1String("lands in")) ? last : QString(), sentence);
    }
};

// Starts the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAnalyticsReport)
#include "tst_analytics_report.moc"
