#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/LocalPeerSync.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

Task makeTask(const QString& title)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    return t;
}

// Everything one store needs, over a temp settings file and a manual clock.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults{dir.filePath(QStringLiteral("defaults.json"))};
    ManualClock clock;
    CloudSyncEngine cloud{defaults};
    LocalPeerSync peers;
    std::unique_ptr<TaskManager> store;

    TaskManager& make()
    {
        store = std::make_unique<TaskManager>(defaults, clock, cloud, peers);
        return *store;
    }
    CkSyncEngine* attachEngine()
    {
        cloud.attachEngine(std::make_unique<CkSyncEngine>());
        return cloud.engine();
    }
    QList<CkPendingRecordZoneChange> pending() const
    {
        return cloud.engine() ? cloud.engine()->pendingRecordZoneChanges() : QList<CkPendingRecordZoneChange>();
    }
    int savesTo(QSignalSpy& spy) const
    {
        int n = 0;
        for (const auto& args : spy)
            n += args.at(0).toString() == QLatin1String(TaskManager::localTasksKey);
        return n;
    }
};

CkPendingRecordZoneChange change(CkPendingRecordZoneChange::Kind kind, const QUuid& id, const CkRecordZoneID& zone)
{
    return {kind, CkRecordID{id.toString(QUuid::WithoutBraces).toUpper(), zone}};
}

class FakeStore : public CloudSyncStore {
public:
    QList<QUuid> ids;
    QString recordType() const override { return QStringLiteral("Fake"); }
    QList<QUuid> allRecordIDs() const override { return ids; }
    bool populate(CkRecord&, const QUuid&) override { return false; }
    void apply(const CkRecord&) override { }
    void removeRecord(const QUuid&) override { }
};

} // namespace

class TestTaskManager : public QObject {
    Q_OBJECT
private slots:
    void threeChangesOneWriteAfterTheLast();
    void nestedBatchesSaveOnceAtTheOuterEnd();
    void emptyBatchStillFlushesCloudChanges();
    void saveWithNothingUnsavedWritesNothing();
    void saveNowCancelsThePendingSave();
    void unreadableStoredDataIsSetAside_data();
    void unreadableStoredDataIsSetAside();
    void loadsWhatWasSaved();
    void storageText_data();
    void storageText();
    void storageIsZeroWithSyncOff();
    void lastMarkWins();
    void manyMarksOneFlush();
    void marksWaitForTheBatch();
    void syncOffRecordsNothing();
    void changesWaitForTheEngineToStart();
    void resyncQueuesAllOnceTheEngineRuns();
    void resyncWithSyncOffQueuesNothing();
};

void TestTaskManager::threeChangesOneWriteAfterTheLast()
{
    Fixture f;
    TaskManager& store = f.make();
    QSignalSpy writes(&f.defaults, &Defaults::changed);
    store.addTask(makeTask(QStringLiteral("a")));
    f.clock.advance(200);
    store.addTask(makeTask(QStringLiteral("b")));
    f.clock.advance(200);
    store.addTask(makeTask(QStringLiteral("c")));
    f.clock.advance(399);
    QCOMPARE(f.savesTo(writes), 0);
    f.clock.advance(1);
    QCOMPARE(f.savesTo(writes), 1);
    bool ok = false;
    QCOMPARE(Task::listFromJson(f.defaults.data(QStringLiteral("LocalTasksStorage")), &ok).size(), 3);
    QVERIFY(ok);
    f.clock.advance(5000);
    QCOMPARE(f.savesTo(writes), 1);
}

