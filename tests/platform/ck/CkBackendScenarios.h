#pragma once

// Sync scenarios that every backend of the cloud layer must pass: two
// machines on one database converge, conflict and delete alike whatever
// carries the records. A backend's test gives a `World` (how to make a
// machine's backend on the shared database) and runs the table.

#include "platform/ck/CkBackend.h"
#include "platform/ck/CkSyncEngine.h"
#include "support/Waits.h"

#include <QHash>
#include <QTest>
#include <functional>
#include <memory>

namespace ckscenarios {

inline const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };
inline const QString kContainer = QStringLiteral("iCloud.com.quorent.QuorentApp");
inline const QString kName1 = QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6");
inline const QString kName2 = QStringLiteral("1A2B3C4D-1B2C-4D5E-8F90-A1B2C3D4E5F6");
inline const QString kName3 = QStringLiteral("2B3C4D5E-1B2C-4D5E-8F90-A1B2C3D4E5F6");

inline CkRecordID rid(const QString& name) { return CkRecordID { name, kZone }; }

// A machine's side: a store of records kept with their system fields, as
// the app's delegate keeps them.
class Peer : public CkSyncEngineDelegate {
public:
    QHash<QString, CkRecord> records;
    QList<CkSyncEngineEvent> events;
    QList<CkRecordSaveFailure> failedSaves;
    QList<CkRecordDeleteFailure> failedDeletes;
    QList<CkDeletedRecord> deleted;

    void handleEvent(const CkSyncEngineEvent& e, CkSyncEngine&) override
    {
        events.append(e);
        using Type = CkSyncEngineEvent::Type;
        if (e.type == Type::fetchedRecordZoneChanges) {
            for (const CkRecord& r : e.modifications)
                records.insert(r.recordID().recordName, r);
            for (const CkDeletedRecord& d : e.deletions) {
                records.remove(d.recordID.recordName);
                deleted.append(d);
            }
        } else if (e.type == Type::sentRecordZoneChanges) {
            for (const CkRecord& r : e.sent.savedRecords)
                records.insert(r.recordID().recordName, r);
            for (const CkRecordSaveFailure& f : e.sent.failedSaves) {
                failedSaves.append(f);
                if (f.error.code() == CkErrorCode::serverRecordChanged && f.error.serverRecord())
                    records.insert(f.record.recordID().recordName, *f.error.serverRecord());
            }
            failedDeletes.append(e.sent.failedDeletes);
        }
    }

    std::optional<CkRecordZoneChangeBatch> nextRecordZoneChangeBatch(
        const CkSendChangesContext& context, CkSyncEngine& engine) override
    {
        QList<CkPendingRecordZoneChange> changes;
        for (const auto& c : engine.pendingRecordZoneChanges())
            if (context.options.scope.contains(c.recordID))
                changes.append(c);
        if (changes.isEmpty())
            return std::nullopt;
        return CkRecordZoneChangeBatch(changes, [this](const CkRecordID& id) -> std::optional<CkRecord> {
            if (!records.contains(id.recordName))
                return std::nullopt;
            return records.value(id.recordName);
        });
    }

    QList<CkSyncEngineEvent::Type> types() const
    {
        QList<CkSyncEngineEvent::Type> t;
        for (const auto& e : events)
            t.append(e.type);
        return t;
    }

    void edit(const QString& name, const QString& title)
    {
        CkRecord r = records.value(name, CkRecord(QStringLiteral("Task"), rid(name)));
        r.setString(QStringLiteral("title"), title);
        records.insert(name, r);
    }
    QString title(const QString& name) const
    {
        return records.value(name).string(QStringLiteral("title")).value_or(QString());
    }
};

// One machine: a backend on the shared database and an engine that syncs by hand.
struct Machine {
    std::unique_ptr<CkBackend> backend;
    Peer peer;
    std::unique_ptr<CkSyncEngine> engine;

    explicit Machine(std::unique_ptr<CkBackend> b, std::optional<CkSyncEngineStateSerialization> state = std::nullopt)
        : backend(std::move(b))
    {
        CkSyncEngineConfiguration c;
        c.database = backend.get();
        c.delegate = &peer;
        c.automaticallySync = false;
        c.stateSerialization = state;
        engine = std::make_unique<CkSyncEngine>(c);
    }

