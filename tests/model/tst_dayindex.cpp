// The day index against the plain-list rules it replaces: the running and
// next block, the ends between two moments and the day's numbers, on random
// schedules and through the store's changes; what a change costs; and the
// repeated hour of a clock change, where only UTC instants order blocks.

#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/DayProgress.h"
#include "model/TaskManager.h"
#include "model/TaskOrdering.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

// Monday 2 March 2026 at hh:mm:ss local time, `days` later.
QDateTime at(int hh, int mm, int ss = 0, int days = 0)
{
    // The days are added to the date and not to the finished moment, so the wall time holds
    // whatever the clock does in between: at(0, 0, 0, -1) is midnight at the start of 1 March.
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm, ss));
}

// Each call makes a new id, so two blocks share one only where a test copies a Task. createdAt is
// fixed at 7:00 on 2 March, which matters for a block without a start: tasksStartingBetween places
// it by that moment. A test that needs another creation time sets it afterwards.
Task block(const QString& title, std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.createdAt = at(7, 0);
    task.startTime = std::move(start);
    task.endTime = std::move(end);
    return task;
}

// The members depend on each other in the order they are declared: the file path comes from dir,
// the task manager is built on defaults and clock, and the index is looked up from the finished
// manager. Destruction runs the other way, so the folder goes last. Reordering them would use a
// member before it exists.
struct Store {
    QTemporaryDir dir;
    ManualClock clock { at(8, 0) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    TaskManager tasks { defaults, clock };
    DayIndex& index = DayIndex::of(tasks);
};

// The ends in (after, until] by the list: by end, then store order.
QList<DayIndex::BlockEnd> listEnds(const QList<Task>& tasks, qint64 after, qint64 until)
{
    // The key pairs the end with the position in the list. std::sort does not keep equal elements
    // in place, so the position is what puts two blocks ending at the same instant in store order.
    QList<std::pair<std::pair<qint64, qsizetype>, QUuid>> found;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (!tasks[i].endTime)
            continue;
        const qint64 end = blockclock::instantMs(*tasks[i].endTime);
        // Open below and closed above, so ranges laid end to end report an end once: one at
        // exactly 10:00 belongs to the range up to 10:00, not to the one from it.
        if (end > after && end <= until)
            found.append({ { end, i }, tasks[i].id });
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<DayIndex::BlockEnd> ends;
    for (const auto& [key, id] : found)
        ends.append({ id, key.first });
    return ends;
}

// Turns a missing task into a word, so a failed QCOMPARE prints two readable titles and a null
// result needs no check of its own.
QString titleOf(const Task* task) { return task ? task->title : QStringLiteral("none"); }

QStringList titles(const QList<Task>& tasks)
{
    QStringList out;
    for (const Task& t : tasks)
        out << t.title;
    return out;
}

// Every answer of the index at `now` equals the list's.
void compareAt(const Store& s, const QDateTime& now, int dayStart)
{
    // The unqualified runningTask, nextTask and dayProgress calls below are the plain-list rules,
    // run on the same list the index answers for. The first two are compared as pointers, so it
    // has to be the very same task; a different one with an equal id, as in repeatedIDs, would not
    // pass.
    const QList<Task>& tasks = s.tasks.tasks();
    const qint64 nowMs = blockclock::instantMs(now);
    // Printed when a check fails. Milliseconds are included because the random moments mostly fall
    // between whole seconds.
    const QByteArray where = now.toString(Qt::ISODateWithMs).toLatin1();
    QVERIFY2(s.index.runningTask(now) == runningTask(tasks, now), where);
    QVERIFY2(s.index.nextTask(now) == nextTask(tasks, now), where);
    QCOMPARE(s.index.endsBetween(nowMs - 3600 * 1000, nowMs), listEnds(tasks, nowMs - 3600 * 1000, nowMs));

    const DayProgress fromIndex = s.index.dayProgress(now, dayStart);
    const DayProgress fromList = dayProgress(tasks, now, dayStart);
    QCOMPARE(titles(fromIndex.todayTasks), titles(fromList.todayTasks));
    QCOMPARE(fromIndex.plannedSeconds, fromList.plannedSeconds);
    QCOMPARE(fromIndex.endedSeconds, fromList.endedSeconds);
    // Whether both sides have a task is settled first. A failed QCOMPARE leaves the function, so
    // the ids are read only when both optionals hold a value.
    QCOMPARE(fromIndex.runningTask.has_value(), fromList.runningTask.has_value());
    if (fromList.runningTask)
        QCOMPARE(fromIndex.runningTask->id, fromList.runningTask->id);
    QCOMPARE(fromIndex.activeTask.has_value(), fromList.activeTask.has_value());
    if (fromList.activeTask)
        QCOMPARE(fromIndex.activeTask->id, fromList.activeTask->id);
    QCOMPARE(fromIndex.runningElapsedSeconds, fromList.runningElapsedSeconds);
    QCOMPARE(fromIndex.runningRemainingSeconds, fromList.runningRemainingSeconds);
    QCOMPARE(fromIndex.activeElapsedSeconds, fromList.activeElapsedSeconds);
}

} // namespace

