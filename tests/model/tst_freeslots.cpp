// Free quarter-hour starts of a day, and conflicts of an interval.

#include "TaskStoreFixture.h"
#include "model/FreeSlots.h"
#include "platform/DateFormat.h"

// Lets Task be stored in a QVariant, which QTest's data columns are built on, both alone and
// inside a QList.
Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(GoogleCalendarEvent)

namespace {
// The day that the fixture's at() moments fall on, so that tasks and searches meet. It is an
// ordinary 24-hour day in New York, which the slot counts below depend on.
const QDate kDay(2025, 3, 3);

// Builds a task from its interval alone. Passing nullopt as the end gives a task with a start but
// no length.
Task timed(QDateTime start, std::optional<QDateTime> end, bool completed = false)
{
    Task t = makeTask(QStringLiteral("Busy"), std::move(start), std::move(end));
    t.isCompleted = completed;
    return t;
}
} // namespace

// The searches run against a StoreFixture holding tasks and several calendars, while the conflict
// check works on a plain task list and an interval. Expected times are local wall times, so the
// system zone matters throughout.
class TestFreeSlots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void freeSlots_data();
    void freeSlots();
    void clockChangeDays_data();
    void clockChangeDays();
    void eventsOfEverySourceBlock();
    void conflicts_data();
    void conflicts();
};

void TestFreeSlots::initTestCase()
{
    // The cases name days of this zone's clock changes; without the zone data they mean nothing.
    const int before = QDateTime(QDate(2026, 3, 7), QTime(12, 0)).offsetFromUtc();
    const int after = QDateTime(QDate(2026, 3, 8), QTime(12, 0)).offsetFromUtc();
    if (before != -5 * 3600 || after != -4 * 3600)
        QFAIL("TZ=America/New_York is not in effect (is tzdata installed?)");
}

