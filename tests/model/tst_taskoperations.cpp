// Completion, timing, moves, batch shift and deletion of the task store.

#include "TaskStoreFixture.h"

#include <limits>

namespace {
// Lets a data row write an absent time as a default QDateTime(): an invalid value becomes nullopt,
// the form a task uses for a missing start or end.
std::optional<QDateTime> opt(const QDateTime& d) { return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt; }

using Kind = CkPendingRecordZoneChange::Kind;
} // namespace

// Each case builds its own StoreFixture around a fresh list of tasks, runs one or two store
// operations and compares the stored task with a local copy taken before the call. The fixture's
// log and its slack, discord, notion and attachments recorders show what the operation sent out,
// and hasUnsavedChanges() shows whether it touched the store at all. Since no fixture outlives its
// test function, the cases share no state and may run in any order.
class TestTaskOperations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per
    // row, so a renamed case needs both names changed together.
    void completeTaskPinsTimes_data();
    void completeTaskPinsTimes();
    void completionSendsNoticesAfterCommit();
    void completeUnknownIdDoesNothing();
    void timerOperations_data();
    void timerOperations();
    void extendThenCompleteLinkedTask();

    void moveTaskKeepsLength();
    void moveToTomorrow_data();
    void moveToTomorrow();
    void moveToTomorrowKeepsWallTimeAcrossClockChange();
    void dropSwapsSlots_data();
    void dropSwapsSlots();
    void dropOnUnknownTaskDoesNothing();
    void shiftTasks();
    void shiftByZeroChangesNothing();
    void deleteTasks();
    void deleteSeedLeavesOccurrences();
};

// --- Completion and timing ---------------------------------------------------

void TestTaskOperations::initTestCase()
{
    // The cases name days of this zone's clock changes; without the zone data they mean nothing.
    const int before = QDateTime(QDate(2026, 3, 7), QTime(12, 0)).offsetFromUtc();
    // Noon lies well clear of the change at 02:00, so the two offsets differ by exactly the one
    // hour that 8 March brings.
    const int after = QDateTime(QDate(2026, 3, 8), QTime(12, 0)).offsetFromUtc();
    // A failure in initTestCase makes Qt Test skip the remaining cases, so a wrong zone gives this
    // one message instead of scattered time mismatches.
    if (before != -5 * 3600 || after != -4 * 3600)
        QFAIL("TZ=America/New_York is not in effect (is tzdata installed?)");
}

void TestTaskOperations::completeTaskPinsTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("alreadyDone");
    QTest::addColumn<QDateTime>("expectedStart");

    // Now is 10:00.
    QTest::newRow("start in the future") << at(10, 10) << at(11, 0) << false << at(9, 59);
    // A task that has not begun, or has no start, is given one a minute before now, so its block
    // runs from 09:59 to 10:00 and keeps a positive length.
    QTest::newRow("no start") << QDateTime() << QDateTime() << false << at(9, 59);
    QTest::newRow("running block") << at(9, 0) << at(11, 0) << false << at(9, 0);
    // The end moves forward as well as back: 08:00 to 09:00 becomes 08:00 to 10:00.
    QTest::newRow("ended an hour ago") << at(8, 0) << at(9, 0) << false << at(8, 0);
    // The boundary case: a start equal to now does not count as future, so it is kept and the
    // block ends with zero length, 10:00 to 10:00.
    QTest::newRow("starts exactly now") << at(10, 0) << at(10, 30) << false << at(10, 0);
    // Completing twice is not ignored. The old end of 09:30 is replaced by 10:00.
    QTest::newRow("already done is pinned again") << at(9, 0) << at(9, 30) << true << at(9, 0);
}

