// Every kind of file the app stores, written on a full file system (a real
// tmpfs that the launcher mounts): the write fails and says so, naming the
// file and the system's reason, and leaves the old file whole with nothing
// half-written beside it. Each kind is tried with no room left and, where its
// new content is larger than a page, with one page left, so the write starts
// and then runs out.
//
// A folder that cannot be made (read-only, out of inodes) is told with that
// step's reason, and a link of the app's own into a read-only folder loses
// nothing.
//
// Then the real app on that file system, full, mounted read-only or out of
// inodes: it starts, shows the user's data and says why nothing can be saved
// (one window for one cause), until the disk takes files again; a second
// start still hands over to it (of several at once, whatever their runtime
// folders, one runs, and nothing handed over is lost); what it cannot save
// at quit, by its Quit command or a signal, is named in its log; and where a
// folder stands in place of one of its files, or a file in place of one of
// its folders, that is what it says.
#include "instance/SingleInstance.h"
#include "localapi/MCPConnectorManager.h"
#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/LoginItem.h"
#include "platform/StoredFile.h"
#include "platform/ck/CkFolderBackend.h"
#include "schedule/export/ScheduleExport.h"
#include "support/AppHome.h"
#include "support/FixedChooser.h"
#include "support/ForeignName.h"
#include "support/FreePort.h"
#include "sync/peer/DirectoryPeerDiscovery.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kContainer = QStringLiteral("iCloud.com.quorent.QuorentApp");
const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };
const QString kRecordName = QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6");

QDateTime utc(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC(); }

// Every file under `root` but the filler, with its bytes.
QMap<QString, QByteArray> contents(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/filler")))
            continue;
        QFile file(path);
        files.insert(QDir(root).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

// Fills the file system at `root` to the last byte, then frees `room` bytes.
bool fill(const QString& root, qint64 room)
{
    const QByteArray path = QFile::encodeName(root + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n <= 0)
            break;
        size += n;
    }
    const bool full = errno == ENOSPC;
    const bool freed = ::ftruncate(fd, std::max<qint64>(0, size - room)) == 0;
    ::close(fd);
    return full && freed;
}

// What the stores of one case need, made as the case asks.
struct Scene {
    QString root;
    QTemporaryDir outside;
    ManualClock clock { utc("2025-03-01T10:00:00Z") };
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<TaskManager> tasks;
    std::unique_ptr<CloudKeyValueStore> cloud;
    std::unique_ptr<KeychainStore> keychain;
    std::unique_ptr<QuorentLocalServer> server;
    std::unique_ptr<CkFolderBackend> folder;
    std::optional<CkRecord> saved;
    std::unique_ptr<DirectoryPeerDiscovery> peers;
    QStringList warnings;

    QString path(const QString& relative) const { return root + u'/' + relative; }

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
            server = std::make_unique<QuorentLocalServer>(settings(), *tasks, *keychain, clock,
                path(QStringLiteral("data")), outside.filePath(QStringLiteral("home")));
        }
        return *server;
    }
    CkFolderBackend& syncFolder()
    {
        if (!folder) {
            CkFolderBackend::Options o;
            o.rootPath = path(QStringLiteral("sync"));
            o.containerIdentifier = kContainer;
            // This machine's own snapshots are not what these cases write.
            o.cacheDirectory = outside.filePath(QStringLiteral("cache"));
            o.pollIntervalMs = 0;
            QDir().mkpath(o.rootPath);
            folder = std::make_unique<CkFolderBackend>(o);
        }
        return *folder;
    }
};

// The reply of one call to the folder backend.
template <typename T> std::optional<CkResult<T>> await(std::function<void(CkBackend::Reply<T>)> call)
{
    std::optional<CkResult<T>> got;
    call([&got](const CkResult<T>& r) { got = r; });
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 10000))
        return std::nullopt;
    return got;
}

QString describe(const CkError& error) { return error.localizedDescription(); }

std::optional<QString> saveRecord(Scene& s, const CkRecord& record)
{
    QObject context;
    const auto got = await<CkModifyResult>([&](CkBackend::Reply<CkModifyResult> reply) {
        s.syncFolder().modifyRecords(&context, { record }, {}, std::move(reply));
    });
    if (!got)
        return QStringLiteral("no answer");
    if (!got->ok())
        return describe(got->error());
    if (!got->value().failedSaves.isEmpty())
        return describe(got->value().failedSaves.first().error);
    s.saved = got->value().savedRecords.value(0);
    return std::nullopt;
}

std::optional<QString> saveKeyValue(Scene& s, const QString& value, const char* modified)
{
    QObject context;
    const QHash<QString, CkKeyValueEntry> entries { { QStringLiteral("theme"), { value, utc(modified) } } };
    const auto got
        = await<QHash<QString, CkKeyValueEntry>>([&](CkBackend::Reply<QHash<QString, CkKeyValueEntry>> reply) {
              s.syncFolder().saveKeyValues(&context, entries, std::move(reply));
          });
    if (!got)
        return QStringLiteral("no answer");
    return got->ok() ? std::nullopt : std::optional<QString>(describe(got->error()));
}

// One kind of stored file: how its good version is made while there is
// room, and the write tried on the full disk, which gives what the user or
// the log is told (empty when the write went through).
struct Kind {
    QString name;
    // Larger than a page: one page of room still does not hold it.
    bool large;
    // What the message must name: the file that failed, or the folder of
    // the lock file that a write takes first.
    QString names;
    std::function<void(Scene&)> prepare;
    std::function<QString(Scene&)> attempt;
};

QString big(char c) { return QString(20000, QLatin1Char(c)); }