void TestFreeSlots::freeSlots_data()
{
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QList<GoogleCalendarEvent>>("events");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("excludeFirst");
    QTest::addColumn<QList<QTime>>("free");
    QTest::addColumn<QList<QTime>>("taken");
    QTest::addColumn<int>("count"); // -1: not checked

    using T = QList<QTime>;
    const QList<Task> none;
    const QList<GoogleCalendarEvent> noEvents;
    const Task tenToEleven = timed(at(10, 0), at(11, 0));
    const GoogleCalendarEvent meeting = makeEvent(QStringLiteral("g:1"), at(10, 0), at(11, 0));

    // A day has 96 quarter hours. A 60-minute slot has to end by midnight, so 23:00 is the last
    // start and 23:15 is out: 96 - 3 = 93 starts.
    QTest::newRow("empty day") << none << noEvents << QStringList() << qint64(60) << kDay << false
                               << T { QTime(0, 0), QTime(23, 0) } << T { QTime(23, 15) } << 93;
    // A 30-minute slot has 95 starts on an empty day. The five from 9:45 to 10:45 would touch the
    // task, while 9:30 ends exactly as it begins and stays free, leaving 90.
    QTest::newRow("around a task") << QList<Task> { tenToEleven } << noEvents << QStringList() << qint64(30) << kDay
                                   << false << T { QTime(9, 30), QTime(11, 0) }
                                   << T { QTime(9, 45), QTime(10, 0), QTime(10, 15), QTime(10, 30), QTime(10, 45) }
                                   << 96 - 5 - 1;
    // Completing a task does not give its time back.
    QTest::newRow("completed task blocks")
        << QList<Task> { timed(at(10, 0), at(11, 0), true) } << noEvents << QStringList() << qint64(30) << kDay << false
        << T { QTime(11, 0) } << T { QTime(10, 0) } << -1;
    QTest::newRow("task without end blocks nothing")
        << QList<Task> { timed(at(10, 0), std::nullopt) } << noEvents << QStringList() << qint64(60) << kDay << false
        << T { QTime(10, 0) } << T {} << 93;
    // The excluded task is the one being placed, so its present time must not count against it.
    // The count returns to the 93 of an empty day.
    QTest::newRow("excluded task keeps its own slot") << QList<Task> { tenToEleven } << noEvents << QStringList()
                                                      << qint64(60) << kDay << true << T { QTime(10, 0) } << T {} << 93;
    // The hidden id belongs to some other event, so the meeting still blocks. For an hour-long
    // slot that rules out starts from 9:15 to 10:45.
    QTest::newRow("event blocks") << none << QList<GoogleCalendarEvent> { meeting } << QStringList { "g:2" }
                                  << qint64(60) << kDay << false << T { QTime(9, 0), QTime(11, 0) }
                                  << T { QTime(9, 15), QTime(10, 0), QTime(10, 45) } << -1;
    QTest::newRow("hidden event does not block")
        << none << QList<GoogleCalendarEvent> { meeting } << QStringList { "g:1" } << qint64(60) << kDay << false
        << T { QTime(10, 0) } << T {} << 93;
    // The ids differ only in case, so the event does not count as hidden and its time stays
    // blocked.
    QTest::newRow("hidden ids compare exactly")
        << none << QList<GoogleCalendarEvent> { meeting } << QStringList { "G:1" } << qint64(60) << kDay << false
        << T {} << T { QTime(10, 0) } << -1;
    // The event runs from 23:00 to 01:00 and the search is for the second day, so only the part
    // after midnight counts: the four starts from 00:00 to 00:45 are lost, leaving 92.
    QTest::newRow("event past midnight blocks the next day")
        << none << QList<GoogleCalendarEvent> { makeEvent(QStringLiteral("late"), at(23, 0), at(1, 0, 1)) }
        << QStringList() << qint64(15) << kDay.addDays(1) << false << T { QTime(1, 0) }
        << T { QTime(0, 0), QTime(0, 45) } << 96 - 4;
    QTest::newRow("today's events leave another day free")
        << none << QList<GoogleCalendarEvent> { meeting } << QStringList() << qint64(60) << kDay.addDays(1) << false
        << T { QTime(10, 0) } << T {} << 93;
    // The busy time begins on the previous day, so selecting tasks by start date alone would miss
    // it. Of the 95 half-hour starts, four are lost.
    QTest::newRow("busy from the evening before until 01:00")
        << QList<Task> { timed(at(20, 0, -1), at(1, 0)) } << noEvents << QStringList() << qint64(30) << kDay << false
        << T { QTime(1, 0) } << T { QTime(0, 0), QTime(0, 45) } << 95 - 4;
    // Two hours from 8:00 end at 10:00, just as the task begins, which is allowed. From 8:15 they
    // would run a quarter of an hour into it.
    QTest::newRow("block ends where a task starts")
        << QList<Task> { tenToEleven } << noEvents << QStringList() << qint64(120) << kDay << false
        << T { QTime(8, 0), QTime(11, 0) } << T { QTime(8, 15) } << -1;
    QTest::newRow("whole day taken") << QList<Task> { timed(at(0, 0), at(0, 0, 1)) } << noEvents << QStringList()
                                     << qint64(15) << kDay << false << T {} << T { QTime(0, 0) } << 0;
    // 1455 minutes do not fit even into an empty day, so the result is an empty list.
    QTest::newRow("longer than the day") << none << noEvents << QStringList() << qint64(24 * 60 + 15) << kDay << false
                                         << T {} << T {} << 0;
}

void TestFreeSlots::freeSlots()
{
    QFETCH(QList<Task>, tasks);
    QFETCH(QList<GoogleCalendarEvent>, events);
    QFETCH(QStringList, hidden);
    QFETCH(qint64, minutes);
    QFETCH(QDate, day);
    QFETCH(bool, excludeFirst);
    QFETCH(QList<QTime>, free);
    QFETCH(QList<QTime>, taken);
    QFETCH(int, count);

    StoreFixture f(tasks);
    f.calendars[0].events = events;
    f.hidden.ids = QSet<QString>(hidden.cbegin(), hidden.cend());
    // Rows that set excludeFirst must supply at least one task, since at(0) asserts on an empty
    // list.
    const std::optional<QUuid> excluding = excludeFirst ? std::optional<QUuid>(tasks.at(0).id) : std::nullopt;

    // Any moment of the day will do.
    const QList<QDateTime> starts
        = freeslots::findFreeSlots(*f.store, minutes, QDateTime(day, QTime(15, 37)), excluding);

    for (const QTime& time : free)
        QVERIFY2(starts.contains(QDateTime(day, time)), qPrintable(time.toString()));
    for (const QTime& time : taken)
        QVERIFY2(!starts.contains(QDateTime(day, time)), qPrintable(time.toString()));
    if (count >= 0)
        QCOMPARE(starts.size(), count);
    // Strictly ascending order also rules out duplicates.
    for (qsizetype i = 1; i < starts.size(); ++i)
        QVERIFY(starts.at(i - 1) < starts.at(i));
    // The search only reads, so it is expected to leave no entry in the fixture's log.
    QVERIFY(f.log.isEmpty());
}

