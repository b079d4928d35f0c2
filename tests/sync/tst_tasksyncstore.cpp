// The task store as the sync engine sees it: records filled from the store,
// fetched records merged without being sent back, remote deletions, and the
// estimate of the room the tasks take in the cloud.

#include "model/StoreFixture.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkRecord.h"
#include "sync/TaskSyncStore.h"

#include <QSignalSpy>
#include <QTest>

using OptText = std::optional<QString>;
// QFETCH and the data tables keep their values in QVariant, so the optional type has to be
// declared as a metatype before it can be a column.
Q_DECLARE_METATYPE(OptText)

namespace {

const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };

// Builds the record another machine would have uploaded for this task. The record name is the
// task's id as text, which is how apply finds the local task again, and fillRecord writes the
// cloud form of the fields, with long texts already capped.
CkRecord recordOf(const Task& t)
{
    CkRecord r(QStringLiteral("Task"), CkRecordID { json::uuidText(t.id), kZone });
    t.fillRecord(r);
    return r;
}

// Records each removal and whether the task was still in the store then.
class RecordingAttachments : public TaskAttachmentRemover {
public:
    explicit RecordingAttachments(const TaskManager& store)
        : m_store(store)
    {
    }
    // The store is asked during the call itself, since the answer would be different once the task
    // has been taken out. The two lists grow together, so entry i of one belongs to entry i of the
    // other.
    void removeAll(const QUuid& taskID) override
    {
        calls.append(taskID);
        taskPresentAtCall.append(m_store.task(taskID) != nullptr);
    }
    QList<QUuid> calls;
    QList<bool> taskPresentAtCall;

private:
    // Held by reference, so the store has to outlive this object. The tests create it from a
    // fixture declared earlier in the same function.
    const TaskManager& m_store;
};

// Dereferences the optional without a check, which is fine for the real text passed here but rules
// out calling it for an absent one.
QString capped(const QString& full) { return *Task::cappedCloudText(full); }

// The adapter the bridge made for the fixture's store.
CloudSyncStore& syncOf(StoreFixture& f) { return *f.bridge.syncStore(QStringLiteral("Task")); }

} // namespace

class TestTaskSyncStore : public QObject {
    Q_OBJECT
private slots:
    void identityAndIds();
    void populateFillsKnownTasksOnly();
    void applyAppendsAnUnknownTask();
    void applyIgnoresAnUnreadableRecord();
    void preferFullText_data();
    void preferFullText();
    void mergeKeepsLinksAndFullTexts_data();
    void mergeKeepsLinksAndFullTexts();
    void cappedCopyNeverOverwritesTheFullText();
    void removeRecordDropsAttachmentsFirst();
    void removeRecordOfAnUnknownIdDoesNothing();
    void clearListTakesTheListOffInOneBatch();
    void clearListOfAnUnusedListSavesNothing();
    void storageText_data();
    void storageText();
    void storageIsZeroWithSyncOff();
};

void TestTaskSyncStore::identityAndIds()
{
    StoreFixture f;
    const Task a = makeTask(QStringLiteral("a")), b = makeTask(QStringLiteral("b"));
    f.tasks.addTask(a);
    f.tasks.addTask(b);
    QCOMPARE(syncOf(f).recordType(), QStringLiteral("Task"));
    QCOMPARE(syncOf(f).allRecordIDs(), (QList<QUuid> { a.id, b.id }));
}

