// The task store itself: the coalesced save, batches, loading, the id
// signals and the id index.

#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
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

// Everything one store needs, over a temp settings file and a manual clock,
// reporting to a cloud bridge.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    CloudSyncEngine cloud { defaults };
    LocalPeerSync peers;
    CloudSyncBridge bridge { defaults, cloud, peers };
    std::unique_ptr<TaskManager> store;

    TaskManager& make(TaskManager::Loading loading = TaskManager::Loading::now)
    {
        store = std::make_unique<TaskManager>(defaults, clock, nullptr, loading);
        bridge.connectStore(*store);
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
    return { kind, CkRecordID { id.toString(QUuid::WithoutBraces).toUpper(), zone } };
}

} // namespace

class TestTaskManager : public QObject {
    Q_OBJECT
private slots:
    void threeChangesOneWriteAfterTheLast();
    void nestedBatchesSaveOnceAtTheOuterEnd();
    void emptyBatchStillFlushesCloudChanges();
    void reportsWaitForTheBatch();
    void saveWithNothingUnsavedWritesNothing();
    void saveNowCancelsThePendingSave();
    void unreadableStoredDataIsSetAside_data();
    void unreadableStoredDataIsSetAside();
    void loadsWhatWasSaved();
    void backgroundLoadKeepsWhatChangedMeanwhile();
    void heldHandOverWaitsForTheRelease_data();
    void heldHandOverWaitsForTheRelease();
    void loadOnReleaseStartsAtTheRelease_data();
    void loadOnReleaseStartsAtTheRelease();
    void nothingIsWrittenBeforeTheStoredListIsIn();

    void changesPublishTheirIds_data();
    void changesPublishTheirIds();
    void unchangedTasksPublishSaveAndReportNothing_data();
    void unchangedTasksPublishSaveAndReportNothing();
    void aBatchPublishesOnceAtItsEnd();
    void indexFollowsRemovalsAndReorders_data();
    void indexFollowsRemovalsAndReorders();
    void notionPageLinksFollowTheList_data();
    void notionPageLinksFollowTheList();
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
    // A change reported on its own, its hand-off not yet run.
    const QUuid id = QUuid::createUuid();
    f.bridge.recordChanged(QStringLiteral("Task"), id);
    store.beginBatch();
    store.endBatch();
    QCOMPARE(f.pending(), (QList { change(CkPendingRecordZoneChange::Kind::SaveRecord, id, f.cloud.zoneID()) }));
    QVERIFY(!store.isSavePending());
    QVERIFY(!store.hasUnsavedChanges());
}

void TestTaskManager::saveWithNothingUnsavedWritesNothing()
{
    Fixture f;
    f.defaults.set(QStringLiteral("LocalTasksStorage"), QByteArray("[]"));
    TaskManager& store = f.make();
    QSignalSpy writes(&f.defaults, &Defaults::changed);
    store.saveNow();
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
    // A task that does not decode stays in the list itself, and nothing is set aside.
    QTest::addColumn<QByteArray>("keptInPlace");
    QTest::addColumn<TaskManager::Loading>("loading");
    const QByteArray task = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","emoji":"",)"
                            R"("colorIndex":0,"durationIndex":0,"timeIndex":0})";
    QTest::newRow("task without createdAt") << QVariant("[" + task + "]") << task << TaskManager::Loading::now;
    QTest::newRow("task without createdAt, in the background")
        << QVariant("[" + task + "]") << task << TaskManager::Loading::inBackground;
    QTest::newRow("not json") << QVariant(QByteArray("\x89PNG")) << QByteArray() << TaskManager::Loading::now;
    QTest::newRow("not json, in the background")
        << QVariant(QByteArray("\x89PNG")) << QByteArray() << TaskManager::Loading::inBackground;
    QTest::newRow("a string, not data") << QVariant(QStringLiteral("[]")) << QByteArray() << TaskManager::Loading::now;
}

