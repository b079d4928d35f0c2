// Every kind of file the app stores, with a link standing in its place that
// points at a file elsewhere. The app's own files (settings, stores, the
// autostart entry, an export the user chose) are kept as links by dotfiles
// managers: the write goes to the file the link leads to, in that file's
// folder, and the link stays. Files in folders that others write too (the
// shared sync folder, peer discovery, received copies, the local API's
// discovery files) may hold a link another machine or program put there:
// the write replaces the link with the file and leaves what it pointed at as
// it was. A link the write cannot go through is refused with the system's
// reason, and nothing is lost: once it can, the change is saved there. And
// files named after the user's own (an attachment's copy, an export) are
// written with names as long as the folder allows.

#include "localapi/QuorentLocalServer.h"
#include "model/AttachmentManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/LoginItem.h"
#include "platform/StoredFile.h"
#include "platform/ck/CkFolderBackend.h"
#include "schedule/export/ScheduleExport.h"
#include "support/FixedChooser.h"
#include "support/FreePort.h"
#include "sync/peer/DirectoryPeerDiscovery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kContainer = QStringLiteral("iCloud.com.quorent.QuorentApp");
const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };
const QString kRecordName = QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6");
const QByteArray kAttached = "the attached file's bytes";

QDateTime utc(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC(); }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool isLink(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isPlainFile(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name of exactly `bytes` bytes, ending in `extension`.
QString longName(int bytes, const QString& extension)
{
    return QString(bytes - extension.toUtf8().size(), QLatin1Char('n')) + extension;
}

// What the stores of one case need, made as the case asks.
struct Scene {
    QTemporaryDir dir;
    QString root = QDir(dir.path()).canonicalPath();
    ManualClock clock { utc("2025-03-01T10:00:00Z") };
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<TaskManager> tasks;
    std::unique_ptr<CloudKeyValueStore> cloud;
    std::unique_ptr<KeychainStore> keychain;
    std::unique_ptr<QuorentLocalServer> server;
    std::unique_ptr<CkFolderBackend> folder;
    std::unique_ptr<DirectoryPeerDiscovery> peers;
    std::unique_ptr<AttachmentManager> attachments;
    // Each write of a setting sets another value, so each one is a change.
    int changes = 0;

    QString path(const QString& relative) const { return root + u'/' + relative; }
    QString nextTheme() { return QStringLiteral("dark %1").arg(++changes); }

    Defaults& settings()
    {
        if (!defaults)
            defaults = std::make_unique<Defaults>(path(QStringLiteral("config/defaults.json")));
        return *defaults;
    }
    QuorentLocalServer& localServer()
    {
        if (!server) {
            keychain = std::make_unique<KeychainStore>(std::make_unique<MemoryKeychainBackend>());
            tasks = std::make_unique<TaskManager>(settings(), clock);
            server = std::make_unique<QuorentLocalServer>(
                settings(), *tasks, *keychain, clock, path(QStringLiteral("data")), path(QStringLiteral("home")));
        }
        return *server;
    }
    CkFolderBackend& syncFolder()
    {
        if (!folder) {
            CkFolderBackend::Options o;
            o.rootPath = path(QStringLiteral("sync"));
            o.containerIdentifier = kContainer;
            o.cacheDirectory = path(QStringLiteral("cache"));
            o.pollIntervalMs = 0;
            QDir().mkpath(o.rootPath);
            folder = std::make_unique<CkFolderBackend>(o);
        }
        return *folder;
    }
    AttachmentManager& attachmentStore()
    {
        if (!attachments)
            attachments = std::make_unique<AttachmentManager>(settings(), clock, path(QStringLiteral("data")));
        return *attachments;
    }
    // The file a received attachment is copied from.
    QString received() const
    {
        const QString source = path(QStringLiteral("incoming"));
        QFile f(source);
        if (f.open(QIODevice::WriteOnly))
            f.write(kAttached);
        return source;
    }
};

template <typename T> std::optional<CkResult<T>> await(std::function<void(CkBackend::Reply<T>)> call)
{
    std::optional<CkResult<T>> got;
    call([&got](const CkResult<T>& r) { got = r; });
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 30000))
        return std::nullopt;
    return got;
}

