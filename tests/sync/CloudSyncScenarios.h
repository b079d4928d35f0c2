#pragma once

// What the app's sync engine must hold to, whatever carries the records:
// after the zone is lost, the sync place changes or a record goes behind its
// back, every local record ends up on the server, and the status never reads
// "Up to date" while one is missing there. A backend's test gives `Places`
// (two places it can reach, with their files on this machine's disk) and
// runs the table.

#include "TitleStore.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkContainer.h"
#include "support/Waits.h"
#include "sync/CloudSyncEngine.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace cloudscenarios {

class Places {
public:
    virtual ~Places() = default;
    // A backend on place 0 or 1, with a cache of its own.
    virtual std::unique_ptr<CkBackend> backend(int place) = 0;
    // The folder on disk that holds the container of that place.
    virtual QString containerFolder(int place) const = 0;

    QString zoneFolder(int place) const
    {
        return containerFolder(place) + QStringLiteral("/zones/") + QString::fromLatin1(CloudSyncEngine::zoneName);
    }
    QString recordFile(int place, const QUuid& id) const
    {
        return zoneFolder(place) + u'/' + json::uuidText(id) + QStringLiteral(".json");
    }
};

// One machine: its settings, store and engine, and every moment its status
// read "Up to date" while a local record was missing on the server.
struct Machine {
    Places& places;
    int place = 0;
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CkContainer container { QString::fromLatin1(CloudSyncEngine::containerIdentifier) };
    TitleStore store;
    std::unique_ptr<CloudSyncEngine> cloud;
    QStringList falseUpToDate;

    Machine(Places& p, int at)
        : places(p)
        , place(at)
    {
        container.setBackend(places.backend(place));
        CloudSyncEngine::Options o;
        o.container = &container;
        o.metadataFilePath = dir.filePath(QStringLiteral("sync-metadata.json"));
        o.automaticSendDelayMs = 10;
        o.automaticFetchDelayMs = 10;
        o.firstRetryDelayMs = 50;
        o.maximumRetryDelayMs = 200;
        cloud = std::make_unique<CloudSyncEngine>(defaults, o);
        QObject::connect(
            cloud.get(), &CloudSyncEngine::statusChanged, cloud.get(), [this](const CloudSyncEngine::Status& status) {
                if (status.kind() != CloudSyncEngine::Status::Kind::upToDate)
                    return;
                const QStringList missing = missingOnServer();
                if (!missing.isEmpty())
                    falseUpToDate.append(missing);
            });
    }

    QStringList missingOnServer() const
    {
        QStringList missing;
        for (auto it = store.items.cbegin(); it != store.items.cend(); ++it)
            if (!QFileInfo::exists(places.recordFile(place, it.key())))
                missing.append(json::uuidText(it.key()));
        return missing;
    }

    bool start()
    {
        QSignalSpy synced(cloud.get(), &CloudSyncEngine::lastSyncDateChanged);
        cloud->start({ &store });
        return QTest::qWaitFor([&] { return !synced.isEmpty(); }, quorent_test::waitDeadlineMs);
    }
    // A fetch, then a send, each after what was asked before.
    bool sync()
    {
        if (!cloud->engine())
            return false;
        bool fetched = false, sent = false;
        cloud->engine()->fetchChanges({}, [&](const std::optional<CkError>&) { fetched = true; });
        cloud->engine()->sendChanges({}, [&](const std::optional<CkError>&) { sent = true; });
        return QTest::qWaitFor([&] { return fetched && sent; }, quorent_test::waitDeadlineMs);
    }
    // Syncs until nothing waits to be sent (at most `rounds` times).
    bool settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            if (!sync())
                return false;
            if (!cloud->engine()->hasPendingRecordZoneChanges())
                return true;
        }
        return false;
    }
    void edit(const QUuid& id, const QString& title)
    {
        store.items.insert(id, title);
        cloud->engine()->addPendingRecordZoneChanges(
            { { CkPendingRecordZoneChange::Kind::SaveRecord, CkRecordID { json::uuidText(id), cloud->zoneID() } } });
    }
    // Chooses another place while running, as the sync settings do.
    bool moveTo(int at)
    {
        place = at;
        QSignalSpy started(cloud.get(), &CloudSyncEngine::startFinished);
        container.setBackend(places.backend(place));
        return QTest::qWaitFor([&] { return !started.isEmpty(); }, quorent_test::waitDeadlineMs);
    }
};