void TestTaskManager::unreadableStoredDataIsSetAside()
{
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, keptInPlace);
    QFETCH(TaskManager::Loading, loading);
    Fixture f;
    f.defaults.set(QStringLiteral("LocalTasksStorage"), stored);
    TaskManager& store = f.make(loading);
    QTRY_VERIFY(store.isLoaded());
    QVERIFY(store.tasks().isEmpty());
    store.addTask(makeTask(QStringLiteral("new")));
    store.saveNow();
    Defaults reread(f.defaults.filePath());
    if (!keptInPlace.isEmpty()) {
        QVERIFY(reread.data(QStringLiteral("LocalTasksStorage")).contains(keptInPlace));
        QCOMPARE(reread.keys().size(), 1);
        return;
    }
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

// Three stored tasks; before they come in, a new task is added and a newer
// copy of the second arrives from another machine.
void TestTaskManager::backgroundLoadKeepsWhatChangedMeanwhile()
{
    Fixture f;
    const QList<Task> stored { makeTask(QStringLiteral("one")), makeTask(QStringLiteral("two")),
        makeTask(QStringLiteral("three")) };
    f.defaults.set(QStringLiteral("LocalTasksStorage"), Task::listToJson(stored));
    TaskManager& store = f.make(TaskManager::Loading::inBackground);
    // The list is handed over by a queued call, never before the event loop runs.
    QVERIFY(!store.isLoaded());
    QVERIFY(store.tasks().isEmpty());
    int ranWhenLoaded = 0;
    store.whenLoaded(&store, [&] {
        ++ranWhenLoaded;
        QCOMPARE(store.tasks().size(), 4);
    });

    QSignalSpy added(&store, &TaskManager::tasksAdded);
    QSignalSpy loaded(&store, &TaskManager::loaded);
    const Task early = makeTask(QStringLiteral("early"));
    store.addTask(early);
    Task fetched = stored.at(1);
    fetched.title = QStringLiteral("two, edited elsewhere");
    store.applyFetched(fetched);
    QCOMPARE(added.count(), 2);

    QTRY_VERIFY(store.isLoaded());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(ranWhenLoaded, 1);
    QCOMPARE(store.tasks(), (QList<Task> { stored.at(0), fetched, stored.at(2), early }));
    QCOMPARE(store.task(early.id)->title, QStringLiteral("early"));
    QCOMPARE(store.indexOf(stored.at(2).id), 2);
    // The stored tasks are announced once they are in; those added meanwhile were already.
    QCOMPARE(added.count(), 3);
    QCOMPARE(added.last().at(0).value<QList<QUuid>>(), (QList<QUuid> { stored.at(0).id, stored.at(2).id }));

    // Later requests run at once.
    bool ranAtOnce = false;
    store.whenLoaded(&store, [&] { ranAtOnce = true; });
    QVERIFY(ranAtOnce);
}

void TestTaskManager::heldHandOverWaitsForTheRelease_data()
{
    QTest::addColumn<bool>("saveWhileHeld");
    QTest::newRow("released") << false;
    // As on a quit before the tray icon came: the list is taken at once.
    QTest::newRow("saved at once while held") << true;
}

// The app holds the hand-over of the stored list until its tray icon is drawn.
void TestTaskManager::heldHandOverWaitsForTheRelease()
{
    QFETCH(bool, saveWhileHeld);
    Fixture f;
    const QList<Task> stored { makeTask(QStringLiteral("one")), makeTask(QStringLiteral("two")) };
    f.defaults.set(QStringLiteral("LocalTasksStorage"), Task::listToJson(stored));
    TaskManager& store = f.make(TaskManager::Loading::inBackground);
    store.holdHandOver();
    QSignalSpy loaded(&store, &TaskManager::loaded);
    const Task early = makeTask(QStringLiteral("early"));
    store.addTask(early);

    QTRY_VERIFY(store.isHandOverWaiting());
    QVERIFY(!store.isLoaded());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(store.tasks(), QList<Task> { early });

    if (saveWhileHeld)
        store.saveNow();
    else
        store.releaseHandOver();
    QVERIFY(store.isLoaded());
    QVERIFY(!store.isHandOverWaiting());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(store.tasks(), (QList<Task> { stored.at(0), stored.at(1), early }));
    // A release after the list is in changes nothing.
    store.releaseHandOver();
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 1);
}