// Each test builds its own Store, so none depends on what another left behind or on the order they
// run in.
class TestDayIndex : public QObject {
    Q_OBJECT

private slots:
    void handPicked();
    void sameAnswersAsTheList_data();
    void sameAnswersAsTheList();
    void dayNumbers();
    void onlyTimeChangesRebuild();
    void repeatedHourGoesByInstant();
    void repeatedIDs();
    void tasksStartingBetween();
};

void TestDayIndex::handPicked()
{
    Store s;
    // Store order: the long block first, so it runs wherever the two overlap.
    const Task longBlock = block(QStringLiteral("Long"), at(9, 0), at(11, 0));
    // Lies wholly inside Long, so at 9:45 both contain the moment and store order has to decide.
    const Task inner = block(QStringLiteral("Inner"), at(9, 30), at(10, 0));
    const Task laterA = block(QStringLiteral("Later A"), at(15, 0), at(16, 0));
    const Task laterB = block(QStringLiteral("Later B"), at(15, 0), at(15, 30));
    const Task noEnd = block(QStringLiteral("No end"), at(12, 0), std::nullopt);
    // Starts and ends at 13:00. Such a block contains no moment and so never runs, yet its end
    // still counts among the ends below.
    const Task empty = block(QStringLiteral("Empty"), at(13, 0), at(13, 0));
    for (const Task& t : { longBlock, inner, laterA, laterB, noEnd, empty })
        s.tasks.addTask(t);

    QCOMPARE(titleOf(s.index.runningTask(at(8, 59, 59))), QStringLiteral("none"));
    QCOMPARE(titleOf(s.index.runningTask(at(9, 0))), QStringLiteral("Long"));
    QCOMPARE(titleOf(s.index.runningTask(at(9, 45))), QStringLiteral("Long"));
    // The end is not inside the block.
    QCOMPARE(titleOf(s.index.runningTask(at(11, 0))), QStringLiteral("none"));
    // No end started at 12:00, but a block without an end is never the running one.
    QCOMPARE(titleOf(s.index.runningTask(at(12, 30))), QStringLiteral("none"));
    QCOMPARE(titleOf(s.index.runningTask(at(13, 0))), QStringLiteral("none"));
    QCOMPARE(titleOf(s.index.runningTask(at(15, 10))), QStringLiteral("Later A"));

    // A block without an end can be next; equal starts go by store order;
    // a start equal to the moment is not after it.
    QCOMPARE(titleOf(s.index.nextTask(at(11, 0))), QStringLiteral("No end"));
    QCOMPARE(titleOf(s.index.nextTask(at(14, 0))), QStringLiteral("Later A"));
    QCOMPARE(titleOf(s.index.nextTask(at(15, 0))), QStringLiteral("none"));

    const qint64 ms10 = blockclock::instantMs(at(10, 0));
    // The pair of checks pins both bounds: the end at 10:00 is found when it is the upper bound
    // and left out when it is the lower one.
    QCOMPARE(s.index.endsBetween(ms10 - 1, ms10), (QList<DayIndex::BlockEnd> { { inner.id, ms10 } }));
    QVERIFY(s.index.endsBetween(ms10, ms10 + 1).isEmpty());
    // The ends to come, in order.
    const QList<DayIndex::BlockEnd> upcoming = s.index.endsBetween(ms10, std::numeric_limits<qint64>::max());
    QCOMPARE(upcoming.size(), 4); // 11:00, 13:00 (the empty block), 15:30, 16:00
    QCOMPARE(upcoming.first(), (DayIndex::BlockEnd { longBlock.id, blockclock::instantMs(at(11, 0)) }));
    QCOMPARE(upcoming.last(), (DayIndex::BlockEnd { laterA.id, blockclock::instantMs(at(16, 0)) }));

    // Removing the long block lets the inner one run.
    s.tasks.deleteTasks({ longBlock.id });
    // Nothing tells the index about the removal; it has to follow the store's change by itself
    // before it answers.
    QCOMPARE(titleOf(s.index.runningTask(at(9, 45))), QStringLiteral("Inner"));
}