using Scenario = std::function<void(Places&)>;

// A on place 0 with three items, B on place 0 holding them too.
inline void prepare(Machine& a, Machine& b, QList<QUuid>& ids)
{
    for (int i = 0; i < 3; ++i) {
        ids.append(QUuid::createUuid());
        a.store.items.insert(ids.last(), QStringLiteral("item %1").arg(i));
    }
    QVERIFY(a.start());
    QVERIFY(a.settle());
    QVERIFY(b.start());
    QVERIFY(b.settle());
    QCOMPARE(b.store.items, a.store.items);
}

inline QList<std::pair<const char*, Scenario>> table()
{
    return {
        { "zone deleted on the server, then an edit",
            [](Places& places) {
                Machine a(places, 0), b(places, 0);
                QList<QUuid> ids;
                prepare(a, b, ids);
                QVERIFY(QDir(places.zoneFolder(0)).removeRecursively());
                a.edit(ids[1], QStringLiteral("edited after the zone went"));
                QVERIFY(a.settle());
                QCOMPARE(a.missingOnServer(), QStringList());
                QCOMPARE(a.cloud->status().kind(), CloudSyncEngine::Status::Kind::upToDate);
                QVERIFY(b.settle());
                QCOMPARE(b.store.items, a.store.items);
                QCOMPARE(a.falseUpToDate, QStringList());
            } },
        { "sync place switched while running",
            [](Places& places) {
                Machine a(places, 0), b(places, 0);
                QList<QUuid> ids;
                prepare(a, b, ids);
                QVERIFY(a.moveTo(1));
                QVERIFY(a.sync());
                QCOMPARE(a.missingOnServer(), QStringList());
                Machine c(places, 1);
                QVERIFY(c.start());
                QVERIFY(c.settle());
                QCOMPARE(c.store.items, a.store.items);
                QCOMPARE(a.falseUpToDate, QStringList());
            } },
        { "record deleted on the server, changed here",
            [](Places& places) {
                Machine a(places, 0), b(places, 0);
                QList<QUuid> ids;
                prepare(a, b, ids);
                QVERIFY(QFile::remove(places.recordFile(0, ids[0])));
                a.edit(ids[0], QStringLiteral("changed here"));
                QVERIFY(a.settle());
                QCOMPARE(a.missingOnServer(), QStringList());
                QCOMPARE(a.store.items.value(ids[0]), QStringLiteral("changed here"));
                QVERIFY(b.settle());
                QCOMPARE(b.store.items, a.store.items);
                QCOMPARE(a.falseUpToDate, QStringList());
            } },
        { "record deleted on the server, unchanged here",
            [](Places& places) {
                Machine a(places, 0), b(places, 0);
                QList<QUuid> ids;
                prepare(a, b, ids);
                QVERIFY(QFile::remove(places.recordFile(0, ids[2])));
                QVERIFY(a.settle());
                QVERIFY(!a.store.items.contains(ids[2]));
                QCOMPARE(a.missingOnServer(), QStringList());
                QCOMPARE(a.cloud->status().kind(), CloudSyncEngine::Status::Kind::upToDate);
                QCOMPARE(a.falseUpToDate, QStringList());
            } },
    };
}

inline void run(const QString& name, Places& places)
{
    for (const auto& [rowName, scenario] : table())
        if (QString::fromLatin1(rowName) == name)
            return scenario(places);
    QFAIL("no such scenario");
}

} // namespace cloudscenarios