    std::optional<CkError> fetch()
    {
        std::optional<std::optional<CkError>> done;
        engine->fetchChanges({}, [&](const std::optional<CkError>& e) { done = e; });
        if (!QTest::qWaitFor([&] { return done.has_value(); }, quorent_test::waitDeadlineMs))
            return CkError(CkErrorCode::internalError, QStringLiteral("timed out"));
        return *done;
    }
    std::optional<CkError> send()
    {
        std::optional<std::optional<CkError>> done;
        engine->sendChanges({}, [&](const std::optional<CkError>& e) { done = e; });
        if (!QTest::qWaitFor([&] { return done.has_value(); }, quorent_test::waitDeadlineMs))
            return CkError(CkErrorCode::internalError, QStringLiteral("timed out"));
        return *done;
    }
    void save(const QString& name, const QString& title)
    {
        peer.edit(name, title);
        engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(name) } });
    }
    void remove(const QString& name)
    {
        peer.records.remove(name);
        engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::DeleteRecord, rid(name) } });
    }
};

// The database the machines share, as a backend's test makes it.
class World {
public:
    virtual ~World() = default;
    // The backend of a new machine (with a cache of its own) on the shared database.
    virtual std::unique_ptr<CkBackend> makeBackend() = 0;
    // Replaces a record's stored bytes behind the backends' backs, as a
    // damaged write by another program would.
    virtual void damageRecord(const CkRecordID& id, const QByteArray& bytes) = 0;
};

// Both machines signed in, the zone made by A and seen by B.
inline void prepare(Machine& a, Machine& b)
{
    a.engine->addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
    QCOMPARE(a.send(), std::nullopt);
    QCOMPARE(a.fetch(), std::nullopt);
    QCOMPARE(b.fetch(), std::nullopt);
}

inline void recordsConvergeBothWays(Machine& a, Machine& b)
{
    a.save(kName1, QStringLiteral("from A"));
    QCOMPARE(a.send(), std::nullopt);
    QVERIFY(a.engine->pendingRecordZoneChanges().isEmpty());
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.title(kName1), QStringLiteral("from A"));

    b.save(kName1, QStringLiteral("from B"));
    QCOMPARE(b.send(), std::nullopt);
    QVERIFY(b.peer.failedSaves.isEmpty());
    QCOMPARE(a.fetch(), std::nullopt);
    QCOMPARE(a.peer.title(kName1), QStringLiteral("from B"));
    QCOMPARE(a.peer.records.value(kName1).recordChangeTag(), b.peer.records.value(kName1).recordChangeTag());

    // Own saves never come back, and a second fetch finds nothing.
    const auto before = b.peer.events.size();
    QCOMPARE(b.fetch(), std::nullopt);
    for (qsizetype i = before; i < b.peer.events.size(); ++i)
        QVERIFY(b.peer.events[i].type != CkSyncEngineEvent::Type::fetchedRecordZoneChanges);
}

// B saves on top of a version A has replaced: the server's record comes back, B's edit is refused.
inline void staleSaveGetsTheServerRecord(Machine& a, Machine& b)
{
    a.save(kName1, QStringLiteral("first"));
    QCOMPARE(a.send(), std::nullopt);
    QCOMPARE(b.fetch(), std::nullopt);

    a.save(kName1, QStringLiteral("A's edit"));
    QCOMPARE(a.send(), std::nullopt);
    b.save(kName1, QStringLiteral("B's edit")); // still on the first version
    QCOMPARE(b.send(), std::nullopt);

    QCOMPARE(b.peer.failedSaves.size(), 1);
    const CkError& error = b.peer.failedSaves.first().error;
    QCOMPARE(error.number(), 14);
    QVERIFY(error.serverRecord());
    QCOMPARE(error.serverRecord()->string(QStringLiteral("title")), QStringLiteral("A's edit"));
    QCOMPARE(b.peer.title(kName1), QStringLiteral("A's edit"));
    // The refused save is no longer pending, and A's version holds for both.
    QVERIFY(b.engine->pendingRecordZoneChanges().isEmpty());
    QCOMPARE(a.fetch(), std::nullopt);
    QCOMPARE(a.peer.title(kName1), QStringLiteral("A's edit"));
}

