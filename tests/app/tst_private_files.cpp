// The real app, started with a permissive umask under a home of its own with
// a sync folder and local peer discovery, leaves nothing that others could
// read: every file and folder it makes (settings, caches, sync-metadata.json,
// record files, the lock, the peer files) is owner-only. Its runtime folder
// holds nothing of it: the app's socket has an abstract name, no file. And
// what writes killed half-way left beside its files goes at the next start;
// its settings file kept as a link stays one.
#include "support/AppHome.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>

namespace {

void stop(QProcess& app)
{
    if (app.state() == QProcess::NotRunning)
        return;
    app.terminate();
    if (!app.waitForFinished(15000)) {
        app.kill();
        app.waitForFinished(5000);
    }
}

// Every entry under `root` (and `root` itself) that others may read, write
// or enter, with its mode.
QStringList openToOthers(const QString& root, bool withRoot)
{
    QStringList found;
    QStringList paths;
    if (withRoot)
        paths << root;
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        if ((st.st_mode & 077) != 0)
            found << QStringLiteral("%1 %2").arg(QString::number(st.st_mode & 0777, 8), path);
    }
    return found;
}

int countFiles(const QString& root, const QString& pattern)
{
    int n = 0;
    QDirIterator it(root, { pattern }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

class PrivateFilesTest : public QObject {
    Q_OBJECT
private slots:
    void everythingTheAppMakesIsOwnerOnly()
    {
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString shared = outside.filePath(QStringLiteral("shared"));
        const QString peers = outside.filePath(QStringLiteral("peers"));
        const QString runtime = outside.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        AppHome home({ { QStringLiteral("syncFolderPath"), AppHome::typed("string", shared) },
            { QStringLiteral("localNetworkSyncEnabled"), AppHome::typed("bool", true) } });
        QVERIFY(home.isValid());
        // What an older version left: the cache folder open to others.
        const QString cache = home.filePath(QStringLiteral(".cache/Quorent"));
        QVERIFY(QDir().mkpath(cache));
        QVERIFY(QFile::setPermissions(cache,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));

        const QDateTime now = QDateTime::currentDateTimeUtc();
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QUORENT_PEER_DISCOVERY_DIR"), peers);
        env.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"),
            AppHome::addTaskValue(AppHome::task(QStringLiteral("Private"), now.addSecs(3600), now.addSecs(5400))));
        const mode_t oldMask = ::umask(022);
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        ::umask(oldMask);
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));

        QByteArray out;
        const auto written = [&] {
            out += app.readAll();
            return countFiles(shared, QStringLiteral("*.json")) >= 2
                && countFiles(peers, QStringLiteral("*.peer.json")) >= 1
                && QFileInfo::exists(home.filePath(QStringLiteral(".local/share/Quorent/sync-metadata.json")))
                && QFileInfo::exists(home.filePath(QStringLiteral(".config/Quorent/quorent.lock")));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(written(), out.constData(), 30000);
        // The lock and the peer file live only while the app runs.
        QStringList open = openToOthers(home.filePath(QStringLiteral(".config/Quorent")), true);
        open << openToOthers(peers, true);
        QCOMPARE(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
        stop(app);
        QCOMPARE(app.exitCode(), 0);

        open << openToOthers(home.filePath(QStringLiteral(".config/Quorent")), true)
             << openToOthers(home.filePath(QStringLiteral(".local/share/Quorent")), true) << openToOthers(cache, true)
             << openToOthers(shared, false) << openToOthers(peers, true);
        open.removeDuplicates();
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
    }

    // A SIGKILL during writes left temporary files beside the app's files
    // (a task list's is megabytes): the next start removes them, and nothing
    // else: no file merely named like one (the user's, in each of the app's
    // folders), nothing in a folder inside them (a received attachment's
    // copy, an upload copy, a sync folder kept in the cache).
    void leftoversOfKilledWritesGoAtTheNextStart()
    {
        AppHome home;
        QVERIFY(home.isValid());
        const QDateTime killed = QDateTime::currentDateTimeUtc().addSecs(-600);
        const QStringList gone { QStringLiteral(".config/Quorent/defaults.json.quorent.tmp-0123456789ab"),
            QStringLiteral(".config/Quorent/defaults.values/LocalTasksStorage.1f2e3d4c.data.quorent.tmp-abcdef012345"),
            QStringLiteral(".local/share/Quorent/cloud-kv.json.quorent.tmp-00aa11bb22cc"),
            QStringLiteral(".cache/Quorent/sync/state.json.quorent.tmp-ffeeddccbbaa"),
            QStringLiteral(".config/autostart/quorent.desktop.quorent.tmp-0a1b2c3d4e5f") };
        const QStringList kept { QStringLiteral(".config/Quorent/notes.tmp-mine"),
            QStringLiteral(".config/Quorent/notes.txt.tmp-0123456789ab"),
            QStringLiteral(".config/Quorent/defaults.values/draft.tmp-abcdef012345"),
            QStringLiteral(".local/share/Quorent/report.odt.tmp-00aa11bb22cc"),
            QStringLiteral(".cache/Quorent/sync/list.csv.tmp-ffeeddccbbaa"),
            QStringLiteral(".local/share/Quorent/SyncedAttachments/6a1f3c52-9d1e-4c7a-8f1b-2f0a9b8c7d6e/"
                           "photo.jpg.tmp-0123456789ab"),
            QStringLiteral(".local/share/Quorent/SyncedAttachments/6a1f3c52-9d1e-4c7a-8f1b-2f0a9b8c7d6e/"
                           "scan.pdf.quorent.tmp-0123456789ab"),
            QStringLiteral(".local/share/Quorent/AttachmentUploads/0c9b8a7d-6e5f-4a3b-2c1d-0e9f8a7b6c5d/"
                           "minutes.quorent.tmp-aabbccddeeff"),
            QStringLiteral(".cache/Quorent/shared/records.json.quorent.tmp-0123456789ab"),
            QStringLiteral(".config/autostart/other-app.desktop.quorent.tmp-0a1b2c3d4e5f"),
            QStringLiteral("Documents/report.odt.tmp-0123456789ab") };
        for (const QString& relative : gone + kept) {
            const QString path = home.filePath(relative);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'h'));
            // Its bytes first: a later write would stamp it anew.
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(killed, QFileDevice::FileModificationTime));
        }

        QProcess app;
        app.setProcessEnvironment(home.offscreenEnvironment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        const auto removed = [&] {
            out += app.readAll();
            return std::none_of(
                gone.cbegin(), gone.cend(), [&](const QString& r) { return QFileInfo::exists(home.filePath(r)); });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(removed(), out.constData(), 30000);
        stop(app);
        out += app.readAll();
        QCOMPARE(app.exitCode(), 0);
        for (const QString& relative : kept)
            QVERIFY2(QFileInfo::exists(home.filePath(relative)), qPrintable(relative));
        for (const QString& relative : gone)
            QVERIFY2(out.contains(QFile::encodeName(home.filePath(relative))), out.constData());
    }

    // The settings file kept as a link into a dotfiles folder: the running
    // app's change reaches the file there, and the link stays a link.
    void settingsKeptAsALinkStayOne()
    {
        AppHome home;
        QVERIFY(home.isValid());
        QTemporaryDir dotfiles;
        QVERIFY(dotfiles.isValid());
        const QString kept = QDir(dotfiles.path()).canonicalPath() + QStringLiteral("/quorent-defaults.json");
        QVERIFY(QFile::rename(home.settingsPath(), kept));
        QVERIFY(QFile::link(kept, home.settingsPath()));

        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral(R"({"use24HourClock": true})"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        const auto savedThere = [&] {
            out += app.readAll();
            QFile file(kept);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("use24HourClock");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(savedThere(), out.constData(), 30000);
        stop(app);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(QFileInfo(home.settingsPath()).symLinkTarget(), kept);
        QVERIFY(home.savedSetting(QStringLiteral("use24HourClock")).value(QStringLiteral("value")).toBool());
        QCOMPARE(QDir(QFileInfo(kept).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("quorent-defaults.json") });
    }
};

QTEST_GUILESS_MAIN(PrivateFilesTest)
#include "tst_private_files.moc"
