/*
 * Checks the figures and texts of the analytics screens: AnalyticsPeriods cuts a task list into
 * months, years, week slices and goal days around a given "now", and free functions turn the
 * results into labels. Tasks and times come from the shared fixture, whose at() defaults to July
 * 2026, so expected values can be worked out by hand. The rule tested most is where a period ends:
 * slices and month lists stop at now, while the current period's own task list runs to the
 * period's end. The default locale is set before the first test, because month names and decimals
 * could otherwise vary.
 */
#include "AnalyticsFixture.h"
#include "analytics/AnalyticsPeriods.h"
#include "analytics/AnalyticsTexts.h"

#include <QTest>

// Lets QTest carry the enum in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(AnalyticsPeriods::Unit)
#include <clocale>

using namespace analyticsfixture;

namespace {

// Packs a slice into one string, label:hours/count, so W1 with 1.5 hours in 2 blocks becomes
// "W1:1.5/2" and a failed comparison is readable.
QStringList labels(const QList<AnalyticsPeriods::MonthWeekStat>& stats)
{
    QStringList result;
    for (const auto& stat : stats)
        result.append(QStringLiteral("%1:%2/%3").arg(stat.label).arg(stat.hours).arg(stat.count));
    return result;
}

// Puts the date in year, month, day order; at() takes day, hour, minute, month, year.
QDateTime on(int year, int month, int day, int hour = 9) { return at(day, hour, 0, month, year); }

} // namespace

class TestAnalyticsPeriods : public QObject {
    Q_OBJECT

private slots:
    // Fixes the language of short month names such as "Jan" and "vs Dec", whatever the machine's
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // --- Stat card texts ---