QString saveZone(Scene& s)
{
    QObject context;
    std::optional<std::optional<CkError>> zone;
    s.syncFolder().saveZone(&context, kZone, [&zone](const std::optional<CkError>& e) { zone = e; });
    if (!QTest::qWaitFor([&] { return zone.has_value(); }, 30000))
        return QStringLiteral("no answer");
    return zone->has_value() ? (*zone)->localizedDescription() : QString();
}

QString saveRecord(Scene& s, const CkRecord& record)
{
    QObject context;
    const auto got = await<CkModifyResult>([&](CkBackend::Reply<CkModifyResult> reply) {
        s.syncFolder().modifyRecords(&context, { record }, {}, std::move(reply));
    });
    if (!got)
        return QStringLiteral("no answer");
    if (!got->ok())
        return got->error().localizedDescription();
    if (!got->value().failedSaves.isEmpty())
        return got->value().failedSaves.first().error.localizedDescription();
    return {};
}

// One kind of stored file: where it lies (what the case made before may
// decide that), and its write, which gives the error it met (empty when it
// went through).
struct Kind {
    QString name;
    std::function<QString(Scene&)> path;
    std::function<QString(Scene&)> write;
    // The app's own file: a link in its place is written through and stays.
    bool writesThrough = false;
    // Set for the sync folder's records: a record file that cannot be read
    // as one (a link to something that is there) is another machine's
    // version, never written over; the save says so instead.
    QString refusedAs = {};
};

QList<Kind> kinds()
{
    return {
        { QStringLiteral("settings file"), [](Scene& s) { return s.path(QStringLiteral("config/defaults.json")); },
            [](Scene& s) {
                s.settings().set(QStringLiteral("theme"), s.nextTheme());
                return s.settings().flush() ? QString() : s.settings().lastError();
            },
            true },
        { QStringLiteral("synced settings cache"),
            [](Scene& s) { return s.path(QStringLiteral("data/cloud-kv.json")); },
            [](Scene& s) {
                if (!s.cloud)
                    s.cloud
                        = std::make_unique<CloudKeyValueStore>(s.path(QStringLiteral("data/cloud-kv.json")), s.clock);
                s.cloud->set(QStringLiteral("theme"), s.nextTheme());
                return s.cloud->flush() ? QString() : s.cloud->file().writeError();
            },
            true },
        { QStringLiteral("API token file"), [](Scene& s) { return s.path(QStringLiteral("data/mcp-token")); },
            [](Scene& s) {
                s.localServer().restart(freePort());
                s.localServer().waitForFiles();
                return s.localServer().isRunning() ? QString() : s.localServer().lastError();
            } },
        { QStringLiteral("API port file"), [](Scene& s) { return s.path(QStringLiteral("data/mcp-port")); },
            [](Scene& s) {
                s.localServer().restart(freePort());
                s.localServer().waitForFiles();
                return s.localServer().isRunning() ? QString() : s.localServer().lastError();
            } },
        { QStringLiteral("connector script"), [](Scene& s) { return s.path(QStringLiteral("data/quorent-mcp.js")); },
            [](Scene& s) {
                QString error;
                return s.localServer().installConnectorScript(&error) ? QString() : error;
            } },
        { QStringLiteral("sync folder record"),
            [](Scene& s) {
                if (const QString error = saveZone(s); !error.isEmpty())
                    return error;
                return s.syncFolder().recordFilePath(CkRecordID { kRecordName, kZone });
            },
            [](Scene& s) {
                CkRecord r(QStringLiteral("Task"), CkRecordID { kRecordName, kZone });
                r.setString(QStringLiteral("title"), QStringLiteral("Written"));
                return saveRecord(s, r);
            },
            false, QStringLiteral("changed on another computer") },
        { QStringLiteral("sync folder attachment"),
            [](Scene& s) {
                if (const QString error = saveZone(s); !error.isEmpty())
                    return error;
                const QString assets
                    = s.syncFolder().zonePath(kZone) + u'/' + QLatin1String(CkFolderBackend::assetsFolderName);
                QDir().mkpath(assets);
                return assets + u'/'
                    + QString::fromLatin1(QCryptographicHash::hash(kAttached, QCryptographicHash::Sha256).toHex());
            },
            [](Scene& s) {
                CkRecord r(QStringLiteral("Attachment"), CkRecordID { kRecordName, kZone });
                r.setAsset(QStringLiteral("file"), CkAsset { s.received() });
                return saveRecord(s, r);
            } },
        { QStringLiteral("sync folder setting"),
            [](Scene& s) {
                QDir().mkpath(QFileInfo(s.syncFolder().keyValueFilePath(QStringLiteral("theme"))).path());
                return s.syncFolder().keyValueFilePath(QStringLiteral("theme"));
            },
            [](Scene& s) {
                QObject context;
                const QHash<QString, CkKeyValueEntry> entries { { QStringLiteral("theme"),
                    { QStringLiteral("dark"), utc("2025-03-01T10:00:00Z") } } };
                const auto got = await<QHash<QString, CkKeyValueEntry>>(
                    [&](CkBackend::Reply<QHash<QString, CkKeyValueEntry>> reply) {
                        s.syncFolder().saveKeyValues(&context, entries, std::move(reply));
                    });
                return !got ? QStringLiteral("no answer") : got->ok() ? QString() : got->error().localizedDescription();
            } },
        { QStringLiteral("nearby machines' discovery file"),
            [](Scene& s) { return s.path(QStringLiteral("peers/machine.peer.json")); },
            [](Scene& s) {
                s.peers = std::make_unique<DirectoryPeerDiscovery>(s.path(QStringLiteral("peers")));
                QSignalSpy failed(s.peers.get(), &PeerDiscovery::failed);
                s.peers->advertise(QStringLiteral("machine"), 4000, QStringLiteral("ab12"));
                return failed.isEmpty() ? QString() : failed.first().first().toString();
            } },
        { QStringLiteral("exported schedule"), [](Scene& s) { return s.path(QStringLiteral("exports/week.csv")); },
            [](Scene& s) {
                FixedChooser chooser(s.path(QStringLiteral("exports/week.csv")));
                const auto result = ScheduleExport::save(QByteArray("week\n"), QStringLiteral("week.csv"),
                    QString::fromLatin1(ScheduleExport::csvContentType), chooser);
                return result.status == ScheduleExport::SaveResult::Status::saved ? QString() : result.error;
            },
            true },
        { QStringLiteral("start at login entry"),
            [](Scene& s) { return LoginItem(s.root, QStringLiteral("/usr/bin/quorent")).filePath(); },
            [](Scene& s) {
                const LoginItem::Result result
                    = LoginItem(s.root, QStringLiteral("/usr/bin/quorent")).setRegistered(true);
                return result.ok ? QString() : result.error;
            },
            true },
        { QStringLiteral("attachment's copy"),
            [](Scene& s) {
                const QUuid id = QUuid::fromString(kRecordName);
                return s.attachmentStore().syncedFolder(id).value_or(QString()) + QStringLiteral("/notes.pdf");
            },
            [](Scene& s) {
                const auto name = s.attachmentStore().materializeSyncedFile(
                    s.received(), QUuid::fromString(kRecordName), QStringLiteral("notes.pdf"));
                return name ? QString() : QStringLiteral("not copied");
            } },
    };
}

} // namespace