QList<Kind> kinds()
{
    return {
        { QStringLiteral("settings file"), true, QStringLiteral("config/defaults.json"),
            [](Scene& s) {
                s.settings().set(QStringLiteral("theme"), QStringLiteral("dark"));
                QVERIFY(s.settings().flush());
            },
            [](Scene& s) {
                s.settings().set(QStringLiteral("theme"), big('x'));
                // The alert names the store's file with the reason.
                return s.settings().flush() ? QString() : s.settings().filePath() + u' ' + s.settings().lastError();
            } },
        { QStringLiteral("a settings value's own file"), true, QStringLiteral("config/defaults.values/"),
            [](Scene& s) {
                s.settings().set(QStringLiteral("blob"), QByteArray(200 * 1024, 'a'));
                QVERIFY(s.settings().flush());
            },
            [](Scene& s) {
                s.settings().set(QStringLiteral("blob"), QByteArray(300 * 1024, 'b'));
                return s.settings().flush() ? QString() : s.settings().lastError();
            } },
        { QStringLiteral("task list"), true, QStringLiteral("config/defaults.json"),
            [](Scene& s) {
                s.tasks = std::make_unique<TaskManager>(s.settings(), s.clock);
                Task t;
                t.id = QUuid::createUuid();
                t.title = QStringLiteral("Kept");
                t.createdAt = s.clock.now();
                s.tasks->addTask(t);
                s.tasks->saveNow();
                QVERIFY(s.settings().lastError().isEmpty());
            },
            [](Scene& s) {
                for (int i = 0; i < 40; ++i) {
                    Task t;
                    t.id = QUuid::createUuid();
                    t.title = QStringLiteral("Added on a full disk %1").arg(i);
                    t.notes = big('n').left(500);
                    t.createdAt = s.clock.now();
                    s.tasks->addTask(t);
                }
                s.tasks->saveNow();
                const QString error = s.settings().lastError();
                return error.isEmpty() ? QString() : s.settings().filePath() + u' ' + error;
            } },
        { QStringLiteral("synced settings cache"), true, QStringLiteral("data/cloud-kv.json"),
            [](Scene& s) {
                s.cloud = std::make_unique<CloudKeyValueStore>(s.path(QStringLiteral("data/cloud-kv.json")), s.clock);
                s.cloud->set(QStringLiteral("theme"), QStringLiteral("dark"));
                QVERIFY(s.cloud->flush());
            },
            [](Scene& s) {
                s.cloud->set(QStringLiteral("theme"), big('x'));
                return s.cloud->flush() ? QString() : s.cloud->file().path() + u' ' + s.cloud->file().writeError();
            } },
        { QStringLiteral("copy of an unreadable settings file"), true,
            QStringLiteral("config/defaults.json.unreadable-"),
            [](Scene& s) {
                QVERIFY(privatefiles::writeAtomically(s.path(QStringLiteral("config/defaults.json")),
                    QByteArray(6000, '\x01'), privatefiles::AtomicWriter::Links::replace));
            },
            [](Scene& s) {
                // Read at launch on the full disk: the copy cannot be made,
                // so the unreadable file must not be written over either.
                s.settings().set(QStringLiteral("theme"), QStringLiteral("dark"));
                return s.settings().flush() ? QString() : s.settings().lastError();
            } },
        { QStringLiteral("API token file"), false, QStringLiteral("data/mcp-token"),
            [](Scene& s) {
                s.localServer().restart(freePort());
                QVERIFY(s.localServer().isRunning());
                s.localServer().waitForFiles();
            },
            [](Scene& s) {
                s.localServer().writeDiscoveryFiles();
                s.localServer().waitForFiles();
                return s.warnings.filter(QStringLiteral("mcp-token")).join(u'\n');
            } },
        { QStringLiteral("API port file"), false, QStringLiteral("data/mcp-port"),
            [](Scene& s) {
                s.localServer().restart(freePort());
                QVERIFY(s.localServer().isRunning());
                s.localServer().waitForFiles();
            },
            [](Scene& s) {
                s.localServer().writeDiscoveryFiles();
                s.localServer().waitForFiles();
                return s.warnings.filter(QStringLiteral("mcp-port")).join(u'\n');
            } },
        { QStringLiteral("connector script"), true, QStringLiteral("data/quorent-mcp.js"),
            [](Scene& s) {
                QVERIFY(privatefiles::writeAtomically(s.localServer().connectorScriptPath(),
                    "// the script of an earlier version\n", privatefiles::AtomicWriter::Links::replace));
            },
            [](Scene& s) {
                QString error;
                return s.localServer().installConnectorScript(&error) ? QString() : error;
            } },
        { QStringLiteral("AI client's configuration"), true, QStringLiteral("home/.claude.json"),
            [](Scene& s) {
                QVERIFY(QDir().mkpath(s.path(QStringLiteral("home"))));
                QFile file(s.path(QStringLiteral("home/.claude.json")));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("{\n  \"numStartups\": 3,\n  \"notes\": \"" + QByteArray(6000, 'u') + "\"\n}\n");
            },
            [](Scene& s) {
                MCPConnectorManager::Environment env;
                env.homeFolder = s.path(QStringLiteral("home"));
                env.scriptPath = s.path(QStringLiteral("data/quorent-mcp.js"));
                env.installScript = [](QString*) { return true; };
                env.systemToolFolders = {};
                MCPConnectorManager connector(env);
                connector.connectClient(MCPClient::claudeCode);
                // The edit runs on the connector's worker.
                if (!QTest::qWaitFor([&] { return !connector.isBusy(MCPClient::claudeCode); }, 10000))
                    return QStringLiteral("the connect did not end");
                const MCPConnectorStatus status = connector.status(MCPClient::claudeCode);
                return status.kind == MCPConnectorStatus::Kind::connected ? QString() : status.error;
            } },
        { QStringLiteral("sync folder record"), true, QStringLiteral("zones/QuorentZone/"),
            [](Scene& s) {
                QObject context;
                std::optional<std::optional<CkError>> zone;
                s.syncFolder().saveZone(&context, kZone, [&zone](const std::optional<CkError>& e) { zone = e; });
                QTRY_VERIFY(zone.has_value());
                QVERIFY(!zone->has_value());
                CkRecord r(QStringLiteral("Task"), CkRecordID { kRecordName, kZone });
                r.setString(QStringLiteral("title"), QStringLiteral("Kept"));
                const auto error = saveRecord(s, r);
                QVERIFY2(!error, qPrintable(error.value_or(QString())));
            },
            [](Scene& s) {
                CkRecord r = *s.saved;
                r.setString(QStringLiteral("title"), big('x'));
                return saveRecord(s, r).value_or(QString());
            } },
        { QStringLiteral("sync folder attachment"), true, QStringLiteral("zones/QuorentZone/"),
            [](Scene& s) {
                QObject context;
                std::optional<std::optional<CkError>> zone;
                s.syncFolder().saveZone(&context, kZone, [&zone](const std::optional<CkError>& e) { zone = e; });
                QTRY_VERIFY(zone.has_value());
                QFile source(s.outside.filePath(QStringLiteral("photo.jpg")));
                QVERIFY(source.open(QIODevice::WriteOnly));
                source.write(QByteArray(40000, 'p'));
            },
            [](Scene& s) {
                CkRecord r(QStringLiteral("Attachment"), CkRecordID { kRecordName, kZone });
                r.setAsset(QStringLiteral("file"), CkAsset { s.outside.filePath(QStringLiteral("photo.jpg")) });
                return saveRecord(s, r).value_or(QString());
            } },
        { QStringLiteral("sync folder setting"), true, QStringLiteral("keyvalue/"),
            [](Scene& s) {
                const auto error = saveKeyValue(s, QStringLiteral("dark"), "2025-03-01T10:00:00Z");
                QVERIFY2(!error, qPrintable(error.value_or(QString())));
            },
            [](Scene& s) { return saveKeyValue(s, big('x'), "2025-03-01T11:00:00Z").value_or(QString()); } },
        { QStringLiteral("sync folder account"), false, kContainer + u'/',
            [](Scene& s) { QVERIFY(QDir().mkpath(s.path(QStringLiteral("sync/") + kContainer))); },
            [](Scene& s) {
                QObject context;
                const auto got = await<CkAccountInfo>([&](CkBackend::Reply<CkAccountInfo> reply) {
                    s.syncFolder().fetchAccount(&context, std::move(reply));
                });
                return !got ? QStringLiteral("no answer") : got->ok() ? QString() : describe(got->error());
            } },
        { QStringLiteral("nearby machines' discovery file"), false, QStringLiteral("peers/"),
            [](Scene& s) {
                s.peers = std::make_unique<DirectoryPeerDiscovery>(s.path(QStringLiteral("peers")));
                s.peers->advertise(QStringLiteral("machine"), 4000, QStringLiteral("ab12"));
                QVERIFY(QFileInfo::exists(s.path(QStringLiteral("peers"))));
            },
            [](Scene& s) {
                QSignalSpy failed(s.peers.get(), &PeerDiscovery::failed);
                s.peers->advertise(QStringLiteral("machine"), 4001, QStringLiteral("ab12"));
                return failed.isEmpty() ? QString() : failed.first().first().toString();
            } },
        { QStringLiteral("exported schedule"), true, QStringLiteral("exports/week.csv"),
            [](Scene& s) {
                QVERIFY(QDir().mkpath(s.path(QStringLiteral("exports"))));
                FixedChooser chooser(s.path(QStringLiteral("exports/week.csv")));
                QCOMPARE(ScheduleExport::save(QByteArray("last week\n"), QStringLiteral("week.csv"),
                             QString::fromLatin1(ScheduleExport::csvContentType), chooser)
                             .status,
                    ScheduleExport::SaveResult::Status::saved);
            },
            [](Scene& s) {
                FixedChooser chooser(s.path(QStringLiteral("exports/week.csv")));
                const auto result = ScheduleExport::save(big('x').toUtf8(), QStringLiteral("week.csv"),
                    QString::fromLatin1(ScheduleExport::csvContentType), chooser);
                return result.status == ScheduleExport::SaveResult::Status::saved ? QString() : result.error;
            } },
        { QStringLiteral("start at login entry"), false, QStringLiteral("autostart/"),
            [](Scene& s) { QVERIFY(LoginItem(s.root, QStringLiteral("/usr/bin/quorent")).setRegistered(true).ok); },
            [](Scene& s) {
                const LoginItem::Result result
                    = LoginItem(s.root, QStringLiteral("/opt/quorent/bin/quorent")).setRegistered(true);
                return result.ok ? QString() : result.error;
            } },
    };
}

