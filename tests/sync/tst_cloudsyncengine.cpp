/*
 * Runs complete sync engines against a folder on disk and checks what ends up in the stores, the
 * queue, the status and the saved settings. A Machine joins settings, container, store and engine,
 * and its backend passes calls on to the folder unless a test has set a fault. An edit changes the
 * store first and then queues the record's id; the engine asks the store for the content when it
 * builds a batch. Machines given the same root meet only through that folder. Call start() before
 * sync() or edit(), as the queue belongs to an engine that exists only once sync has started.
 */
#include "CloudSyncScenarios.h"
#include "TitleStore.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "support/LogCapture.h"
#include "support/Waits.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/SyncFolderSetting.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kType = QStringLiteral("Task");

// Delegates to a folder backend, except for the faults set on it.
class FaultyBackend : public CkBackend {
public:
    explicit FaultyBackend(CkFolderBackend::Options options)
        : inner(options)
    {
        // The container listens to this object and not to the inner one, so the inner backend's
        // signals have to be passed on or changes to the folder and its account would go
        // unnoticed.
        connect(&inner, &CkBackend::zoneChanged, this, &CkBackend::zoneChanged);
        connect(&inner, &CkBackend::accountChanged, this, &CkBackend::accountChanged);
    }
    CkFolderBackend inner;
    // The save and delete faults are given per record: the call itself succeeds and lists the
    // records as failed.
    std::optional<CkError> saveFault;
    std::optional<CkError> deleteFault;
    // Fails the modify call as a whole, so no record gets a result of its own.
    std::optional<CkError> callFault;
    std::optional<CkError> accountFault;
    // Fails only the fetching of zone changes. Sending still works, which lets a test keep a
    // machine from seeing what others wrote.
    std::optional<CkError> fetchFault;

    void fetchAccount(QObject* c, Reply<CkAccountInfo> r) override
    {
        if (accountFault)
            return deliver(c, [r, e = *accountFault] { r(e); });
        inner.fetchAccount(c, r);
    }
    void fetchZones(QObject* c, Reply<QList<CkRecordZoneID>> r) override { inner.fetchZones(c, r); }
    void saveZone(QObject* c, const CkRecordZoneID& z, Done r) override { inner.saveZone(c, z, r); }
    void deleteZone(QObject* c, const CkRecordZoneID& z, Done r) override { inner.deleteZone(c, z, r); }
    void fetchZoneChanges(QObject* c, const CkRecordZoneID& z, const QByteArray& s, Reply<CkZoneChanges> r) override
    {
        // The fault is copied into the reply, so a test may clear or change the member without
        // altering an answer already given out.
        if (fetchFault)
            return deliver(c, [r, e = *fetchFault] { r(e); });
        inner.fetchZoneChanges(c, z, s, r);
    }
    void modifyRecords(
        QObject* c, const QList<CkRecord>& saves, const QList<CkRecordID>& deletes, Reply<CkModifyResult> r) override
    {
        // Looked at before the faults per record, so it wins when both are set.
        if (callFault)
            return deliver(c, [r, e = *callFault] { r(e); });
        if (!saveFault && !deleteFault)
            return inner.modifyRecords(c, saves, deletes, r);
        // Every record of the call comes back as failed and the folder is not touched.
        CkModifyResult result;
        for (const CkRecord& s : saves)
            result.failedSaves.append({ s, *saveFault });
        for (const CkRecordID& d : deletes)
            result.failedDeletes.append({ d, *deleteFault });
        deliver(c, [r, result] { r(result); });
    }
    void queryRecords(
        QObject* c, const CkRecordZoneID& z, const QString& t, const QByteArray& cur, Reply<CkQueryResult> r) override
    {
        inner.queryRecords(c, z, t, cur, r);
    }
    void fetchKeyValueChanges(QObject* c, const QByteArray& s, Reply<CkKeyValueChanges> r) override
    {
        inner.fetchKeyValueChanges(c, s, r);
    }
    void saveKeyValues(
        QObject* c, const QHash<QString, CkKeyValueEntry>& e, Reply<QHash<QString, CkKeyValueEntry>> r) override
    {
        inner.saveKeyValues(c, e, r);
    }
};