class StoredFileLinksTest : public QObject {
    Q_OBJECT

private slots:
    // The link points at a file, or at nothing yet in a folder that is there.
    void aLinkInPlaceOfTheFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pointsAtAFile");
        const QList<Kind> all = kinds();
        for (int i = 0; i < all.size(); ++i) {
            const char* rule = all[i].writesThrough ? "written through" : "replaced";
            QTest::addRow("%s, link to a file, %s", qPrintable(all[i].name), rule) << i << true;
            QTest::addRow("%s, link to nothing, %s", qPrintable(all[i].name), rule) << i << false;
        }
    }
    void aLinkInPlaceOfTheFile()
    {
        QFETCH(int, kind);
        QFETCH(bool, pointsAtAFile);
        const Kind k = kinds().at(kind);
        Scene s;
        QVERIFY(s.dir.isValid());
        const QString precious = s.path(QStringLiteral("elsewhere/precious"));
        QVERIFY(QDir().mkpath(QFileInfo(precious).path()));
        if (pointsAtAFile) {
            QFile f(precious);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's own file");
        }
        const QString target = k.path(s);
        QVERIFY2(target.startsWith(s.root + u'/'), qPrintable(target));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(QFile::link(precious, target));

        const QString error = k.write(s);
        if (k.writesThrough) {
            // The link stays, and what it leads to holds the change.
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(isLink(target), qPrintable(target));
            QCOMPARE(QFile::symLinkTarget(target), precious);
            QVERIFY2(isPlainFile(precious), qPrintable(precious));
            const QByteArray written = readAll(precious);
            QVERIFY(!written.isEmpty() && written != "the user's own file");
            // Nothing left beside either.
            QCOMPARE(QDir(QFileInfo(precious).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                QStringList { QStringLiteral("precious") });
            QVERIFY(QDir(QFileInfo(target).path())
                        .entryList({ QStringLiteral("*.tmp-*") }, QDir::Files | QDir::Hidden | QDir::System)
                        .isEmpty());
            // A later change reaches it too.
            QFile::remove(precious);
            QVERIFY2(k.write(s).isEmpty(), qPrintable(k.name));
            QVERIFY(isLink(target));
            QVERIFY(!readAll(precious).isEmpty());
            return;
        }
        if (pointsAtAFile && !k.refusedAs.isEmpty()) {
            QVERIFY2(error.contains(k.refusedAs), qPrintable(error));
            QVERIFY(isLink(target));
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(!isLink(target), qPrintable(target));
            QVERIFY2(isPlainFile(target), qPrintable(target));
            QVERIFY(!readAll(target).isEmpty());
        }
        if (pointsAtAFile)
            QCOMPARE(readAll(precious), QByteArray("the user's own file"));
        else
            QVERIFY2(!QFileInfo::exists(precious), "a file was made where the link pointed");
    }

    // The app's own file as a link the write cannot go through (its
    // target's folder is gone): refused, with the file and the system's
    // reason; the link stays, and the change is saved once the folder is back.
    void aLinkThatCannotBeWrittenThroughLosesNothing_data()
    {
        QTest::addColumn<int>("kind");
        const QList<Kind> all = kinds();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].writesThrough)
                QTest::addRow("%s", qPrintable(all[i].name)) << i;
    }
    void aLinkThatCannotBeWrittenThroughLosesNothing()
    {
        QFETCH(int, kind);
        const Kind k = kinds().at(kind);
        Scene s;
        QVERIFY(s.dir.isValid());
        const QString gone = s.path(QStringLiteral("dotfiles/quorent"));
        const QString kept = gone + QStringLiteral("/kept");
        const QString target = k.path(s);
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(QFile::link(kept, target));

        const QString error = k.write(s);
        QVERIFY2(error.contains(kept), qPrintable(error));
        QVERIFY2(error.contains(QString::fromLocal8Bit(::strerror(ENOENT))), qPrintable(error));
        QVERIFY(isLink(target));
        QVERIFY(!QFileInfo::exists(gone));

        QVERIFY(QDir().mkpath(gone));
        const QString again = k.write(s);
        QVERIFY2(again.isEmpty(), qPrintable(again));
        QVERIFY(isLink(target));
        QVERIFY(!readAll(kept).isEmpty());
    }

    // Copies named after the user's files, at the longest name the folder
    // allows and one byte past the room the temporary name used to leave.
    void namesAsLongAsTheFolderAllows_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("bytes");
        for (const char* what : { "attachment's copy", "exported schedule" }) {
            QTest::addRow("%s of 239 bytes", what) << QString::fromLatin1(what) << 239;
            QTest::addRow("%s of 255 bytes", what) << QString::fromLatin1(what) << NAME_MAX;
        }
    }
    void namesAsLongAsTheFolderAllows()
    {
        QFETCH(QString, what);
        QFETCH(int, bytes);
        Scene s;
        QVERIFY(s.dir.isValid());
        if (what == QLatin1String("attachment's copy")) {
            const QString name = longName(bytes, QStringLiteral(".pdf"));
            const QUuid id = QUuid::fromString(kRecordName);
            const auto copied = s.attachmentStore().materializeSyncedFile(s.received(), id, name);
            QVERIFY(copied);
            QCOMPARE(*copied, name);
            QCOMPARE(readAll(*s.attachmentStore().syncedFolder(id) + u'/' + name), kAttached);
        } else {
            const QString path = s.path(QStringLiteral("exports/") + longName(bytes, QStringLiteral(".csv")));
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            FixedChooser chooser(path);
            const auto result = ScheduleExport::save(QByteArray("week\n"), QStringLiteral("week.csv"),
                QString::fromLatin1(ScheduleExport::csvContentType), chooser);
            QVERIFY2(result.status == ScheduleExport::SaveResult::Status::saved, qPrintable(result.error));
            QCOMPARE(readAll(path), QByteArray("week\n"));
        }
    }
};

QTEST_GUILESS_MAIN(StoredFileLinksTest)
#include "tst_stored_file_links.moc"