void TestTaskOperations::completeTaskPinsTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, alreadyDone);
    QFETCH(QDateTime, expectedStart);

    Task t = makeTask(QStringLiteral("Write"), opt(start), opt(end));
    t.isCompleted = alreadyDone;
    // The seed link is set only so that the whole-task comparison below notices if completion
    // drops it.
    t.recurrenceSeedID = QUuid::createUuid();
    StoreFixture f({ t });
    f.store->completeTask(t.id);

    const Task& done = f.task(t.id);
    QCOMPARE(done.startTime, std::optional<QDateTime>(expectedStart));
    QCOMPARE(done.endTime, std::optional<QDateTime>(at(10, 0)));
    QVERIFY(done.isCompleted);
    // Nothing but the times and the state changes.
    Task expected = t;
    expected.startTime = expectedStart;
    expected.endTime = at(10, 0);
    expected.isCompleted = true;
    // Comparing the whole task, not just the three changed fields, catches a change to any field
    // that Task's equality covers.
    QCOMPARE(done, expected);
}

void TestTaskOperations::completionSendsNoticesAfterCommit()
{
    // The three flags link the task to Slack, Discord and Notion, in that order.
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(11, 0), true, true, true);
    StoreFixture f({ t });
    f.store->completeTask(t.id);

    // No change lines and no time write-back: completion has its own notices,
    // sent after the store holds the completed task.
    QCOMPARE(f.log, (QStringList { "store", "save", "slack.done", "discord.done", "notion.done" }));
    QCOMPARE(f.slack.completed, QList<QUuid> { t.id });
    QCOMPARE(f.discord.completed, QList<QUuid> { t.id });
    QCOMPARE(f.notion.done, QList<QUuid> { t.id });
    QVERIFY(f.reported().contains(t.id));

    // Without clearing, the entries of the completion above would hide whether finishTaskNow adds
    // any of its own.
    f.log.clear();
    f.store->finishTaskNow(t.id); // not a timer task
    QVERIFY(f.log.isEmpty());
}

void TestTaskOperations::completeUnknownIdDoesNothing()
{
    StoreFixture f({ makeTask(QStringLiteral("A"), at(9, 0), at(9, 30)) });
    // The id is valid but belongs to no task, so the call has to return before it publishes or
    // marks the store as changed.
    f.store->completeTask(QUuid::createUuid());
    QVERIFY(f.log.isEmpty());
    QVERIFY(!f.store->hasUnsavedChanges());
}

void TestTaskOperations::timerOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("isTimer");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QDateTime>("expectedEnd"); // invalid: nothing changes
    QTest::addColumn<bool>("expectedDone");

    // Half the qint64 range still fits as a count of minutes, but times 60 it no longer fits as
    // seconds. The operation has to notice this before it computes an end.
    const qint64 huge = std::numeric_limits<qint64>::max() / 2;
    // Now is 10:00.
    QTest::newRow("extend a block that ran out")
        << "extend" << true << at(9, 0) << at(9, 50) << qint64(5) << at(10, 5) << false;
    // For the same reason an end still ahead can move closer, here from 10:30 to 10:05.
    QTest::newRow("extend may shorten") << "extend" << true << at(9, 0) << at(10, 30) << qint64(5) << at(10, 5)
                                        << false;
    // Snoozing counts from the old end instead: 10:30 plus 5 gives 10:35, whatever the time is
    // now.
    QTest::newRow("snooze moves the old end")
        << "snooze" << true << at(9, 0) << at(10, 30) << qint64(5) << at(10, 35) << false;
    QTest::newRow("snooze backwards") << "snooze" << true << at(9, 0) << at(10, 30) << qint64(-10) << at(10, 20)
                                      << false;
    // With no end there is nothing to count from, so the snooze leaves the task as it is.
    QTest::newRow("snooze without end") << "snooze" << true << at(9, 0) << QDateTime() << qint64(5) << QDateTime()
                                        << false;
    QTest::newRow("extend not a timer") << "extend" << false << at(9, 0) << at(9, 50) << qint64(5) << QDateTime()
                                        << false;
    QTest::newRow("snooze not a timer") << "snooze" << false << at(9, 0) << at(9, 50) << qint64(5) << QDateTime()
                                        << false;
    QTest::newRow("extend by an overflowing count")
        << "extend" << true << at(9, 0) << at(9, 50) << huge << QDateTime() << false;
    QTest::newRow("snooze by an overflowing count")
        << "snooze" << true << at(9, 0) << at(9, 50) << huge << QDateTime() << false;
    QTest::newRow("finish a timer") << "finish" << true << at(9, 0) << at(10, 30) << qint64(0) << at(10, 0) << true;
    // Only the end is pinned here. completeTask would pull a start of 10:20 back to 09:59;
    // finishing a timer leaves it at 10:20, after the new end.
    QTest::newRow("finish keeps a future start")
        << "finish" << true << at(10, 20) << at(10, 30) << qint64(0) << at(10, 0) << true;
    QTest::newRow("finish not a timer") << "finish" << false << at(9, 0) << at(10, 30) << qint64(0) << QDateTime()
                                        << false;
}

