/*
 * Runs the sync engine against the shared-folder backend, with several machines living in one
 * process and meeting in one root folder. A test queues changes on one machine's engine and sends
 * them, which puts files in the folder. Another machine then fetches and hands what it read to its
 * peer, whose records, events and failed saves the test compares. Between the two steps many tests
 * alter the folder by hand, leaving damaged files, links, locks or a missing zone. The root is
 * emptied before each test, and the last tests call the backend directly, without an engine.
 */
#include "platform/ck/CkBackendScenarios.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkFolderBackend.h"
#include "platform/ck/CkSyncEngine.h"
#include "support/LogCapture.h"
#include "support/Waits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

using ckscenarios::kContainer;
using ckscenarios::kName1;
using ckscenarios::kName2;
using ckscenarios::kZone;
using ckscenarios::Machine;
using ckscenarios::Peer;
using ckscenarios::rid;
using ckscenarios::World;

// The lock timeout is kept at 300 ms so that a test which meets a held lock fails its save
// quickly. A caller that passes its own stale time must keep it above that timeout if a fresh lock
// is to outlast the wait.
std::unique_ptr<CkFolderBackend> folderBackend(const QString& root, const QString& cache, qint64 staleLockMs = 30000)
{
    CkFolderBackend::Options o;
    o.rootPath = root;
    o.containerIdentifier = kContainer;
    o.cacheDirectory = cache;
    o.pollIntervalMs = 0;
    o.recentWindowMs = 0;
    o.lockTimeoutMs = 300;
    o.staleLockMs = staleLockMs;
    return std::make_unique<CkFolderBackend>(o);
}

// The machines share one folder; each has a cache folder of its own.
class FolderWorld : public World {
public:
    explicit FolderWorld(QString root)
        : m_root(std::move(root))
    {
    }
    // Each call adds a new cache folder to m_caches. QTemporaryDir deletes its folder when
    // destroyed, so the list keeps the folders on disk until the world itself goes.
    std::unique_ptr<CkBackend> makeBackend() override
    {
        m_caches.push_back(std::make_unique<QTemporaryDir>());
        return folderBackend(m_root, m_caches.back()->path());
    }
    // The probe backend serves only to work out where the record's file lies. The bytes then
    // replace the file's content in place, cutting off whatever was there, without going through a
    // save.
    void damageRecord(const CkRecordID& id, const QByteArray& bytes) override
    {
        CkFolderBackend probe({ m_root, kContainer, {} });
        QFile f(probe.recordFilePath(id));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private:
    QString m_root;
    std::vector<std::unique_ptr<QTemporaryDir>> m_caches;
};

// A base class rather than a member of FolderMachine: bases are built in the order listed and
// before any member, so the path exists when Machine's constructor argument needs it. Destruction
// runs the other way, so the backend is gone before its cache folder is deleted.
struct CacheFolder {
    QTemporaryDir cache;
};

// A machine on the shared folder, with its folder backend at hand. The cache
// folder is made before the backend that uses it.
struct FolderMachine : CacheFolder, Machine {
    // Points into the backend that Machine owns and must not be deleted. The static cast holds
    // because the constructor passes Machine the result of folderBackend().
    CkFolderBackend* folder = nullptr;

    // An empty cachePath means the machine's own temporary folder. A test passes a path when a
    // second machine must later open the same cache; that folder then belongs to the test and has
    // to outlive the machine.
    explicit FolderMachine(const QString& root, std::optional<CkSyncEngineStateSerialization> state = std::nullopt,
        qint64 staleLockMs = 30000, const QString& cachePath = {})
        : Machine(folderBackend(root, cachePath.isEmpty() ? cache.path() : cachePath, staleLockMs), state)
        , folder(static_cast<CkFolderBackend*>(backend.get()))
    {
    }
};

// Builds the text of a record file without a backend. Fields go in as raw JSON, so a test can
// write types and values that a CkRecord setter would not produce. With empty fields, whatever
// toJson() gave is left as it is.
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

// Opening with WriteOnly empties an existing file, so this overwrites in place, with no temporary
// file or rename. A failed QVERIFY marks the test as failed but returns only from this helper, not
// from its caller.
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
    // One folder for the whole test object; init() empties it, so its path stays the same from
    // test to test.
    QTemporaryDir m_root;

