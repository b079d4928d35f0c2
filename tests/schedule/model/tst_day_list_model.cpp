// The day list's texts: its sections, summary line, current block and the
// time and length texts of a row.

#include "ScheduleFixture.h"
#include "schedule/model/ScheduleDayList.h"

#include <QTest>

using namespace schedulefixture;

// Checks the day list's functions, which turn tasks into sections and display texts, against fixed
// tasks built by the shared fixture. No state passes between the tests: each takes a task or list,
// calls into daylist and compares the result. Declaring the metatype lets tasks travel as columns
// of the data tables, from a _data slot to the test that fetches them.
Q_DECLARE_METATYPE(Task)

class DayListModelTest : public QObject {
    Q_OBJECT
private slots:
    void sections();
    void summary_data();
    void summary();
    void isCurrent_data();
    void isCurrent();
    void rowTexts_data();
    void rowTexts();
};

void DayListModelTest::sections()
{
    // The untimed tasks are listed against their creation times, 15:00 before 09:00, and the 09:00
    // block comes after one at 10:00, so both sections have to be sorted.
    const QList<Task> tasks { task("untimed late", "", "", "2026-12-13 15:00"), task("10:00 a", "2026-12-13 10:00"),
        task("untimed early", "", "", "2026-12-13 09:00"), task("09:00", "2026-12-13 09:00", "2026-12-13 10:00"),
        task("10:00 b", "2026-12-13 10:00", "2026-12-13 11:00") };
    const daylist::Sections s = daylist::split(tasks);
    // A start without an end is scheduled; equal starts keep their order.
    QCOMPARE(titles(s.scheduled), QStringList({ "09:00", "10:00 a", "10:00 b" }));
    // Without a start, creation time decides the order.
    QCOMPARE(titles(s.unscheduled), QStringList({ "untimed early", "untimed late" }));
}

void DayListModelTest::summary_data()
{
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QString>("expected");
    // Planned time is 60 + 90 + 60 = 210 minutes, or 3h 30m. The untimed task and the one without
    // an end count as blocks but add no time.
    QList<Task> five { task("a", "2026-12-13 09:00", "2026-12-13 10:00"),
        task("b", "2026-12-13 10:00", "2026-12-13 11:30"), task("c", "2026-12-13 13:00", "2026-12-13 14:00"),
        task("d", ""), task("e", "2026-12-13 15:00") };
    five[0].isCompleted = true;
    // A completed task counts as done even without times, which makes two together with the first.
    five[3].isCompleted = true;
    QTest::newRow("blocks, planned time, done") << five << "5 blocks \u00B7 3h 30m \u00B7 2 done";
    // A part that would be zero is left out, separator included.
    QTest::newRow("untimed and open: the count alone")
        << QList<Task> { task("a", ""), task("b", ""), task("c", "") } << "3 blocks";
    // A reversed block must not subtract: -60 minutes count as none, and the time part disappears.
    QTest::newRow("zero-length and reversed blocks plan nothing") << QList<Task> {
        task("a", "2026-12-13 09:00", "2026-12-13 09:00"), task("b", "2026-12-13 11:00", "2026-12-13 10:00")
    } << "2 blocks";
    // 09:00:00 to 10:29:30 is 89.5 minutes. Seconds are dropped rather than rounded, giving 1h
    // 29m.
    QTest::newRow("89.5 minutes count 89") << QList<Task> { task("a", "2026-12-13 09:00:00", "2026-12-13 10:29:30"),
        task("b", "") } << "2 blocks \u00B7 1h 29m";
    QTest::newRow("no tasks: no line") << QList<Task> {} << "";
}

void DayListModelTest::summary()
{
    QFETCH(QList<Task>, tasks);
    QFETCH(QString, expected);
    QCOMPARE(daylist::summary(tasks), expected);
}

// The start belongs to the block and the end does not, so when one block ends at 10:00 and the
// next begins then, only the next is current.
void DayListModelTest::isCurrent_data()
{
    QTest::addColumn<Task>("block");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("current");
    const Task nine = task("t", "2026-12-13 09:00", "2026-12-13 10:00");
    QTest::newRow("starts exactly now") << nine << "2026-12-13 00:00"
                                        << "2026-12-13 09:00" << true;
    QTest::newRow("ends exactly now") << nine << "2026-12-13 00:00"
                                      << "2026-12-13 10:00" << false;
    // The time lies inside the block, but the list shows the 14th, so nothing in it is marked.
    QTest::newRow("another day is never current") << nine << "2026-12-14 00:00"
                                                  << "2026-12-13 09:30" << false;
    QTest::newRow("no end is never current") << task("t", "2026-12-13 09:00") << "2026-12-13 00:00"
                                             << "2026-12-13 09:30" << false;
}

void DayListModelTest::isCurrent()
{
    QFETCH(Task, block);
    QFETCH(QString, date);
    QFETCH(QString, now);
    QFETCH(bool, current);
    QCOMPARE(daylist::isCurrent(block, at(date), at(now)), current);
}

void DayListModelTest::rowTexts_data()
{
    QTest::addColumn<Task>("row");
    QTest::addColumn<bool>("use24Hour");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("length");
    const Task block = task("t", "2026-12-13 09:00", "2026-12-13 10:30");
    QTest::newRow("12-hour block") << block << false << "9:00 AM"
                                   << "10:30 AM"
                                   << "1h 30m";
    QTest::newRow("24-hour block") << block << true << "09:00"
                                   << "10:30"
                                   << "1h 30m";
    Task untimed = task("t", "");
    // Without both times the length comes from the duration bucket: here index 3 reads 1h 30m, and
    // index 1 further down reads 30m.
    untimed.durationIndex = 3;
    QTest::newRow("untimed: the bucket label") << untimed << false << "\u2014"
                                               << ""
                                               << "1h 30m";
    // An index beyond the buckets, on either side, must give a dash and not read outside them. The
    // row above holds its own copy of the task, so changing the index here does not alter it.
    untimed.durationIndex = 7;
    QTest::newRow("bucket out of range") << untimed << false << "\u2014"
                                         << ""
                                         << "\u2014";
    untimed.durationIndex = -1;
    QTest::newRow("negative bucket") << untimed << false << "\u2014"
                                     << ""
                                     << "\u2014";
    // A block shorter than a minute is shown as 1m rather than as no length, although start and
    // end read the same.
    QTest::newRow("20 seconds: a minute") << task("t", "2026-12-13 09:00:00", "2026-12-13 09:00:20") << true << "09:00"
                                          << "09:00"
                                          << "1m";
    // 89 minutes and 59 seconds are cut to 89, and the end 10:29:59 likewise reads 10:29.
    QTest::newRow("89:59 is 1h 29m") << task("t", "2026-12-13 09:00:00", "2026-12-13 10:29:59") << true << "09:00"
                                     << "10:29"
                                     << "1h 29m";
    Task openEnd = task("t", "2026-12-13 09:00");
    openEnd.durationIndex = 1;
    // A start alone is not enough to work out a length, so the bucket is used and the end text
    // stays empty.
    QTest::newRow("start without end") << openEnd << true << "09:00"
                                       << ""
                                       << "30m";
}

void DayListModelTest::rowTexts()
{
    QFETCH(Task, row);
    QFETCH(bool, use24Hour);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, length);
    QCOMPARE(daylist::startText(row, use24Hour), start);
    QCOMPARE(daylist::endText(row, use24Hour), end);
    QCOMPARE(daylist::lengthText(row), length);
}

// The texts need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(DayListModelTest)
#include "tst_day_list_model.moc"