void TestTaskOperations::timerOperations()
{
    QFETCH(QString, operation);
    QFETCH(bool, isTimer);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(qint64, minutes);
    QFETCH(QDateTime, expectedEnd);
    QFETCH(bool, expectedDone);

    // The start is passed as it is because every row has one; only the end may be missing and
    // needs opt().
    Task t = linkedTask(QStringLiteral("Focus"), start, opt(end), true, false, false);
    t.isTimerTask = isTimer;
    // A rule is set so that the comparisons below also show that timer operations leave it alone.
    t.recurrence = RecurrenceRule {};
    StoreFixture f({ t });
    // Any operation name other than extend or snooze runs finishTaskNow, so a misspelt row would
    // silently test finishing.
    if (operation == QLatin1String("extend"))
        f.store->extendTask(t.id, minutes);
    else if (operation == QLatin1String("snooze"))
        f.store->snoozeTask(t.id, minutes);
    else
        f.store->finishTaskNow(t.id);

    // An invalid expected end marks the rows where the call must be refused whole: same task, no
    // log entry, nothing left to save.
    if (!expectedEnd.isValid()) {
        QCOMPARE(f.task(t.id), t);
        QVERIFY(f.log.isEmpty());
        QVERIFY(!f.store->hasUnsavedChanges());
        return;
    }
    Task expected = t;
    // Only the end and the completed state may differ. The start is taken from the original, which
    // is what checks that these operations never move it.
    expected.endTime = expectedEnd;
    expected.isCompleted = expectedDone;
    QCOMPARE(f.task(t.id), expected);
    QVERIFY(f.reported().contains(t.id));
}

void TestTaskOperations::extendThenCompleteLinkedTask()
{
    Task t = linkedTask(QStringLiteral("Focus"), at(9, 50), at(10, 50), true, false, false);
    t.isTimerTask = true;
    StoreFixture f({ t });

    // 65 minutes from 10:00 end at 11:05. The message gives the length of the whole block, so it
    // reads 1h 15m, against the 1h of 09:50 to 10:50.
    f.store->extendTask(t.id, 65); // 09:50 to 11:05: 75 minutes
    QCOMPARE(f.slack.updates.size(), 1);
    QCOMPARE(f.slack.updates.at(0).lines, QStringList { "Duration: *1h 15m* (was 1h)" });

    f.store->completeTask(t.id);
    // Completion moves the end from 11:05 back to 10:00, yet no second update follows; the thread
    // gets only the completion notice.
    QCOMPARE(f.slack.updates.size(), 1);
    QCOMPARE(f.slack.completed, QList<QUuid> { t.id });
}

// --- Moves ---------------------------------------------------------------------