void TestTaskManager::loadOnReleaseStartsAtTheRelease_data()
{
    QTest::addColumn<bool>("saveBeforeRelease");
    QTest::newRow("released") << false;
    // As on a quit before the tray icon came: the list is read at once.
    QTest::newRow("saved at once before the release") << true;
}

// The app's store reads its list only once the tray icon is drawn.
void TestTaskManager::loadOnReleaseStartsAtTheRelease()
{
    QFETCH(bool, saveBeforeRelease);
    Fixture f;
    const QList<Task> stored { makeTask(QStringLiteral("one")), makeTask(QStringLiteral("two")) };
    f.defaults.set(QStringLiteral("LocalTasksStorage"), Task::listToJson(stored));
    TaskManager& store = f.make(TaskManager::Loading::onRelease);
    QSignalSpy loaded(&store, &TaskManager::loaded);
    const Task early = makeTask(QStringLiteral("early"));
    store.addTask(early);
    QCoreApplication::processEvents();
    QVERIFY(!store.isLoaded());
    QVERIFY(!store.isHandOverWaiting());
    QCOMPARE(store.tasks(), QList<Task> { early });

    if (saveBeforeRelease) {
        store.saveNow();
        QVERIFY(store.isLoaded());
        store.releaseHandOver();
    } else {
        store.releaseHandOver();
        QTRY_VERIFY(store.isLoaded());
    }
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(store.tasks(), (QList<Task> { stored.at(0), stored.at(1), early }));
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 1);
}

void TestTaskManager::nothingIsWrittenBeforeTheStoredListIsIn()
{
    const QList<Task> stored { makeTask(QStringLiteral("one")), makeTask(QStringLiteral("two")) };
    const auto storedCount = [](const Defaults& defaults) {
        bool ok = false;
        return Task::listFromJson(Defaults(defaults.filePath()).data(QStringLiteral("LocalTasksStorage")), &ok).size();
    };
    {
        // The delayed save finds the list not in yet and waits for it.
        Fixture f;
        f.defaults.set(QStringLiteral("LocalTasksStorage"), Task::listToJson(stored));
        f.defaults.flush();
        TaskManager& store = f.make(TaskManager::Loading::inBackground);
        QSignalSpy saved(&store, &TaskManager::saved);
        store.addTask(makeTask(QStringLiteral("early")));
        f.clock.advance(TaskManager::saveDelayMs * 2);
        QCOMPARE(saved.count(), 0);
        QTRY_VERIFY(store.isLoaded());
        f.clock.advance(TaskManager::saveDelayMs);
        QCOMPARE(saved.count(), 1);
        f.defaults.flush();
        QCOMPARE(storedCount(f.defaults), 3);
    }
    {
        // Saving at once (as on quit) takes the list first.
        Fixture f;
        f.defaults.set(QStringLiteral("LocalTasksStorage"), Task::listToJson(stored));
        TaskManager& store = f.make(TaskManager::Loading::inBackground);
        store.addTask(makeTask(QStringLiteral("early")));
        store.saveNow();
        QVERIFY(store.isLoaded());
        QCOMPARE(storedCount(f.defaults), 3);
    }
}

void TestTaskManager::reportsWaitForTheBatch()
{
    Fixture f;
    TaskManager& store = f.make();
    f.attachEngine();
    store.beginBatch();
    store.addTask(makeTask(QStringLiteral("a")));
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(f.pending().isEmpty());
    store.endBatch();
    QCOMPARE(f.pending().size(), 1);

    // One report per task at the batch's end, each in the place it was last
    // reported in, whatever came before.
    const Task a = makeTask(QStringLiteral("a2"));
    const Task b = makeTask(QStringLiteral("b2"));
    Task renamed = a;
    renamed.title = QStringLiteral("a3");
    store.beginBatch();
    store.addTask(a);
    store.addTask(b);
    store.updateTask(renamed);
    store.removeTasks({ b.id });
    store.endBatch();
    using Kind = CkPendingRecordZoneChange::Kind;
    QCOMPARE(f.pending().mid(1),
        (QList {
            change(Kind::SaveRecord, a.id, f.cloud.zoneID()), change(Kind::DeleteRecord, b.id, f.cloud.zoneID()) }));
}