// Mounts the file system at `root` again with `options`: root of the test's
// own mount namespace may.
bool remountWith(const QString& root, const QString& options)
{
    QProcess mount;
    mount.setProcessChannelMode(QProcess::ForwardedChannels);
    mount.start(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("remount,") + options, root });
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

// Read-only or writable.
bool remount(const QString& root, bool readOnly)
{
    return remountWith(root, readOnly ? QStringLiteral("ro") : QStringLiteral("rw"));
}

// As many files as the file system at `root` holds now, or room for plenty.
bool limitFiles(const QString& root, bool noneLeft)
{
    struct statvfs st { };
    if (::statvfs(QFile::encodeName(root).constData(), &st) != 0)
        return false;
    const qulonglong used = st.f_files - st.f_ffree;
    return remountWith(root, QStringLiteral("nr_inodes=%1").arg(noneLeft ? used : qulonglong(1) << 20));
}

// How the disk is made to refuse: full, read-only, or out of files (inodes).
enum class Refusal { full, readOnly, noInodes };

bool refuse(const QString& root, Refusal how);

QString systemReason(int code) { return QString::fromLocal8Bit(::strerror(code)); }

const QLatin1String kAlert("[StorageAlerts] showing: ");

// The lines of `output` that hold all of `parts`.
QStringList linesWith(const QString& output, const QStringList& parts)
{
    QStringList found;
    for (const QString& line : output.split(u'\n'))
        if (std::all_of(parts.begin(), parts.end(), [&](const QString& part) { return line.contains(part); }))
            found.append(line);
    return found;
}