    void hoursTexts_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delta");
        QTest::newRow("zero") << 0.0 << "0h"
                              << "+0.0h";
        QTest::newRow("whole") << 4.0 << "4h"
                               << "+4.0h";
        QTest::newRow("a half") << 4.5 << "4.5h"
                                << "+4.5h";
        // Wholeness is judged before rounding: 3.96 is not whole, so it keeps its decimal and
        // reads 4.0h rather than 4h.
        QTest::newRow("almost whole") << 3.96 << "4.0h"
                                      << "+4.0h";
        QTest::newRow("negative whole") << -2.0 << "-2h"
                                        << "-2.0h";
        // The sign comes from the unrounded value, hence -0.0h, while an exact zero counts as
        // positive in the delta.
        QTest::newRow("rounds to zero, keeps its sign") << -0.04 << "-0.0h"
                                                        << "-0.0h";
    }
    void hoursTexts()
    {
        QFETCH(double, hours);
        QFETCH(QString, text);
        QFETCH(QString, delta);
        QCOMPARE(hoursText(hours), text);
        QCOMPARE(hoursDeltaText(hours), delta);
    }

    void decimalsIgnoreTheLocale()
    {
        // Copied into a string because a later setlocale() call may overwrite the text behind the
        // returned pointer.
        const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed; Qt's default locale is German either way
        QCOMPARE(hoursText(4.5), QStringLiteral("4.5h"));
        QCOMPARE(hoursDeltaText(-1.26), QStringLiteral("-1.3h"));
        // An exact half goes to the even digit, as the C library prints it.
        QCOMPARE(hoursText(3.25), QStringLiteral("3.2h"));
        QCOMPARE(fixedDecimals(1.35, 1), QStringLiteral("1.4")); // 1.35 is a little above a half
        // Both locales are process-wide, so they are put back for the tests that follow.
        std::setlocale(LC_NUMERIC, cBefore.c_str());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void countDeltas_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("points");
        QTest::newRow("zero") << 0.0 << "+0 blocks"
                              << "+0 days"
                              << "+0 pp";
        QTest::newRow("minus three") << -3.0 << "-3 blocks"
                                     << "-3 days"
                                     << "-3 pp";
        // Blocks and days are cast to qint64, which cuts 2.5 to 2. Points take the double and
        // round a half away from zero, so the same input gives +3.
        QTest::newRow("a half up") << 2.5 << "+2 blocks"
                                   << "+2 days"
                                   << "+3 pp";
        QTest::newRow("a half down") << -2.5 << "-2 blocks"
                                     << "-2 days"
                                     << "-3 pp";
        // The cast turns -0.4 into 0, which shows a plus. Points still see a negative value and
        // show -0.
        QTest::newRow("small negative") << -0.4 << "+0 blocks"
                                        << "+0 days"
                                        << "-0 pp";
    }
    void countDeltas()
    {
        QFETCH(double, value);
        QFETCH(QString, blocks);
        QFETCH(QString, days);
        QFETCH(QString, points);
        QCOMPARE(blocksDeltaText(qint64(value)), blocks);
        QCOMPARE(daysDeltaText(qint64(value)), days);
        QCOMPARE(pointsDeltaText(value), points);
    }

    void unitsAndSuffixes()
    {
        QCOMPARE(streakUnit(1), QStringLiteral("day"));
        // Zero takes the plural; only 1 is singular.
        QCOMPARE(streakUnit(0), QStringLiteral("days"));
        QCOMPARE(streakUnit(2), QStringLiteral("days"));
        // January looks back across the year's end.
        QCOMPARE(previousMonthSuffix(on(2026, 1, 10)), QStringLiteral("vs Dec"));
        // The 31st has no counterpart in February, so the month before must not be found by
        // keeping the day number.
        QCOMPARE(previousMonthSuffix(on(2026, 3, 31)), QStringLiteral("vs Feb"));
        QCOMPARE(previousYearSuffix(on(2026, 1, 1, 0)), QStringLiteral("vs 2025"));
    }

    void calendarPeriods()
    {
        QCOMPARE(currentMonthStart(on(2024, 2, 29, 23)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        QCOMPARE(currentYearStart(on(2024, 2, 29, 23)), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // February 2024 is a leap month; it is asked for both as the current and as the previous
        // month.
        QCOMPARE(daysInCurrentMonth(on(2024, 2, 10)), 29);
        QCOMPARE(daysInPreviousMonth(on(2024, 3, 10)), 29);
        QCOMPARE(daysInPreviousMonth(on(2026, 1, 10)), 31);
    }

    void totalHoursFollowsTheBlockRule()
    {
        // Ends an hour before it starts, so its span is unusable and the planned length counts
        // instead: index 4 stands for 2 hours.
        Task backwards = block(at(15, 9), 30);
        backwards.endTime = at(15, 8);
        backwards.durationIndex = 4;
        QCOMPARE(totalHours({}), 0.0);
        QCOMPARE(totalHours({ backwards }), 2.0);
        QCOMPARE(totalHours({ unscheduled(at(15, 9), 7) }), 1.0);
        // 45 minutes are 0.75 h, and an unscheduled task with index 0 adds 0.25 h.
        QCOMPARE(totalHours({ block(at(15, 9), 45), unscheduled(at(15, 9), 0) }), 1.0);
    }

    // --- Month slices ---

    void currentMonthSlicesStopAtNow_data()
    {
        // Slices that begin after now are left out, while empty ones before it stay as 0/0. The
        // 15th opens W3, and the 28th still belongs to W4.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("slices");
        QTest::newRow("00:30 on the 1st") << at(1, 0, 30) << QStringList { "W1:0.5/1" };
        // At noon, W1 has 0.5 h from the 1st and 1 h from the unscheduled task on the 3rd. W3
        // counts the 11:00 block but not the one at 13:00.
        QTest::newRow("noon on the 15th") << at(15, 12) << QStringList { "W1:1.5/2", "W2:0/0", "W3:1/1" };
        QTest::newRow("last evening of the month")
            << at(31, 23) << QStringList { "W1:1.5/2", "W2:0/0", "W3:2/2", "W4:2/1", "W5:0/0" };
    }
    void currentMonthSlicesStopAtNow()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, slices);
        const QList<Task> tasks {
            block(at(1, 0), 30), // the first half hour of the month
            unscheduled(at(3, 10), 2), // no start: its creation on the 3rd
            block(at(15, 11), 60), // before noon
            block(at(15, 13), 60), // after noon
            block(at(28, 9), 120), block(at(30, 6, 0, 6), 600), // June
        };
        // The third argument is the daily goal in hours; it has no bearing on the slices.
        const AnalyticsPeriods periods(tasks, now, 4);
        QCOMPARE(labels(periods.monthWeekStats()), slices);
    }

    void previousMonthSlicesCoverTheWholeMonth_data()
    {
        // A finished month shows all its slices whatever the day of now. W5 holds what follows the
        // 28th, so a 28-day month has only four.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("slices");
        QTest::newRow("31 days") << on(2026, 8, 2) << QStringList { "W1:1/1", "W2:0/0", "W3:0/0", "W4:0/0", "W5:1/1" };
        QTest::newRow("28 days") << on(2026, 3, 2) << QStringList { "W1:0/0", "W2:0/0", "W3:0/0", "W4:1/1" };
        QTest::newRow("29 days") << on(2024, 3, 2) << QStringList { "W1:0/0", "W2:0/0", "W3:0/0", "W4:0/0", "W5:1/1" };
    }
    void previousMonthSlicesCoverTheWholeMonth()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, slices);
        // One list serves all rows, so each row also proves that blocks of other months and years
        // stay out, including one at midnight on 1 August.
        const QList<Task> tasks {
            block(on(2026, 7, 1, 0), 60), block(on(2026, 7, 31, 23), 60), block(on(2026, 2, 28, 23), 60),
            block(on(2024, 2, 29, 12), 60), block(on(2026, 8, 1, 0), 60), // the current month
        };
        const AnalyticsPeriods periods(tasks, now, 4);
        QCOMPARE(labels(periods.previousMonthWeekStats()), slices);
    }

    void currentPeriodRunsToItsEnd()
    {
        const QDateTime now = at(10, 12);
        // Around 10 July at noon: one block still to come on the 28th, one done on the 9th, and
        // one in June.
        const QList<Task> tasks { block(at(28, 9), 60), block(at(9, 9), 60), block(at(30, 9, 0, 6), 60) };
        const AnalyticsPeriods periods(tasks, now, 4);
        QCOMPARE(periods.tasksInCurrentPeriod(AnalyticsPeriods::Unit::month).size(), 2);
        QCOMPARE(periods.tasksInPreviousPeriod(AnalyticsPeriods::Unit::month).size(), 1);
        QCOMPARE(periods.tasksInCurrentPeriod(AnalyticsPeriods::Unit::year).size(), 3);
        int counted = 0;
        for (const auto& slice : periods.monthWeekStats())
            counted += slice.count;
        // The month's task list has two entries, but the slices stop at now and count only the
        // block on the 9th.
        QCOMPARE(counted, 1);
    }

    // The figures a tab shows agree with the period's own task list.
    void periodFiguresMatchThePeriodsTasks_data()
    {
        QTest::addColumn<AnalyticsPeriods::Unit>("unit");
        QTest::newRow("month") << AnalyticsPeriods::Unit::month;
        QTest::newRow("year") << AnalyticsPeriods::Unit::year;
    }
    void periodFiguresMatchThePeriodsTasks()
    {
        QFETCH(AnalyticsPeriods::Unit, unit);
        QList<Task> tasks;
        // Starts lie 25 hours apart from 1 June 2025 at 06:00 to 21 July 2026 at 21:00, so the
        // current and previous month and year all hold blocks, some of them after now. Lengths
        // cycle from 60 to 240 minutes, and the longest meets the 4-hour goal alone.
        for (int i = 0; i < 400; ++i)
            tasks.append(block(at(1, 6, 0, 6, 2025).addSecs(qint64(i) * 25 * 3600), 60 + (i % 5) * 45,
                QStringLiteral("t%1").arg(i % 9)));
        tasks.append(unscheduled(at(3, 10), 4));
        const AnalyticsPeriods periods(tasks, at(20, 12), 4);
        // Recomputes each figure from the period's task list, so the summary and the list cannot
        // drift apart unnoticed. Nine titles leave more candidates than the top five.
        const auto check = [&](const AnalyticsPeriods::PeriodFigures& figures, const QList<Task>& periodTasks) {
            QVERIFY(!periodTasks.isEmpty());
            QCOMPARE(figures.blocks, periodTasks.size());
            QCOMPARE(figures.hours, totalHours(periodTasks));
            QCOMPARE(figures.goalDays, periods.goalDays(periodTasks));
            QCOMPARE(figures.topTasks, topTasks(periodTasks, 5));
        };
        check(periods.currentPeriodFigures(unit), periods.tasksInCurrentPeriod(unit));
        check(periods.previousPeriodFigures(unit), periods.tasksInPreviousPeriod(unit));
        // Guards against a comparison that holds only because both sides are zero.
        QVERIFY(periods.currentPeriodFigures(unit).goalDays > 0);
        // Through the store's day index, over the two years: the same figures.
        IndexedTasks indexed(tasks);
        const AnalyticsPeriods twoYears = AnalyticsPeriods::ofTwoYears(indexed.index(), at(20, 12), 4);
        QCOMPARE(twoYears.currentPeriodFigures(unit), periods.currentPeriodFigures(unit));
        QCOMPARE(twoYears.previousPeriodFigures(unit), periods.previousPeriodFigures(unit));
        QCOMPARE(twoYears.yearMonthStats(), periods.yearMonthStats());
        QCOMPARE(twoYears.previousYearMonthStats(), periods.previousYearMonthStats());
        QCOMPARE(twoYears.monthWeekStats(), periods.monthWeekStats());
        QCOMPARE(twoYears.bestMonthLabel(), periods.bestMonthLabel());
    }

    // --- Months of the year ---

    void yearMonths()
    {
        const QList<Task> tasks {
            block(on(2026, 1, 5), 120),
            block(on(2026, 1, 20, 15), 60), // after now
            block(on(2025, 3, 5), 60),
            block(on(2025, 12, 31, 23), 30),
        };
        const AnalyticsPeriods january(tasks, on(2026, 1, 20, 12), 4);
        const auto months = january.yearMonthStats();
        // Months after now are left out: on 20 January only one entry exists, and the block at
        // 15:00 that day is not in it.
        QCOMPARE(months.size(), 1);
        QCOMPARE(months.first(), (AnalyticsPeriods::YearMonthStat { 1, "Jan", 2.0, 1 }));
        const auto previous = january.previousYearMonthStats();
        // The past year lists all twelve months, empty ones included.
        QCOMPARE(previous.size(), 12);
        QCOMPARE(previous.at(2), (AnalyticsPeriods::YearMonthStat { 3, "Mar", 1.0, 1 }));
        QCOMPARE(previous.at(11).hours, 0.5);
        // Empty months count in the divisor: 1 h in March and 0.5 h in December over twelve
        // months.
        QCOMPARE(averageHours(previous), 1.5 / 12);
    }

    void bestMonth()
    {
        const QDateTime now = on(2026, 7, 15);
        // The only task lies in the previous year, so the current year has no best month and the
        // result is empty.
        QVERIFY(!AnalyticsPeriods({ unscheduled(on(2025, 5, 1), 2) }, now, 4).bestMonthLabel());
        // March reaches 120 + 60 = 180 minutes, the same as May. The earlier month wins, although
        // May comes first in the list.
        const QList<Task> tie { block(on(2026, 5, 2), 180), block(on(2026, 3, 2), 120), block(on(2026, 3, 9), 60),
            block(on(2026, 4, 9), 60) };
        QCOMPARE(AnalyticsPeriods(tie, now, 4).bestMonthLabel(), (AnalyticsPeriods::BestMonth { "Mar", 3.0 }));
    }

    void averages()
    {
        QCOMPARE(averageHours(QList<AnalyticsPeriods::MonthWeekStat> {
                     { 1, "W1", 2, 1 }, { 2, "W2", 4, 1 }, { 3, "W3", 6, 1 } }),
            4.0);
        // An empty list gives 0 instead of a division by zero.
        QCOMPARE(averageHours(QList<AnalyticsPeriods::MonthWeekStat> {}), 0.0);
    }

    // --- Goal days ---

    void goalDays_data()
    {
        QTest::addColumn<QList<Task>>("tasks");
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("days");
        // Blocks of one day are added up, and reaching the goal exactly is enough.
        QTest::newRow("3h and 1h on one day") << QList<Task> { block(at(3, 9), 180), block(at(3, 14), 60) } << 4.0 << 1;
        QTest::newRow("3.9h") << QList<Task> { block(at(3, 9), 234) } << 4.0 << 0;
        QTest::newRow("two days of 5h") << QList<Task> { block(at(3, 9), 300), block(at(4, 9), 300) } << 4.0 << 2;
        // The blocks touch at midnight but belong to different days, with 2 hours on each.
        QTest::newRow("a day split at midnight")
            << QList<Task> { block(at(3, 22), 120), block(at(4, 0), 120) } << 4.0 << 0;
        // Berlin (the test's zone) moves its clocks on 29 March 2026 at 02:00.
        QTest::newRow("either side of a midnight after the clock change")
            << QList<Task> { block(on(2026, 3, 28, 12), 30), block(on(2026, 3, 29, 23).addSecs(1800), 120),
                   block(on(2026, 3, 30, 0).addSecs(600), 120), block(on(2026, 3, 31, 9), 240) }
            << 4.0 << 1;
        // A goal of zero would be met by any day, so it is treated as having no goal.
        QTest::newRow("no goal counts no day") << QList<Task> { block(at(3, 9), 300) } << 0.0 << 0;
        // Its bucket's hour, not the negative span.
        QTest::newRow("an end before the start counts the planned length")
            << QList<Task> { block(at(3, 9), 180), block(at(3, 14), -30) } << 4.0 << 1;
    }
    void goalDays()
    {
        QFETCH(QList<Task>, tasks);
        QFETCH(double, goal);
        QFETCH(int, days);
        const AnalyticsPeriods periods(tasks, kNow, goal);
        QCOMPARE(periods.goalDays(tasks), days);
        // Every case lies in the current year: the year's figures count the same days.
        QCOMPARE(periods.currentPeriodFigures(AnalyticsPeriods::Unit::year).goalDays, days);
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsPeriods)
#include "tst_analytics_periods.moc"