namespace {

// Every publication of a store, in order: "added a", "updated b", "removed c", "list".
struct Published {
    QStringList events;
    explicit Published(TaskManager& store, const QHash<QUuid, QString>& names)
    {
        auto describe = [this, &names](const char* what) {
            return [this, what, names](const QList<QUuid>& ids) {
                QStringList parts;
                for (const QUuid& id : ids)
                    parts << names.value(id, QStringLiteral("?"));
                events << QLatin1String(what) + QLatin1Char(' ') + parts.join(QLatin1Char(','));
            };
        };
        QObject::connect(&store, &TaskManager::tasksAdded, &store, describe("added"));
        QObject::connect(&store, &TaskManager::tasksUpdated, &store, describe("updated"));
        QObject::connect(&store, &TaskManager::tasksRemoved, &store, describe("removed"));
        QObject::connect(&store, &TaskManager::tasksChanged, &store, [this] { events << QStringLiteral("list"); });
    }
};

// Three stored tasks a, b, c (b with a deadline and a checklist, c in a list)
// and a new one, d, that is not stored.
struct SignalFixture {
    Fixture f;
    Task a = makeTask(QStringLiteral("a"));
    Task b = makeTask(QStringLiteral("b"));
    Task c = makeTask(QStringLiteral("c"));
    Task d = makeTask(QStringLiteral("d"));
    QHash<QUuid, QString> names { { a.id, "a" }, { b.id, "b" }, { c.id, "c" }, { d.id, "d" } };
    TaskManager* store = nullptr;

    SignalFixture()
    {
        a.startTime = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        a.endTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        b.deadline = QDateTime(QDate(2026, 3, 4), QTime(17, 0));
        b.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step"), false } };
        c.listID = QUuid::createUuid();
        f.defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson({ a, b, c }));
        store = &f.make();
        f.attachEngine();
    }
};

} // namespace

void TestTaskManager::changesPublishTheirIds_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("add") << "add d" << QStringList { "added d", "list" };
    QTest::newRow("edit") << "deadline b" << QStringList { "updated b", "list" };
    QTest::newRow("move") << "move a" << QStringList { "updated a", "list" };
    QTest::newRow("delete several") << "delete c a" << QStringList { "removed a,c", "list" };
    QTest::newRow("fetched new") << "fetch d" << QStringList { "added d", "list" };
    QTest::newRow("fetched change") << "fetch b" << QStringList { "updated b", "list" };
    QTest::newRow("fetched removal") << "unfetch c" << QStringList { "removed c", "list" };
    QTest::newRow("clear a list") << "clearList c" << QStringList { "updated c", "list" };
}

void TestTaskManager::changesPublishTheirIds()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, events);
    SignalFixture s;
    Published published(*s.store, s.names);
    QSignalSpy saved(s.store, &TaskManager::saved);

    const QStringList op = operation.split(QLatin1Char(' '));
    if (op[0] == QLatin1String("add")) {
        s.store->addTask(s.d);
    } else if (op[0] == QLatin1String("deadline")) {
        s.store->setDeadline(s.b.id, QDateTime(QDate(2026, 3, 5), QTime(17, 0)));
    } else if (op[0] == QLatin1String("move")) {
        s.store->moveTask(s.a.id, QDateTime(QDate(2026, 3, 2), QTime(14, 0)));
    } else if (op[0] == QLatin1String("delete")) {
        s.store->deleteTasks({ s.c.id, s.a.id });
    } else if (op[0] == QLatin1String("fetch")) {
        Task fetched = op[1] == QLatin1String("d") ? s.d : s.b;
        fetched.title = QStringLiteral("from elsewhere");
        s.store->applyFetched(fetched);
    } else if (op[0] == QLatin1String("unfetch")) {
        s.store->removeFetched(s.c.id);
    } else {
        s.store->clearList(*s.c.listID);
    }

    QCOMPARE(published.events, events);
    s.f.clock.advance(TaskManager::saveDelayMs);
    QCOMPARE(saved.count(), 1);
}

