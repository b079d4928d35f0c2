// Change lines, the commit sequence's order, the notes notice and the detail edits.

#include "TaskStoreFixture.h"
#include "model/TaskChangeSummary.h"

namespace {
// The tables store plain QDateTime columns, in which an invalid value stands for no time; this
// turns it into the std::optional passed to linkedTask() and changeLines().
std::optional<QDateTime> opt(const QDateTime& d) { return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt; }
} // namespace

// Works at two levels. The durationText and changeLines slots call the changesummary functions
// directly; the others drive a store inside a StoreFixture, whose log lists the calls in order.
// Besides the log, they look at separate effects of an edit: hasUnsavedChanges() and
// isSavePending() for the local save, reported() for tasks marked for the cloud, and pushed() for
// what went out. Slots that need a fixture build their own, so no state passes between them.
class TestTaskChangeSummary : public QObject {
    Q_OBJECT
private slots:
    void durationText_data();
    void durationText();
    void changeLines_data();
    void changeLines();
    void changeLinesOfNoTask();

    void commitOrder_data();
    void commitOrder();
    void commitOfUnknownIdDoesNothing();

    void notesNotice_data();
    void notesNotice();

    void updateNotesStoresEmptyAsNone();
    void transcriptAndLogAreSavedButNotQueued();
    void unchangedEditsDoNothing_data();
    void unchangedEditsDoNothing();
    void toggleChecklistItem();
    void clearList();
    void clearListOfNoTaskStillFlushes();
};

// The rows lie around the hour: 59 stays in minutes, 60 drops the zero minutes and gives 1h, 75
// gives both parts. Days are not split off, so 1441 = 24 * 60 + 1 reads 24h 1m.
void TestTaskChangeSummary::durationText_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0m";
    QTest::newRow("59") << qint64(59) << "59m";
    QTest::newRow("60") << qint64(60) << "1h";
    QTest::newRow("75") << qint64(75) << "1h 15m";
    QTest::newRow("120") << qint64(120) << "2h";
    QTest::newRow("135") << qint64(135) << "2h 15m";
    QTest::newRow("1441") << qint64(1441) << "24h 1m";
}

void TestTaskChangeSummary::durationText()
{
    QFETCH(qint64, minutes);
    QFETCH(QString, text);
    QCOMPARE(changesummary::chatDurationText(minutes), text);
}

// Old and new times go in, finished chat lines come out. An invalid QDateTime means that the task
// has no such time, and link names the one service the old task is linked to.
void TestTaskChangeSummary::changeLines_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QDateTime>("oldStart");
    QTest::addColumn<QDateTime>("oldEnd");
    QTest::addColumn<int>("completed"); // -1 none, 0 false, 1 true
    QTest::addColumn<QDateTime>("newStart");
    QTest::addColumn<QDateTime>("newEnd");
    QTest::addColumn<QStringList>("lines");

    // Both spans last 60 minutes, so only the move is told.
    QTest::newRow("reschedule keeps the length")
        << "slack" << at(9, 0) << at(10, 0) << -1 << at(10, 0) << at(11, 0)
        << QStringList { "Rescheduled to *Mon, Mar 3 at 10:00 AM* (was Mon, Mar 3 at 9:00 AM)" };
    QTest::newRow("stretch") << "slack" << at(9, 0) << at(10, 0) << -1 << at(9, 0) << at(10, 30)
                             << QStringList { "Duration: *1h 30m* (was 1h)" };
    QTest::newRow("both, reschedule first")
        << "discord" << at(9, 0) << at(10, 0) << -1 << at(13, 0) << at(15, 15)
        << QStringList { "Rescheduled to *Mon, Mar 3 at 1:00 PM* (was Mon, Mar 3 at 9:00 AM)",
               "Duration: *2h 15m* (was 1h)" };
    // Without an old start there is no "was" part, and without an old length no duration line.
    QTest::newRow("first start") << "discord" << QDateTime() << QDateTime() << -1 << at(10, 0) << at(11, 0)
                                 << QStringList { "Rescheduled to *Mon, Mar 3 at 10:00 AM*" };
    QTest::newRow("unscheduled") << "slack" << at(9, 0) << at(10, 0) << -1 << QDateTime() << QDateTime()
                                 << QStringList { "Rescheduled to *unscheduled* (was Mon, Mar 3 at 9:00 AM)" };
    // The new span is 3640 s, which counts as 60 whole minutes; rounding up would give 61 and a
    // line.
    QTest::newRow("end moved 40 s, same minutes")
        << "slack" << at(9, 0) << at(10, 0) << -1 << at(9, 0) << at(10, 0, 0, 40) << QStringList {};
    QTest::newRow("shortened to 59m") << "slack" << at(9, 0) << at(10, 0) << -1 << at(9, 0) << at(9, 59)
                                      << QStringList { "Duration: *59m* (was 1h)" };
    // Times are compared as instants, so a change of time zone alone is no reschedule.
    QTest::newRow("same instant in another zone")
        << "slack" << at(9, 0) << at(10, 0) << -1 << at(9, 0).toUTC() << at(10, 0).toUTC() << QStringList {};
    // The length falls from 60 to 20 minutes, yet completing the task suppresses the line.
    QTest::newRow("completion posts nothing")
        << "slack" << at(9, 0) << at(10, 0) << 1 << at(9, 0) << at(9, 20) << QStringList {};
    // Reopening is treated like a plain time change: 2 h against 1 h is told. With equal times, as
    // in the next row, no line mentions the reopening itself.
    QTest::newRow("reopen with a new end")
        << "slack" << at(9, 0) << at(10, 0) << 0 << at(9, 0) << at(11, 0) << QStringList { "Duration: *2h* (was 1h)" };
    QTest::newRow("reopen, times unchanged")
        << "slack" << at(9, 0) << at(10, 0) << 0 << at(9, 0) << at(10, 0) << QStringList {};
    QTest::newRow("no chat link") << "notion" << at(9, 0) << at(10, 0) << -1 << at(10, 0) << at(11, 0)
                                  << QStringList {};
}