// An id the store does not hold must give false and leave the record exactly as it was. The
// untouched record starts with a title, so clearing it would show up as well as filling it.
void TestTaskSyncStore::populateFillsKnownTasksOnly()
{
    StoreFixture f;
    Task a = makeTask(QStringLiteral("a"), QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    a.notes = QStringLiteral("n");
    f.tasks.addTask(a);

    CkRecord untouched(QStringLiteral("Task"), CkRecordID { json::uuidText(QUuid::createUuid()), kZone });
    untouched.setString(QStringLiteral("title"), QStringLiteral("old"));
    const CkRecord before = untouched;
    QVERIFY(!syncOf(f).populate(untouched, QUuid::createUuid()));
    QVERIFY(untouched == before);

    CkRecord r(QStringLiteral("Task"), CkRecordID { json::uuidText(a.id), kZone });
    QVERIFY(syncOf(f).populate(r, a.id));
    // Comparing the JSON of the decoded task with the original covers the whole round trip through
    // the record, including the notes and the date set above.
    QCOMPARE(Task::fromRecord(r)->toJson(), a.toJson());
}

void TestTaskSyncStore::applyAppendsAnUnknownTask()
{
    StoreFixture f;
    f.startEngine();
    // The local task is saved and settled before the spy is created. The counts and empty queues
    // checked further down then speak for apply alone, not for the task added here.
    f.tasks.addTask(makeTask(QStringLiteral("local")));
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);

    const Task remote = makeTask(QStringLiteral("remote"));
    syncOf(f).apply(recordOf(remote));
    QCOMPARE(f.tasks.tasks().size(), 2);
    QCOMPARE(f.tasks.tasks().last().toJson(), remote.toJson());
    QCOMPARE(changed.count(), 1);
    // The merged task still has to reach the local storage, so a save is due even though nothing
    // is to be uploaded.
    QVERIFY(f.tasks.isSavePending());
    // A fetched record is not sent back.
    QCoreApplication::processEvents();
    // A change can wait in two places: in the bridge before it is handed over, and in the engine
    // afterwards. Both are checked, after the event loop has had a chance to run anything
    // deferred.
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    QVERIFY(f.pending().isEmpty());
}

void TestTaskSyncStore::applyIgnoresAnUnreadableRecord()
{
    StoreFixture f;
    const Task local = makeTask(QStringLiteral("local"));
    f.tasks.addTask(local);
    f.clock.advance(TaskManager::saveDelayMs);
    // The save caused by addTask has to be finished here. Otherwise the same check after apply
    // could not tell an old pending save from a new one.
    QVERIFY(!f.tasks.isSavePending());
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);

    CkRecord r = recordOf(local);
    // Without createdAt the record cannot be read as a task. The changed title is there to show
    // that the record is dropped as a whole and that its readable fields are not merged one by
    // one.
    r.clear(QStringLiteral("createdAt"));
    r.setString(QStringLiteral("title"), QStringLiteral("changed"));
    syncOf(f).apply(r);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!f.tasks.isSavePending());
    QCOMPARE(f.tasks.tasks().first().title, QStringLiteral("local"));
}

// The rule behind the rows: a missing incoming text keeps the local one, an uncapped incoming text
// wins whatever its length, and a capped incoming text wins only if the local text is shorter than
// it in UTF-8 bytes.
void TestTaskSyncStore::preferFullText_data()
{
    QTest::addColumn<OptText>("incoming");
    QTest::addColumn<OptText>("local");
    QTest::addColumn<OptText>("kept");
    // 250,000 one-byte characters are long enough to be cut, so the full text is longer than its
    // capped copy.
    const QString full = QString(250000, u'x');
    const QString cut = capped(full);
    const QString shortLocal = QStringLiteral("short");
    QTest::newRow("incoming absent keeps local") << OptText() << OptText(full) << OptText(full);
    QTest::newRow("both absent") << OptText() << OptText() << OptText();
    QTest::newRow("local absent takes incoming") << OptText(cut) << OptText() << OptText(cut);
    QTest::newRow("capped vs longer local") << OptText(cut) << OptText(full) << OptText(full);
    // Same byte length counts as "at least as long".
    QTest::newRow("capped vs local of equal length")
        << OptText(cut) << OptText(QString(cut.toUtf8().size(), u'y')) << OptText(QString(cut.toUtf8().size(), u'y'));
    // A local text shorter than the capped copy cannot be the full text the copy was cut from, so
    // the incoming one is taken although it is incomplete.
    QTest::newRow("capped vs shorter local") << OptText(cut) << OptText(shortLocal) << OptText(cut);
    // The shorter text wins here because it carries no truncation: it is a real edit made
    // elsewhere, and keeping the longer local text would undo it.
    QTest::newRow("uncapped vs longer local") << OptText(shortLocal) << OptText(full) << OptText(shortLocal);
    // Length is counted in bytes: 70,000 three-byte characters outweigh the capped copy.
    const QString wide = QString::fromUtf8("\xE2\x82\xAC").repeated(70000);
    // The local text has 70,000 QString units but 3 x 70,000 = 210,000 bytes, and the byte count
    // is what decides.
    QTest::newRow("multi-byte local longer in bytes") << OptText(cut) << OptText(wide) << OptText(wide);
}