void TestDayIndex::sameAnswersAsTheList_data()
{
    // dayStart is in minutes after midnight: 240 is 4:00 and 1410 is 23:30. The seeds are fixed,
    // so a failing row fails the same way on the next run.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("dayStart");
    QTest::newRow("seed 1, calendar day") << 1u << 0;
    QTest::newRow("seed 2, day from 4:00") << 2u << 240;
    QTest::newRow("seed 3, day from 23:30") << 3u << 1410;
}

void TestDayIndex::sameAnswersAsTheList()
{
    QFETCH(quint32, seed);
    QFETCH(int, dayStart);
    QRandomGenerator random(seed);
    Store s;
    // Minutes of a three-day window from yesterday, on a coarse grid so that
    // starts, ends and moments often coincide.
    const auto moment = [&random] { return at(0, 0, 0, -1).addSecs(qint64(random.bounded(3 * 24 * 4)) * 900); };
    const auto randomTask = [&](int n) {
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        // Shape 0 has neither start nor end, 1 a start only, 2 an end drawn apart from the start,
        // so it may come before it or equal it, and 3 to 9 an ordinary block. An end is made only
        // for shapes above 1, where a start is sure to exist.
        const int shape = random.bounded(10);
        if (shape > 0)
            start = moment();
        // The upper bound of bounded is excluded, so an ordinary block lasts 1 to 15 quarter
        // hours, half of them 7 seconds more to put their ends off the grid: 3 quarters and the
        // extra give 2707 seconds.
        if (shape > 1)
            end = shape == 2 ? moment() : start->addSecs(qint64(random.bounded(1, 16)) * 900 + random.bounded(2) * 7);
        Task t = block(QStringLiteral("T%1").arg(n), start, end);
        // Replaces the fixed 7:00 from block(), so tasks without a start spread over the three
        // days too and fall inside or outside the day being compared.
        t.createdAt = moment();
        t.isCompleted = random.bounded(4) == 0;
        return t;
    };
    // Ids stay here after their task is deleted, so a later round can draw one the store no longer
    // holds.
    QList<QUuid> ids;
    for (int n = 0; n < 60; ++n) {
        const Task t = randomTask(n);
        ids << t.id;
        s.tasks.addTask(t);
    }
    const auto compareMany = [&] {
        for (int i = 0; i < 40; ++i) {
            // About one moment in three stays exactly on the grid, where starts and ends lie. The
            // rest move up to 899,999 ms on, just short of the next grid step.
            const QDateTime now = moment().addMSecs(random.bounded(3) == 0 ? 0 : qint64(random.bounded(900000)));
            compareAt(s, now, dayStart);
            // A failed check inside compareAt only returns from compareAt, so each caller has to
            // ask for itself and stop.
            if (QTest::currentTestFailed())
                return;
        }
    };
    compareMany();

    // Through the store's changes: moves, removals, additions, completion.
    for (int round = 0; round < 20 && !QTest::currentTestFailed(); ++round) {
        const QUuid id = ids.at(random.bounded(ids.size()));
        switch (random.bounded(4)) {
        case 0:
            // The task may have been deleted in an earlier round or have no start, so both are
            // checked before it is moved.
            if (s.tasks.task(id) && s.tasks.task(id)->startTime)
                s.tasks.moveTask(id, moment());
            break;
        case 1:
            s.tasks.deleteTasks({ id });
            break;
        case 2: {
            // Numbers from 100 keep the new titles apart from T0 to T59; the day's tasks are
            // compared by title, so a repeated one could hide a mix-up.
            const Task t = randomTask(100 + round);
            ids << t.id;
            s.tasks.addTask(t);
            break;
        }
        case 3:
            // The store was built on this clock, so completions happen at varied moments instead
            // of always at 8:00.
            s.clock.setNow(moment());
            s.tasks.completeTask(id);
            break;
        }
        compareMany();
    }
}