void TestTaskChangeSummary::changeLines()
{
    QFETCH(QString, link);
    QFETCH(QDateTime, oldStart);
    QFETCH(QDateTime, oldEnd);
    QFETCH(int, completed);
    QFETCH(QDateTime, newStart);
    QFETCH(QDateTime, newEnd);
    QFETCH(QStringList, lines);

    const Task old = linkedTask(QStringLiteral("Review"), opt(oldStart), opt(oldEnd), link == QLatin1String("slack"),
        link == QLatin1String("discord"), link == QLatin1String("notion"));
    // -1 leaves the completion state alone, 0 becomes false (reopen) and 1 becomes true
    // (complete).
    const std::optional<bool> state = completed < 0 ? std::nullopt : std::optional<bool>(completed == 1);
    QCOMPARE(changesummary::changeLines(&old, state, opt(newStart), opt(newEnd)), lines);
}

void TestTaskChangeSummary::changeLinesOfNoTask()
{
    QVERIFY(changesummary::changeLines(nullptr, std::nullopt, at(9, 0), at(10, 0)).isEmpty());
}

// calls is the full expected log: a call too many, one missing or two swapped fails the row.
void TestTaskChangeSummary::commitOrder_data()
{
    QTest::addColumn<bool>("slack");
    QTest::addColumn<bool>("discord");
    QTest::addColumn<bool>("notion");
    QTest::addColumn<int>("completed");
    QTest::addColumn<QStringList>("calls");

    // Chat updates come before the store change, and their lines quote the old start and length.
    // Notion is called after it, with the times the store then holds.
    const QStringList all { "slack.update", "discord.update", "store", "notion.time", "save" };
    QTest::newRow("linked everywhere") << true << true << true << -1 << all;
    // A Slack-only task still goes to both chat clients; each ignores what is not its own.
    QTest::newRow("slack only") << true << false << false << -1
                                << QStringList { "slack.update", "discord.update", "store", "save" };
    QTest::newRow("notion only") << false << false << true << -1 << QStringList { "store", "notion.time", "save" };
    QTest::newRow("unlinked") << false << false << false << -1 << QStringList { "store", "save" };
    // Completing changes the store without telling the linked services; reopening, in the next
    // row, goes through the full sequence.
    QTest::newRow("completion of a linked task") << true << true << true << 1 << QStringList { "store", "save" };
    QTest::newRow("reopen of a linked task") << true << true << true << 0 << all;
}