// One machine of the user's: its settings, its store and its engine.
struct Machine {
    // Settings, cache and metadata all lie in this directory, so each machine has its own and two
    // machines share nothing but the sync folder.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CkContainer container { QString::fromLatin1(CloudSyncEngine::containerIdentifier) };
    TitleStore store;
    // Declared after the settings, container and store it uses, so it is destroyed before them. A
    // test can also reset it to stop sync and build a new engine over the same files, as an app
    // restart would.
    std::unique_ptr<CloudSyncEngine> cloud;
    // Owned by the container. Each useFolder() call points it at the newest backend, so faults
    // have to be set after the last such call.
    FaultyBackend* backend = nullptr;

    explicit Machine(const QString& root)
    {
        // With an empty root the container keeps no backend, which the engine reports as signed
        // out.
        if (!root.isEmpty())
            useFolder(root);
        CloudSyncEngine::Options o;
        o.container = &container;
        o.metadataFilePath = dir.filePath(QStringLiteral("sync-metadata.json"));
        // Short delays keep the tests quick. Automatic sends and fetches can therefore run
        // whenever a test waits, not only when it asks for a round.
        o.automaticSendDelayMs = 10;
        o.automaticFetchDelayMs = 10;
        // Retries begin at 50 ms and wait at most 200 ms, so a machine that starts offline
        // recovers well within the 5000 ms that waitFor() allows.
        o.firstRetryDelayMs = 50;
        o.maximumRetryDelayMs = 200;
        cloud = std::make_unique<CloudSyncEngine>(defaults, o);
    }
    void useFolder(const QString& root)
    {
        CkFolderBackend::Options f;
        f.rootPath = root;
        // The container's identifier becomes the name of a folder below the root, and the paths
        // built by the tests rely on that.
        f.containerIdentifier = container.containerIdentifier();
        f.cacheDirectory = dir.filePath(QStringLiteral("cache"));
        f.pollIntervalMs = 0;
        f.recentWindowMs = 0;
        auto b = std::make_unique<FaultyBackend>(f);
        // Taken before the move, as the unique pointer is empty afterwards.
        backend = b.get();
        container.setBackend(std::move(b));
    }
    // Turns the event loop until the status has this kind, and returns false when the time runs
    // out. A status that already fits returns true at once, without waiting for new work.
    bool waitFor(CloudSyncEngine::Status::Kind kind, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return cloud->status().kind() == kind; }, ms);
    }
    // Starts and waits for the first fetch to end.
    bool start()
    {
        // The spy is made before the start, so the signal cannot be missed. It marks the end of
        // the first fetch and says nothing of the sends, which is why tests call sync() or wait
        // for the queue as well.
        QSignalSpy synced(cloud.get(), &CloudSyncEngine::lastSyncDateChanged);
        cloud->start({ &store });
        return QTest::qWaitFor([&] { return !synced.isEmpty(); }, quorent_test::waitDeadlineMs);
    }
    // One full round: a fetch, then a send, each after what was asked before.
    bool sync()
    {
        // Signed out, switched off or not yet started, there is no engine and no round to wait
        // for.
        if (!cloud->engine())
            return false;
        // Both callbacks ignore their error: true means that the fetch and the send ended, not
        // that they succeeded. Tests check the outcome in the store or the queue.
        bool fetched = false, sent = false;
        cloud->engine()->fetchChanges({}, [&](const std::optional<CkError>&) { fetched = true; });
        cloud->engine()->sendChanges({}, [&](const std::optional<CkError>&) { sent = true; });
        return QTest::qWaitFor([&] { return fetched && sent; }, quorent_test::waitDeadlineMs);
    }
    void edit(const QUuid& id, const QString& title)
    {
        // The store must hold the item before its id is queued. A pending save whose item no store
        // holds is dropped when the batch is built.
        store.items.insert(id, title);
        cloud->engine()->addPendingRecordZoneChanges(
            { { CkPendingRecordZoneChange::Kind::SaveRecord, CkRecordID { json::uuidText(id), cloud->zoneID() } } });
    }
    void remove(const QUuid& id)
    {
        // A delete needs only the id, so the item can leave the store at once.
        store.items.remove(id);
        cloud->engine()->addPendingRecordZoneChanges(
            { { CkPendingRecordZoneChange::Kind::DeleteRecord, CkRecordID { json::uuidText(id), cloud->zoneID() } } });
    }
    // Kind and id both have to match: a pending delete of the record does not count as a pending
    // save.
    bool pending(CkPendingRecordZoneChange::Kind kind, const QUuid& id) const
    {
        return cloud->engine()->pendingRecordZoneChanges().contains(
            CkPendingRecordZoneChange { kind, CkRecordID { json::uuidText(id), cloud->zoneID() } });
    }
};