void TestTaskOperations::moveTaskKeepsLength()
{
    // The length is 45 minutes and 30 seconds, so a move that worked in whole minutes would lose
    // the 30 seconds.
    const Task t = makeTask(QStringLiteral("A"), at(9, 0), at(9, 45, 0, 30));
    const Task open = makeTask(QStringLiteral("Open"), at(9, 0));
    StoreFixture f({ t, open });

    f.store->moveTask(t.id, at(14, 0));
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(at(14, 0)));
    // Exact to the second.
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(at(14, 45, 0, 30)));

    // Without an end there is no length to keep, so moveTask leaves such a task where it is, start
    // included.
    f.store->moveTask(open.id, at(14, 0));
    QCOMPARE(f.task(open.id), open);
}

void TestTaskOperations::moveToTomorrow_data()
{
    QTest::addColumn<QDateTime>("otherStart");
    QTest::addColumn<QDateTime>("otherEnd");
    QTest::addColumn<bool>("otherDone");
    QTest::addColumn<QDateTime>("expectedStart"); // invalid: stays

    // The moved task is today 09:00 to 10:00.
    QTest::newRow("free slot") << QDateTime() << QDateTime() << false << at(9, 0, 1);
    // Slots that only touch do not collide: a block ending at 09:00 leaves 09:00 free, and one
    // starting at 10:00 leaves the hour before it free.
    QTest::newRow("touching before") << at(8, 0, 1) << at(9, 0, 1) << false << at(9, 0, 1);
    QTest::newRow("touching after") << at(10, 0, 1) << at(11, 0, 1) << false << at(9, 0, 1);
    // The hour fits before the other block at 08:30, 30 minutes away, or after it at 10:30, 90
    // minutes away. The nearer one wins.
    QTest::newRow("taken: nearest free start") << at(9, 30, 1) << at(10, 30, 1) << false << at(8, 30, 1);
    // Here 07:45 and 10:15 both lie 75 minutes from 09:00, so the distance does not decide and the
    // earlier start is taken.
    QTest::newRow("taken: tie goes to the earlier") << at(8, 45, 1) << at(10, 15, 1) << false << at(7, 45, 1);
    // A finished task still occupies its slot. 08:00 and 10:00 are equally near, so the tie rule
    // applies again.
    QTest::newRow("completed task still collides") << at(9, 0, 1) << at(10, 0, 1) << true << at(8, 0, 1);
    // The other task fills tomorrow from midnight to midnight. With no free hour the task stays
    // today, rather than going to a later day.
    QTest::newRow("day full: stays") << at(0, 0, 1) << at(0, 0, 2) << false << QDateTime();
}

void TestTaskOperations::moveToTomorrow()
{
    QFETCH(QDateTime, otherStart);
    QFETCH(QDateTime, otherEnd);
    QFETCH(bool, otherDone);
    QFETCH(QDateTime, expectedStart);

    const Task t = makeTask(QStringLiteral("Move me"), at(9, 0), at(10, 0));
    QList<Task> tasks { t };
    if (otherStart.isValid()) {
        Task other = makeTask(QStringLiteral("Other"), otherStart, otherEnd);
        other.isCompleted = otherDone;
        tasks << other;
    }
    StoreFixture f(tasks);
    f.store->moveToTomorrow(t.id);

    if (!expectedStart.isValid()) {
        QCOMPARE(f.task(t.id), t);
        QVERIFY(!f.store->hasUnsavedChanges());
        return;
    }
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(expectedStart));
    // The length is kept even where a collision shifts the start.
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(expectedStart.addSecs(3600)));
}

void TestTaskOperations::moveToTomorrowKeepsWallTimeAcrossClockChange()
{
    // New York springs forward on Sunday 8 March 2026.
    const Task t = makeTask(
        QStringLiteral("Sat"), QDateTime(QDate(2026, 3, 7), QTime(9, 0)), QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    StoreFixture f({ t });
    f.store->moveToTomorrow(t.id);
    QCOMPARE(f.task(t.id).startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 8), QTime(9, 0))));
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 8), QTime(10, 0))));
    // The day of the change has lost an hour, so the same wall time is 23 hours away. Adding 24
    // hours would have landed on 10:00.
    QCOMPARE(t.startTime->secsTo(*f.task(t.id).startTime), 23 * 3600);
}