void TestTaskManager::nestedBatchesSaveOnceAtTheOuterEnd()
{
    Fixture f;
    TaskManager& store = f.make();
    f.attachEngine();
    QSignalSpy saved(&store, &TaskManager::saved);
    store.beginBatch();
    store.beginBatch();
    store.addTask(makeTask(QStringLiteral("a")));
    store.addTask(makeTask(QStringLiteral("b")));
    store.endBatch();
    QVERIFY(!store.isSavePending());
    QVERIFY(f.pending().isEmpty());
    store.endBatch();
    // The outer end flushes at once and schedules the save 0.4 s later.
    QCOMPARE(f.pending().size(), 2);
    QVERIFY(store.isSavePending());
    f.clock.advance(399);
    QCOMPARE(saved.count(), 0);
    f.clock.advance(1);
    QCOMPARE(saved.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(f.pending().size(), 2);
}

void TestTaskManager::emptyBatchStillFlushesCloudChanges()
{
    Fixture f;
    TaskManager& store = f.make();
    f.attachEngine();
    const QUuid id = QUuid::createUuid();
    store.markChanged(id);
    store.beginBatch();
    store.endBatch();
    QCOMPARE(f.pending(), (QList{change(CkPendingRecordZoneChange::Kind::SaveRecord, id, f.cloud.zoneID())}));
    QVERIFY(!store.isSavePending());
    QVERIFY(!store.hasUnsavedChanges());
}

void TestTaskManager::saveWithNothingUnsavedWritesNothing()
{
    Fixture f;
    f.defaults.set(QStringLiteral("LocalTasksStorage"), QByteArray("[]"));
    TaskManager& store = f.make();
    QSignalSpy writes(&f.defaults, &Defaults::changed);
    store.saveTasks();
    store.saveNow();
    QCOMPARE(writes.count(), 0);
}

void TestTaskManager::saveNowCancelsThePendingSave()
{
    Fixture f;
    TaskManager& store = f.make();
    QSignalSpy saved(&store, &TaskManager::saved);
    store.addTask(makeTask(QStringLiteral("a")));
    QVERIFY(store.isSavePending());
    store.saveNow();
    QCOMPARE(saved.count(), 1);
    QVERIFY(!store.isSavePending());
    // Written through to the file, not only to memory.
    QVERIFY(!f.defaults.hasPendingWrite());
    Defaults onDisk(f.defaults.filePath());
    bool ok = false;
    QCOMPARE(Task::listFromJson(onDisk.data(QStringLiteral("LocalTasksStorage")), &ok).size(), 1);
    f.clock.advance(1000);
    QCOMPARE(saved.count(), 1);
}

void TestTaskManager::unreadableStoredDataIsSetAside_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("task without createdAt")
        << QVariant(QByteArray(R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","emoji":"",)"
                               R"("colorIndex":0,"durationIndex":0,"timeIndex":0}])"));
    QTest::newRow("not json") << QVariant(QByteArray("\x89PNG"));
    QTest::newRow("a string, not data") << QVariant(QStringLiteral("[]"));
}

void TestTaskManager::unreadableStoredDataIsSetAside()
{
    QFETCH(QVariant, stored);
    Fixture f;
    f.defaults.set(QStringLiteral("LocalTasksStorage"), stored);
    TaskManager& store = f.make();
    QVERIFY(store.tasks().isEmpty());
    store.addTask(makeTask(QStringLiteral("new")));
    store.saveNow();
    Defaults reread(f.defaults.filePath());
    QString sibling;
    for (const QString& key : reread.keys())
        if (key.startsWith(QStringLiteral("LocalTasksStorage.unreadable-")))
            sibling = key;
    QVERIFY(!sibling.isEmpty());
    QCOMPARE(reread.value(sibling), stored);
    QCOMPARE(reread.keys().size(), 2);
}

void TestTaskManager::loadsWhatWasSaved()
{
    Fixture f;
    Task t = makeTask(QStringLiteral("kept"));
    t.notes = QStringLiteral("n");
    {
        TaskManager& store = f.make();
        store.addTask(t);
        store.saveNow();
    }
    TaskManager& again = f.make();
    QCOMPARE(again.tasks().size(), 1);
    QVERIFY(again.tasks().first() == t);
    QVERIFY(!again.hasUnsavedChanges());
}

void TestTaskManager::storageText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 B";
    QTest::newRow("1024") << qint64(1024) << "1024 B";
    QTest::newRow("1025") << qint64(1025) << "1.0 KB";
    QTest::newRow("1 MiB") << qint64(1048576) << "1024.0 KB";
    QTest::newRow("1 MiB + 1") << qint64(1048577) << "1.00 MB";
}

void TestTaskManager::storageText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(TaskManager::storageText(bytes), text);
}

void TestTaskManager::storageIsZeroWithSyncOff()
{
    Fixture f;
    TaskManager& store = f.make();
    store.addTask(makeTask(QStringLiteral("a")));
    QCOMPARE(store.estimatedCloudBytes(), qint64(Task::listToJson(store.tasks()).size()));
    f.defaults.set(QStringLiteral("icloudEnabled"), false);
    QCOMPARE(store.estimatedCloudStorageText(), QStringLiteral("0 B"));
}