void TestTaskManager::unchangedTasksPublishSaveAndReportNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("update with an equal copy") << "update";
    QTest::newRow("same deadline") << "deadline";
    QTest::newRow("same notes") << "notes";
    QTest::newRow("same checklist") << "checklist";
    QTest::newRow("same list") << "list";
    QTest::newRow("move to its own start") << "move";
    QTest::newRow("commit of the same times") << "commit";
    QTest::newRow("swap with itself") << "swap";
    QTest::newRow("shift by nothing") << "shift";
    QTest::newRow("fetched copy of the stored task") << "fetch";
    QTest::newRow("fetched removal of an unknown id") << "unfetch";
    QTest::newRow("clear a list no task is in") << "clearList";
    QTest::newRow("editor fields as stored") << "commitEdit";
}

void TestTaskManager::unchangedTasksPublishSaveAndReportNothing()
{
    QFETCH(QString, operation);
    SignalFixture s;
    TaskManager& store = *s.store;
    Published published(store, s.names);
    QSignalSpy saved(&store, &TaskManager::saved);

    if (operation == QLatin1String("update"))
        QVERIFY(!store.updateTask(s.b));
    else if (operation == QLatin1String("deadline"))
        store.setDeadline(s.b.id, s.b.deadline);
    else if (operation == QLatin1String("notes"))
        store.updateNotes(s.a.id, QString());
    else if (operation == QLatin1String("checklist"))
        store.setChecklist(s.b.id, s.b.checklist);
    else if (operation == QLatin1String("list"))
        store.assignList(s.c.id, s.c.listID);
    else if (operation == QLatin1String("move"))
        store.moveTask(s.a.id, *s.a.startTime);
    else if (operation == QLatin1String("commit"))
        store.commitTimeChange(s.a.id, std::nullopt, s.a.startTime, s.a.endTime);
    else if (operation == QLatin1String("swap"))
        store.moveTask(s.a.id, s.a.id);
    else if (operation == QLatin1String("shift"))
        store.shiftTasks({ s.a.id, s.b.id }, 0);
    else if (operation == QLatin1String("fetch"))
        store.applyFetched(s.b);
    else if (operation == QLatin1String("unfetch"))
        store.removeFetched(s.d.id);
    else if (operation == QLatin1String("clearList"))
        store.clearList(QUuid::createUuid());
    else
        QVERIFY(store.commitEdit(s.a.id, [&](Task& t) { t.title = s.a.title; }));

    QVERIFY(published.events.isEmpty());
    QVERIFY(!store.hasUnsavedChanges());
    QVERIFY(!store.isSavePending());
    QVERIFY(s.f.bridge.pendingChanges().isEmpty());
    QCoreApplication::processEvents();
    s.f.clock.advance(TaskManager::saveDelayMs * 2);
    QCOMPARE(saved.count(), 0);
    QVERIFY(s.f.pending().isEmpty());
}

