#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "platform/ck/CkSyncEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };
const QString kContainer = QStringLiteral("iCloud.com.quorent.QuorentApp");
const QString kName1 = QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6");
const QString kName2 = QStringLiteral("1A2B3C4D-1B2C-4D5E-8F90-A1B2C3D4E5F6");

CkRecordID rid(const QString& name) { return CkRecordID { name, kZone }; }

// A machine's side in these tests: a store of records kept with their system
// fields, as the app's delegate keeps them.
class Peer : public CkSyncEngineDelegate {
public:
    QHash<QString, CkRecord> records;
    QList<CkSyncEngineEvent> events;
    QList<CkRecordSaveFailure> failedSaves;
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

// One machine: its own cache folder, a backend on the shared folder and an engine.
struct Machine {
    QTemporaryDir cache;
    std::unique_ptr<CkFolderBackend> backend;
    Peer peer;
    std::unique_ptr<CkSyncEngine> engine;

    explicit Machine(const QString& root, std::optional<CkSyncEngineStateSerialization> state = std::nullopt,
        qint64 staleLockMs = 30000, const QString& cachePath = {})
    {
        CkFolderBackend::Options o;
        o.rootPath = root;
        o.containerIdentifier = kContainer;
        o.cacheDirectory = cachePath.isEmpty() ? cache.path() : cachePath;
        o.pollIntervalMs = 0;
        o.recentWindowMs = 0;
        o.lockTimeoutMs = 300;
        o.staleLockMs = staleLockMs;
        backend = std::make_unique<CkFolderBackend>(o);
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
        if (!QTest::qWaitFor([&] { return done.has_value(); }, 10000))
            return CkError(CkErrorCode::internalError, QStringLiteral("timed out"));
        return *done;
    }
    std::optional<CkError> send()
    {
        std::optional<std::optional<CkError>> done;
        engine->sendChanges({}, [&](const std::optional<CkError>& e) { done = e; });
        if (!QTest::qWaitFor([&] { return done.has_value(); }, 10000))
            return CkError(CkErrorCode::internalError, QStringLiteral("timed out"));
        return *done;
    }
    void save(const QString& name, const QString& title)
    {
        peer.edit(name, title);
        engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(name) } });
    }
};