inline void deletionsPropagate(Machine& a, Machine& b)
{
    a.save(kName1, QStringLiteral("one"));
    a.save(kName2, QStringLiteral("two"));
    QCOMPARE(a.send(), std::nullopt);
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.records.size(), 2);
    const QString oldTag = b.peer.records.value(kName1).recordChangeTag();

    a.remove(kName1);
    QCOMPARE(a.send(), std::nullopt);
    QVERIFY(a.peer.failedDeletes.isEmpty());
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.deleted.size(), 1);
    QCOMPARE(b.peer.deleted.first().recordID, rid(kName1));
    QCOMPARE(b.peer.deleted.first().recordType, QStringLiteral("Task"));
    QCOMPARE(b.peer.records.keys(), QStringList { kName2 });

    // A save on top of the deleted record: the item is gone, not changed.
    CkRecord stale(QStringLiteral("Task"), rid(kName1));
    stale.setRecordChangeTag(oldTag);
    b.peer.records.insert(kName1, stale);
    b.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName1) } });
    QCOMPARE(b.send(), std::nullopt);
    QCOMPARE(b.peer.failedSaves.size(), 1);
    QCOMPARE(b.peer.failedSaves.first().error.code(), CkErrorCode::unknownItem);

    // Deleting what is gone already succeeds.
    b.remove(kName1);
    QCOMPARE(b.send(), std::nullopt);
    QVERIFY(b.peer.failedDeletes.isEmpty());
}

// One machine's edits in quick succession never conflict with each other,
// however the backend tags the versions between them.
inline void successiveSavesNeverConflict(Machine& a, Machine& b)
{
    for (int i = 1; i <= 3; ++i) {
        a.save(kName1, QStringLiteral("edit %1").arg(i));
        QCOMPARE(a.send(), std::nullopt);
    }
    QVERIFY(a.peer.failedSaves.isEmpty());
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.title(kName1), QStringLiteral("edit 3"));
    b.save(kName1, QStringLiteral("B after"));
    QCOMPARE(b.send(), std::nullopt);
    QVERIFY(b.peer.failedSaves.isEmpty());
    QCOMPARE(a.fetch(), std::nullopt);
    QCOMPARE(a.peer.title(kName1), QStringLiteral("B after"));
}

// A record damaged by another program is left out, never taken for deleted,
// and the good record beside it arrives.
inline void damagedRecordIsSkipped(Machine& a, Machine& b, World& world)
{
    a.save(kName1, QStringLiteral("good"));
    a.save(kName2, QStringLiteral("to be damaged"));
    QCOMPARE(a.send(), std::nullopt);
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.records.size(), 2);

    world.damageRecord(rid(kName2), QByteArray("{\"format\":\"quorent-record\",\"vers"));
    a.save(kName3, QStringLiteral("new"));
    QCOMPARE(a.send(), std::nullopt);

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("skipped record file QuorentZone/%1\\.json").arg(kName2)));
    QCOMPARE(b.fetch(), std::nullopt);
    QCOMPARE(b.peer.title(kName3), QStringLiteral("new"));
    QVERIFY(b.peer.deleted.isEmpty());
    QCOMPARE(b.peer.title(kName2), QStringLiteral("to be damaged"));
}

using Scenario = std::function<void(Machine&, Machine&, World&)>;

inline const QList<std::pair<const char*, Scenario>>& table()
{
    static const QList<std::pair<const char*, Scenario>> scenarios {
        { "records converge both ways", [](Machine& a, Machine& b, World&) { recordsConvergeBothWays(a, b); } },
        { "stale save gets the server record",
            [](Machine& a, Machine& b, World&) { staleSaveGetsTheServerRecord(a, b); } },
        { "deletions propagate", [](Machine& a, Machine& b, World&) { deletionsPropagate(a, b); } },
        { "successive saves never conflict",
            [](Machine& a, Machine& b, World&) { successiveSavesNeverConflict(a, b); } },
        { "damaged record is skipped", [](Machine& a, Machine& b, World& w) { damagedRecordIsSkipped(a, b, w); } },
    };
    return scenarios;
}

// Rows named "<prefix><scenario>" with the scenario's name in the column "scenario".
inline void addRows(const QString& prefix = {})
{
    for (const auto& [name, run] : table())
        QTest::newRow(qPrintable(prefix + QString::fromLatin1(name))) << QString::fromLatin1(name);
}

// Two fresh machines of the world, prepared, then the scenario.
inline void run(const QString& name, World& world)
{
    for (const auto& [n, scenario] : table()) {
        if (QString::fromLatin1(n) != name)
            continue;
        Machine a(world.makeBackend()), b(world.makeBackend());
        prepare(a, b);
        if (QTest::currentTestFailed())
            return;
        scenario(a, b, world);
        return;
    }
    QFAIL("no such scenario");
}

} // namespace ckscenarios