void TestTaskSyncStore::preferFullText()
{
    QFETCH(OptText, incoming);
    QFETCH(OptText, local);
    QFETCH(OptText, kept);
    QVERIFY(TaskSyncStore::preferFullText(incoming, local) == kept);
}

// The two fields follow opposite rules when the record lacks them. A missing link leaves the local
// link alone, while missing notes mean that the notes were deleted elsewhere and have to go here
// too.
void TestTaskSyncStore::mergeKeepsLinksAndFullTexts_data()
{
    QTest::addColumn<OptText>("localSlack");
    QTest::addColumn<OptText>("remoteSlack");
    QTest::addColumn<OptText>("localNotes");
    QTest::addColumn<OptText>("remoteNotes");
    QTest::addColumn<OptText>("expectedSlack");
    QTest::addColumn<OptText>("expectedNotes");
    const OptText none;
    const OptText c1 = QStringLiteral("C-local"), c2 = QStringLiteral("C-remote");
    const OptText n1 = QStringLiteral("local notes"), n2 = QStringLiteral("remote notes");
    QTest::newRow("record without link keeps local link") << c1 << none << n1 << n1 << c1 << n1;
    QTest::newRow("record link replaces local link") << c1 << c2 << n1 << n1 << c2 << n1;
    QTest::newRow("record without notes removes local notes") << c1 << c1 << n1 << none << c1 << none;
    QTest::newRow("record notes replace local notes") << none << none << n1 << n2 << none << n2;
}

void TestTaskSyncStore::mergeKeepsLinksAndFullTexts()
{
    QFETCH(OptText, localSlack);
    QFETCH(OptText, remoteSlack);
    QFETCH(OptText, localNotes);
    QFETCH(OptText, remoteNotes);
    QFETCH(OptText, expectedSlack);
    QFETCH(OptText, expectedNotes);

    StoreFixture f;
    f.startEngine();
    Task local = makeTask(QStringLiteral("local"));
    local.slackChannel = localSlack;
    local.notionPageID = QStringLiteral("page-1");
    local.notes = localNotes;
    // The neighbours on both sides show that a merge replaces the task where it stands: the merged
    // task must still be at index 1 of 3, not removed and appended at the end.
    f.tasks.addTask(makeTask(QStringLiteral("before")));
    f.tasks.addTask(local);
    f.tasks.addTask(makeTask(QStringLiteral("after")));
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();

    // Copying the local task keeps its id, so apply takes this for a new state of a known task and
    // not for a new one.
    Task remote = local;
    remote.title = QStringLiteral("renamed elsewhere");
    remote.isCompleted = true;
    remote.slackChannel = remoteSlack;
    // The record arrives without the page id, and the check below expects page-1 to survive, by
    // the same rule as for the other link.
    remote.notionPageID.reset();
    remote.notes = remoteNotes;
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);
    syncOf(f).apply(recordOf(remote));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.tasks.tasks().size(), 3);
    const Task& merged = f.tasks.tasks().at(1); // in place
    QCOMPARE(merged.title, QStringLiteral("renamed elsewhere"));
    QVERIFY(merged.isCompleted);
    QVERIFY(merged.slackChannel == expectedSlack);
    QVERIFY(merged.notes == expectedNotes);
    QCOMPARE(merged.notionPageID.value_or(QString()), QStringLiteral("page-1"));
    QVERIFY(f.tasks.isSavePending());
    QCoreApplication::processEvents();
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    QVERIFY(f.pending().isEmpty());
}