QByteArray recordFile(const QString& name, const QJsonObject& fields, const QString& type = QStringLiteral("Task"))
{
    CkRecord r(type, rid(name));
    r.setRecordChangeTag(QStringLiteral("abc"));
    QJsonObject o = r.toJson();
    o.insert(QStringLiteral("format"), QStringLiteral("quorent-record"));
    o.insert(QStringLiteral("version"), 1);
    if (!fields.isEmpty())
        o.insert(QStringLiteral("fields"), fields);
    return QJsonDocument(o).toJson();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCkSyncEngine : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;

    QString root() const { return m_root.path(); }

    // Both machines signed in, the zone made by A and seen by B.
    void prepare(Machine& a, Machine& b)
    {
        a.engine->addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
    }

private slots:
    void init() { QVERIFY(QDir(m_root.path()).removeRecursively() && QDir().mkpath(m_root.path())); }

    void recordsConvergeBothWays()
    {
        Machine a(root()), b(root());
        prepare(a, b);
        a.save(kName1, QStringLiteral("from A"));
        QCOMPARE(a.send(), std::nullopt);
        QVERIFY(a.engine->pendingRecordZoneChanges().isEmpty());
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(kName1), QStringLiteral("from A"));

        b.save(kName1, QStringLiteral("from B"));
        QCOMPARE(b.send(), std::nullopt);
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(a.peer.title(kName1), QStringLiteral("from B"));
        QCOMPARE(a.peer.records.value(kName1).recordChangeTag(), b.peer.records.value(kName1).recordChangeTag());

        // Own saves never come back, and a second fetch finds nothing.
        const auto before = b.peer.events.size();
        QCOMPARE(b.fetch(), std::nullopt);
        for (qsizetype i = before; i < b.peer.events.size(); ++i)
            QVERIFY(b.peer.events[i].type != CkSyncEngineEvent::Type::fetchedRecordZoneChanges);
    }

    void staleSaveGetsTheServerRecord()
    {
        Machine a(root()), b(root());
        prepare(a, b);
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
        // The refused save is no longer pending.
        QVERIFY(b.engine->pendingRecordZoneChanges().isEmpty());
    }

    void deletionsPropagate()
    {
        Machine a(root()), b(root());
        prepare(a, b);
        a.save(kName1, QStringLiteral("one"));
        a.save(kName2, QStringLiteral("two"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.records.size(), 2);

        a.peer.records.remove(kName1);
        a.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::DeleteRecord, rid(kName1) } });
        QCOMPARE(a.send(), std::nullopt);
        QVERIFY(!QFileInfo::exists(a.backend->recordFilePath(rid(kName1))));
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.deleted.size(), 1);
        QCOMPARE(b.peer.deleted.first().recordID, rid(kName1));
        QCOMPARE(b.peer.deleted.first().recordType, QStringLiteral("Task"));
        QCOMPARE(b.peer.records.keys(), QStringList { kName2 });
    }

    void stateSerializationRoundTrips()
    {
        QByteArray saved;
        QTemporaryDir cacheOfB;
        {
            Machine a(root()), b(root(), std::nullopt, 30000, cacheOfB.path());
            prepare(a, b);
            a.save(kName1, QStringLiteral("x"));
            QCOMPARE(a.send(), std::nullopt);
            QCOMPARE(b.fetch(), std::nullopt);
            b.peer.records.clear();
            b.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName2) },
                { CkPendingRecordZoneChange::Kind::DeleteRecord, rid(kName1) } });
            b.engine->addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
            saved = b.engine->stateSerialization().data;
            const auto decoded = CkSyncEngineStateSerialization::decode(saved);
            QVERIFY(decoded);
            QVERIFY(!decoded->userRecordName().isEmpty());

            CkSyncEngineConfiguration c;
            c.stateSerialization = decoded;
            CkSyncEngine restored(c);
            QCOMPARE(restored.pendingRecordZoneChanges(), b.engine->pendingRecordZoneChanges());
            QCOMPARE(restored.pendingDatabaseChanges(), b.engine->pendingDatabaseChanges());
            QCOMPARE(restored.userRecordName(), b.engine->userRecordName());
            QCOMPARE(restored.stateSerialization(), b.engine->stateSerialization());
        }
        // The change token survives: a restored machine fetches only what is new.
        Machine b2(root(), CkSyncEngineStateSerialization::decode(saved), 30000, cacheOfB.path());
        QCOMPARE(b2.fetch(), std::nullopt);
        QVERIFY(b2.peer.records.isEmpty());
        QVERIFY(!b2.peer.types().contains(CkSyncEngineEvent::Type::accountChange));

        for (const QByteArray& bad : { QByteArray("{}"), QByteArray("not json"), saved.left(saved.size() / 2),
                 QByteArray(R"({"format":"quorent-sync-engine-state","version":2})") })
            QVERIFY(!CkSyncEngineStateSerialization::decode(bad));
    }

    void accountChangesAreTold()
    {
        using Change = CkSyncEngineEvent::AccountChangeType;
        auto accountEvents = [](const Peer& p) {
            QList<Change> list;
            for (const auto& e : p.events)
                if (e.type == CkSyncEngineEvent::Type::accountChange)
                    list.append(e.accountChangeType);
            return list;
        };
        Machine a(root());
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(accountEvents(a.peer), QList<Change> { Change::signIn });
        const QString first = a.engine->userRecordName();
        QVERIFY(first.size() == 65);

        // Another account in the folder: the backend tells, the next fetch switches.
        QSignalSpy changed(a.backend.get(), &CkBackend::accountChanged);
        QVERIFY(QFile::remove(QDir(a.backend->containerPath()).filePath(QStringLiteral("account.json"))));
        QVERIFY(changed.wait(5000));
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(accountEvents(a.peer), (QList<Change> { Change::signIn, Change::switchAccounts }));
        QVERIFY(a.engine->userRecordName() != first);

        // No folder any more: signed out.
        CkFolderBackend none({});
        CkSyncEngineConfiguration c;
        c.database = &none;
        c.delegate = &a.peer;
        c.automaticallySync = false;
        c.stateSerialization = a.engine->stateSerialization();
        CkSyncEngine out(c);
        std::optional<std::optional<CkError>> done;
        out.fetchChanges({}, [&](const std::optional<CkError>& e) { done = e; });
        QVERIFY(QTest::qWaitFor([&] { return done.has_value(); }, 5000));
        QVERIFY(*done);
        QCOMPARE((*done)->code(), CkErrorCode::notAuthenticated);
        QCOMPARE(accountEvents(a.peer).last(), Change::signOut);

        // The container answers noAccount without a backend, and the user record from the folder with one.
        CkContainer container(kContainer);
        std::optional<CkResult<CkAccountInfo>> status;
        container.accountStatus(this, [&](const CkResult<CkAccountInfo>& r) { status = r; });
        QVERIFY(QTest::qWaitFor([&] { return status.has_value(); }, 5000));
        QCOMPARE(status->value().status, CkAccountStatus::noAccount);
    }

    void badRecordFilesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = recordFile(kName2, {});
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9);
        QTest::newRow("unknown field type") << recordFile(kName2,
            { { QStringLiteral("title"),
                QJsonObject {
                    { QStringLiteral("type"), QStringLiteral("hologram") }, { QStringLiteral("value"), 1 } } } });
        QTest::newRow("wrong field type") << recordFile(kName2,
            { { QStringLiteral("title"),
                QJsonObject { { QStringLiteral("type"), QStringLiteral("int64") },
                    { QStringLiteral("value"), QJsonArray {} } } } });
        QTest::newRow("name does not match the file") << recordFile(QStringLiteral("other"), {});
    }

    void badRecordFilesAreSkipped()
    {
        QFETCH(QByteArray, bytes);
        Machine a(root()), b(root());
        prepare(a, b);
        a.save(kName1, QStringLiteral("good"));
        a.save(kName2, QStringLiteral("to be damaged"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.records.size(), 2);

        // Damaged by another machine, and a new good record beside it.
        const QString third = QStringLiteral("2B3C4D5E-1B2C-4D5E-8F90-A1B2C3D4E5F6");
        writeFile(a.backend->recordFilePath(rid(kName2)), bytes);
        a.save(third, QStringLiteral("new"));
        QCOMPARE(a.send(), std::nullopt);

        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("\\[CkFolderBackend\\] skipped record file QuorentZone/%1\\.json").arg(kName2)));
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(third), QStringLiteral("new"));
        QVERIFY(b.peer.deleted.isEmpty());
        QCOMPARE(b.peer.title(kName2), QStringLiteral("to be damaged"));
    }

    void halfWrittenFilesAreNeverRead()
    {
        Machine a(root()), b(root());
        prepare(a, b);
        // What a writer killed before its rename leaves: a temporary beside the record.
        writeFile(a.backend->zonePath(kZone) + u'/' + kName1 + QStringLiteral(".json.Ab12Cd"),
            recordFile(kName1, {}).left(20));
        QCOMPARE(b.fetch(), std::nullopt);
        QVERIFY(b.peer.records.isEmpty());
        a.save(kName1, QStringLiteral("whole"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(kName1), QStringLiteral("whole"));
    }

    void locksOfOthers()
    {
        Machine a(root(), std::nullopt, 400), b(root());
        prepare(a, b);
        const QString lockPath = a.backend->zonePath(kZone) + QStringLiteral("/.lock");

        // A live writer holds the zone: the save waits, then fails as busy and stays pending.
        {
            QLockFile held(lockPath);
            QVERIFY(held.tryLock(0));
            a.save(kName1, QStringLiteral("waits"));
            QCOMPARE(a.send(), std::nullopt);
            QCOMPARE(a.peer.failedSaves.size(), 1);
            QVERIFY(a.peer.failedSaves.first().error.isTransient());
        }

        // A lock left by a process of another machine that died: taken over once stale.
        writeFile(lockPath, QByteArray("4242\nquorent\nanother-machine\n"));
        {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        a.peer.failedSaves.clear();
        a.save(kName1, QStringLiteral("takes over"));
        QCOMPARE(a.send(), std::nullopt);
        QVERIFY(a.peer.failedSaves.isEmpty());
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(kName1), QStringLiteral("takes over"));
    }

    void missingZoneFailsSaves()
    {
        Machine a(root()), b(root());
        prepare(a, b);
        QVERIFY(QDir(a.backend->zonePath(kZone)).removeRecursively());
        a.save(kName1, QStringLiteral("x"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(a.peer.failedSaves.size(), 1);
        QCOMPARE(a.peer.failedSaves.first().error.number(), 26);
    }

    void fetchEventsInOrder()
    {
        Machine a(root()), b(root());
        prepare(a, b);
        a.save(kName1, QStringLiteral("x"));
        QCOMPARE(a.send(), std::nullopt);
        b.peer.events.clear();
        QCOMPARE(b.fetch(), std::nullopt);
        using T = CkSyncEngineEvent::Type;
        QCOMPARE(b.peer.types(),
            (QList<T> { T::willFetchChanges, T::fetchedDatabaseChanges, T::willFetchRecordZoneChanges,
                T::fetchedRecordZoneChanges, T::didFetchRecordZoneChanges, T::stateUpdate, T::didFetchChanges }));
    }
};

QTEST_GUILESS_MAIN(TestCkSyncEngine)
#include "tst_cksyncengine.moc"