// The real app on a home folder, its output followed. Its runtime folder and
// its cache are off the test's file system, as a session's are.
class AppRun {
public:
    AppRun(const AppHome& home, const QString& outside, const QMap<QString, QString>& extra = {})
    {
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), outside + QStringLiteral("/run"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), outside + QStringLiteral("/cache"));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            env.insert(it.key(), it.value());
        // Empty: no runtime folder at all, as some sessions give.
        if (env.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(QUORENT_BINARY), {});
    }
    ~AppRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    // Until `done` holds for the output, the app ends, or the wait deadline.
    bool waitFor(const std::function<bool(const QString&)>& done)
    {
        QDeadlineTimer deadline(quorent_test::waitDeadlineMs);
        while (!done(output())) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return done(output());
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    bool waitFor(const QString& text)
    {
        return waitFor([&](const QString& out) { return out.contains(text); });
    }
    // Until it ends: its exit code, or -1 when it did not end normally.
    int finish(int deadlineMs = quorent_test::waitDeadlineMs)
    {
        const bool ended = m_process.waitForFinished(deadlineMs);
        output();
        if (!ended || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    void send(int signalNumber) { ::kill(pid_t(m_process.processId()), signalNumber); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
    QString m_output;
};

// Folders of the session off the test's file system: the runtime folder
// (owner-only, as the session makes it) and the cache.
struct Outside {
    QTemporaryDir dir;
    Outside() { runtime(QStringLiteral("run")); }
    QString path() const { return dir.path(); }
    // A runtime folder of that name here, made owner-only; empty for none.
    QString runtime(const QString& name) const
    {
        if (name.isEmpty())
            return {};
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return folder;
    }
};

// Leaves the test's file system writable and empty again, whatever a case did.
struct Restore {
    QString root;
    ~Restore()
    {
        remount(root, false);
        limitFiles(root, false);
        QFile::remove(root + QStringLiteral("/filler"));
    }
};

bool refuse(const QString& root, Refusal how)
{
    switch (how) {
    case Refusal::full:
        return fill(root, 0);
    case Refusal::readOnly:
        return remount(root, true);
    case Refusal::noInodes:
        return limitFiles(root, true);
    }
    return false;
}

// Takes `how` back: the disk can be written again.
bool allow(const QString& root, Refusal how)
{
    switch (how) {
    case Refusal::full:
        return QFile::remove(root + QStringLiteral("/filler"));
    case Refusal::readOnly:
        return remount(root, false);
    case Refusal::noInodes:
        return limitFiles(root, false);
    }
    return false;
}

// A settings value holding `tasks` as the app stores them.
QJsonObject taskList(const QJsonArray& tasks)
{
    return AppHome::typed("data", QString::fromLatin1(QJsonDocument(tasks).toJson(QJsonDocument::Compact).toBase64()));
}

QJsonObject upcomingTask(const QString& title)
{
    const QDateTime now = QDateTime::currentDateTime();
    return AppHome::task(title, now.addSecs(3600), now.addSecs(5400));
}

const QLatin1String kLaunchedWithOne("[AppDelegate] launched with 1 tasks");
const QLatin1String kHandedOver("[SingleInstance] handed over to the running instance");

QtMessageHandler g_previous = nullptr;
QStringList* g_warnings = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(text);
    else if (g_previous)
        g_previous(type, context, text);
}

} // namespace

class FullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_root = qEnvironmentVariable("QUORENT_TEST_TMPFS");
        if (m_root.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("no tmpfs was mounted for this test (tests/support/run_on_small_tmpfs.sh needs a mount "
                      "namespace: root, or user namespaces)");
            QSKIP("no tmpfs was mounted for this test: run it through ctest, as root or where user namespaces "
                  "are allowed");
        }
    }

    void writeOnAFullDisk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("room");
        for (const Kind& kind : kinds()) {
            QTest::addRow("%s, no room", qPrintable(kind.name)) << kind.name << qint64(0);
            if (kind.large)
                QTest::addRow("%s, one page of room", qPrintable(kind.name)) << kind.name << qint64(4096);
        }
    }

    void writeOnAFullDisk()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, room);
        const QList<Kind> all = kinds();
        const Kind& k = *std::find_if(all.begin(), all.end(), [&](const Kind& c) { return c.name == kind; });
        const QString root = m_root + QStringLiteral("/case");
        QVERIFY(QDir(root).removeRecursively() || !QFileInfo::exists(root));
        QVERIFY(QDir().mkpath(root));

        std::unique_ptr<Scene> scene = std::make_unique<Scene>();
        Scene& s = *scene;
        s.root = root;
        k.prepare(s);
        if (QTest::currentTestFailed())
            return;
        if (s.folder)
            s.folder->waitForDone();
        const QMap<QString, QByteArray> before = contents(root);

        QVERIFY(fill(m_root, room));
        g_warnings = &s.warnings;
        g_previous = qInstallMessageHandler(keepWarnings);
        // A store made now reads its file on the full disk, as at a launch.
        const QString message = k.attempt(s);
        if (s.folder)
            s.folder->waitForDone();
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
        const QMap<QString, QByteArray> after = contents(root);
        QVERIFY(QFile::remove(m_root + QStringLiteral("/filler")));
        scene.reset();

        // Said, with the file and the system's reason.
        QVERIFY2(!message.isEmpty(), "the write was reported as done");
        QVERIFY2(message.contains(k.names), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLocal8Bit(::strerror(ENOSPC))), qPrintable(message));
        // Every file as it was, and none half-written beside them.
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
    }

    // A store whose folder is missing, on a disk that refuses to make it: the
    // failure names the reason of that step (the folder could not be made),
    // not that of the next (no such folder to write in).
    void aFolderThatCannotBeMadeSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("code");
        for (const char* kind : { "settings file", "a settings value's own file", "synced settings cache",
                 "start at login entry", "sync folder setting" }) {
            QTest::addRow("%s, read-only disk", kind) << QString::fromLatin1(kind) << int(Refusal::readOnly) << EROFS;
            QTest::addRow("%s, no files left", kind) << QString::fromLatin1(kind) << int(Refusal::noInodes) << ENOSPC;
        }
    }

    void aFolderThatCannotBeMadeSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(int, how);
        QFETCH(int, code);
        const QString root = m_root + QStringLiteral("/case");
        QVERIFY(QDir(root).removeRecursively() || !QFileInfo::exists(root));
        QVERIFY(QDir().mkpath(root));
        Restore restore { m_root };
        ManualClock clock { utc("2025-03-01T10:00:00Z") };
        // The settings file is there; its values' folder is not.
        if (kind == QLatin1String("a settings value's own file"))
            QVERIFY(privatefiles::writeAtomically(root + QStringLiteral("/config/defaults.json"),
                R"({"format":"quorent-defaults","version":1,"values":{}})",
                privatefiles::AtomicWriter::Links::replace));
        // The sync folder is there; its folders for settings are not.
        Scene sync;
        sync.root = root;
        if (kind == QLatin1String("sync folder setting"))
            sync.syncFolder();
        QVERIFY(refuse(m_root, Refusal(how)));

        QString message;
        if (kind == QLatin1String("sync folder setting")) {
            message = saveKeyValue(sync, QStringLiteral("dark"), "2025-03-01T10:00:00Z").value_or(QString());
        } else if (kind == QLatin1String("settings file") || kind == QLatin1String("a settings value's own file")) {
            Defaults settings(root + QStringLiteral("/config/defaults.json"));
            settings.setClock(&clock);
            if (kind == QLatin1String("settings file"))
                settings.set(QStringLiteral("theme"), QStringLiteral("dark"));
            else
                settings.set(QStringLiteral("blob"), QByteArray(200 * 1024, 'b'));
            message = settings.flush() ? QString() : settings.lastError();
        } else if (kind == QLatin1String("synced settings cache")) {
            CloudKeyValueStore cloud(root + QStringLiteral("/data/cloud-kv.json"), clock);
            cloud.set(QStringLiteral("theme"), QStringLiteral("dark"));
            message = cloud.flush() ? QString() : cloud.file().writeError();
        } else {
            const LoginItem::Result result = LoginItem(root, QStringLiteral("/usr/bin/quorent")).setRegistered(true);
            message = result.ok ? QString() : result.error;
        }
        QVERIFY2(message.contains(systemReason(code)), qPrintable(message));
        QVERIFY2(!message.contains(systemReason(ENOENT)), qPrintable(message));
    }

    // The app's own files kept as links into a folder on a read-only disk
    // (a dotfiles repository there): the save is refused with that file and
    // "Read-only file system", the link and the file stay as they were, and
    // once the disk takes writes again the change is saved through the link.
    void aLinkIntoAReadOnlyFolderLosesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("settings file") << QStringLiteral("settings file");
        QTest::newRow("start at login entry") << QStringLiteral("start at login entry");
    }

    void aLinkIntoAReadOnlyFolderLosesNothing()
    {
        QFETCH(QString, kind);
        QTemporaryDir home;
        const QString dotfiles = m_root + QStringLiteral("/dotfiles");
        QVERIFY(QDir(dotfiles).removeRecursively() || !QFileInfo::exists(dotfiles));
        QVERIFY(QDir().mkpath(dotfiles));
        Restore restore { m_root };
        const QString kept = dotfiles + QStringLiteral("/kept");
        // As the repository has it: a settings file of no values, which an entry may be too.
        const QByteArray before = R"({"format":"quorent-defaults","version":1,"values":{}})";
        {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        const LoginItem entry(home.path(), QStringLiteral("/usr/bin/quorent"));
        const QString link = kind == QLatin1String("settings file")
            ? home.filePath(QStringLiteral("config/defaults.json"))
            : entry.filePath();
        QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        QVERIFY(QFile::link(kept, link));
        ManualClock clock { utc("2025-03-01T10:00:00Z") };
        std::unique_ptr<Defaults> settings;
        const auto save = [&]() -> QString {
            if (kind != QLatin1String("settings file")) {
                const LoginItem::Result result = entry.setRegistered(true);
                return result.ok ? QString() : result.error;
            }
            if (!settings) {
                settings = std::make_unique<Defaults>(link);
                settings->setClock(&clock);
                settings->set(QStringLiteral("theme"), QStringLiteral("dark"));
            }
            return settings->flush() ? QString() : settings->lastError();
        };

        QVERIFY(remount(m_root, true));
        const QString refused = save();
        QVERIFY2(refused.contains(kept) && refused.contains(systemReason(EROFS)), qPrintable(refused));
        QCOMPARE(QFile::symLinkTarget(link), kept);
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        QVERIFY(remount(m_root, false));
        const QString saved = save();
        QVERIFY2(saved.isEmpty(), qPrintable(saved));
        QCOMPARE(QFile::symLinkTarget(link), kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        QVERIFY2(after != before && after.contains(kind == QLatin1String("settings file") ? "dark" : "Exec="),
            after.constData());
        QCOMPARE(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("kept") });
    }

    // On a full disk, a read-only home and a disk out of files (inodes) the
    // app starts with the user's tasks and says at once why nothing can be
    // saved: one window names each folder and the system's reason. A second
    // start hands over to it, as ever. Once the disk takes files again the
    // window goes, though nothing was saved meanwhile.
    void startsOnAFullOrReadOnlyDisk_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("code");
        QTest::newRow("full disk") << int(Refusal::full) << ENOSPC;
        QTest::newRow("read-only home") << int(Refusal::readOnly) << EROFS;
        QTest::newRow("no files left") << int(Refusal::noInodes) << ENOSPC;
    }

    void startsOnAFullOrReadOnlyDisk()
    {
        QFETCH(int, how);
        QFETCH(int, code);
        const QJsonObject task = upcomingTask(QStringLiteral("Planned before the disk filled"));
        AppHome home({ { QStringLiteral("LocalTasksStorage"), taskList({ task }) } }, m_root);
        QVERIFY(home.isValid());
        Outside outside;
        Restore restore { m_root };
        QVERIFY(refuse(m_root, Refusal(how)));

        AppRun app(home, outside.path());
        const QString settings = home.filePath(QStringLiteral(".config/Quorent"));
        const QString synced = home.filePath(QStringLiteral(".local/share/Quorent"));
        const QStringList said { kAlert, settings + u':', synced + u':', systemReason(code) };
        QVERIFY2(app.waitFor([&](const QString& out) {
            return out.contains(kLaunchedWithOne) && !linesWith(out, said).isEmpty();
        }),
            qPrintable(app.output()));

        AppRun second(home, outside.path());
        QCOMPARE(second.finish(), 0);
        QVERIFY2(second.output().contains(kHandedOver), qPrintable(second.output()));
        QVERIFY(app.isRunning());

        const qsizetype before = app.output().size();
        QVERIFY(allow(m_root, Refusal(how)));
        const QString gone = QStringLiteral("[StorageAlerts] no longer showing: cannot-save:%1").arg(code);
        QVERIFY2(app.waitFor([&](const QString& out) { return out.mid(before).contains(gone); }),
            qPrintable(app.output().mid(before)));

        app.send(SIGTERM);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
    }

    // A change on a read-only home, or a disk out of files, whose store must
    // make a folder first (the task list moving to a file of its own): the
    // window says why that folder could not be made.
    void aChangeSaysWhyItsFolderCannotBeMade_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("code");
        QTest::newRow("read-only home") << int(Refusal::readOnly) << EROFS;
        QTest::newRow("no files left") << int(Refusal::noInodes) << ENOSPC;
    }

    void aChangeSaysWhyItsFolderCannotBeMade()
    {
        QFETCH(int, how);
        QFETCH(int, code);
        // Large enough that its next save goes to a file of its own, in a folder not there yet.
        QJsonArray tasks;
        for (int i = 0; i < 400; ++i)
            tasks.append(upcomingTask(QStringLiteral("Planned block %1").arg(i)));
        AppHome home({ { QStringLiteral("LocalTasksStorage"), taskList(tasks) } }, m_root);
        QVERIFY(home.isValid());
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral(".config/Quorent/defaults.values"))));
        Outside outside;
        Restore restore { m_root };
        QVERIFY(refuse(m_root, Refusal(how)));
        AppRun app(home, outside.path(), { { QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral("{}") } });
        QVERIFY2(app.waitFor(QStringLiteral("[Test] settings set")), qPrintable(app.output()));

        const QJsonObject task = upcomingTask(QStringLiteral("Planned on a refusing disk"));
        AppRun second(
            home, outside.path(), { { QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task) } });
        QCOMPARE(second.finish(), 0);
        const QStringList said { kAlert, home.filePath(QStringLiteral(".config/Quorent/defaults.values/")),
            QStringLiteral("could not be written"), systemReason(code) };
        QVERIFY2(
            app.waitFor([&](const QString& out) { return !linesWith(out, said).isEmpty(); }), qPrintable(app.output()));
        QVERIFY2(!app.output().contains(systemReason(ENOENT)), qPrintable(app.output()));
        app.send(SIGTERM);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
    }

    // Several starts at once, the home writable or read-only (then no lock
    // file can be made), each with the same runtime folder, one each, or
    // none at all: one runs, each other one hands over to it and exits.
    void startsAtOnceOneRuns_data()
    {
        QTest::addColumn<bool>("readOnly");
        // Each start's runtime folder by name; empty: XDG_RUNTIME_DIR unset.
        QTest::addColumn<QStringList>("runtimes");
        const QStringList same { QStringLiteral("run"), QStringLiteral("run"), QStringLiteral("run"),
            QStringLiteral("run") };
        QTest::newRow("writable home") << false << same;
        QTest::newRow("read-only home") << true << same;
        QTest::newRow("read-only home, a runtime folder each")
            << true
            << QStringList { QStringLiteral("run-a"), QStringLiteral("run-b"), QStringLiteral("run-c"),
                   QStringLiteral("run-d") };
        QTest::newRow("read-only home, some without a runtime folder")
            << true << QStringList { QStringLiteral("run-a"), QString(), QStringLiteral("run-b"), QString() };
    }

    void startsAtOnceOneRuns()
    {
        QFETCH(bool, readOnly);
        QFETCH(QStringList, runtimes);
        AppHome home({}, m_root);
        QVERIFY(home.isValid());
        Outside outside;
        Restore restore { m_root };
        if (readOnly)
            QVERIFY(remount(m_root, true));

        std::vector<std::unique_ptr<AppRun>> runs;
        for (const QString& runtime : std::as_const(runtimes))
            runs.push_back(std::make_unique<AppRun>(home, outside.path(),
                QMap<QString, QString> { { QStringLiteral("XDG_RUNTIME_DIR"), outside.runtime(runtime) } }));
        const QLatin1String running("[SingleInstance] running; listening");
        AppRun* primary = nullptr;
        for (const auto& run : runs) {
            QVERIFY2(
                run->waitFor([&](const QString& out) { return out.contains(running) || out.contains(kHandedOver); }),
                qPrintable(run->output()));
            if (!run->output().contains(running))
                continue;
            QVERIFY2(!primary, "two copies run at once");
            primary = run.get();
        }
        QVERIFY2(primary, "none runs");
        for (const auto& run : runs) {
            if (run.get() == primary)
                continue;
            QCOMPARE(run->finish(), 0);
            QVERIFY2(run->output().contains(kHandedOver), qPrintable(run->output()));
        }
        QVERIFY(primary->isRunning());
        primary->send(SIGTERM);
        QVERIFY2(primary->finish() == 0, qPrintable(primary->output()));
    }

    // A second start on a read-only home, with another runtime folder or
    // none, hands its task to the first; once the home is writable again,
    // the first saves it with its own: nothing is lost.
    void nothingLostOnceTheHomeIsWritable_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("another runtime folder") << QStringLiteral("run-b");
        QTest::newRow("no runtime folder") << QString();
    }

    void nothingLostOnceTheHomeIsWritable()
    {
        QFETCH(QString, runtime);
        AppHome home({}, m_root);
        QVERIFY(home.isValid());
        Outside outside;
        Restore restore { m_root };
        QVERIFY(remount(m_root, true));
        const QJsonObject first = upcomingTask(QStringLiteral("Given to the first copy"));
        const QJsonObject second = upcomingTask(QStringLiteral("Given to the second start"));
        AppRun app(home, outside.path(),
            { { QStringLiteral("XDG_RUNTIME_DIR"), outside.runtime(QStringLiteral("run-a")) },
                { QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(first) } });
        QVERIFY2(app.waitFor(QStringLiteral("[Test] task added")), qPrintable(app.output()));

        AppRun later(home, outside.path(),
            { { QStringLiteral("XDG_RUNTIME_DIR"), outside.runtime(runtime) },
                { QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(second) } });
        QCOMPARE(later.finish(), 0);
        QVERIFY2(later.output().contains(kHandedOver), qPrintable(later.output()));
        QVERIFY2(app.waitFor([](const QString& out) { return out.count(QLatin1String("[Test] task added")) == 2; }),
            qPrintable(app.output()));

        QVERIFY(remount(m_root, false));
        app.send(SIGTERM);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
        const QByteArray saved = home.savedTasks();
        for (const QJsonObject& task : { first, second })
            QVERIFY2(saved.contains(task.value(QStringLiteral("id")).toString().toUtf8()), saved.constData());
    }

    // Where no lock can be taken (the home read-only, so no lock file, and
    // the name held by another user) the app cannot keep a second copy out:
    // it does not run, and says why on screen and in its log, naming both.
    void cannotRunSaysWhy()
    {
        AppHome home({}, m_root);
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral(".config/Quorent"));
        const QString name = SingleInstance::serverNameFor(folder);
        ForeignName squatter(name.toLatin1());
        if (!squatter.isHeld())
            QSKIP(qPrintable(squatter.why()));
        Outside outside;
        Restore restore { m_root };
        QVERIFY(remount(m_root, true));

        AppRun app(home, outside.path());
        QVERIFY2(app.waitFor([&](const QString& out) {
            return !linesWith(out,
                       { QStringLiteral("[SingleInstance] cannot run"),
                           folder + QStringLiteral("/quorent.lock: ") + systemReason(EROFS),
                           name + QStringLiteral(": held by another user (user id %1)").arg(ForeignName::otherUser) })
                        .isEmpty()
                && !linesWith(out, { QStringLiteral("[App] showing: Quorent cannot start"), systemReason(EROFS) })
                        .isEmpty();
        }),
            qPrintable(app.output()));
        // The message waits for the user; a logout's signal closes it.
        QVERIFY2(app.isRunning(), qPrintable(app.output()));
        QVERIFY2(!app.output().contains(QLatin1String("[AppDelegate] launched")), qPrintable(app.output()));
        app.send(SIGTERM);
        QCOMPARE(app.finish(), 1);
    }

    // Changes made after the disk filled, then a quit by the Quit command or
    // a signal (a logout): saving is tried once more; when there is room by
    // then the changes are saved, else the log names each store's file (the
    // settings and the synced settings) and the reason.
    void quitWithChangesOnAFullDisk_data()
    {
        QTest::addColumn<int>("quitSignal");
        QTest::addColumn<bool>("roomAtQuit");
        QTest::newRow("Quit command, disk still full") << int(SIGUSR1) << false;
        QTest::newRow("SIGTERM, disk still full") << int(SIGTERM) << false;
        QTest::newRow("Quit command, room made before") << int(SIGUSR1) << true;
        QTest::newRow("SIGTERM, room made before") << int(SIGTERM) << true;
    }

    void quitWithChangesOnAFullDisk()
    {
        QFETCH(int, quitSignal);
        QFETCH(bool, roomAtQuit);
        AppHome home({}, m_root);
        QVERIFY(home.isValid());
        Outside outside;
        Restore restore { m_root };
        // Test hooks on, so the running app takes the task a later start hands over.
        AppRun app(home, outside.path(),
            { { QStringLiteral("QUORENT_TEST_QUIT_ON_SIGUSR1"), QStringLiteral("1") },
                { QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral("{}") } });
        QVERIFY2(app.waitFor(QStringLiteral("[Test] settings set")), qPrintable(app.output()));

        QVERIFY(fill(m_root, 0));
        const QJsonObject task = upcomingTask(QStringLiteral("Planned on a full disk"));
        // A task, and a setting that is mirrored to the synced settings too.
        AppRun second(home, outside.path(),
            { { QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task) },
                { QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral(R"({"use24HourClock": true})") } });
        QCOMPARE(second.finish(), 0);
        const QString settings = home.filePath(QStringLiteral(".config/Quorent/defaults"));
        const QString synced = home.filePath(QStringLiteral(".local/share/Quorent/cloud-kv.json"));
        QVERIFY2(app.waitFor([&](const QString& out) {
            return out.contains(QLatin1String("[Test] task added"))
                && !linesWith(out, { QStringLiteral("could not write"), settings }).isEmpty()
                && !linesWith(out, { QStringLiteral("could not write"), synced }).isEmpty();
        }),
            qPrintable(app.output()));

        if (roomAtQuit)
            QVERIFY(QFile::remove(m_root + QStringLiteral("/filler")));
        const qsizetype quitAt = app.output().size();
        app.send(quitSignal);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
        const QString atQuit = app.output().mid(quitAt);
        const QString id = task.value(QStringLiteral("id")).toString();
        const QStringList notSaved = linesWith(atQuit, { QStringLiteral("not saved") });
        if (roomAtQuit) {
            QVERIFY2(home.savedTasks().contains(id.toUtf8()), qPrintable(app.output()));
            QFile cache(synced);
            QVERIFY(cache.open(QIODevice::ReadOnly));
            QVERIFY(cache.readAll().contains("use24HourClock"));
            QVERIFY2(notSaved.isEmpty(), qPrintable(atQuit));
            return;
        }
        QVERIFY2(!home.savedTasks().contains(id.toUtf8()), qPrintable(app.output()));
        // Each store that could not be saved, with its file and the reason.
        for (const QString& file : { settings, synced })
            QVERIFY2(!linesWith(atQuit, { QStringLiteral("not saved"), file, systemReason(ENOSPC) }).isEmpty(),
                qPrintable(atQuit));
    }

    // A folder where one of the app's files should be, or a file where one
    // of its folders should be: the app starts and says so, not that a newer
    // version wrote the file.
    void somethingInPlaceOfAStoredFile_data()
    {
        QTest::addColumn<QString>("file");
        // A file in place of a folder, rather than a folder in place of a file.
        QTest::addColumn<bool>("fileInstead");
        QTest::addColumn<QString>("says");
        const QString where = QStringLiteral("Where {path} should be, there is a folder.");
        const QString notAFolder = QStringLiteral("Nothing can be saved in {path}: a file stands where one of its "
                                                  "folders should be (%1).")
                                       .arg(systemReason(ENOTDIR));
        QTest::newRow("folder in place of the settings file")
            << QStringLiteral(".config/Quorent/defaults.json") << false << where;
        QTest::newRow("folder in place of the synced settings cache")
            << QStringLiteral(".local/share/Quorent/cloud-kv.json") << false << where;
        QTest::newRow("folder in place of the task list's own file")
            << QStringLiteral(".config/Quorent/defaults.values/LocalTasksStorage.0badf11e.data") << false
            << QStringLiteral("Where the file holding your task list should be, {path}, there is a folder.");
        QTest::newRow("file in place of the settings folder")
            << QStringLiteral(".config/Quorent") << true << notAFolder;
        QTest::newRow("file in place of the synced settings cache's folder")
            << QStringLiteral(".local/share/Quorent") << true << notAFolder;
    }

    void somethingInPlaceOfAStoredFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, fileInstead);
        QFETCH(QString, says);
        AppHome home({ { QStringLiteral("LocalTasksStorage"),
                         QJsonObject { { QStringLiteral("type"), QStringLiteral("data") },
                             { QStringLiteral("file"), QStringLiteral("LocalTasksStorage.0badf11e.data") },
                             { QStringLiteral("size"), 4000 } } } },
            m_root);
        QVERIFY(home.isValid());
        const QString path = home.filePath(file);
        if (fileInstead) {
            QVERIFY(QDir(path).removeRecursively());
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile blocker(path);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(path);
            QVERIFY(QDir().mkpath(path));
        }
        Outside outside;

        AppRun app(home, outside.path());
        says.replace(QStringLiteral("{path}"), path);
        QVERIFY2(app.waitFor([&](const QString& out) {
            return out.contains(QLatin1String("[AppDelegate] launched")) && !linesWith(out, { kAlert, says }).isEmpty();
        }),
            qPrintable(app.output()));
        QVERIFY2(!app.output().contains(QLatin1String("newer version")), qPrintable(app.output()));
        // The other copy is kept out still.
        AppRun second(home, outside.path());
        QCOMPARE(second.finish(), 0);
        QVERIFY2(second.output().contains(kHandedOver), qPrintable(second.output()));
        app.send(SIGTERM);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
        // Left as found.
        QCOMPARE(QFileInfo(path).isDir(), !fileInstead);
        QCOMPARE(QFileInfo(path).isFile(), fileInstead);
    }

    // A folder in place of the lock file: the name alone keeps a second
    // start out.
    void folderInPlaceOfTheLockFile()
    {
        AppHome home({}, m_root);
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Quorent/quorent.lock"))));
        Outside outside;
        AppRun app(home, outside.path());
        QVERIFY2(app.waitFor(QStringLiteral("[AppDelegate] launched")), qPrintable(app.output()));
        AppRun second(home, outside.path());
        QCOMPARE(second.finish(), 0);
        QVERIFY2(second.output().contains(kHandedOver), qPrintable(second.output()));
        QVERIFY(app.isRunning());
        app.send(SIGTERM);
        QVERIFY2(app.finish() == 0, qPrintable(app.output()));
    }

private:
    QString m_root;
};

QTEST_GUILESS_MAIN(FullDiskTest)
#include "tst_full_disk.moc"
