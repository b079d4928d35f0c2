// The task-list store as the sync engine sees it: records filled from the
// store, fetched lists and deletions merged without being sent back.

#include "model/StoreFixture.h"
#include "model/TaskListManager.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"
#include "sync/CloudSyncStore.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };

// Adds a list manager to the shared fixture. It is built from the base's defaults and tasks, which
// exist by then because base classes are constructed first.
struct ListFixture : StoreFixture {
    TaskListManager lists { defaults, tasks };

    // sync() dereferences whatever the bridge holds for "TaskList", so the manager has to be
    // connected before any test calls it.
    ListFixture() { bridge.connectStore(lists); }
    CloudSyncStore& sync() const { return *bridge.syncStore(QStringLiteral("TaskList")); }
};

// Builds a second manager over the same defaults, so its lists are what the first one saved and
// not what it merely holds in memory.
std::unique_ptr<TaskListManager> reload(ListFixture& f)
{
    return std::make_unique<TaskListManager>(f.defaults, f.tasks);
}

// The record's own name is always "x", never the list's id, so a merged list with the right id
// must have taken it from the payload.
CkRecord listRecord(const QJsonObject& payload)
{
    CkRecord r(QStringLiteral("TaskList"), CkRecordID { QStringLiteral("x"), kZone });
    r.setString(QStringLiteral("payload"), QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
    return r;
}

} // namespace

class TestTaskListSyncStore : public QObject {
    Q_OBJECT
private slots:
    void populateWritesIdNameAndPayload();
    void applyMergesFetchedLists_data();
    void applyMergesFetchedLists();
    void remoteDeletionQueuesNothing();
};