void TestFreeSlots::clockChangeDays_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("count");
    // The wall time of the start that follows 01:45, which is where a clock change shows.
    QTest::addColumn<QTime>("afterOneFortyFive");
    // New York: 23 hours on 8 March 2026, 25 hours on 1 November 2026.
    QTest::newRow("spring forward") << QDate(2026, 3, 8) << 89 << QTime(3, 0);
    // 25 hours are 100 quarter hours, less the three that are too late for an hour: 97. After the
    // first 01:45 the clock goes back, so the next start reads 01:00 again. In spring the same sum
    // is 92 - 3 = 89.
    QTest::newRow("fall back") << QDate(2026, 11, 1) << 97 << QTime(1, 0);
    QTest::newRow("ordinary day") << QDate(2026, 3, 9) << 93 << QTime(2, 0);
}

void TestFreeSlots::clockChangeDays()
{
    QFETCH(QDate, day);
    QFETCH(int, count);
    QFETCH(QTime, afterOneFortyFive);

    StoreFixture f;
    const QList<QDateTime> starts = freeslots::findFreeSlots(*f.store, 60, QDateTime(day, QTime(12, 0)));
    // Comes first so that an empty result stops the test here, before first() and last() are
    // called on it.
    QCOMPARE(starts.size(), count);
    QCOMPARE(starts.first(), QDateTime(day, QTime(0, 0)));
    QCOMPARE(starts.last().time(), QTime(23, 0));
    // 900 seconds of elapsed time apart, counted from midnight.
    for (qsizetype i = 1; i < starts.size(); ++i)
        QCOMPARE(starts.at(i - 1).secsTo(starts.at(i)), 900);
    // In autumn 01:45 happens twice, and the expected successor of 01:00 holds only for the
    // earlier one. The lookup compares moments, not clock readings.
    const qsizetype i = starts.indexOf(wallTime(day, QTime(1, 45)));
    QVERIFY(i >= 0);
    QCOMPARE(starts.at(i + 1).toLocalTime().time(), afterOneFortyFive);
}

void TestFreeSlots::eventsOfEverySourceBlock()
{
    StoreFixture f;
    // Gives each of the five sources one hour of its own, back to back from 9:00 to 14:00. A
    // source left out of the search would free exactly its own hour, for example 11:00 for source
    // 2.
    for (int source = 0; source < 5; ++source)
        f.calendars[source].events
            = { makeEvent(QStringLiteral("e%1").arg(source), at(9 + source, 0), at(10 + source, 0)) };
    const QList<QDateTime> starts = freeslots::findFreeSlots(*f.store, 60, at(12, 0));
    for (int hour = 9; hour < 14; ++hour)
        QVERIFY2(!starts.contains(at(hour, 0)), qPrintable(QString::number(hour)));
    QVERIFY(starts.contains(at(14, 0)));
    // This slot ends at 9:00, the moment the first event begins, so it must remain free.
    QVERIFY(starts.contains(at(8, 0)));
}

void TestFreeSlots::conflicts_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("conflicts");
    // The interval is 10:00 to 11:00.
    QTest::newRow("ends at the start") << timed(at(9, 0), at(10, 0)) << false;
    // Touching is not overlapping: the end of an interval is not part of it, on either side.
    QTest::newRow("starts at the end") << timed(at(11, 0), at(12, 0)) << false;
    // A single shared minute, 10:59 to 11:00, is enough to conflict.
    QTest::newRow("overlaps the end") << timed(at(10, 59), at(11, 30)) << true;
    QTest::newRow("inside, completed") << timed(at(10, 15), at(10, 30), true) << true;
    QTest::newRow("around it") << timed(at(9, 0), at(12, 0)) << true;
    // The start lies inside the interval, but without an end the task covers no time and cannot
    // conflict.
    QTest::newRow("without an end") << timed(at(10, 15), std::nullopt) << false;
}

void TestFreeSlots::conflicts()
{
    QFETCH(Task, task);
    QFETCH(bool, conflicts);
    // Overlaps the interval in every row, so the result is never empty and the position of the
    // second task can be checked too.
    const Task before = timed(at(10, 30), at(10, 45));
    StoreFixture f({ before, task });
    const QList<Task> found = freeslots::conflictingTasks(f.store->tasks(), at(10, 0), at(11, 0));
    // Store order, the always-conflicting task first.
    QCOMPARE(found, conflicts ? (QList<Task> { before, task }) : QList<Task> { before });
}

// A console application object is enough here; no display is needed.
QTEST_GUILESS_MAIN(TestFreeSlots)
#include "tst_freeslots.moc"