void TestTaskChangeSummary::commitOrder()
{
    QFETCH(bool, slack);
    QFETCH(bool, discord);
    QFETCH(bool, notion);
    QFETCH(int, completed);
    QFETCH(QStringList, calls);

    Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), slack, discord, notion);
    // A reopen row has to start from a completed task, or setting false would change nothing; the
    // other rows start open.
    t.isCompleted = completed == 0;
    StoreFixture f({ t });
    // Starts true so that the check below also fails if onSave never runs. The hook looks at
    // reported() when the save is scheduled, and the id must not be there yet.
    bool markedBeforeSave = true;
    f.clock.onSave = [&] { markedBeforeSave = f.reported().contains(t.id); };

    const std::optional<bool> state = completed < 0 ? std::nullopt : std::optional<bool>(completed == 1);
    // 9:00-10:00 becomes 10:00-11:30, so the start moves and the length grows from 60 to 90
    // minutes, which makes two chat lines due.
    f.store->commitTimeChange(t.id, state, at(10, 0), at(11, 30));

    QCOMPARE(f.log, calls);
    // Marked for the cloud last, after the save was scheduled.
    QVERIFY(!markedBeforeSave);
    QVERIFY(f.reported().contains(t.id));
    QVERIFY(f.store->isSavePending());

    const QStringList lines { "Rescheduled to *Mon, Mar 3 at 10:00 AM* (was Mon, Mar 3 at 9:00 AM)",
        "Duration: *1h 30m* (was 1h)" };
    for (const RecordingChat* chat : { &f.slack, &f.discord })
        for (const ChatCall& call : chat->updates) {
            QCOMPARE(call.id, t.id);
            QCOMPARE(call.lines, lines);
        }
    // The page receives the times the store already holds.
    for (const auto& [start, end] : f.notion.timesSeen) {
        QCOMPARE(start, std::optional<QDateTime>(at(10, 0)));
        QCOMPARE(end, std::optional<QDateTime>(at(11, 30)));
    }
    // Built from the original task, so any other field that the commit touched would show in the
    // comparison.
    Task expected = t;
    expected.startTime = at(10, 0);
    expected.endTime = at(11, 30);
    if (completed >= 0)
        expected.isCompleted = completed == 1;
    QCOMPARE(f.task(t.id), expected);

    // Up to here the save was only pending. After settle() there has been exactly one, and just
    // this task was pushed.
    f.settle();
    QCOMPARE(f.saved->count(), 1);
    QCOMPARE(f.pushed(CkPendingRecordZoneChange::Kind::SaveRecord), QSet<QUuid> { t.id });
}

void TestTaskChangeSummary::commitOfUnknownIdDoesNothing()
{
    StoreFixture f({ makeTask(QStringLiteral("A"), at(9, 0), at(10, 0)) });
    f.store->commitTimeChange(QUuid::createUuid(), true, at(9, 0), at(10, 0));
    QVERIFY(f.log.isEmpty());
    QVERIFY(!f.store->hasUnsavedChanges());
}

// opened is the earlier text handed to the notice, stored is what the store holds when it is sent.
// A notice needs a changed, non-empty text and a link: clearing the notes sends nothing although
// they changed.
void TestTaskChangeSummary::notesNotice_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("slack");
    QTest::addColumn<bool>("discord");
    QTest::addColumn<bool>("notion");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("from empty to text, all links")
        << ""
        << "call Anna" << true << true << true << QStringList { "slack.notes", "discord.notes", "notion.notes" };
    QTest::newRow("edited, discord and notion")
        << "old"
        << "new" << false << true << true << QStringList { "discord.notes", "notion.notes" };
    QTest::newRow("cleared") << "old"
                             << "" << true << true << true << QStringList {};
    QTest::newRow("unchanged") << "same"
                               << "same" << true << true << true << QStringList {};
    QTest::newRow("no links") << ""
                              << "text" << false << false << false << QStringList {};
}