void TestDayIndex::dayNumbers()
{
    // The header's running block (store order, from before the day) and the
    // panel's active block (earliest start of today) differ here.
    Store s;
    // With the day starting at 4:00, this block began the day before. It is therefore missing from
    // today's tasks and the planned time, but at 5:00 it is still running and first in store
    // order.
    const Task overnight = block(QStringLiteral("Overnight"), at(3, 0), at(6, 0));
    const Task early = block(QStringLiteral("Early"), at(4, 30), at(4, 40));
    const Task late = block(QStringLiteral("Late"), at(4, 50), at(5, 30));
    const Task first = block(QStringLiteral("First"), at(4, 45), at(5, 15));
    Task someday = block(QStringLiteral("Someday"), std::nullopt, std::nullopt);
    someday.createdAt = at(8, 0);
    for (const Task& t : { overnight, early, late, first, someday })
        s.tasks.addTask(t);

    const DayProgress day = s.index.dayProgress(at(5, 0), 240);
    QCOMPARE(titles(day.todayTasks), (QStringList { "Early", "First", "Late", "Someday" }));
    // Early's 10 minutes, First's 30 and Late's 40. Someday has no times and adds nothing.
    QCOMPARE(day.plannedSeconds, qint64(600 + 1800 + 2400));
    QCOMPARE(day.endedSeconds, qint64(600));
    QCOMPARE(day.runningTask->title, QStringLiteral("Overnight"));
    QCOMPARE(day.runningElapsedSeconds, qint64(7200));
    QCOMPARE(day.runningRemainingSeconds, qint64(3600));
    // The ended 10 minutes plus the two hours Overnight has run since 3:00, so time from a block
    // outside today's list counts as done.
    QCOMPARE(day.doneSeconds(), qint64(600 + 7200));
    // Late also contains 5:00 and comes earlier in the store, but First starts at 4:45, five
    // minutes before it.
    QCOMPARE(day.activeTask->title, QStringLiteral("First"));
    QCOMPARE(day.activeElapsedSeconds, qint64(900));
}

void TestDayIndex::onlyTimeChangesRebuild()
{
    Store s;
    const Task a = block(QStringLiteral("A"), at(9, 0), at(10, 0));
    s.tasks.addTask(a);
    QCOMPARE(titleOf(s.index.runningTask(at(9, 30))), QStringLiteral("A"));
    // Read after a question has been asked, so the first build is already in the count. The later
    // readings also follow a question, which makes a rebuild put off until then show up.
    const int built = s.index.rebuildCount();

    s.tasks.updateNotes(a.id, QStringLiteral("agenda"));
    s.tasks.setChecklist(a.id, { ChecklistItem { QUuid::createUuid(), QStringLiteral("slides"), false } });
    QCOMPARE(titleOf(s.index.runningTask(at(9, 30))), QStringLiteral("A"));
    QCOMPARE(s.index.rebuildCount(), built);

    s.tasks.moveTask(a.id, at(11, 0));
    QCOMPARE(titleOf(s.index.runningTask(at(9, 30))), QStringLiteral("none"));
    QCOMPARE(titleOf(s.index.runningTask(at(11, 30))), QStringLiteral("A"));
    // Two questions followed the move, yet it cost a single rebuild.
    QCOMPARE(s.index.rebuildCount(), built + 1);
    // Asked again: nothing rebuilt.
    s.index.nextTask(at(8, 0));
    QCOMPARE(s.index.rebuildCount(), built + 1);
}

void TestDayIndex::repeatedHourGoesByInstant()
{
    // 1 November 2026 in New York: 1:00 to 2:00 happens twice. 1:15 of the
    // second pass (EST) comes after 1:45 of the first (EDT).
    Store s;
    // Built from UTC because a local 1:15 on this date names two instants. 5:45 UTC is 1:45 at
    // four hours behind, and 6:15 UTC is 1:15 at five hours behind.
    const auto localAtUtc = [](QTime utc) {
        return QDateTime::fromMSecsSinceEpoch(
            QDateTime(QDate(2026, 11, 1), utc, Qt::UTC).toMSecsSinceEpoch(), Qt::LocalTime);
    };
    const QDateTime firstPass = localAtUtc(QTime(5, 45));
    const QDateTime secondPass = localAtUtc(QTime(6, 15));
    // These two checks need the local time zone to have New York's offsets; they stop the test
    // here if the process runs in another zone.
    QCOMPARE(firstPass.time(), QTime(1, 45));
    QCOMPARE(secondPass.time(), QTime(1, 15));
    QVERIFY(blockclock::instantMs(firstPass) < blockclock::instantMs(secondPass));
    // Added first, and with the smaller wall time, so both store order and wall time would name it
    // as next. Only the instants put First pass ahead.
    const Task later = block(QStringLiteral("Second pass"), secondPass, secondPass.addSecs(600));
    const Task earlier = block(QStringLiteral("First pass"), firstPass, firstPass.addSecs(600));
    s.tasks.addTask(later);
    s.tasks.addTask(earlier);
    QCOMPARE(titleOf(s.index.nextTask(QDateTime(QDate(2026, 11, 1), QTime(0, 0)))), QStringLiteral("First pass"));
    QCOMPARE(titleOf(s.index.runningTask(firstPass.addSecs(300))), QStringLiteral("First pass"));
    QCOMPARE(titleOf(s.index.runningTask(secondPass.addSecs(300))), QStringLiteral("Second pass"));
    compareAt(s, firstPass.addSecs(300), 0);
    compareAt(s, secondPass.addSecs(300), 0);
}