void TestTaskManager::aBatchPublishesOnceAtItsEnd()
{
    SignalFixture s;
    TaskManager& store = *s.store;
    const Task e = makeTask(QStringLiteral("e"));
    s.names.insert(e.id, QStringLiteral("e"));
    Published published(store, s.names);

    store.beginBatch();
    store.addTask(s.d);
    store.setDeadline(s.d.id, QDateTime(QDate(2026, 3, 9), QTime(9, 0))); // added, then changed: added
    store.updateNotes(s.b.id, QStringLiteral("first"));
    store.updateNotes(s.b.id, QStringLiteral("second")); // changed twice: once
    store.deleteTasks({ s.c.id });
    store.addTask(e);
    store.deleteTasks({ e.id }); // added and gone again: nothing
    store.applyFetched(s.c); // gone and back (at the end of the list): changed
    store.beginBatch();
    store.setDeadline(s.a.id, QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    store.endBatch();
    QVERIFY(published.events.isEmpty());
    store.endBatch();

    QCOMPARE(published.events, (QStringList { "added d", "updated b,c,a", "list" }));
    QCOMPARE(store.indexOf(s.c.id), 3);
}

void TestTaskManager::indexFollowsRemovalsAndReorders_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("order"); // the stored titles afterwards
    QTest::newRow("remove the first") << QStringList { "delete t0" } << "t1 t2 t3 t4";
    QTest::newRow("remove from the middle") << QStringList { "delete t2" } << "t0 t1 t3 t4";
    QTest::newRow("remove the last") << QStringList { "delete t4" } << "t0 t1 t2 t3";
    QTest::newRow("remove several apart") << QStringList { "delete t1 t3" } << "t0 t2 t4";
    QTest::newRow("removed from elsewhere") << QStringList { "unfetch t1" } << "t0 t2 t3 t4";
    QTest::newRow("removed and fetched back: moved to the end")
        << QStringList { "delete t0", "fetch t0" } << "t1 t2 t3 t4 t0";
    QTest::newRow("reordered by removals and adds")
        << QStringList { "delete t2", "fetch t2", "delete t0", "add t5", "fetch t0" } << "t1 t3 t4 t2 t5 t0";
    QTest::newRow("everything removed, one back") << QStringList { "delete t0 t1 t2 t3 t4", "fetch t3" } << "t3";
}

void TestTaskManager::indexFollowsRemovalsAndReorders()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, order);
    Fixture f;
    QHash<QString, Task> byTitle;
    QList<Task> seeded;
    for (int i = 0; i < 6; ++i) {
        Task t = makeTask(QStringLiteral("t%1").arg(i));
        byTitle.insert(t.title, t);
        if (i < 5)
            seeded.append(t);
    }
    f.defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(seeded));
    TaskManager& store = f.make();

    for (const QString& operation : operations) {
        const QStringList op = operation.split(QLatin1Char(' '));
        QSet<QUuid> ids;
        for (const QString& title : op.mid(1))
            ids.insert(byTitle.value(title).id);
        if (op[0] == QLatin1String("delete"))
            store.deleteTasks(ids);
        else if (op[0] == QLatin1String("unfetch"))
            store.removeFetched(*ids.cbegin());
        else if (op[0] == QLatin1String("fetch"))
            store.applyFetched(byTitle.value(op[1]));
        else
            store.addTask(byTitle.value(op[1]));
    }

    QStringList titles;
    for (const Task& t : store.tasks())
        titles << t.title;
    QCOMPARE(titles.join(QLatin1Char(' ')), order);
    for (const Task& t : byTitle) {
        const qsizetype at = titles.indexOf(t.title);
        QCOMPARE(store.indexOf(t.id), at);
        QCOMPARE(store.task(t.id) != nullptr, at >= 0);
        if (at >= 0)
            QCOMPARE(store.task(t.id)->title, t.title);
    }
}

void TestTaskManager::notionPageLinksFollowTheList_data()
{
    // Stored: t0 and t1 link p1, t2 links p2, t3 and t4 link nothing. An
    // operation is "link t p" (an edit that sets the page), "unlink t",
    // "fetch t p" (from elsewhere, p "-" for none), "unfetch t", "add t p",
    // "delete t ...", "batch" / "end" around others, and "load" where a list
    // loaded in the background comes in (operations before it run first).
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<bool>("duplicateStored");
    QTest::addColumn<QString>("pages"); // page:count, sorted
    QTest::newRow("as stored") << QStringList {} << false << "p1:2 p2:1";
    QTest::newRow("a page set by an edit") << QStringList { "link t3 p3" } << false << "p1:2 p2:1 p3:1";
    QTest::newRow("one of two links removed") << QStringList { "unlink t0" } << false << "p1:1 p2:1";
    QTest::newRow("both links of a page removed") << QStringList { "unlink t0", "unlink t1" } << false << "p2:1";
    QTest::newRow("a link moved to another page") << QStringList { "link t2 p1" } << false << "p1:3";
    QTest::newRow("linked tasks deleted") << QStringList { "delete t0 t2" } << false << "p1:1";
    QTest::newRow("removed from elsewhere and fetched back")
        << QStringList { "unfetch t1", "fetch t1 p4" } << false << "p1:1 p2:1 p4:1";
    QTest::newRow("fetched without its page") << QStringList { "fetch t2 -" } << false << "p1:2";
    QTest::newRow("added with a page") << QStringList { "add t5 p2" } << false << "p1:2 p2:2";
    QTest::newRow("in a batch") << QStringList { "batch", "add t5 p9", "delete t5", "link t4 p1", "delete t0", "end" }
                                << false << "p1:2 p2:1";
    QTest::newRow("changed before the stored list came in")
        << QStringList { "fetch t2 p7", "add t5 p1", "load" } << false << "p1:3 p7:1";
    QTest::newRow("a damaged list with an id twice")
        << QStringList { "link t0 p5", "delete t1" } << true << "p1:1 p2:1 p5:1";
    QTest::newRow("a damaged list with an id twice, deleted") << QStringList { "delete t0" } << true << "p1:1 p2:1";
}