void TestTaskChangeSummary::notesNotice()
{
    QFETCH(QString, opened);
    QFETCH(QString, stored);
    QFETCH(bool, slack);
    QFETCH(bool, discord);
    QFETCH(bool, notion);
    QFETCH(QStringList, calls);

    const Task t = linkedTask(QStringLiteral("Call"), at(9, 0), at(10, 0), slack, discord, notion);
    StoreFixture f({ t });
    // notifyNotesChanged() gets only the earlier text and takes the new one from the store, so the
    // notes must be stored first. Clearing the log then leaves just the calls of the notice in it.
    f.store->updateNotes(t.id, stored);
    f.log.clear();

    f.store->notifyNotesChanged(t.id, opened);
    QCOMPARE(f.log, calls);
    // The stored notes go out whole.
    for (const QList<ChatCall>* posts : { &f.slack.notesPosts, &f.discord.notesPosts, &f.notion.notesAppended })
        for (const ChatCall& call : *posts) {
            QCOMPARE(call.id, t.id);
            QCOMPARE(call.lines, QStringList { stored });
        }
}

void TestTaskChangeSummary::updateNotesStoresEmptyAsNone()
{
    const Task t = makeTask(QStringLiteral("A"));
    StoreFixture f({ t });
    // A single space is kept as text; the empty string below turns into no notes.
    f.store->updateNotes(t.id, QStringLiteral(" "));
    QCOMPARE(f.task(t.id).notes, std::optional<QString>(QStringLiteral(" ")));
    f.store->updateNotes(t.id, QString());
    QCOMPARE(f.task(t.id).notes, std::nullopt);
    QVERIFY(f.reported().contains(t.id));
    f.settle();
    QCOMPARE(f.saved->count(), 1);
    QCOMPARE(f.task(t.id).startTime, t.startTime);
}

// These two texts are saved locally without marking the task for the cloud: reported() stays empty
// and so does the engine's queue. The three edits share one save, and an empty log is stored as
// none.
void TestTaskChangeSummary::transcriptAndLogAreSavedButNotQueued()
{
    const Task t = makeTask(QStringLiteral("A"));
    StoreFixture f({ t });
    f.store->setTranscript(t.id, QStringLiteral("hello"));
    f.store->setDelegationLog(t.id, QStringLiteral("done by the assistant"));
    QCOMPARE(f.task(t.id).transcript, std::optional<QString>(QStringLiteral("hello")));
    QCOMPARE(f.task(t.id).delegationLog, std::optional<QString>(QStringLiteral("done by the assistant")));
    QVERIFY(f.reported().isEmpty());
    f.store->setDelegationLog(t.id, QString());
    QCOMPARE(f.task(t.id).delegationLog, std::nullopt);
    f.settle();
    QCOMPARE(f.saved->count(), 1);
    QVERIFY(f.engine().pendingRecordZoneChanges().isEmpty());
}

// edit names a branch in the test below, and changes tells whether it must have effects. Setting a
// value that is already there must not cause a save or a cloud upload.
void TestTaskChangeSummary::unchangedEditsDoNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changes");
    QTest::newRow("same deadline") << "deadline-same" << false;
    QTest::newRow("same deadline, other zone") << "deadline-utc" << false;
    QTest::newRow("new deadline") << "deadline-new" << true;
    QTest::newRow("clear absent deadline") << "deadline-none" << false;
    QTest::newRow("equal checklist") << "checklist-same" << false;
    // The same two items in another order count as a change, because the order is part of the
    // checklist.
    QTest::newRow("reordered checklist") << "checklist-reordered" << true;
    QTest::newRow("same list") << "list-same" << false;
    QTest::newRow("other list") << "list-other" << true;
    QTest::newRow("no list to no list") << "list-none" << false;
    QTest::newRow("toggle unknown item") << "toggle-unknown" << false;
    QTest::newRow("unknown task") << "unknown-task" << false;
}