void TestTaskSyncStore::cappedCopyNeverOverwritesTheFullText()
{
    // Machine A holds the full transcript and uploads a capped copy.
    const QString full = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60000); // 240,000 bytes
    Task original = makeTask(QStringLiteral("call"));
    // Two long fields are set so that both are seen to be protected, not just the transcript.
    original.transcript = full;
    original.delegationLog = full;
    const CkRecord uploaded = recordOf(original);

    // Fetched back on A: the full local texts stay.
    StoreFixture a;
    // This store already holds the task under the same id, so the record goes through the merge
    // and the capped texts meet the longer local ones.
    a.tasks.addTask(original);
    syncOf(a).apply(uploaded);
    QVERIFY(a.tasks.tasks().first().transcript == full);
    QVERIFY(a.tasks.tasks().first().delegationLog == full);

    // On B, which never had the text, the capped copy arrives.
    StoreFixture b;
    // This store is empty, so the same record is appended as a new task and brings its truncation
    // marker along.
    syncOf(b).apply(uploaded);
    const Task& onB = b.tasks.tasks().first();
    QVERIFY(onB.transcript->endsWith(Task::cloudTruncationMarker()));
    // The first 1000 QString units are 500 emoji, as each takes a surrogate pair. The even number
    // keeps the comparison from ending in the middle of a pair.
    QVERIFY(onB.transcript->startsWith(full.left(1000)));

    // B shortens its copy and uploads it: A takes the edit, since it is not capped.
    Task edited = onB;
    // The new transcript is far shorter than the one on A but has no marker, so it counts as an
    // edit. The copied delegationLog is still the capped one.
    edited.transcript = QStringLiteral("summary only");
    syncOf(a).apply(recordOf(edited));
    QCOMPARE(a.tasks.tasks().first().transcript.value_or(QString()), QStringLiteral("summary only"));
}

void TestTaskSyncStore::removeRecordDropsAttachmentsFirst()
{
    StoreFixture f;
    f.startEngine();
    RecordingAttachments attachments(f.tasks);
    TaskNeighbours n;
    n.attachments = &attachments;
    // The remover has to be in place before removeRecord runs, since the store reaches it through
    // its neighbours. The other neighbours keep their default values.
    f.tasks.setNeighbours(n);
    const Task a = makeTask(QStringLiteral("a")), b = makeTask(QStringLiteral("b"));
    f.tasks.addTask(a);
    f.tasks.addTask(b);
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QSignalSpy saved(&f.tasks, &TaskManager::saved);

    syncOf(f).removeRecord(a.id);
    QCOMPARE(attachments.calls, QList<QUuid> { a.id });
    // The attachments have to be removed while the task is still in the store; this entry would be
    // false if the task went first.
    QCOMPARE(attachments.taskPresentAtCall, QList<bool> { true });
    QCOMPARE(syncOf(f).allRecordIDs(), QList<QUuid> { b.id });
    f.clock.advance(TaskManager::saveDelayMs);
    QCOMPARE(saved.count(), 1);
    bool ok = false;
    // Reads the stored bytes back instead of asking the store, so that the deletion is known to
    // have reached the local storage and not just the list in memory.
    QCOMPARE(Task::listFromJson(f.defaults.data(QStringLiteral("LocalTasksStorage")), &ok).size(), 1);
    QVERIFY(ok);
    // The deletion came from the server: nothing goes back.
    QCoreApplication::processEvents();
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    QVERIFY(f.pending().isEmpty());
}

void TestTaskSyncStore::removeRecordOfAnUnknownIdDoesNothing()
{
    StoreFixture f;
    RecordingAttachments attachments(f.tasks);
    TaskNeighbours n;
    n.attachments = &attachments;
    f.tasks.setNeighbours(n);
    f.tasks.addTask(makeTask(QStringLiteral("a")));
    // Runs the save for the added task, so that a pending save seen after removeRecord could only
    // come from removeRecord.
    f.clock.advance(TaskManager::saveDelayMs);
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);

    syncOf(f).removeRecord(QUuid::createUuid());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!f.tasks.isSavePending());
    QVERIFY(attachments.calls.isEmpty());
}