void TestDayIndex::repeatedIDs()
{
    // Damaged data can hold one id twice; changes by id reach the first.
    Store s;
    const Task a = block(QStringLiteral("A"), at(9, 0), at(10, 0));
    // The copy keeps a's id; only its title and times differ.
    Task copy = a;
    copy.title = QStringLiteral("A copy");
    copy.startTime = at(13, 0);
    copy.endTime = at(14, 0);
    s.tasks.addTask(a);
    s.tasks.addTask(copy);
    QCOMPARE(titleOf(s.index.runningTask(at(13, 30))), QStringLiteral("A copy"));
    const int built = s.index.rebuildCount();

    s.tasks.moveTask(a.id, at(11, 0));
    QCOMPARE(titleOf(s.index.runningTask(at(11, 30))), QStringLiteral("A"));
    QCOMPARE(titleOf(s.index.runningTask(at(13, 30))), QStringLiteral("A copy"));
    QCOMPARE(s.index.rebuildCount(), built + 1);
    for (const QDateTime& now : { at(9, 30), at(11, 30), at(13, 30) })
        compareAt(s, now, 0);
    // A change that leaves the times alone still rebuilds for a repeated id.
    s.tasks.updateNotes(a.id, QStringLiteral("agenda"));
    s.index.nextTask(at(8, 0));
    // One rebuild for the move and one for the notes. In onlyTimeChangesRebuild, where the id is
    // unique, the same change of notes costs none.
    QCOMPARE(s.index.rebuildCount(), built + 2);
}

void TestDayIndex::tasksStartingBetween()
{
    Store s;
    const Task before = block(QStringLiteral("Before"), at(8, 59), at(9, 30));
    const Task first = block(QStringLiteral("First"), at(9, 0), at(9, 30));
    const Task unscheduled = block(QStringLiteral("Unscheduled"), std::nullopt, std::nullopt); // made at 7:00
    // Holds a start that is an invalid QDateTime, which is not the same as no start: it does not
    // fall back to createdAt, or the range from 6:00 to 9:00 would list it for 7:00.
    const Task noTime = block(QStringLiteral("No time"), QDateTime(), at(10, 0));
    const Task last = block(QStringLiteral("Last"), at(10, 59, 59), at(11, 30));
    const Task atUntil = block(QStringLiteral("At the end"), at(11, 0), at(11, 30));
    // Added out of time order, so a result sorted by start would differ from the store order
    // expected below.
    for (const Task& t : { last, noTime, before, unscheduled, atUntil, first })
        s.tasks.addTask(t);

    // In store order; the bound's own moment belongs to the next range.
    QCOMPARE(titles(s.index.tasksStartingBetween(at(9, 0), at(11, 0))), (QStringList { "Last", "First" }));
    QCOMPARE(titles(s.index.tasksStartingBetween(at(6, 0), at(9, 0))), (QStringList { "Before", "Unscheduled" }));
    // A start that is no time is in no range, however wide.
    QVERIFY(!titles(s.index.tasksStartingBetween(QDateTime::fromMSecsSinceEpoch(0), at(0, 0, 0, 365)))
                 .contains(QStringLiteral("No time")));
    // An invalid moment at either bound gives an empty list, not a range open on that side.
    QVERIFY(s.index.tasksStartingBetween(QDateTime(), at(11, 0)).isEmpty());
    QVERIFY(s.index.tasksStartingBetween(at(9, 0), QDateTime()).isEmpty());
}

// Supplies a main() without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDayIndex)
#include "tst_dayindex.moc"