void TestTaskOperations::dropSwapsSlots_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("onto another task") << "other";
    QTest::newRow("onto itself") << "self";
    QTest::newRow("onto a task without times") << "untimed";
}

void TestTaskOperations::dropSwapsSlots()
{
    QFETCH(QString, target);
    const Task a = linkedTask(QStringLiteral("A"), at(9, 0), at(9, 30), false, false, true);
    const Task b = makeTask(QStringLiteral("B"), at(11, 0), at(12, 0));
    const Task untimed = makeTask(QStringLiteral("Someday"));
    StoreFixture f({ a, b, untimed });

    // The moveTask overload that takes two ids is a drop of the first task onto the second.
    const Task& onto = target == QLatin1String("other") ? b : target == QLatin1String("self") ? a : untimed;
    f.store->moveTask(a.id, onto.id);

    if (target == QLatin1String("self")) {
        // Nothing changed: nothing is published, saved or uploaded.
        QCOMPARE(f.task(a.id), a);
        QVERIFY(f.log.isEmpty());
        QVERIFY(!f.store->hasUnsavedChanges());
        f.settle();
        QCOMPARE(f.saved->count(), 0);
        QVERIFY(f.engine().pendingRecordZoneChanges().isEmpty());
        return;
    }
    // The local tasks a and onto are copies that the store never touches, so they still hold the
    // old times and the swap can be checked crosswise. For the untimed target this means A loses
    // its times and the other task gains 09:00 to 09:30.
    QCOMPARE(f.task(a.id).startTime, onto.startTime);
    QCOMPARE(f.task(a.id).endTime, onto.endTime);
    QCOMPARE(f.task(onto.id).startTime, a.startTime);
    QCOMPARE(f.task(onto.id).endTime, a.endTime);
    // The linked dragged task's page receives its new times, absent ones too.
    QCOMPARE(f.notion.timeWrites, QList<QUuid> { a.id });
    f.verifyOneSaveAndOneFlush({ a.id, onto.id }, {});
}

void TestTaskOperations::dropOnUnknownTaskDoesNothing()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    StoreFixture f({ a });
    // The unknown id is tried both as the target and as the dragged task.
    f.store->moveTask(a.id, QUuid::createUuid());
    f.store->moveTask(QUuid::createUuid(), a.id);
    QVERIFY(f.log.isEmpty());
    // A batch opened before the lookup failed must be closed again, or later changes would stay
    // held back.
    QCOMPARE(f.store->batchDepth(), 0);
    QVERIFY(!f.store->hasUnsavedChanges());
}

void TestTaskOperations::shiftTasks()
{
    const Task a = linkedTask(QStringLiteral("A"), at(9, 0), at(10, 0), true, false, false);
    const Task b = makeTask(QStringLiteral("B"), at(13, 0), at(13, 30));
    const Task noEnd = makeTask(QStringLiteral("No end"), at(15, 0));
    const Task other = makeTask(QStringLiteral("Not selected"), at(16, 0), at(17, 0));
    StoreFixture f({ a, b, noEnd, other });

    // The selection mixes tasks that can move with one that has no end and an id the store does
    // not know. Neither of those two may stop the others from moving.
    f.store->shiftTasks({ a.id, b.id, noEnd.id, QUuid::createUuid() }, -15);

    QCOMPARE(f.task(a.id).startTime, std::optional<QDateTime>(at(8, 45)));
    QCOMPARE(f.task(a.id).endTime, std::optional<QDateTime>(at(9, 45)));
    QCOMPARE(f.task(b.id).startTime, std::optional<QDateTime>(at(12, 45)));
    QCOMPARE(f.task(b.id).endTime, std::optional<QDateTime>(at(13, 15)));
    QCOMPARE(f.task(noEnd.id), noEnd);
    QCOMPARE(f.task(other.id), other);
    // Only A has a thread. The end moved too, but the length is still an hour, so the message has
    // just the line about the start.
    QCOMPARE(f.slack.updates.size(), 1);
    QCOMPARE(f.slack.updates.at(0).lines,
        QStringList { "Rescheduled to *Mon, Mar 3 at 8:45 AM* (was Mon, Mar 3 at 9:00 AM)" });
    f.verifyOneSaveAndOneFlush({ a.id, b.id }, {});
}