// Two shared folders.
class FolderPlaces : public cloudscenarios::Places {
public:
    explicit FolderPlaces(QString root)
        : m_root(std::move(root))
    {
    }
    std::unique_ptr<CkBackend> backend(int place) override
    {
        // A new cache for each backend, so two backends on one place share the folder and nothing
        // else. The list keeps the cache directories alive until the scenario is over.
        m_caches.push_back(std::make_unique<QTemporaryDir>());
        CkFolderBackend::Options f;
        f.rootPath = folder(place);
        f.containerIdentifier = QString::fromLatin1(CloudSyncEngine::containerIdentifier);
        f.cacheDirectory = m_caches.back()->path();
        f.pollIntervalMs = 0;
        f.recentWindowMs = 0;
        return std::make_unique<CkFolderBackend>(f);
    }
    QString containerFolder(int place) const override
    {
        // Must match the path the folder backend builds from the root and the identifier given
        // above.
        return folder(place) + u'/' + QString::fromLatin1(CloudSyncEngine::containerIdentifier);
    }

private:
    // Place 1 of the root /x is /x/place1.
    QString folder(int place) const { return m_root + QStringLiteral("/place%1").arg(place); }
    QString m_root;
    std::vector<std::unique_ptr<QTemporaryDir>> m_caches;
};

} // namespace