void TestTaskManager::lastMarkWins()
{
    Fixture f;
    TaskManager& store = f.make();
    f.attachEngine();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    store.markChanged(a);
    store.markDeleted(a);
    store.markDeleted(b);
    store.markChanged(b);
    QCoreApplication::processEvents();
    const auto zone = f.cloud.zoneID();
    QCOMPARE(f.pending().size(), 2);
    QVERIFY(f.pending().contains(change(CkPendingRecordZoneChange::Kind::DeleteRecord, a, zone)));
    QVERIFY(f.pending().contains(change(CkPendingRecordZoneChange::Kind::SaveRecord, b, zone)));
}

void TestTaskManager::manyMarksOneFlush()
{
    Fixture f;
    TaskManager& store = f.make();
    CkSyncEngine* engine = f.attachEngine();
    QSignalSpy pushes(engine, &CkSyncEngine::pendingChangesAdded);
    QSignalSpy nudges(&f.peers, &LocalPeerSync::nudgeRequested);
    for (int i = 0; i < 10; ++i)
        store.markChanged(QUuid::createUuid());
    QVERIFY(store.isCloudFlushScheduled());
    QCOMPARE(pushes.count(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!store.isCloudFlushScheduled());
    QVERIFY(store.pendingCloudChanges().isEmpty());
    QCOMPARE(f.pending().size(), 10);
    QCOMPARE(nudges.count(), 10);
    QCoreApplication::processEvents();
    QCOMPARE(f.pending().size(), 10);
}

void TestTaskManager::marksWaitForTheBatch()
{
    Fixture f;
    TaskManager& store = f.make();
    f.attachEngine();
    store.beginBatch();
    store.markChanged(QUuid::createUuid());
    QVERIFY(!store.isCloudFlushScheduled());
    QCoreApplication::processEvents();
    QVERIFY(f.pending().isEmpty());
    store.endBatch();
    QCOMPARE(f.pending().size(), 1);
}

void TestTaskManager::syncOffRecordsNothing()
{
    Fixture f;
    f.defaults.set(QStringLiteral("icloudEnabled"), false);
    TaskManager& store = f.make();
    store.markChanged(QUuid::createUuid());
    store.markDeleted(QUuid::createUuid());
    QVERIFY(store.pendingCloudChanges().isEmpty());
    QVERIFY(store.pendingCloudDeletions().isEmpty());
    QVERIFY(!store.isCloudFlushScheduled());
}

void TestTaskManager::changesWaitForTheEngineToStart()
{
    Fixture f;
    TaskManager& store = f.make();
    const QUuid kept = QUuid::createUuid();
    const QUuid gone = QUuid::createUuid();
    store.markChanged(kept);
    store.markChanged(gone);
    QCoreApplication::processEvents();
    store.markDeleted(gone);
    QCoreApplication::processEvents();
    QVERIFY(store.pendingCloudChanges().isEmpty());
    f.attachEngine();
    const auto zone = f.cloud.zoneID();
    QCOMPARE(f.pending().size(), 2);
    QVERIFY(f.pending().contains(change(CkPendingRecordZoneChange::Kind::SaveRecord, kept, zone)));
    QVERIFY(f.pending().contains(change(CkPendingRecordZoneChange::Kind::DeleteRecord, gone, zone)));
}

void TestTaskManager::resyncQueuesAllOnceTheEngineRuns()
{
    Fixture f;
    TaskManager& store = f.make();
    FakeStore fake;
    fake.ids = {QUuid::createUuid(), QUuid::createUuid()};
    f.cloud.start({&fake});
    QCoreApplication::processEvents();
    store.resyncAllToCloud();
    QCoreApplication::processEvents();
    QVERIFY(!f.cloud.engine());
    f.attachEngine();
    QCOMPARE(f.pending().size(), 2);
    // Once only.
    f.cloud.detachEngine();
    f.attachEngine();
    QCOMPARE(f.pending().size(), 0);
}

void TestTaskManager::resyncWithSyncOffQueuesNothing()
{
    Fixture f;
    TaskManager& store = f.make();
    FakeStore fake;
    fake.ids = {QUuid::createUuid()};
    f.cloud.start({&fake});
    f.attachEngine();
    f.defaults.set(QStringLiteral("icloudEnabled"), false);
    store.resyncAllToCloud();
    QVERIFY(f.cloud.engine());
    QCoreApplication::processEvents();
    QVERIFY(!f.cloud.engine());
    QCOMPARE(f.cloud.status(), CloudSyncEngine::Status::Disabled);
}

QTEST_MAIN(TestTaskManager)
#include "tst_taskmanager.moc"
