// The app on a disk slow to confirm what it holds, as a busy disk or a
// network home folder is: the preloaded shim (support/SlowSync.cpp) holds
// every fsync, fdatasync and sync_file_range for 200 ms. The app is made and
// launched here as its main() does, over a home of the test's own with the
// local task API on, a sync folder and 1,000 stored tasks; it starts, sends
// the tasks to the sync folder and takes 50 custom colour changes 10 ms
// apart. Throughout, its main thread never waits for the disk (no such call
// comes from it until the quit, which does wait for what is still to be
// written) and keeps its beat within 50 ms; the start's writes come after
// the tray icon; what was written reads back after the quit. The real
// binary, started on that disk, flushes nothing on its main thread either.
// And on a disk that takes 5 s for each flush, or never returns from one,
// the real binary's quit still ends within 10 s, naming what it did not save.

#include "app/CloudSyncWiring.h"
#include "app/QuorentApp.h"
#include "app/TaskNeighbourWiring.h"
#include "app/TrayController.h"
#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/AppHome.h"
#include "support/FreePort.h"
#include "support/MainThreadBeat.h"
#include "support/Processes.h"
#include "support/SyncLog.h"
#include "sync/CloudSyncEngine.h"
#include "ui/CustomThemeColors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace {

constexpr qint64 kAllowedLateMs = 50;
// One lone beat may be later (the machine's hiccup), but less than one
// flush to this disk.
constexpr qint64 kLoneLateMs = 150;
constexpr int kTasks = 1000;
constexpr int kColourChanges = 50;
constexpr int kChangeEveryMs = 10;

// The files the start writes.
const QStringList kStartFiles { QStringLiteral("cloud-kv.json"), QStringLiteral("quorent-mcp.js"),
    QStringLiteral("mcp-token"), QStringLiteral("mcp-port") };

QColor colour(int i) { return QColor::fromRgb(QRgb(0x102030 + i * 0x030507)); }

QString folderOf(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/Quorent");
}

// The settings a new home holds: the API on a free port, the sync folder,
// and the stored tasks.
QJsonObject settingsValues(quint16 apiPort, const QString& syncFolder)
{
    QJsonArray tasks;
    const QDateTime day = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int i = 0; i < kTasks; ++i)
        tasks.append(
            AppHome::task(QStringLiteral("Block %1").arg(i), day.addSecs(i * 3600), day.addSecs(i * 3600 + 1800)));
    return QJsonObject {
        { QStringLiteral("updateChecker_apiBase"), AppHome::typed("string", QStringLiteral("http://127.0.0.1:9")) },
        { QStringLiteral("analyticsConsentShown"), AppHome::typed("bool", true) },
        { QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", true) },
        { QStringLiteral("mcpServerPort"), AppHome::typed("integer", apiPort) },
        { QStringLiteral("syncFolderPath"), AppHome::typed("string", syncFolder) },
        { QString::fromLatin1(TaskManager::localTasksKey),
            AppHome::typed(
                "data", QString::fromLatin1(QJsonDocument(tasks).toJson(QJsonDocument::Compact).toBase64())) },
    };
}

QByteArray settingsFile(quint16 apiPort, const QString& syncFolder)
{
    return QJsonDocument(
        QJsonObject { { QStringLiteral("format"), QStringLiteral("quorent-defaults") },
            { QStringLiteral("version"), 1 }, { QStringLiteral("values"), settingsValues(apiPort, syncFolder) } })
        .toJson();
}

// The name a call of the shim's log is about, without a temporary suffix.
QString storedName(const SyncLog::Call& call)
{
    return QFileInfo(call.path).fileName().section(QStringLiteral(".quorent.tmp-"), 0, 0);
}

int recordFiles(const QString& syncFolder)
{
    return int(QDir(syncFolder + QStringLiteral("/iCloud.com.quorent.QuorentApp/zones/QuorentZone"))
                   .entryList({ QStringLiteral("*.json") }, QDir::Files)
                   .size());
}

} // namespace

class AppSlowDiskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_SYNC_SHIM();
        QCoreApplication::setApplicationName(QStringLiteral("Quorent"));
    }

    void startColoursAndSyncNeverWaitForTheDisk()
    {
        QTemporaryDir logDir;
        SyncLog log(QDir(logDir.path()).canonicalPath() + QStringLiteral("/sync.log"));
        qputenv("QUORENT_SYNC_LOG", QFile::encodeName(log.path()));
        // A home of this run's own, with nothing of an earlier one.
        const QString config = folderOf(QStandardPaths::GenericConfigLocation);
        const QString data = folderOf(QStandardPaths::GenericDataLocation);
        for (const QString& folder : { config, data, folderOf(QStandardPaths::GenericCacheLocation) })
            QVERIFY(QDir(folder).removeRecursively());
        QTemporaryDir sync;
        const QString syncFolder = QDir(sync.path()).canonicalPath();
        QVERIFY(QDir().mkpath(config));
        {
            QFile settings(config + QStringLiteral("/defaults.json"));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(settingsFile(freePort(), syncFolder));
        }

        MainThreadBeat beat;
        const qint64 startNs = SyncLog::nowNs();
        // As main() makes and launches the app.
        TaskManager::createShared(TaskManager::Loading::onRelease);
        QuorentApp quorent;
        installTaskNeighbours(TaskManager::shared());
        installCloudSync();
        qint64 iconNs = 0;
        quorent.delegate().tray().whenIconSettled(this, [&iconNs] { iconNs = SyncLog::nowNs(); });
        quorent.delegate().launch();

        // The start: the icon, the API's files, the tasks in the sync folder.
        QTRY_VERIFY(iconNs != 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data + QStringLiteral("/mcp-port")), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(recordFiles(syncFolder) == kTasks, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(
            CloudSyncEngine::shared().status().kind() == CloudSyncEngine::Status::Kind::upToDate, 60000);

        // A custom colour dragged through 50 values.
        CustomThemeColors& colours = CustomThemeColors::shared();
        const Setting<QString>& background = *settings::customThemeColours.first();
        int made = 0;
        QTimer changes;
        changes.setInterval(kChangeEveryMs);
        changes.setTimerType(Qt::PreciseTimer);
        connect(&changes, &QTimer::timeout, this, [&] {
            colours.setColor(colour(made), background);
            if (++made == kColourChanges)
                changes.stop();
        });
        QElapsedTimer took;
        took.start();
        changes.start();
        QTRY_COMPARE(made, kColourChanges);
        const qint64 changesMs = took.elapsed();
        const QString last = CustomThemeColors::hexString(colour(kColourChanges - 1));
        QCOMPARE(CloudKeyValueStore::shared().string(background.key()), last);
        // What the changes and the sync left to write ends on its own, the beat kept meanwhile.
        QTRY_VERIFY(!CloudKeyValueStore::shared().hasPendingWrite() && !Defaults::standard().hasPendingWrite());
        beat.stop();

        // The quit writes what is left and waits for it, as the app's does.
        const qint64 quitNs = SyncLog::nowNs();
        quorent.delegate().aboutToQuit();
        QVERIFY(CloudKeyValueStore::shared().flush());

        QStringList beforeQuit;
        for (const SyncLog::Call& c : log.syncs(startNs))
            if (c.onMainThread() && c.beginNs < quitNs)
                beforeQuit << c.text();
        QVERIFY2(beforeQuit.isEmpty(), qPrintable(beforeQuit.join(u'\n')));
        const QString late = beat.problem(kAllowedLateMs, kLoneLateMs);
        QVERIFY2(late.isEmpty(), qPrintable(late));
        QVERIFY2(
            changesMs < kColourChanges * 200 / 4, qPrintable(QStringLiteral("the changes took %1 ms").arg(changesMs)));
        // None of the start's files went to the disk before the icon was there.
        QStringList early;
        for (const SyncLog::Call& c : log.syncs(startNs))
            if (c.beginNs < iconNs && kStartFiles.contains(storedName(c)))
                early << c.text();
        QVERIFY2(early.isEmpty(), qPrintable(early.join(u'\n')));

        // What was written reads back.
        CloudKeyValueStore reread(data + QStringLiteral("/cloud-kv.json"), Clock::shared());
        QCOMPARE(reread.string(background.key()), last);
        QVERIFY(QFileInfo::exists(data + QStringLiteral("/sync-metadata.json")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/mcp-port")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/mcp-token")));
    }

    // The real binary, its start and the sync of its tasks to the folder,
    // on the same disk: none of what it stores is flushed to disk by its
    // main thread until it is told to quit.
    void theRealAppsStartAndSyncStoreBehindItsMainThread()
    {
        QTemporaryDir logDir;
        const QString logPath = QDir(logDir.path()).canonicalPath() + QStringLiteral("/app-sync.log");
        SyncLog log(logPath);
        QTemporaryDir sync;
        const QString syncFolder = QDir(sync.path()).canonicalPath();
        AppHome home(settingsValues(freePort(), syncFolder));
        QVERIFY(home.isValid());
        const QString data = QDir(home.path()).canonicalPath() + QStringLiteral("/.local/share/Quorent");
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("QUORENT_SYNC_LOG"), logPath);
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (out += app.readAll(),
                QFileInfo::exists(data + QStringLiteral("/mcp-port")) && recordFiles(syncFolder) >= kTasks
                    && QFileInfo::exists(data + QStringLiteral("/sync-metadata.json"))),
            out.constData(), 120000);
        // Its id is gone with it.
        const qint64 pid = app.processId();
        const qint64 quitNs = SyncLog::nowNs();
        stopProcess(app, 15000);
        out += app.readAll();
        QCOMPARE(app.exitCode(), 0);

        QStringList held;
        QSet<QString> flushed;
        for (const SyncLog::Call& c : log.syncs()) {
            if (c.pid != pid)
                continue;
            flushed.insert(storedName(c));
            // The one-instance lock is taken before anything else runs, and
            // the lock file flushes itself: nothing goes on until it is held.
            if (c.onMainThread() && c.beginNs < quitNs && storedName(c) != QLatin1String("quorent.lock"))
                held << c.text();
        }
        QVERIFY2(held.isEmpty(), qPrintable(held.join(u'\n')));
        // What it stored still went to the disk, behind the main thread.
        for (const QString& name : kStartFiles + QStringList { QStringLiteral("sync-metadata.json") })
            QVERIFY2(flushed.contains(name), qPrintable(name));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/mcp-port")));
    }

    // Quit with a change still to be saved, on a disk that takes 5 s for
    // each flush or never returns from one: the app has ended within 10 s of
    // the quit (it waits for the disk no longer than that allows, and no
    // thread the disk holds keeps it), and its log names what it did not save.
    void quitEndsWhateverTheDiskDoes_data()
    {
        QTest::addColumn<QString>("flushMs");
        QTest::newRow("5 s flushes") << QStringLiteral("5000");
        QTest::newRow("a flush that never returns") << QStringLiteral("forever");
    }
    void quitEndsWhateverTheDiskDoes()
    {
        QFETCH(QString, flushMs);
        AppHome home;
        QVERIFY(home.isValid());
        const QDateTime now = QDateTime::currentDateTime();
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("QUORENT_SLOW_SYNC_MS"), flushMs);
        env.insert(QStringLiteral("QUORENT_TEST_QUIT_ON_SIGUSR1"), QStringLiteral("1"));
        env.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"),
            AppHome::addTaskValue(
                AppHome::task(QStringLiteral("Made just before the quit"), now.addSecs(3600), now.addSecs(5400))));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        QTRY_VERIFY2_WITH_TIMEOUT((out += app.readAll(), out.contains("[Test] task added")), out.constData(), 60000);

        QElapsedTimer quitting;
        quitting.start();
        ::kill(pid_t(app.processId()), SIGUSR1);
        const bool ended = app.waitForFinished(30000);
        const qint64 tookMs = quitting.elapsed();
        out += app.readAll();
        if (!ended) {
            app.kill();
            app.waitForFinished(5000);
        }
        QVERIFY2(ended, out.constData());
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tookMs < 10000, qPrintable(QStringLiteral("the quit took %1 ms\n").arg(tookMs) + out));
        const QString settings = QDir(home.path()).filePath(QStringLiteral(".config/Quorent/defaults.json"));
        const QString log = QString::fromUtf8(out);
        QVERIFY2(log.contains(QStringLiteral("[Defaults] changes may be lost: ") + settings
                     + QStringLiteral(" was still being written when the app had to end")),
            out.constData());
    }
};

QTEST_MAIN(AppSlowDiskTest)
#include "tst_app_slow_disk.moc"