void TestTaskSyncStore::clearListTakesTheListOffInOneBatch()
{
    StoreFixture f;
    f.startEngine();
    const QUuid list = QUuid::createUuid(), other = QUuid::createUuid();
    QList<Task> seeded;
    for (int i = 0; i < 4; ++i) {
        Task t = makeTask(QStringLiteral("t%1").arg(i));
        // Index 2 goes to the other list, so t0, t1 and t3 are the ones to be cleared. That is
        // where the three expected changes come from, and t2 shows that other lists are left
        // alone.
        t.listID = i == 2 ? other : list;
        seeded.append(t);
        f.tasks.addTask(t);
    }
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QSignalSpy saved(&f.tasks, &TaskManager::saved);
    QSignalSpy added(f.cloud.engine(), &CkSyncEngine::pendingChangesAdded);

    f.tasks.clearList(list);
    // The batch flushed on its way out: the three changes are with the engine.
    QCOMPARE(f.pending().size(), 3);
    for (const CkPendingRecordZoneChange& c : f.pending())
        QCOMPARE(c.kind, CkPendingRecordZoneChange::Kind::SaveRecord);
    // Nothing may be left in the bridge once the batch has ended, or the same tasks would be
    // handed to the engine a second time.
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    for (const Task& t : f.tasks.tasks())
        QVERIFY(t.title == QLatin1String("t2") ? t.listID == other : !t.listID);
    // Waiting for three save delays gives separate saves for the three tasks time to appear, so a
    // count of one means that the batch shared a single save.
    f.clock.advance(TaskManager::saveDelayMs * 3);
    QCOMPARE(saved.count(), 1);
    QCoreApplication::processEvents();
    // Still three after the events have run: no deferred hand-over adds the changes again.
    QCOMPARE(f.pending().size(), 3);
}

void TestTaskSyncStore::clearListOfAnUnusedListSavesNothing()
{
    StoreFixture f;
    f.tasks.addTask(makeTask(QStringLiteral("a")));
    f.clock.advance(TaskManager::saveDelayMs);
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);
    // No task uses this id, so the call must not announce a change or schedule a save for an
    // unchanged list.
    f.tasks.clearList(QUuid::createUuid());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!f.tasks.isSavePending());
}

// The unit changes just above each limit, not at it. 1024 is still shown in bytes and 1025 becomes
// 1025 / 1024 = 1.0 KB; likewise 1048576 is 1024.0 KB and one byte more is 1.00 MB. KB has one
// decimal, MB two.
void TestTaskSyncStore::storageText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 B";
    QTest::newRow("1024") << qint64(1024) << "1024 B";
    QTest::newRow("1025") << qint64(1025) << "1.0 KB";
    QTest::newRow("1 MiB") << qint64(1048576) << "1024.0 KB";
    QTest::newRow("1 MiB + 1") << qint64(1048577) << "1.00 MB";
}

void TestTaskSyncStore::storageText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(TaskSyncStore::storageText(bytes), text);
}

void TestTaskSyncStore::storageIsZeroWithSyncOff()
{
    StoreFixture f;
    TaskSyncStore sync(f.tasks, f.defaults);
    f.tasks.addTask(makeTask(QStringLiteral("a")));
    // With sync on, the estimate is the size of the task list written as JSON. The task stays in
    // the store afterwards, so the zero below comes from the setting and not from an empty list.
    QCOMPARE(sync.estimatedCloudBytes(), qint64(Task::listToJson(f.tasks.tasks()).size()));
    f.defaults.set(settings::icloudEnabled.key(), false);
    QCOMPARE(sync.estimatedCloudStorageText(), QStringLiteral("0 B"));
}

// Provides a QCoreApplication without a GUI, which the processEvents calls above depend on.
QTEST_GUILESS_MAIN(TestTaskSyncStore)
#include "tst_tasksyncstore.moc"