void TestTaskListSyncStore::populateWritesIdNameAndPayload()
{
    ListFixture f;
    // The name holds a two-byte and a four-byte UTF-8 character; the second needs a surrogate pair
    // in a QString. Both have to survive the trip through the JSON payload.
    const TaskList made = f.lists.create(QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x98\x80"), QStringLiteral("E"), 3);
    QCOMPARE(f.sync().recordType(), QStringLiteral("TaskList"));
    QCOMPARE(f.sync().allRecordIDs(), QList<QUuid> { made.id });

    CkRecord record(QStringLiteral("TaskList"), CkRecordID { json::uuidText(made.id), kZone });
    QVERIFY(f.sync().populate(record, made.id));
    QCOMPARE(record.string(QStringLiteral("id")).value_or(QString()), json::uuidText(made.id));
    QCOMPARE(record.string(QStringLiteral("name")).value_or(QString()), made.name);

    CkRecord other(QStringLiteral("TaskList"), CkRecordID { QStringLiteral("y"), kZone });
    // A copy to prove that populate() with an unknown id not only returns false but leaves the
    // record untouched.
    const CkRecord before = other;
    QVERIFY(!f.sync().populate(other, QUuid::createUuid()));
    QVERIFY(other == before);

    // Another machine reproduces the list from the record.
    ListFixture g;
    // The second fixture has no lists of its own, so the result must be exactly the one from the
    // record.
    g.sync().apply(record);
    QCOMPARE(g.lists.lists(), QList<TaskList> { made });
}

void TestTaskListSyncStore::applyMergesFetchedLists_data()
{
    // Selects the branch that builds the record in applyMergesFetchedLists(). The last row,
    // "bytes", is the one that falls through to the final else.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("unknown id appended") << "new" << true;
    QTest::newRow("known id replaced though changed locally") << "known" << true;
    QTest::newRow("payload without optional keys") << "defaults" << true;
    QTest::newRow("payload without name") << "noname" << false;
    QTest::newRow("payload not JSON") << "garbage" << false;
    QTest::newRow("no payload") << "none" << false;
    QTest::newRow("payload not text") << "bytes" << false;
}

void TestTaskListSyncStore::applyMergesFetchedLists()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    ListFixture f;
    // The engine runs before the lists are made, so local changes are really queued; otherwise the
    // empty queue at the end would prove nothing.
    f.startEngine();
    const TaskList first = f.lists.create(QStringLiteral("First"), {}, 1);
    TaskList local = f.lists.create(QStringLiteral("Local"), {}, 1);
    local.name = QStringLiteral("edited just now");
    f.lists.update(local);
    // Clears out the changes queued by the local edits, so whatever is pending at the end comes
    // from apply().
    f.settle();

    TaskList incoming;
    incoming.name = QStringLiteral("Remote");
    incoming.colorIndex = 4;
    incoming.sortOrder = 9;
    CkRecord record;
    if (kind == QLatin1String("new")) {
        record = listRecord(incoming.toJson());
    } else if (kind == QLatin1String("known")) {
        // Shares its id with the list edited just above. The fetched version replaces that edit
        // entirely.
        incoming.id = local.id;
        record = listRecord(incoming.toJson());
    } else if (kind == QLatin1String("defaults")) {
        record = listRecord(QJsonObject {
            { QStringLiteral("id"), json::uuidText(incoming.id) }, { QStringLiteral("name"), incoming.name } });
        // Changed after the record was built: the payload holds just id and name, so these are the
        // values the decoder must fill in for the missing keys.
        incoming.colorIndex = 1;
        incoming.sortOrder = 0;
    } else if (kind == QLatin1String("noname")) {
        record = listRecord(QJsonObject { { QStringLiteral("id"), json::uuidText(incoming.id) } });
    } else if (kind == QLatin1String("garbage")) {
        record = CkRecord(QStringLiteral("TaskList"), CkRecordID { QStringLiteral("x"), kZone });
        record.setString(QStringLiteral("payload"), QStringLiteral("{not json"));
    } else if (kind == QLatin1String("none")) {
        record = CkRecord(QStringLiteral("TaskList"), CkRecordID { QStringLiteral("x"), kZone });
        // A name field alone does not make a list; without a payload nothing is merged.
        record.setString(QStringLiteral("name"), QStringLiteral("Remote"));
    } else {
        record = listRecord(incoming.toJson());
        // Replaces the text with the same JSON stored as bytes. The content is valid, so it is the
        // field's type that causes the rejection.
        record.setBytes(QStringLiteral("payload"), QJsonDocument(incoming.toJson()).toJson());
    }

    // Attached after the local edits, so their saves are not counted.
    QSignalSpy saved(&f.lists, &TaskListManager::saved);
    f.sync().apply(record);
    QCOMPARE(saved.count(), taken ? 1 : 0);
    // A known id keeps its place, here index 1, while a new one goes to the end. A rejected record
    // leaves both lists as they were, including the local edit.
    QList<TaskList> expected { first, local };
    if (kind == QLatin1String("known"))
        expected[1] = incoming;
    else if (taken)
        expected.append(incoming);
    QCOMPARE(f.lists.lists(), expected);
    QCOMPARE(reload(f)->lists(), expected);
    // A fetched list is not sent back.
    QCoreApplication::processEvents();
    QVERIFY(f.pending().isEmpty());
}

void TestTaskListSyncStore::remoteDeletionQueuesNothing()
{
    ListFixture f;
    f.startEngine();
    const TaskList work = f.lists.create(QStringLiteral("Work"), {}, 1);
    Task t = makeTask(QStringLiteral("filed"));
    // Files the task in the list that is about to be deleted, to see what happens to it.
    t.listID = work.id;
    f.tasks.addTask(t);
    f.settle();
    QSignalSpy saved(&f.lists, &TaskListManager::saved);

    // Deleting an id that is not in the store must not even cause a save.
    f.sync().removeRecord(QUuid::createUuid());
    QCOMPARE(saved.count(), 0);

    f.sync().removeRecord(work.id);
    QCOMPARE(saved.count(), 1);
    QVERIFY(f.lists.lists().isEmpty());
    // The task survives the deletion of its list and just loses its reference to it.
    QVERIFY(!f.tasks.tasks().first().listID);
    QCoreApplication::processEvents();
    // Only the task store's own change of the task goes out, never the list's deletion.
    const auto pending = f.pending();
    QCOMPARE(pending.size(), 1);
    // The pending entry is named after the task, not the list, and it is a save, because the task
    // itself changed.
    QCOMPARE(pending.first().recordID.recordName, json::uuidText(t.id));
    QCOMPARE(pending.first().kind, CkPendingRecordZoneChange::Kind::SaveRecord);
}

QTEST_GUILESS_MAIN(TestTaskListSyncStore)
#include "tst_tasklistsyncstore.moc"