void TestTaskOperations::shiftByZeroChangesNothing()
{
    // The task is linked to all three services, so a notice sent by mistake to any one of them
    // would show.
    const Task a = linkedTask(QStringLiteral("A"), at(9, 0), at(10, 0), true, true, true);
    StoreFixture f({ a });
    f.store->shiftTasks({ a.id }, 0);
    QCOMPARE(f.task(a.id), a);
    QVERIFY(f.slack.updates.isEmpty());
    QVERIFY(f.discord.updates.isEmpty());
    QVERIFY(f.notion.timeWrites.isEmpty());
    // Nothing changed: nothing is published, saved or uploaded.
    QVERIFY(f.log.isEmpty());
    f.settle();
    QCOMPARE(f.saved->count(), 0);
    QVERIFY(f.engine().pendingRecordZoneChanges().isEmpty());
}

void TestTaskOperations::deleteTasks()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(10, 0));
    const Task b = makeTask(QStringLiteral("B"), at(11, 0), at(12, 0));
    const Task keep = makeTask(QStringLiteral("Keep"), at(13, 0), at(14, 0));
    const QUuid unknown = QUuid::createUuid();
    StoreFixture f({ a, keep, b });

    // An unknown id is not filtered out: its attachments are removed and its deletion is sent like
    // those of the two real tasks.
    f.store->deleteTasks({ a.id, b.id, unknown });

    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(f.store->tasks().at(0), keep);
    QCOMPARE(QSet<QUuid>(f.attachments.removed.cbegin(), f.attachments.removed.cend()),
        (QSet<QUuid> { a.id, b.id, unknown }));
    // The set above ignores order but would also hide a repeated removal; the count rules that
    // out.
    QCOMPARE(f.attachments.removed.size(), 3);
    // Nothing is told to chat threads or Notion.
    QCOMPARE(f.log.count(QStringLiteral("attachments.remove")), 3);
    QVERIFY(f.slack.updates.isEmpty() && f.notion.timeWrites.isEmpty());
    f.verifyOneSaveAndOneFlush({}, { a.id, b.id, unknown });

    // What was saved is the list without them.
    bool ok = false;
    // The bytes are read back after the save checked above, so this compares the stored form and
    // not just the list in memory.
    const QList<Task> stored
        = Task::listFromJson(f.defaults.data(QString::fromLatin1(TaskManager::localTasksKey)), &ok);
    QVERIFY(ok);
    QCOMPARE(stored, QList<Task> { keep });
}

void TestTaskOperations::deleteSeedLeavesOccurrences()
{
    Task seed = makeTask(QStringLiteral("Standup"), at(9, 0), at(9, 15));
    seed.recurrence = RecurrenceRule { RecurrenceRule::Frequency::daily, 1, {}, std::nullopt };
    Task occurrence = makeTask(QStringLiteral("Standup"), at(9, 0, 1), at(9, 15, 1));
    occurrence.recurrenceSeedID = seed.id;
    StoreFixture f({ seed, occurrence });
    f.store->deleteTasks({ seed.id });
    // The occurrence is compared whole, so it also keeps recurrenceSeedID although no task with
    // that id is left.
    QCOMPARE(f.store->tasks(), QList<Task> { occurrence });
}

QTEST_GUILESS_MAIN(TestTaskOperations)
#include "tst_taskoperations.moc"