void TestTaskChangeSummary::unchangedEditsDoNothing()
{
    QFETCH(QString, edit);
    QFETCH(bool, changes);

    Task t = makeTask(QStringLiteral("A"));
    t.deadline = at(17, 0, 2);
    const ChecklistItem one { QUuid::createUuid(), QStringLiteral("one"), false };
    const ChecklistItem two { QUuid::createUuid(), QStringLiteral("two"), true };
    t.checklist = { one, two };
    t.listID = QUuid::createUuid();
    Task listless = makeTask(QStringLiteral("B"));
    StoreFixture f({ t, listless });

    // Each name from the table needs its branch here. An unmatched name makes no edit, which in a
    // row with changes == false looks the same as an ignored edit.
    if (edit == QLatin1String("deadline-same"))
        f.store->setDeadline(t.id, at(17, 0, 2));
    else if (edit == QLatin1String("deadline-utc"))
        f.store->setDeadline(t.id, at(17, 0, 2).toUTC());
    else if (edit == QLatin1String("deadline-new"))
        f.store->setDeadline(t.id, at(18, 0, 2));
    else if (edit == QLatin1String("deadline-none"))
        f.store->setDeadline(listless.id, std::nullopt);
    else if (edit == QLatin1String("checklist-same"))
        f.store->setChecklist(t.id, { one, two });
    else if (edit == QLatin1String("checklist-reordered"))
        f.store->setChecklist(t.id, { two, one });
    else if (edit == QLatin1String("list-same"))
        f.store->assignList(t.id, t.listID);
    else if (edit == QLatin1String("list-other"))
        f.store->assignList(t.id, QUuid::createUuid());
    else if (edit == QLatin1String("list-none"))
        f.store->assignList(listless.id, std::nullopt);
    else if (edit == QLatin1String("toggle-unknown"))
        f.store->toggleChecklistItem(t.id, QUuid::createUuid());
    else if (edit == QLatin1String("unknown-task"))
        f.store->setDeadline(QUuid::createUuid(), at(9, 0));

    // Three signs of an edit must agree: unsaved changes, a mark for the cloud and a "store" entry
    // in the log.
    QCOMPARE(f.store->hasUnsavedChanges(), changes);
    QCOMPARE(f.reported().isEmpty(), !changes);
    QCOMPARE(f.log.contains(QStringLiteral("store")), changes);
    QCOMPARE(f.task(t.id).startTime, t.startTime);
}

void TestTaskChangeSummary::toggleChecklistItem()
{
    Task t = makeTask(QStringLiteral("A"));
    const ChecklistItem item { QUuid::createUuid(), QStringLiteral("one"), false };
    t.checklist = { item };
    StoreFixture f({ t });

    f.store->toggleChecklistItem(t.id, item.id);
    QVERIFY(f.task(t.id).checklist.at(0).isDone);
    f.store->toggleChecklistItem(t.id, item.id);
    QCOMPARE(f.task(t.id).checklist, QList<ChecklistItem> { item });
    // The log gets an entry each time a save is asked for, so two toggles give two, while edits
    // followed by settle() in other tests end in a single save.
    QCOMPARE(f.log.count(QStringLiteral("save")), 2);
    QVERIFY(f.reported().contains(t.id));
}

void TestTaskChangeSummary::clearList()
{
    const QUuid list = QUuid::createUuid();
    QList<Task> tasks;
    for (int i = 0; i < 3; ++i) {
        Task t = makeTask(QStringLiteral("In list %1").arg(i));
        t.listID = list;
        tasks << t;
    }
    Task other = makeTask(QStringLiteral("Other list"));
    other.listID = QUuid::createUuid();
    // Inserted at index 1, so clearing has to skip a task in the middle; the three tasks of the
    // list end up at 0, 2 and 3.
    tasks.insert(1, other);
    StoreFixture f(tasks);

    f.store->clearList(list);
    for (const Task& t : f.store->tasks())
        QCOMPARE(t.listID.has_value(), t.id == other.id);
    // Three tasks change, but they go out in one save and one flush, not one per task.
    f.verifyOneSaveAndOneFlush({ tasks.at(0).id, tasks.at(2).id, tasks.at(3).id }, {});
}

void TestTaskChangeSummary::clearListOfNoTaskStillFlushes()
{
    const Task t = makeTask(QStringLiteral("A"));
    StoreFixture f({ t });
    // A change queued for the cloud, its flush not yet run, no save pending.
    f.bridge.recordChanged(QStringLiteral("Task"), t.id);
    QVERIFY(!f.store->isSavePending());

    // No task has this list, so no task changes and no save is due. The waiting change must still
    // be pushed by clearList() itself, as settle() is not called.
    f.store->clearList(QUuid::createUuid());
    QVERIFY(!f.store->hasUnsavedChanges());
    QVERIFY(!f.store->isSavePending());
    QVERIFY(f.reported().isEmpty());
    QCOMPARE(f.pushed(CkPendingRecordZoneChange::Kind::SaveRecord), QSet<QUuid> { t.id });
}

QTEST_GUILESS_MAIN(TestTaskChangeSummary)
#include "tst_taskchangesummary.moc"