    QString root() const { return m_root.path(); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // records, locks or account files left by the one before.
    void init() { QVERIFY(QDir(m_root.path()).removeRecursively() && QDir().mkpath(m_root.path())); }

    // The scenarios every backend passes, here on the shared folder.
    void scenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        ckscenarios::addRows();
    }
    void scenarios()
    {
        QFETCH(QString, scenario);
        FolderWorld world(root());
        ckscenarios::run(scenario, world);
    }

    // Saves the state of b, restores it once into a bare engine to compare the parts, and once
    // into a whole machine to see that it carries on from there.
    void stateSerializationRoundTrips()
    {
        QByteArray saved;
        QTemporaryDir cacheOfB;
        {
            // The cache folder of b is declared outside this block, so it is still there when b2
            // opens it after both machines are gone.
            FolderMachine a(root()), b(root(), std::nullopt, 30000, cacheOfB.path());
            ckscenarios::prepare(a, b);
            a.save(kName1, QStringLiteral("x"));
            QCOMPARE(a.send(), std::nullopt);
            QCOMPARE(b.fetch(), std::nullopt);
            b.peer.records.clear();
            // A save, a delete and a zone save are queued but never sent, so the saved state has
            // something of each kind to carry.
            b.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName2) },
                { CkPendingRecordZoneChange::Kind::DeleteRecord, rid(kName1) } });
            b.engine->addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
            saved = b.engine->stateSerialization().data;
            const auto decoded = CkSyncEngineStateSerialization::decode(saved);
            QVERIFY(decoded);
            QVERIFY(!decoded->userRecordName().isEmpty());

            CkSyncEngineConfiguration c;
            // No database and no delegate are set: this engine only has to decode its state and
            // give it back, not to sync.
            c.stateSerialization = decoded;
            CkSyncEngine restored(c);
            QCOMPARE(restored.pendingRecordZoneChanges(), b.engine->pendingRecordZoneChanges());
            QCOMPARE(restored.pendingDatabaseChanges(), b.engine->pendingDatabaseChanges());
            QCOMPARE(restored.userRecordName(), b.engine->userRecordName());
            QCOMPARE(restored.stateSerialization(), b.engine->stateSerialization());
        }
        // The change token survives: a restored machine fetches only what is new.
        FolderMachine b2(root(), CkSyncEngineStateSerialization::decode(saved), 30000, cacheOfB.path());
        // Record kName1 was fetched by b before the state was saved. The peer of b2 starts empty,
        // so if the token were lost the record would be fetched again and show up here.
        QCOMPARE(b2.fetch(), std::nullopt);
        QVERIFY(b2.peer.records.isEmpty());
        // The state also holds the user record name. An engine that starts without a state reports
        // a sign-in at its first fetch, as accountChangesAreTold() shows; a restored one must not.
        QVERIFY(!b2.peer.types().contains(CkSyncEngineEvent::Type::accountChange));

        // Decoding gives nothing, rather than a partly filled state, when the format is absent,
        // the text is not JSON, the data is cut in half or the version is 2.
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
        FolderMachine a(root());
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(accountEvents(a.peer), QList<Change> { Change::signIn });
        const QString first = a.engine->userRecordName();
        QVERIFY(first.size() == 65);

        // Another account in the folder: the backend tells, the next fetch switches.
        QSignalSpy changed(a.folder, &CkBackend::accountChanged);
        // The spy is connected before the file goes, so the signal cannot be missed. The engine's
        // own event comes only with the fetch that follows, and the user record name must then
        // differ from the first.
        QVERIFY(QFile::remove(QDir(a.folder->containerPath()).filePath(QStringLiteral("account.json"))));
        QVERIFY(changed.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(a.fetch(), std::nullopt);
        QCOMPARE(accountEvents(a.peer), (QList<Change> { Change::signIn, Change::switchAccounts }));
        QVERIFY(a.engine->userRecordName() != first);

        // No folder any more: signed out.
        CkFolderBackend none({});
        // This engine starts from a's state, so it knows an account that its backend, made with
        // empty options, cannot offer. It reports to a's peer as well, which is why the sign-out
        // is looked for at the end of that list.
        CkSyncEngineConfiguration c;
        c.database = &none;
        c.delegate = &a.peer;
        c.automaticallySync = false;
        c.stateSerialization = a.engine->stateSerialization();
        CkSyncEngine out(c);
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // an error. A plain optional error could not tell "not finished" from "finished without
        // error".
        std::optional<std::optional<CkError>> done;
        out.fetchChanges({}, [&](const std::optional<CkError>& e) { done = e; });
        QVERIFY(QTest::qWaitFor([&] { return done.has_value(); }, quorent_test::waitDeadlineMs));
        // Tests the inner optional: an error must be there before the next line reads its code.
        QVERIFY(*done);
        QCOMPARE((*done)->code(), CkErrorCode::notAuthenticated);
        QCOMPARE(accountEvents(a.peer).last(), Change::signOut);

        // The container answers noAccount without a backend, and the user record from the folder with one.
        CkContainer container(kContainer);
        std::optional<CkResult<CkAccountInfo>> status;
        container.accountStatus(this, [&](const CkResult<CkAccountInfo>& r) { status = r; });
        QVERIFY(QTest::qWaitFor([&] { return status.has_value(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(status->value().status, CkAccountStatus::noAccount);
    }

    void badRecordFilesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = recordFile(kName2, {});
        QTest::newRow("truncated") << good.left(good.size() / 2);
        // The length is given because the data starts with a zero byte, where a C string would end
        // at once. Two control bytes and the seven letters of "garbage" make 9.
        QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9);
        // This row and the next are well-formed JSON, so they get past the parser and must be
        // turned down by the check of the fields: here the type is unknown, there an int64 holds
        // an array.
        QTest::newRow("unknown field type") << recordFile(kName2,
            { { QStringLiteral("title"),
                QJsonObject {
                    { QStringLiteral("type"), QStringLiteral("hologram") }, { QStringLiteral("value"), 1 } } } });
        QTest::newRow("wrong field type") << recordFile(kName2,
            { { QStringLiteral("title"),
                QJsonObject { { QStringLiteral("type"), QStringLiteral("int64") },
                    { QStringLiteral("value"), QJsonArray {} } } } });
        // The content is a good record in itself, but it is written to the file of kName2 while
        // naming "other".
        QTest::newRow("name does not match the file") << recordFile(QStringLiteral("other"), {});
    }

    void badRecordFilesAreSkipped()
    {
        QFETCH(QByteArray, bytes);
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        a.save(kName1, QStringLiteral("good"));
        a.save(kName2, QStringLiteral("to be damaged"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.records.size(), 2);

        // Damaged by another machine, and a new good record beside it.
        const QString third = QStringLiteral("2B3C4D5E-1B2C-4D5E-8F90-A1B2C3D4E5F6");
        // By now b holds good copies of both records, so the test can tell a skipped file from a
        // deleted record.
        writeFile(a.folder->recordFilePath(rid(kName2)), bytes);
        a.save(third, QStringLiteral("new"));
        QCOMPARE(a.send(), std::nullopt);

        // Must come before the fetch that logs the warning. Qt Test also fails the test if the
        // expected message never arrives, so this checks that the skip is logged.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("\\[CkFolderBackend\\] skipped record file QuorentZone/%1\\.json").arg(kName2)));
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(third), QStringLiteral("new"));
        // The unreadable file must count neither as a deletion nor as a change: b keeps the last
        // good title, and the bad file does not stop the third record from arriving.
        QVERIFY(b.peer.deleted.isEmpty());
        QCOMPARE(b.peer.title(kName2), QStringLiteral("to be damaged"));
    }

    // An attached file in the shared folder that is a link is never read:
    // its record is skipped and the log names the link.
    void assetThatIsALinkIsSkipped()
    {
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        QTemporaryDir outside;
        const QString attached = outside.path() + QStringLiteral("/attached");
        const QString secret = outside.path() + QStringLiteral("/id_rsa");
        writeFile(attached, "attached");
        writeFile(secret, "secret");
        a.peer.edit(kName1, QStringLiteral("with a file"));
        a.peer.records[kName1].setAsset(QStringLiteral("file"), CkAsset { attached });
        // The save is queued by hand because the asset has to be set on the peer's record after
        // the edit and before the send.
        a.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName1) } });
        a.save(kName2, QStringLiteral("plain"));
        QCOMPARE(a.send(), std::nullopt);

        const QString assets = a.folder->zonePath(kZone) + u'/' + QLatin1String(CkFolderBackend::assetsFolderName);
        const QStringList stored = QDir(assets).entryList(QDir::Files);
        // Only the record kName1 has an attachment, so the one file here must be its copy, and
        // stored[0] below is certain to be the right one.
        QCOMPARE(stored.size(), 1);
        const QString link = assets + u'/' + stored[0];
        // The copy has to go first, since QFile::link() does not replace an existing file.
        QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(secret, link));

        LogCapture log;
        QCOMPARE(b.fetch(), std::nullopt);
        QCOMPARE(b.peer.title(kName2), QStringLiteral("plain"));
        // The whole record is left out, not just its attachment, while the plain record in the
        // same fetch still arrives.
        QVERIFY(!b.peer.records.contains(kName1));
        QVERIFY2(log.contains(link), qPrintable(log.lines().join(u'\n')));
    }

    void anAttachmentsLinkIsReplacedNotWrittenThrough()
    {
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        QTemporaryDir outside;
        const QString attached = outside.path() + QStringLiteral("/attached");
        const QString precious = outside.path() + QStringLiteral("/precious");
        writeFile(attached, "attached");
        writeFile(precious, "the user's own file");
        // Another machine left a link where the copy of this attachment goes.
        const QString assets = a.folder->zonePath(kZone) + u'/' + QLatin1String(CkFolderBackend::assetsFolderName);
        // Nothing has been sent yet, so the folder is made here; mkpath() also succeeds if it
        // exists already.
        QVERIFY(QDir().mkpath(assets));
        // A stored attachment is named by the SHA-256 of its content in hex, 64 characters, so the
        // test can tell the path before the send that writes it.
        const QString copy = assets + u'/'
            + QString::fromLatin1(QCryptographicHash::hash("attached", QCryptographicHash::Sha256).toHex());
        QVERIFY(QFile::link(precious, copy));

        a.peer.edit(kName1, QStringLiteral("with a file"));
        a.peer.records[kName1].setAsset(QStringLiteral("file"), CkAsset { attached });
        a.engine->addPendingRecordZoneChanges({ { CkPendingRecordZoneChange::Kind::SaveRecord, rid(kName1) } });
        QCOMPARE(a.send(), std::nullopt);
        // Had the send opened the path and written through the link, this file would now read
        // "attached". Instead the link itself must be gone, with a regular file in its place.
        QFile file(precious);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own file"));
        QVERIFY(!QFileInfo(copy).isSymLink());
        QFile stored(copy);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("attached"));
    }

    // The leftover has the record's file name plus a further suffix and holds only the first 20
    // bytes. It must be passed over without an error, and must not get in the way of the real save
    // made while it still lies there.
    void halfWrittenFilesAreNeverRead()
    {
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        // What a writer killed before its rename leaves: a temporary beside the record.
        writeFile(a.folder->zonePath(kZone) + u'/' + kName1 + QStringLiteral(".json.Ab12Cd"),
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
        // For a, the stale time of 400 ms is longer than the 300 ms lock timeout, so the wait on
        // the fresh lock below ends before that lock could count as stale.
        FolderMachine a(root(), std::nullopt, 400), b(root());
        ckscenarios::prepare(a, b);
        const QString lockPath = a.folder->zonePath(kZone) + QStringLiteral("/.lock");

        // A live writer holds the zone: the save waits, then fails as busy and stays pending.
        {
            // QLockFile lets go of the lock when it is destroyed, so the closing brace frees the
            // zone for the second half of the test.
            QLockFile held(lockPath);
            QVERIFY(held.tryLock(0));
            a.save(kName1, QStringLiteral("waits"));
            // The send as a whole reports no error; a record that could not be saved is told to
            // the delegate and collected in failedSaves.
            QCOMPARE(a.send(), std::nullopt);
            QCOMPARE(a.peer.failedSaves.size(), 1);
            QVERIFY(a.peer.failedSaves.first().error.isTransient());
        }

        // A lock left by a process of another machine that died: taken over once stale.
        writeFile(lockPath, QByteArray("4242\nquorent\nanother-machine\n"));
        {
            QFile lock(lockPath);
            // ReadWrite does not empty the file, so the lock keeps its three lines; WriteOnly
            // would wipe them. The file must be open for its time to be set.
            QVERIFY(lock.open(QIODevice::ReadWrite));
            // Sets the lock's age to 60 seconds, far beyond the 400 ms after which a takes it
            // over, so the test needs no wait.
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
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        // Removed only after prepare(), so the zone vanishes behind the engine's back and the save
        // is the first to find out.
        QVERIFY(QDir(a.folder->zonePath(kZone)).removeRecursively());
        a.save(kName1, QStringLiteral("x"));
        QCOMPARE(a.send(), std::nullopt);
        QCOMPARE(a.peer.failedSaves.size(), 1);
        QCOMPARE(a.peer.failedSaves.first().error.number(), 26);
    }

    void fetchEventsInOrder()
    {
        FolderMachine a(root()), b(root());
        ckscenarios::prepare(a, b);
        a.save(kName1, QStringLiteral("x"));
        QCOMPARE(a.send(), std::nullopt);
        // Drops the events from the preparation, so the list below is that of a single fetch.
        b.peer.events.clear();
        QCOMPARE(b.fetch(), std::nullopt);
        using T = CkSyncEngineEvent::Type;
        // The state update comes after the records of the zone, so a delegate that stores the
        // state on receiving it has already been given the records which that state counts as
        // fetched.
        QCOMPARE(b.peer.types(),
            (QList<T> { T::willFetchChanges, T::fetchedDatabaseChanges, T::willFetchRecordZoneChanges,
                T::fetchedRecordZoneChanges, T::didFetchRecordZoneChanges, T::stateUpdate, T::didFetchChanges }));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("record name") << kName1 << true;
        QTest::newRow("dots inside") << QStringLiteral("a.b.c") << true;
        QTest::newRow("leading dash") << QStringLiteral("-x") << true;
        // A dot is refused only in front: "a.b.c" passes while ".lock", the name of the zone's own
        // lock file, does not.
        QTest::newRow("leading dot") << QStringLiteral(".lock") << false;
        QTest::newRow("parent folder") << QStringLiteral("..") << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("space") << QStringLiteral("a b") << false;
        // The bytes C3 A9 are the UTF-8 form of one letter, é, so the name has four characters.
        QTest::newRow("letter outside ASCII") << QString::fromUtf8("caf\xC3\xA9") << false;
        // These two rows fix the limit from both sides: 200 characters pass, 201 do not.
        QTest::newRow("200 characters") << QString(200, u'a') << true;
        QTest::newRow("201 characters") << QString(201, u'a') << false;
    }

    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(CkFolderBackend::isSafeName(name), safe);
    }

    // A zone folder whose own time has not moved since it was listed is not
    // listed again: what another machine puts in place by a rename, or
    // deletes, moves that time and is seen at the next fetch; a file changed
    // in place without moving it waits for the next full listing.
    void fetchAtRestListsOnlyWhenTheFolderMoves_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("fullListingIntervalMs");
        QTest::addColumn<bool>("seen");
        // Taken from the default options, so the rows follow the default if it changes. They rely
        // on it being longer than a test row takes, or the in-place change would be seen by a full
        // listing.
        const qint64 usual = CkFolderBackend::Options().fullListingIntervalMs;
        QTest::newRow("new record") << QStringLiteral("new") << usual << true;
        QTest::newRow("record saved again") << QStringLiteral("saved") << usual << true;
        QTest::newRow("record deleted") << QStringLiteral("deleted") << usual << true;
        QTest::newRow("changed in place, folder time kept") << QStringLiteral("in place") << usual << false;
        QTest::newRow("changed in place, full listing each fetch") << QStringLiteral("in place") << qint64(0) << true;
    }

    void fetchAtRestListsOnlyWhenTheFolderMoves()
    {
        QFETCH(QString, change);
        QFETCH(qint64, fullListingIntervalMs);
        QFETCH(bool, seen);
        QTemporaryDir shared;
        QTemporaryDir cacheA;
        QTemporaryDir cacheB;
        auto a = folderBackend(shared.path(), cacheA.path());
        // The backend made here lives only for this statement and supplies the usual test options;
        // b is then built from a copy with its own listing interval.
        CkFolderBackend::Options o = folderBackend(shared.path(), cacheB.path())->options();
        o.fullListingIntervalMs = fullListingIntervalMs;
        CkFolderBackend b(o);
        QObject context;
        std::optional<std::optional<CkError>> zoneSaved;
        a->saveZone(&context, kZone, [&](const std::optional<CkError>& e) { zoneSaved = e; });
        QTRY_VERIFY(zoneSaved);
        // Turns the callback into a plain return value by running the event loop until the answer
        // is there. The callback writes to a local variable, so the loop must not be left earlier.
        // A failure gives an empty list, which the size checks catch.
        const auto modify = [&](const QList<CkRecord>& saves, const QList<CkRecordID>& deletes) {
            std::optional<CkResult<CkModifyResult>> result;
            a->modifyRecords(&context, saves, deletes, [&](const CkResult<CkModifyResult>& r) { result = r; });
            while (!result)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            return result->ok() ? result->value().savedRecords : QList<CkRecord>();
        };
        const auto fetch = [&](const QByteArray& since) {
            std::optional<CkResult<CkZoneChanges>> result;
            b.fetchZoneChanges(&context, kZone, since, [&](const CkResult<CkZoneChanges>& r) { result = r; });
            while (!result)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            return result->ok() ? result->value() : CkZoneChanges();
        };
        const auto record = [](const QString& name, const QString& title) {
            CkRecord r(QStringLiteral("Task"), rid(name));
            r.setString(QStringLiteral("title"), title);
            return r;
        };
        const QList<CkRecord> saved
            = modify({ record(kName1, QStringLiteral("one")), record(kName2, QStringLiteral("two")) }, {});
        QCOMPARE(saved.size(), 2);
        // An empty token asks for everything, hence both records. The fetch after it, with the
        // token just returned, finds nothing new and leaves b with a folder at rest, the starting
        // point for each row.
        CkZoneChanges first = fetch({});
        QCOMPARE(first.modifications.size(), 2);
        const CkZoneChanges atRest = fetch(first.changeToken);
        QVERIFY(atRest.modifications.isEmpty() && atRest.deletions.isEmpty());

        const QString folder = b.zonePath(kZone);
        if (change == QLatin1String("new")) {
            QCOMPARE(modify({ record(ckscenarios::kName3, QStringLiteral("three")) }, {}).size(), 1);
        } else if (change == QLatin1String("saved")) {
            // Starts from the record as the first save returned it, not from a new one, so this is
            // a second save of the same record.
            CkRecord again = saved.first();
            again.setString(QStringLiteral("title"), QStringLiteral("one, again"));
            QCOMPARE(modify({ again }, {}).size(), 1);
        } else if (change == QLatin1String("deleted")) {
            modify({}, { rid(kName2) });
        } else {
            // The folder's times are read before the file is touched and put back afterwards. The
            // other way round, the times put back could already be those of the change.
            struct stat before { };
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &before), 0);
            QFile file(b.recordFilePath(rid(kName1)));
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray text = recordFile(kName1, {});
            QCOMPARE(file.write(text), text.size());
            // The file is opened without being emptied and written from its start, so a longer old
            // text would leave its tail behind; the resize cuts it off.
            QVERIFY(file.resize(text.size()));
            file.close();
            // utimensat() takes the access time first and the modification time second. Both are
            // copied with their nanoseconds, so the folder's time matches exactly what b saw.
            const struct timespec times[2] = { before.st_atim, before.st_mtim };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
        }
        const CkZoneChanges next = fetch(atRest.changeToken);
        // Either list counts as seen, because the deleted row shows up under deletions and the
        // others under modifications.
        QCOMPARE(!next.modifications.isEmpty() || !next.deletions.isEmpty(), seen);
    }
};

// Runs the tests with a QCoreApplication: they need an event loop for callbacks and signals but no
// display.
QTEST_GUILESS_MAIN(TestCkSyncEngine)
#include "tst_cksyncengine.moc"