class TestCloudSyncEngine : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    // A folder inside the temporary one. Tests put things that must lie outside the sync folder
    // beside it, and those are not cleared between tests.
    QString root() const { return m_root.path() + QStringLiteral("/shared"); }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and before each data row, so every run
        // begins with an empty sync folder.
        QDir(root()).removeRecursively();
        QVERIFY(QDir().mkpath(root()));
    }

    // Lost zones, a new place and records gone behind our back all end
    // with every local record on the server.
    void placeScenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        // The table supplies the row names, and run() finds the scenario again by the same name.
        for (const auto& [name, run] : cloudscenarios::table())
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void placeScenarios()
    {
        QFETCH(QString, scenario);
        // Both places are made up front, as a scenario may move from one to the other.
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/place0")));
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/place1")));
        FolderPlaces places(root());
        cloudscenarios::run(scenario, places);
    }

    // Nothing is read through a link in the sync folder, and the log names
    // the link: a record file or a zone folder pointing outside.
    void linksInTheSyncFolderAreNotFollowed_data()
    {
        QTest::addColumn<bool>("zoneLinked");
        QTest::newRow("record file linked outside") << false;
        QTest::newRow("zone folder linked outside") << true;
    }
    void linksInTheSyncFolderAreNotFollowed()
    {
        QFETCH(bool, zoneLinked);
        LogCapture log;
        // A record made elsewhere, kept outside the sync folder.
        const QString outside = m_root.path() + QStringLiteral("/outside");
        // This folder lies beside root(), so init() does not clear it and the first row's copy
        // would still be there for the second.
        QDir(outside).removeRecursively();
        QVERIFY(QDir().mkpath(outside));
        const QUuid foreign = QUuid::createUuid();
        {
            Machine maker(m_root.path() + QStringLiteral("/elsewhere"));
            QVERIFY(QDir().mkpath(m_root.path() + QStringLiteral("/elsewhere")));
            // A second backend is set because the folder did not exist yet when the constructor
            // made the first one.
            maker.useFolder(m_root.path() + QStringLiteral("/elsewhere"));
            maker.store.items.insert(foreign, QStringLiteral("outside the sync folder"));
            QVERIFY(maker.start());
            QVERIFY(maker.sync());
            // One record is one JSON file, named by its id, in the folder of its zone.
            const QString made = m_root.path() + QStringLiteral("/elsewhere/") + maker.container.containerIdentifier()
                + QStringLiteral("/zones/QuorentZone/") + json::uuidText(foreign) + QStringLiteral(".json");
            // The copy is a complete record that another machine really wrote. Were the link
            // followed, b would take it in, so its absence shows that the link was refused and not
            // that the file was unreadable.
            QVERIFY(QFile::copy(made, outside + u'/' + json::uuidText(foreign) + QStringLiteral(".json")));
        }

        Machine a(root());
        const QUuid own = QUuid::createUuid();
        a.store.items.insert(own, QStringLiteral("own"));
        // The first machine's round creates the zone folder, which the link then replaces or is
        // placed in.
        QVERIFY(a.start());
        QVERIFY(a.sync());
        const QString zone = root() + u'/' + a.container.containerIdentifier() + QStringLiteral("/zones/QuorentZone");
        QString link;
        if (zoneLinked) {
            // The real folder has to go first, as a link cannot be made where something already
            // exists.
            QVERIFY(QDir(zone).removeRecursively());
            link = zone;
            QVERIFY(QFile::link(outside, link));
        } else {
            link = zone + u'/' + json::uuidText(foreign) + QStringLiteral(".json");
            QVERIFY(QFile::link(outside + u'/' + json::uuidText(foreign) + QStringLiteral(".json"), link));
        }

        Machine b(root());
        QVERIFY(b.start());
        // The result is not checked, since with the zone linked away the round need not succeed.
        // What counts is what reached the store and the log.
        b.sync();
        QVERIFY(!b.store.items.contains(foreign));
        QVERIFY2(log.contains(link), qPrintable(link));
        // Nothing was written through the link either.
        QCOMPARE(
            QDir(outside).entryList(QDir::Files), QStringList { json::uuidText(foreign) + QStringLiteral(".json") });
    }

    // Stopped after the sync state was kept but before the store saved what
    // the first fetch brought (or with the store's file lost): the next
    // start fetches those records again.
    void recordsTheStoreNeverSavedAreFetchedAgain_data()
    {
        QTest::addColumn<int>("kept"); // how many items the store saved
        QTest::newRow("none saved") << 0;
        QTest::newRow("some saved") << 2;
    }
    void recordsTheStoreNeverSavedAreFetchedAgain()
    {
        QFETCH(int, kept);
        Machine a(root());
        for (int i = 0; i < 5; ++i)
            a.store.items.insert(QUuid::createUuid(), QStringLiteral("item %1").arg(i));
        QVERIFY(a.start());
        QVERIFY(a.sync());

        Machine b(root());
        QVERIFY(b.start());
        // After this round b's settings hold a sync state that covers all five items, which is
        // what makes the loss below hard to notice.
        QVERIFY(b.sync());
        QCOMPARE(b.store.items, a.store.items);
        // The engine stops before the store is changed. Its state in the settings and the metadata
        // file stay behind.
        b.cloud.reset();
        // What the store had saved when the app stopped.
        QMap<QUuid, QString> saved;
        // Keeps the first items in key order. With kept at 2, the new engine finds two items in
        // the store and has to bring back the other three.
        for (auto it = a.store.items.cbegin(); it != a.store.items.cend() && saved.size() < kept; ++it)
            saved.insert(it.key(), it.value());
        b.store.items = saved;
        CloudSyncEngine::Options o;
        o.container = &b.container;
        // The same file and the same settings as before, so the new engine carries on from the old
        // one's state and does not begin as a first run.
        o.metadataFilePath = b.dir.filePath(QStringLiteral("sync-metadata.json"));
        o.automaticSendDelayMs = 10;
        o.automaticFetchDelayMs = 10;
        b.cloud = std::make_unique<CloudSyncEngine>(b.defaults, o);
        QVERIFY(b.start());
        // Compared after start() alone: the missing records have to come with the first fetch,
        // without a further round.
        QCOMPARE(b.store.items, a.store.items);
    }

    void statusTexts()
    {
        using S = CloudSyncEngine::Status;
        QCOMPARE(S::failed(QStringLiteral("disk")).statusText(), QStringLiteral("Sync error: disk"));
        QCOMPARE(S::disabled().statusText(), QStringLiteral("Sync off"));
        QCOMPARE(S::signedOut().statusText(), QStringLiteral("Not signed in to your sync folder or server"));
        QCOMPARE(S::syncing().statusText(), QString::fromUtf8("Syncing…"));
        QCOMPARE(S::upToDate().statusText(), QStringLiteral("Up to date"));
        QCOMPARE(S::offline().statusText(), QString::fromUtf8("Offline — will sync later"));
        // The reason is part of the comparison, so one failure following another with a different
        // text counts as a new status.
        QVERIFY(S::failed(QStringLiteral("a")) != S::failed(QStringLiteral("b")));
    }

    void noFolderMeansSignedOut()
    {
        Machine m({});
        // The gate has to open, once, even when there is nothing to sync with; a spy made after
        // the start could miss it.
        QSignalSpy gate(m.cloud.get(), &CloudSyncEngine::materializeGateOpened);
        m.cloud->start({ &m.store });
        QVERIFY(m.waitFor(CloudSyncEngine::Status::Kind::signedOut));
        QVERIFY(!m.cloud->engine());
        QCOMPARE(gate.count(), 1);
    }

    void firstRunThenTwoMachinesConverge()
    {
        Machine a(root()), b(root());
        const QUuid id = QUuid::createUuid();
        a.store.items.insert(id, QStringLiteral("made on A"));
        QVERIFY(a.start());
        // First run: the zone is saved, the migration is marked, every item queued and sent.
        QVERIFY(a.defaults.boolValue(QString::fromLatin1(CloudSyncEngine::zoneMigratedKey)));
        // No round is asked for here: the queue has to empty through the automatic send.
        QVERIFY(QTest::qWaitFor(
            [&] { return !a.cloud->engine()->hasPendingRecordZoneChanges(); }, quorent_test::waitDeadlineMs));
        QVERIFY(a.sync());
        // The fields are kept under the text form of the id once the server has accepted the
        // record.
        QVERIFY(a.cloud->systemFields().contains(json::uuidText(id)));
        QVERIFY(!a.defaults.data(QString::fromLatin1(CloudSyncEngine::stateKey)).isEmpty());

        QVERIFY(b.start());
        QVERIFY(QTest::qWaitFor(
            [&] { return b.store.items.value(id) == QStringLiteral("made on A"); }, quorent_test::waitDeadlineMs));

        // The order matters: B's round sends the change, and only then can A's round fetch it.
        b.edit(id, QStringLiteral("changed on B"));
        QVERIFY(b.sync());
        QVERIFY(a.sync());
        QCOMPARE(a.store.items.value(id), QStringLiteral("changed on B"));
        QCOMPARE(a.cloud->status(), CloudSyncEngine::Status::upToDate());

        // The system fields outlive the run, in our own JSON with base64 values.
        QFile file(a.dir.filePath(QStringLiteral("sync-metadata.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        // The file maps a record's id to its system fields in base64. A change tag that is not
        // empty shows that they come from a record the server saved, as a new local record has
        // none.
        const auto fields
            = CkRecord::fromSystemFields(QByteArray::fromBase64(saved.value(json::uuidText(id)).toString().toLatin1()));
        QVERIFY(fields);
        QCOMPARE(fields->recordType(), kType);
        QVERIFY(!fields->recordChangeTag().isEmpty());

        // Deleted on B, gone on A.
        b.remove(id);
        QVERIFY(b.sync());
        QVERIFY(a.sync());
        QVERIFY(!a.store.items.contains(id));
        // The stored fields go together with the record, or they would describe one that no longer
        // exists on the server.
        QVERIFY(!a.cloud->systemFields().contains(json::uuidText(id)));
    }

    void staleSaveTakesTheServersVersion()
    {
        Machine a(root()), b(root());
        const QUuid id = QUuid::createUuid();
        a.store.items.insert(id, QStringLiteral("first"));
        QVERIFY(a.start());
        QVERIFY(a.sync());
        QVERIFY(b.start());
        QVERIFY(QTest::qWaitFor([&] { return b.store.items.contains(id); }, quorent_test::waitDeadlineMs));

        // B does not see A's change before it sends its own.
        b.backend->fetchFault = CkError(CkErrorCode::networkFailure);
        a.edit(id, QStringLiteral("A wins"));
        QVERIFY(a.sync());
        b.edit(id, QStringLiteral("B is late"));
        const int appliedBefore = b.store.applied;
        // B sends before it fetches A's change.
        bool sent = false;
        // Not sync(), which would ask for a fetch first.
        b.cloud->engine()->sendChanges({}, [&](const std::optional<CkError>&) { sent = true; });
        QVERIFY(QTest::qWaitFor([&] { return sent; }, quorent_test::waitDeadlineMs));
        QCOMPARE(b.store.items.value(id), QStringLiteral("A wins"));
        // Applied exactly once, from the record that came with the rejected save. B's own title is
        // given up and its save is not queued again, otherwise B would overwrite A on the next
        // send.
        QCOMPARE(b.store.applied, appliedBefore + 1);
        QVERIFY(!b.pending(CkPendingRecordZoneChange::Kind::SaveRecord, id));
        b.backend->fetchFault.reset();
        QVERIFY(a.sync());
        QCOMPARE(a.store.items.value(id), QStringLiteral("A wins"));
    }

    void errorMatrix_data()
    {
        // Where the fault appears: save and delete put it on the single record, thrown fails the
        // whole call.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status"); // CloudSyncEngine::Status::Kind
        // The reason held by the status, empty for kinds that carry none.
        QTest::addColumn<QString>("text");
        // Whether the same change is still pending once the send has ended.
        QTest::addColumn<bool>("requeued");
        // Whether saving the zone is pending too, as it must be when a save finds its zone gone.
        QTest::addColumn<bool>("zoneSaved");
        using K = CloudSyncEngine::Status::Kind;
        const QString desc = QStringLiteral("the fault's own text");
        // Used when the whole call fails for lack of room. The same code on a single record shows
        // the fault's own text instead.
        const QString full = QStringLiteral("Sync storage is full");
        struct Row {
            const char* name;
            const char* where;
            int code;
            K status;
            QString text;
            bool requeued;
            bool zone;
        };
        // Network and rate errors leave a save queued and the status offline. Failed deletes leave
        // the status up to date, and they are dropped where the record or its zone is gone
        // already, since nothing is left to delete. When the whole call fails the change stays
        // queued whatever the code, as no record got an answer.
        const QList<Row> rows {
            { "save networkUnavailable", "save", 3, K::offline, {}, true, false },
            { "save networkFailure", "save", 4, K::offline, {}, true, false },
            { "save serviceUnavailable", "save", 6, K::offline, {}, true, false },
            { "save requestRateLimited", "save", 7, K::offline, {}, true, false },
            { "save notAuthenticated", "save", 9, K::failed, desc, false, false },
            // A stale tag: sent again as a new record; not up to date meanwhile.
            { "save unknownItem", "save", 11, K::syncing, {}, true, false },
            { "save serverRecordChanged without a record", "save", 14, K::upToDate, {}, false, false },
            // Kept and tried again until room is made.
            { "save quotaExceeded", "save", 25, K::failed, desc, true, false },
            { "save zoneNotFound", "save", 26, K::syncing, {}, true, true },
            { "save userDeletedZone", "save", 28, K::syncing, {}, true, true },
            { "save other", "save", 15, K::failed, desc, false, false },
            { "delete networkFailure", "delete", 4, K::upToDate, {}, true, false },
            { "delete notAuthenticated", "delete", 9, K::upToDate, {}, true, false },
            { "delete unknownItem", "delete", 11, K::upToDate, {}, false, false },
            { "delete serverRecordChanged", "delete", 14, K::upToDate, {}, true, false },
            { "delete zoneNotFound", "delete", 26, K::upToDate, {}, false, false },
            { "delete userDeletedZone", "delete", 28, K::upToDate, {}, false, false },
            { "delete other", "delete", 15, K::upToDate, {}, true, false },
            { "thrown networkUnavailable", "thrown", 3, K::offline, {}, true, false },
            { "thrown requestRateLimited", "thrown", 7, K::offline, {}, true, false },
            // The backend's own words: the server refused the sign-in.
            { "thrown notAuthenticated", "thrown", 9, K::signedOut, desc, true, false },
            { "thrown unknownItem", "thrown", 11, K::failed, desc, true, false },
            { "thrown serverRecordChanged", "thrown", 14, K::failed, desc, true, false },
            { "thrown quotaExceeded", "thrown", 25, K::failed, full, true, false },
            { "thrown zoneNotFound", "thrown", 26, K::failed, desc, true, false },
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.where) << r.code << int(r.status) << r.text << r.requeued
                                  << r.zone;
    }

    void errorMatrix()
    {
        QFETCH(QString, where);
        QFETCH(int, code);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, requeued);
        QFETCH(bool, zoneSaved);
        Machine m(root());
        const QUuid id = QUuid::createUuid();
        m.store.items.insert(id, QStringLiteral("item"));
        QVERIFY(m.start());
        // The item is on the server and the queue is empty before the fault is set, so the edit
        // below is an update, the delete has something to delete, and the pending change checked
        // later is the test's own.
        QVERIFY(m.sync());
        QVERIFY(!m.cloud->engine()->hasPendingRecordZoneChanges());

        const CkError fault(CkErrorCode(code), QStringLiteral("the fault's own text"));
        using P = CkPendingRecordZoneChange::Kind;
        // The thrown rows also send a save; only where the fault appears differs.
        const P kind = where == QStringLiteral("delete") ? P::DeleteRecord : P::SaveRecord;
        if (where == QStringLiteral("save"))
            m.backend->saveFault = fault;
        else if (where == QStringLiteral("delete"))
            m.backend->deleteFault = fault;
        else
            m.backend->callFault = fault;
        if (kind == P::DeleteRecord)
            m.remove(id);
        else
            m.edit(id, QStringLiteral("edited"));

        bool done = false;
        // The error of a send asked for by hand arrives in this callback, and the test passes it
        // on so that the status follows it.
        m.cloud->engine()->sendChanges({}, [&](const std::optional<CkError>& e) {
            if (e)
                m.cloud->handleSyncError(*e);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, quorent_test::waitDeadlineMs));
        // Read as soon as the send has ended. Waiting longer would let the automatic sends and
        // retries run and move the status on.
        QCOMPARE(int(m.cloud->status().kind()), status);
        QCOMPARE(m.cloud->status().reason(), text);
        QCOMPARE(m.pending(kind, id), requeued);
        QCOMPARE(m.cloud->engine()->pendingDatabaseChanges().contains(
                     CkPendingDatabaseChange { CkPendingDatabaseChange::Kind::SaveZone, m.cloud->zoneID() }),
            zoneSaved);
    }

    void batchesHoldAtMostAHundredSaves()
    {
        Machine m(root());
        QVERIFY(m.start());
        QVERIFY(m.sync());
        // Put straight into the store, so none of them is queued until queueAllRecords().
        for (int i = 0; i < 250; ++i)
            m.store.items.insert(QUuid::createUuid(), QStringLiteral("item %1").arg(i));
        CkSendChangesContext context;
        m.cloud->queueAllRecords();
        // Asked for directly, with no turn of the event loop since the queueing, so an automatic
        // send cannot take records first. Of the 250 queued, one batch holds 100.
        const auto batch = m.cloud->nextRecordZoneChangeBatch(context, *m.cloud->engine());
        QVERIFY(batch);
        QCOMPARE(batch->recordsToSave.size(), 100);
        // A pending save of an item no store holds is dropped when the batch is built.
        const QUuid gone = QUuid::createUuid();
        // Clears what the first part queued, so the last check sees this one save alone.
        m.cloud->engine()->removePendingRecordZoneChanges(m.cloud->engine()->pendingRecordZoneChanges());
        m.edit(gone, QStringLiteral("x"));
        // Removed from the store only, not through remove(), which would queue a delete.
        m.store.items.remove(gone);
        const auto none = m.cloud->nextRecordZoneChangeBatch(context, *m.cloud->engine());
        // No batch and an empty batch are both right. What matters is that the save has left the
        // queue, or it would be tried again for ever.
        QVERIFY(!none || none->isEmpty());
        QVERIFY(!m.cloud->engine()->hasPendingRecordZoneChanges());
    }

    void folderAccountChangesRestartTheEngine()
    {
        Machine m(root());
        QVERIFY(m.start());
        // Made after the first start, so it counts restarts only.
        QSignalSpy started(m.cloud.get(), &CloudSyncEngine::engineStarted);
        // Two changes close together: only the latest start makes an engine.
        m.useFolder(root());
        m.useFolder(root());
        QVERIFY(QTest::qWaitFor([&] { return started.count() >= 1; }, quorent_test::waitDeadlineMs));
        // Time for a second start to show itself; without the wait the count of one would prove
        // little.
        QTest::qWait(100);
        QCOMPARE(started.count(), 1);

        // The folder's account replaced: the engine tells a switch.
        QVERIFY(QFile::remove(root() + u'/' + m.container.containerIdentifier() + QStringLiteral("/account.json")));
        // Set by hand so that its removal can be seen. The engine clears the key when it learns of
        // the account switch, so that the new account gets its own first run.
        m.defaults.set(QString::fromLatin1(CloudSyncEngine::zoneMigratedKey), true);
        QVERIFY(
            QTest::qWaitFor([&] { return !m.defaults.contains(QString::fromLatin1(CloudSyncEngine::zoneMigratedKey)); },
                quorent_test::waitDeadlineMs));

        // No folder any more: signed out, no engine.
        m.container.setBackend(nullptr);
        QVERIFY(m.waitFor(CloudSyncEngine::Status::Kind::signedOut));
        QVERIFY(!m.cloud->engine());
    }

    void offlineAtLaunchRecovers()
    {
        // A machine that synced before.
        QByteArray state;
        {
            Machine m(root());
            QVERIFY(m.start());
            QVERIFY(m.sync());
            m.cloud.reset();
            // The state is taken out as bytes because this machine's settings vanish with its
            // temporary directory at the end of the block.
            state = m.defaults.data(QString::fromLatin1(CloudSyncEngine::stateKey));
        }
        QVERIFY(!state.isEmpty());
        const QString away = m_root.path() + QStringLiteral("/away");
        // Renaming the folder makes it unreachable while its contents stay whole for the return.
        QDir().rename(root(), away);

        Machine known(root());
        // State and migration mark together make this machine look like one that has synced
        // before. The other has neither and stands for a first run.
        known.defaults.set(QString::fromLatin1(CloudSyncEngine::stateKey), state);
        known.defaults.set(QString::fromLatin1(CloudSyncEngine::zoneMigratedKey), true);
        Machine unknown(root());
        known.cloud->start({ &known.store });
        unknown.cloud->start({ &unknown.store });
        QVERIFY(known.waitFor(CloudSyncEngine::Status::Kind::offline));
        QVERIFY(unknown.waitFor(CloudSyncEngine::Status::Kind::offline));
        // The known account keeps an engine, so changes queue up.
        QVERIFY(known.cloud->engine());
        QVERIFY(!unknown.cloud->engine());

        // Nothing is called on either machine after this: both have to find the folder again
        // through their own retries.
        QVERIFY(QDir().rename(away, root()));
        QVERIFY(known.waitFor(CloudSyncEngine::Status::Kind::upToDate));
        QVERIFY(unknown.waitFor(CloudSyncEngine::Status::Kind::upToDate));
        QVERIFY(unknown.cloud->engine());
    }

    void folderSetting()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        CkContainer container(QStringLiteral("c"));
        const QString data = dir.filePath(QStringLiteral("data"));
        // Reads the setting as it is built and follows later changes. No path is set yet, so the
        // container has no database.
        SyncFolderSetting setting(defaults, container, dir.filePath(QStringLiteral("cache")), data);
        QVERIFY(!container.privateCloudDatabase());
        QSignalSpy changed(&container, &CkContainer::accountChanged);
        // Takes effect within the call, so the checks need no event loop.
        defaults.set(settings::syncFolderPath.key(), root());
        QVERIFY(container.privateCloudDatabase());
        QCOMPARE(changed.count(), 1);
        // Has to come before the call that logs. Qt Test also fails the test when the announced
        // warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a sync folder")));
        // A sync folder inside the app's own data folder is refused, and the folder used until now
        // is dropped as well.
        defaults.set(settings::syncFolderPath.key(), data + QStringLiteral("/inner"));
        QVERIFY(!container.privateCloudDatabase());
        // Blanks count as no path. The container had no folder already, so no further signal
        // comes: one for the folder set, one for its loss, two in all.
        defaults.set(settings::syncFolderPath.key(), QStringLiteral("   "));
        QVERIFY(!container.privateCloudDatabase());
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCloudSyncEngine)
#include "tst_cloudsyncengine.moc"
