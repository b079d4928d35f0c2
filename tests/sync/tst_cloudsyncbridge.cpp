// The cloud bridge: one outbox for the four synced stores. Reports reach the
// engine on the next turn (last report of a record wins, a nudge each), wait
// for the engine's start, are dropped with sync off, and what the engine
// merges is never sent back.

#include "model/AttachmentManager.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkRecord.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/LocalPeerSync.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using Kind = CkPendingRecordZoneChange::Kind;

// One machine: the four synced stores over their own files, all connected to
// one bridge, and a sync engine that runs only once a test starts it.
struct Machine {
    // Declared first, so it is destroyed last: the settings file and the attachments' data folder
    // lie inside it, and the members below are built from it and from each other in this order.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    CloudSyncEngine cloud { defaults };
    LocalPeerSync peers;
    // Held by pointer so that a test can destroy the bridge while the stores live on. In the usual
    // teardown the stores, declared later, go before the bridge.
    std::unique_ptr<CloudSyncBridge> bridge = std::make_unique<CloudSyncBridge>(defaults, cloud, peers);
    TaskManager tasks { defaults, clock };
    TemplateManager templates { defaults, clock, tasks };
    AttachmentManager attachments { defaults, clock, dir.filePath(QStringLiteral("data")) };
    TaskListManager lists { defaults, tasks };
    // Counts from construction on, so a test that expects two nudges also proves that connecting
    // the stores gave none.
    QSignalSpy nudges { &peers, &LocalPeerSync::nudgeRequested };

    // The order of these calls is the order in which the bridge lists the stores.
    Machine()
    {
        bridge->connectStore(tasks);
        bridge->connectStore(templates);
        bridge->connectStore(attachments);
        bridge->connectStore(lists);
    }

    // Attaches a bare engine directly, with no container and no account behind it, so queued
    // changes stay in its pending list where the tests can read them. Changes the bridge holds are
    // handed over inside this call, without a turn of the event loop.
    CkSyncEngine* startEngine()
    {
        cloud.attachEngine(std::make_unique<CkSyncEngine>());
        return cloud.engine();
    }
    // An empty list also stands for having no engine, so a test that needs the difference has to
    // ask cloud.engine() itself.
    QList<CkPendingRecordZoneChange> pending() const
    {
        return cloud.engine() ? cloud.engine()->pendingRecordZoneChanges() : QList<CkPendingRecordZoneChange> {};
    }
    // Builds the value the engine is expected to hold: the record name is the text form of the id,
    // in this engine's zone.
    CkPendingRecordZoneChange change(Kind kind, const QUuid& id) const
    {
        return { kind, CkRecordID { json::uuidText(id), cloud.zoneID() } };
    }