// Which pages are linked, as the store keeps it, always equals a walk over
// its tasks, however the list changed.
void TestTaskManager::notionPageLinksFollowTheList()
{
    QFETCH(QStringList, operations);
    QFETCH(bool, duplicateStored);
    QFETCH(QString, pages);
    Fixture f;
    QHash<QString, Task> byTitle;
    QList<Task> seeded;
    for (int i = 0; i < 6; ++i) {
        Task t = makeTask(QStringLiteral("t%1").arg(i));
        if (i < 2)
            t.notionPageID = QStringLiteral("p1");
        else if (i == 2)
            t.notionPageID = QStringLiteral("p2");
        byTitle.insert(t.title, t);
        if (i < 5)
            seeded.append(t);
    }
    if (duplicateStored)
        seeded.append(byTitle.value(QStringLiteral("t0")));
    f.defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(seeded));
    const bool background = operations.contains(QStringLiteral("load"));
    TaskManager& store = f.make(background ? TaskManager::Loading::inBackground : TaskManager::Loading::now);

    const auto withPage = [&](const QString& title, const QString& page) {
        Task t = store.task(byTitle.value(title).id) ? *store.task(byTitle.value(title).id) : byTitle.value(title);
        if (page == QLatin1String("-"))
            t.notionPageID = std::nullopt;
        else
            t.notionPageID = page;
        return t;
    };
    for (const QString& operation : operations) {
        const QStringList op = operation.split(QLatin1Char(' '));
        if (op[0] == QLatin1String("load")) {
            QTRY_VERIFY(store.isLoaded());
        } else if (op[0] == QLatin1String("batch")) {
            store.beginBatch();
        } else if (op[0] == QLatin1String("end")) {
            store.endBatch();
        } else if (op[0] == QLatin1String("link")) {
            QVERIFY(store.commitEdit(byTitle.value(op[1]).id, [&](Task& t) { t.notionPageID = op[2]; }));
        } else if (op[0] == QLatin1String("unlink")) {
            QVERIFY(store.commitEdit(byTitle.value(op[1]).id, [](Task& t) { t.notionPageID = std::nullopt; }));
        } else if (op[0] == QLatin1String("fetch")) {
            store.applyFetched(withPage(op[1], op[2]));
        } else if (op[0] == QLatin1String("unfetch")) {
            store.removeFetched(byTitle.value(op[1]).id);
        } else if (op[0] == QLatin1String("add")) {
            store.addTask(withPage(op[1], op[2]));
        } else {
            QSet<QUuid> ids;
            for (const QString& title : op.mid(1))
                ids.insert(byTitle.value(title).id);
            store.deleteTasks(ids);
        }
    }

    QHash<QString, qsizetype> walked;
    for (const Task& t : store.tasks())
        if (t.notionPageID)
            ++walked[*t.notionPageID];
    QCOMPARE(store.notionPageLinks(), walked);
    QStringList counted;
    for (auto it = walked.cbegin(); it != walked.cend(); ++it)
        counted << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    counted.sort();
    QCOMPARE(counted.join(QLatin1Char(' ')), pages);
}

QTEST_MAIN(TestTaskManager)
#include "tst_taskmanager.moc"