    // One new record in the store of the record type, made through the store's
    // own operation; its id.
    QUuid makeRecord(const QString& type)
    {
        // The task's id is chosen here, before the store sees it, so the caller can look for it
        // afterwards.
        if (type == QLatin1String("Task")) {
            Task t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Write");
            t.createdAt = clock.now();
            tasks.addTask(t);
            return t.id;
        }
        if (type == QLatin1String("Template")) {
            Template t;
            t.name = QStringLiteral("Mornings");
            templates.addTemplate(t);
            return t.id;
        }
        if (type == QLatin1String("Attachment")) {
            const QString path = dir.filePath(QStringLiteral("notes.txt"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("notes");
            file.close();
            // A fresh task id has no other attachments, so the first one found under it is the one
            // just added.
            const QUuid taskID = QUuid::createUuid();
            attachments.add({ QUrl::fromLocalFile(path) }, taskID);
            return attachments.attachments(taskID).value(0).id;
        }
        // Any type name not matched above makes a list, and holds() falls through to the lists in
        // the same way.
        return lists.create(QStringLiteral("Work"), {}, 1).id;
    }
    // Whether the store of the record type holds the record.
    bool holds(const QString& type, const QUuid& id) const
    {
        if (type == QLatin1String("Task"))
            return tasks.task(id);
        if (type == QLatin1String("Template"))
            return std::any_of(templates.templates().cbegin(), templates.templates().cend(),
                [&](const Template& t) { return t.id == id; });
        if (type == QLatin1String("Attachment"))
            return attachments.locate(id).has_value();
        return lists.list(id).has_value();
    }
};

// Holds ids only; for the engine's queue-everything.
class FakeStore : public CloudSyncStore {
public:
    // Set by the test; allRecordIDs() gives them out unchanged, so the number of queued changes
    // can be compared with the list's length.
    QList<QUuid> ids;
    QString recordType() const override { return QStringLiteral("Fake"); }
    QList<QUuid> allRecordIDs() const override { return ids; }
    // No record can be filled from this store. That is enough where a test looks at the queue and
    // never builds a batch.
    bool populate(CkRecord&, const QUuid&) override { return false; }
    void apply(const CkRecord&) override { }
    void removeRecord(const QUuid&) override { }
};

// Shared by the data functions below, so a test using it runs once for each of the four record
// types, with the type as the row's name.
void addStoreRows()
{
    QTest::addColumn<QString>("type");
    for (const char* type : { "Task", "Template", "Attachment", "TaskList" })
        QTest::newRow(type) << QString::fromLatin1(type);
}

} // namespace

class TestCloudSyncBridge : public QObject {
    Q_OBJECT
private slots:
    void storesAreGivenToTheEngineInOrder();
    void lastReportOfARecordWins();
    void reportsGoTogetherOnTheNextTurn();
    void storeChangesReachTheEngineAfterTheOperation_data() { addStoreRows(); }
    void storeChangesReachTheEngineAfterTheOperation();
    void storeChangesWithSyncOffQueueNothing_data() { addStoreRows(); }
    void storeChangesWithSyncOffQueueNothing();
    void changesBeforeTheEngineStartsGoWhenItStarts_data() { addStoreRows(); }
    void changesBeforeTheEngineStartsGoWhenItStarts();
    void heldChangesAreDroppedWhenSyncIsSwitchedOff();
    void fetchedRecordsAreNotSentBack_data() { addStoreRows(); }
    void fetchedRecordsAreNotSentBack();
    void resyncQueuesAllOnceTheEngineRuns();
    void resyncWithSyncOffQueuesNothing();
    void storesOutliveTheBridge();
};

void TestCloudSyncBridge::storesAreGivenToTheEngineInOrder()
{
    Machine m;
    QStringList types;
    // Checked before any engine is attached: the list comes from the bridge alone.
    for (CloudSyncStore* store : m.bridge->syncStores())
        types << store->recordType();
    QCOMPARE(types, (QStringList { "Task", "Template", "Attachment", "TaskList" }));
    m.bridge->startEngine();
    QCOMPARE(m.cloud.stores().size(), 4);
    QCOMPARE(m.cloud.stores().value(QStringLiteral("Task")), m.bridge->syncStore(QStringLiteral("Task")));

    // A later task store takes the place of the first; the first reports no more.
    TaskManager second(m.defaults, m.clock);
    // The record type is the key, so a second store of type Task replaces the entry and the count
    // stays at four.
    m.bridge->connectStore(second);
    QCOMPARE(m.bridge->syncStores().size(), 4);
    m.startEngine();
    Task t;
    t.id = QUuid::createUuid();
    t.createdAt = m.clock.now();
    // The same task goes to both stores. Nothing is pending after the first add, so the single
    // save seen later can only come from the second store.
    m.tasks.addTask(t);
    QCoreApplication::processEvents();
    QVERIFY(m.pending().isEmpty());
    second.addTask(t);
    QCoreApplication::processEvents();
    QCOMPARE(m.pending(), QList { m.change(Kind::SaveRecord, t.id) });
}

void TestCloudSyncBridge::lastReportOfARecordWins()
{
    Machine m;
    m.startEngine();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    // The two records get their reports in opposite orders: a is changed then deleted and ends as
    // a delete, b is deleted then changed and ends as a save. Four reports leave two pending
    // changes and two nudges.
    m.bridge->recordChanged(QStringLiteral("Task"), a);
    m.bridge->recordDeleted(QStringLiteral("Task"), a);
    m.bridge->recordDeleted(QStringLiteral("Task"), b);
    m.bridge->recordChanged(QStringLiteral("Task"), b);
    QCoreApplication::processEvents();
    QCOMPARE(m.pending().size(), 2);
    QVERIFY(m.pending().contains(m.change(Kind::DeleteRecord, a)));
    QVERIFY(m.pending().contains(m.change(Kind::SaveRecord, b)));
    QCOMPARE(m.nudges.count(), 2);
}

void TestCloudSyncBridge::reportsGoTogetherOnTheNextTurn()
{
    Machine m;
    CkSyncEngine* engine = m.startEngine();
    // Watches the engine itself, so the zero below shows that ten reports caused no hand-over
    // before the event loop turned.
    QSignalSpy pushes(engine, &CkSyncEngine::pendingChangesAdded);
    for (int i = 0; i < 10; ++i)
        m.bridge->recordChanged(QStringLiteral("Task"), QUuid::createUuid());
    QVERIFY(m.bridge->isFlushScheduled());
    QCOMPARE(pushes.count(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!m.bridge->isFlushScheduled());
    QVERIFY(m.bridge->pendingChanges().isEmpty());
    QCOMPARE(m.pending().size(), 10);
    // One nudge to the local peers per record handed on.
    QCOMPARE(m.nudges.count(), 10);
    // A further turn must add nothing, as the outbox was emptied by the first.
    QCoreApplication::processEvents();
    QCOMPARE(m.pending().size(), 10);
}

void TestCloudSyncBridge::storeChangesReachTheEngineAfterTheOperation()
{
    QFETCH(QString, type);
    Machine m;
    m.startEngine();
    const QUuid id = m.makeRecord(type);
    // Nothing may reach the engine while the store's operation runs. The change waits in the
    // bridge, and its last field is false because the record was not deleted.
    QVERIFY(m.pending().isEmpty());
    QCOMPARE(m.bridge->pendingChanges(), (QList<CloudSyncBridge::Change> { { type, id, false } }));
    QCoreApplication::processEvents();
    QCOMPARE(m.pending(), QList { m.change(Kind::SaveRecord, id) });
    QCOMPARE(m.nudges.count(), 1);
}

void TestCloudSyncBridge::storeChangesWithSyncOffQueueNothing()
{
    QFETCH(QString, type);
    Machine m;
    // Switched off before the operation, so the report is dropped on arrival: it enters neither
    // the outbox nor the held list, and no hand-over is scheduled.
    m.defaults.set(settings::icloudEnabled.key(), false);
    m.startEngine();
    const QUuid id = m.makeRecord(type);
    QVERIFY(m.holds(type, id)); // kept locally all the same
    QVERIFY(m.bridge->pendingChanges().isEmpty());
    QVERIFY(!m.bridge->isFlushScheduled());
    QCoreApplication::processEvents();
    QVERIFY(m.pending().isEmpty());
    QVERIFY(m.bridge->heldChanges().isEmpty());
    QCOMPARE(m.nudges.count(), 0);
}

void TestCloudSyncBridge::changesBeforeTheEngineStartsGoWhenItStarts()
{
    QFETCH(QString, type);
    Machine m;
    const QUuid id = m.makeRecord(type);
    // This turn moves the change from the outbox to the held list, as there is no engine to take
    // it. The nudge waits too and comes with the hand-over.
    QCoreApplication::processEvents();
    QCOMPARE(m.bridge->heldChanges(), (QList<CloudSyncBridge::Change> { { type, id, false } }));
    QCOMPARE(m.nudges.count(), 0);

    m.startEngine();
    QVERIFY(m.bridge->heldChanges().isEmpty());
    QCOMPARE(m.pending(), QList { m.change(Kind::SaveRecord, id) });
    QCOMPARE(m.nudges.count(), 1);
}

void TestCloudSyncBridge::heldChangesAreDroppedWhenSyncIsSwitchedOff()
{
    Machine m;
    const QUuid kept = m.makeRecord(QStringLiteral("Task"));
    const QUuid gone = m.makeRecord(QStringLiteral("TaskList"));
    QCoreApplication::processEvents();
    // The list already has a held save from the turn before. Its delete replaces that entry, so
    // two changes remain and not three.
    m.lists.deleteList(gone);
    QCoreApplication::processEvents();
    QCOMPARE(m.bridge->heldChanges(),
        (QList<CloudSyncBridge::Change> {
            { QStringLiteral("Task"), kept, false }, { QStringLiteral("TaskList"), gone, true } }));

    m.defaults.set(settings::icloudEnabled.key(), false);
    // The held changes are dropped at this call. Switching sync on again and attaching an engine
    // must not bring them back.
    m.cloud.applySyncSetting();
    QVERIFY(m.bridge->heldChanges().isEmpty());
    m.defaults.set(settings::icloudEnabled.key(), true);
    m.startEngine();
    QVERIFY(m.pending().isEmpty());
    QCOMPARE(m.nudges.count(), 0);
}

void TestCloudSyncBridge::fetchedRecordsAreNotSentBack()
{
    QFETCH(QString, type);
    Machine here;
    const QUuid id = here.makeRecord(type);
    // The record travels in memory: one machine's store fills it and the other's applies it, so no
    // server or folder takes part.
    CkRecord record(type, CkRecordID { json::uuidText(id), here.cloud.zoneID() });
    QVERIFY(here.bridge->syncStore(type)->populate(record, id));

    Machine there;
    there.startEngine();
    // Called on the store's sync side, as for a record the engine fetched. Unlike makeRecord(),
    // this path must leave the outbox empty, or two machines would send the same change back and
    // forth.
    there.bridge->syncStore(type)->apply(record);
    QTRY_VERIFY(there.holds(type, id)); // a received file may be copied on the worker
    QVERIFY(there.bridge->pendingChanges().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(there.pending().isEmpty());
    QCOMPARE(there.nudges.count(), 0);

    // The record deleted elsewhere goes here too, and is not sent back either.
    there.bridge->syncStore(type)->removeRecord(id);
    QVERIFY(!there.holds(type, id));
    QCoreApplication::processEvents();
    QVERIFY(there.pending().isEmpty());
    QCOMPARE(there.nudges.count(), 0);
}

void TestCloudSyncBridge::resyncQueuesAllOnceTheEngineRuns()
{
    Machine m;
    FakeStore fake;
    fake.ids = { QUuid::createUuid(), QUuid::createUuid() };
    // The engine gets the fake store in place of the bridge's four, so the expected count is
    // exactly its two ids.
    m.cloud.start({ &fake });
    QCoreApplication::processEvents();
    // Asked for with no engine attached, the request is remembered and carried out by the next
    // attach.
    m.bridge->resyncAllToCloud();
    QCoreApplication::processEvents();
    QVERIFY(!m.cloud.engine());
    m.startEngine();
    QCOMPARE(m.pending().size(), 2);
    // Once only.
    m.cloud.detachEngine();
    // The request was used up by the first engine, so a second one starts with an empty queue.
    m.startEngine();
    QCOMPARE(m.pending().size(), 0);
}

void TestCloudSyncBridge::resyncWithSyncOffQueuesNothing()
{
    Machine m;
    FakeStore fake;
    fake.ids = { QUuid::createUuid() };
    m.cloud.start({ &fake });
    m.startEngine();
    m.defaults.set(settings::icloudEnabled.key(), false);
    m.bridge->resyncAllToCloud();
    // The engine is still there straight after the call and goes on the next turn, with the status
    // then telling that sync is off.
    QVERIFY(m.cloud.engine());
    QCoreApplication::processEvents();
    QVERIFY(!m.cloud.engine());
    QCOMPARE(m.cloud.status(), CloudSyncEngine::Status::disabled());
}

void TestCloudSyncBridge::storesOutliveTheBridge()
{
    Machine m;
    m.startEngine();
    m.makeRecord(QStringLiteral("Task")); // a hand-off queued for the next turn
    // Destroyed with a hand-over still scheduled. The turn below must neither run it nor touch the
    // dead bridge.
    m.bridge.reset();
    for (const char* type : { "Task", "Template", "Attachment", "TaskList" })
        QVERIFY(!m.makeRecord(QString::fromLatin1(type)).isNull());
    m.tasks.saveNow();
    QCoreApplication::processEvents();
    QVERIFY(m.pending().isEmpty());
    // One task was added before the bridge went and one after, so both are kept locally though
    // neither was queued.
    QCOMPARE(m.tasks.tasks().size(), 2);
}

QTEST_GUILESS_MAIN(TestCloudSyncBridge)
#include "tst_cloudsyncbridge.moc"
