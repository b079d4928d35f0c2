// The one writer of stored files: a file whose name is as long as the
// folder allows is written; a link in the file's place is either replaced by
// the file, what it names left alone (a shared folder's files), or written
// through, the file it leads to replaced in its own folder and the link kept
// (the app's own files); and the folder reaches the disk after the rename, so
// that a power cut cannot undo it; what killed writes left is removed. Run with the slow-disk shim
// preloaded (support/SlowSync.cpp, without delay here), whose log shows the
// system calls in their order.

#include "platform/AtomicWriter.h"
#include "support/SyncLog.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Access = privatefiles::AtomicWriter::Access;
using Links = privatefiles::AtomicWriter::Links;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

int modeOf(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The process's umask, left as it is.
int currentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return int(m);
}

bool isLink(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

class TestAtomicWriter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_logDir;
    std::unique_ptr<SyncLog> m_log;

    // Canonical, as the kernel names the folder in the shim's log.
    QString path(const QString& name) const { return QDir(m_dir->path()).canonicalPath() + u'/' + name; }

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_SYNC_SHIM();
        // Read by the shim at the first call it logs, which comes after this.
        QVERIFY(m_logDir.isValid());
        m_log = std::make_unique<SyncLog>(m_logDir.filePath(QStringLiteral("sync.log")));
        qputenv("QUORENT_SYNC_LOG", QFile::encodeName(m_log->path()));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // A name as long as the folder allows: the temporary name beside it
    // (the name with ".quorent.tmp-" and 12 hex digits) no longer fits as it is.
    void longNamesAreWritten_data()
    {
        QTest::addColumn<QByteArray>("name");
        const auto ascii = [](int length, const QByteArray& extension) {
            return QByteArray(length - extension.size(), 'a') + extension;
        };
        QTest::newRow("230 bytes, whose temporary name just fits") << ascii(230, ".pdf");
        QTest::newRow("231 bytes, whose temporary name is one too long") << ascii(231, ".pdf");
        QTest::newRow("255 bytes, the longest allowed") << ascii(NAME_MAX, ".csv");
        // The stem is cut inside the letters: at a letter's start, never inside one.
        QByteArray letters("a");
        while (letters.size() + 2 <= NAME_MAX)
            letters += "é";
        QTest::newRow("255 bytes of two-byte letters") << letters;
        QByteArray cjk;
        while (cjk.size() + 3 <= NAME_MAX - 4)
            cjk += "表";
        cjk += ".txt";
        QTest::newRow("three-byte letters up to the limit") << cjk;
    }
    void longNamesAreWritten()
    {
        QFETCH(QByteArray, name);
        QVERIFY(name.size() <= NAME_MAX);
        const QString target = path(QFile::decodeName(name));
        const qint64 since = SyncLog::nowNs();
        QString error;
        QVERIFY2(privatefiles::writeAtomically(target, "the copy", Links::replace, &error), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("the copy"));
        // Written again over itself, as every later save is.
        QVERIFY2(privatefiles::writeAtomically(target, "saved again", Links::replace, &error), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("saved again"));
        // Nothing left beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);

        // The temporary files were of names a file manager can show.
        int renames = 0;
        for (const SyncLog::Call& c : m_log->calls(since)) {
            if (c.what != "rename" || c.to != target)
                continue;
            ++renames;
            const QByteArray temporary = QFile::encodeName(QFileInfo(c.path).fileName());
            QVERIFY2(temporary.size() <= NAME_MAX, temporary.constData());
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(temporary);
            QVERIFY2(!utf8.hasError(), temporary.constData());
            QVERIFY2(decoded.contains(QLatin1String(".quorent.tmp-")), qPrintable(decoded));
        }
        QCOMPARE(renames, 2);
    }

    // What stands in the file's place: a link to a file of the user's
    // elsewhere, to a link, to nothing, to a folder. Whatever the access, the
    // link is replaced by the file and what it named stays as it was.
    void aLinkInTheFilesPlaceIsReplaced_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("access");
        for (const auto& [name, access] : { std::pair { "the app's file", int(Access::ownerOnly) },
                 std::pair { "the user's file", int(Access::asBefore) } }) {
            QTest::addRow("%s in place of a link to a file", name) << "file" << access;
            QTest::addRow("%s in place of a link to a link", name) << "link" << access;
            QTest::addRow("%s in place of a link to nothing", name) << "nothing" << access;
            QTest::addRow("%s in place of a link to a folder", name) << "folder" << access;
        }
    }
    void aLinkInTheFilesPlaceIsReplaced()
    {
        QFETCH(QString, points);
        QFETCH(int, access);
        QTemporaryDir outside;
        const QString precious = outside.filePath(QStringLiteral("precious"));
        writePlain(precious, "the user's own file");
        QVERIFY(QFile::setPermissions(precious,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString folder = outside.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString between = outside.filePath(QStringLiteral("between"));
        QVERIFY(QFile::link(precious, between));
        const QString target = path(QStringLiteral("stored.json"));
        const QString named = points == QLatin1String("file") ? precious
            : points == QLatin1String("link")                 ? between
            : points == QLatin1String("folder")               ? folder
                                                              : outside.filePath(QStringLiteral("gone"));
        QVERIFY(QFile::link(named, target));

        privatefiles::AtomicWriter::Options options(Links::replace);
        options.access = Access(access);
        QString error;
        QVERIFY2(privatefiles::writeAtomically(target, "new content", options, &error), qPrintable(error));

        QVERIFY(!isLink(target));
        QCOMPARE(readAll(target), QByteArray("new content"));
        QCOMPARE(readAll(precious), QByteArray("the user's own file"));
        QVERIFY(isLink(between));
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(!QFileInfo::exists(outside.filePath(QStringLiteral("gone"))));
        // Nothing of the linked file's mode is taken over.
        const int umask = currentUmask();
        QCOMPARE(modeOf(target), Access(access) == Access::ownerOnly ? 0600 : (0666 & ~umask));
        QCOMPARE(modeOf(precious), 0644);
    }

    // The app's own file kept as a link (a dotfiles manager's), absolute or
    // relative, to a file, through another link, or to nothing yet in a folder
    // that is there: the file at the end of the links is replaced in its own
    // folder, and every link stays. Nothing is left beside either.
    void aLinkIsWrittenThrough_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("access");
        for (const auto& [name, access] : { std::pair { "the app's file", int(Access::ownerOnly) },
                 std::pair { "the user's file", int(Access::asBefore) } }) {
            QTest::addRow("%s as a link to a file", name) << "file" << access;
            QTest::addRow("%s as a relative link to a file", name) << "relative" << access;
            QTest::addRow("%s as a link to a link", name) << "link" << access;
            QTest::addRow("%s as a link to nothing yet", name) << "nothing" << access;
        }
    }
    void aLinkIsWrittenThrough()
    {
        QFETCH(QString, points);
        QFETCH(int, access);
        QTemporaryDir outside;
        const QString dotfiles = QDir(outside.path()).canonicalPath();
        const QString kept = dotfiles + QStringLiteral("/defaults.json");
        if (points != QLatin1String("nothing")) {
            writePlain(kept, "as the repository had it");
            QVERIFY(QFile::setPermissions(kept,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        const QString between = dotfiles + QStringLiteral("/between");
        QVERIFY(QFile::link(kept, between));
        const QString target = path(QStringLiteral("defaults.json"));
        const QByteArray to = points == QLatin1String("link") ? QFile::encodeName(between)
            : points == QLatin1String("relative") ? QFile::encodeName(QDir(m_dir->path()).relativeFilePath(kept))
                                                  : QFile::encodeName(kept);
        QCOMPARE(::symlink(to.constData(), QFile::encodeName(target).constData()), 0);

        privatefiles::AtomicWriter::Options options(Links::writeThrough);
        options.access = Access(access);
        privatefiles::AtomicWriter writer(target, options);
        QVERIFY2(
            writer.open() && writer.write("changed in the app") && writer.commit(), qPrintable(writer.errorString()));

        QCOMPARE(writer.target(), kept);
        QVERIFY(isLink(target));
        QVERIFY(isLink(between));
        QCOMPARE(readAll(target), QByteArray("changed in the app"));
        QCOMPARE(readAll(kept), QByteArray("changed in the app"));
        const int umask = currentUmask();
        const int before = points == QLatin1String("nothing") ? (0666 & ~umask) : 0644;
        QCOMPARE(modeOf(kept), Access(access) == Access::ownerOnly ? 0600 : before);
        // Nothing beside the link, nothing beside its file but the file and the link.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("defaults.json") });
        QCOMPARE(QDir(dotfiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            (QStringList { QStringLiteral("between"), QStringLiteral("defaults.json") }));
    }

    // A link the write cannot go through: it fails with the system's reason
    // for that (links in a loop named as such), and the link and what it
    // leads to stay as they were.
    void aLinkThatCannotBeWrittenThroughIsLeftAlone_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("code");
        QTest::newRow("to a folder") << "folder" << EISDIR;
        QTest::newRow("to a file in a folder that is gone") << "gone" << ENOENT;
        QTest::newRow("to itself") << "loop" << ELOOP;
    }
    void aLinkThatCannotBeWrittenThroughIsLeftAlone()
    {
        QFETCH(QString, points);
        QFETCH(int, code);
        QTemporaryDir outside;
        const QString folder = outside.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString target = path(QStringLiteral("defaults.json"));
        const QString to = points == QLatin1String("folder") ? folder
            : points == QLatin1String("gone")                ? outside.filePath(QStringLiteral("gone/defaults.json"))
                                                             : target;
        QVERIFY(QFile::link(to, target));

        privatefiles::AtomicWriter writer(target, Links::writeThrough);
        QVERIFY(!(writer.open() && writer.write("changed in the app") && writer.commit()));
        QCOMPARE(writer.errorCode(), code);
        QCOMPARE(writer.errorString(),
            code == ELOOP ? target + QStringLiteral(" is a link that leads round in a loop")
                          : QString::fromLocal8Bit(::strerror(code)));
        QVERIFY(isLink(target));
        QCOMPARE(QFile::symLinkTarget(target), to);
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(!QFileInfo::exists(outside.filePath(QStringLiteral("gone"))));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("defaults.json") });
    }

    // A link chain is followed as the kernel follows it: ".." after a link
    // to a folder goes up from the folder it names, not from the link's own
    // place; a link to a folder that is gone says so (the folder is not
    // made, and the write does not say "File exists").
    void aLinkChainIsFollowedAsTheKernelDoes_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a folder link, then a link up from it") << "up";
        QTest::newRow("a folder link to a folder that is gone") << "gone";
    }
    void aLinkChainIsFollowedAsTheKernelDoes()
    {
        QFETCH(QString, way);
        const QString home = path(QStringLiteral("home"));
        const QString dotfiles = home + QStringLiteral("/dotfiles");
        QVERIFY(QDir().mkpath(dotfiles + QStringLiteral("/cursor")));
        QVERIFY(QDir().mkpath(dotfiles + QStringLiteral("/shared")));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/shared")));
        writePlain(dotfiles + QStringLiteral("/shared/mcp.json"), "the user's");
        writePlain(home + QStringLiteral("/shared/mcp.json"), "unrelated");
        const QByteArray folderLink = QFile::encodeName(home + QStringLiteral("/.cursor"));
        const QByteArray to = way == QLatin1String("gone") ? "dotfiles/gone" : "dotfiles/cursor";
        QCOMPARE(::symlink(to.constData(), folderLink.constData()), 0);
        QCOMPARE(::symlink("../shared/mcp.json", QFile::encodeName(dotfiles + QStringLiteral("/cursor/mcp.json"))), 0);

        const QString file = home + QStringLiteral("/.cursor/mcp.json");
        privatefiles::AtomicWriter writer(file, Links::writeThrough);
        const bool written = writer.open() && writer.write("connected") && writer.commit();
        if (way == QLatin1String("gone")) {
            QVERIFY(!written);
            QCOMPARE(writer.errorCode(), ENOENT);
            QCOMPARE(writer.errorString(),
                home + QStringLiteral("/.cursor is a link to dotfiles/gone, which does not exist"));
            QVERIFY(!QFileInfo::exists(dotfiles + QStringLiteral("/gone")));
        } else {
            QVERIFY2(written, qPrintable(writer.errorString()));
            QCOMPARE(writer.target(), dotfiles + QStringLiteral("/shared/mcp.json"));
            QCOMPARE(readAll(dotfiles + QStringLiteral("/shared/mcp.json")), QByteArray("connected"));
            QVERIFY(isLink(dotfiles + QStringLiteral("/cursor/mcp.json")));
        }
        QCOMPARE(readAll(home + QStringLiteral("/shared/mcp.json")), QByteArray("unrelated"));
        QVERIFY(isLink(QFile::decodeName(folderLink)));
    }

    // What writes killed half-way left, found at the next start: files of
    // the writer's own temporary name last changed before the start, in the
    // app's own folders themselves, and beside the app's files elsewhere
    // (the autostart entry) and beside what a link in their place leads to,
    // there only those of that very file. A file only named like a temporary
    // one (a user's, a received attachment's copy) stays, and no folder
    // inside the app's folders is looked into.
    void leftoversOfKilledWritesAreRemoved()
    {
        const QDateTime start = QDateTime::currentDateTimeUtc();
        const QDateTime earlier = start.addSecs(-3600);
        const QDateTime later = start.addSecs(60);
        QTemporaryDir outside;
        const QString app = path(QStringLiteral("app"));
        const QString values = app + QStringLiteral("/defaults.values");
        const QString elsewhere = QDir(outside.path()).canonicalPath();
        const QString autostart = elsewhere + QStringLiteral("/autostart");
        const QString dotfiles = elsewhere + QStringLiteral("/dotfiles");
        for (const QString& folder :
            { values, app + QStringLiteral("/synced/4f0c"), app + QStringLiteral("/sync"), autostart, dotfiles })
            QVERIFY(QDir().mkpath(folder));
        const QString cloud = app + QStringLiteral("/cloud.json");
        QVERIFY(QFile::link(dotfiles + QStringLiteral("/cloud.json"), cloud));
        QVERIFY(QFile::link(dotfiles, app + QStringLiteral("/linked-folder")));
        const QString entry = autostart + QStringLiteral("/quorent.desktop");
        writePlain(entry, "[Desktop Entry]\n");

        struct Left {
            QString path;
            QDateTime changed;
            bool goes;
        };
        const QList<Left> left {
            { app + QStringLiteral("/defaults.json.quorent.tmp-0123456789ab"), earlier, true },
            { values + QStringLiteral("/LocalTasksStorage.1f2e3d4c.data.quorent.tmp-abcdef012345"), earlier, true },
            // Of this run: its write may be under way.
            { app + QStringLiteral("/defaults.json.quorent.tmp-0123456789ac"), later, false },
            // Not of the writer's name.
            { app + QStringLiteral("/notes.quorent.tmp-xyz"), earlier, false },
            { app + QStringLiteral("/defaults.json.quorent.tmp-0123456789AB"), earlier, false },
            { app + QStringLiteral("/.quorent.tmp-0123456789ab"), earlier, false },
            { app + QStringLiteral("/defaults.json.unreadable-20250301T100000Z"), earlier, false },
            // Named like a temporary file by the user, or by another program.
            { app + QStringLiteral("/notes.txt.tmp-0123456789ab"), earlier, false },
            { values + QStringLiteral("/draft.tmp-abcdef012345"), earlier, false },
            // In a folder inside the app's: a received attachment's copy, a sync folder.
            { app + QStringLiteral("/synced/4f0c/photo.jpg.tmp-0123456789ab"), earlier, false },
            { app + QStringLiteral("/synced/4f0c/photo.jpg.quorent.tmp-0123456789ab"), earlier, false },
            { app + QStringLiteral("/sync/records.json.quorent.tmp-0123456789ab"), earlier, false },
            // Beside where the app's link leads: that file's only.
            { dotfiles + QStringLiteral("/cloud.json.quorent.tmp-aaaaaaaaaaaa"), earlier, true },
            { dotfiles + QStringLiteral("/vimrc.quorent.tmp-aaaaaaaaaaaa"), earlier, false },
            { dotfiles + QStringLiteral("/cloud.json.tmp-aaaaaaaaaaaa"), earlier, false },
            // Beside the autostart entry: the entry's only.
            { autostart + QStringLiteral("/quorent.desktop.quorent.tmp-bbbbbbbbbbbb"), earlier, true },
            { autostart + QStringLiteral("/other.desktop.quorent.tmp-bbbbbbbbbbbb"), earlier, false },
        };
        for (const Left& l : left) {
            writePlain(l.path, "half a write");
            const timespec at { time_t(l.changed.toSecsSinceEpoch()), 0 };
            const timespec times[2] { at, at };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(l.path).constData(), times, 0), 0);
        }

        QStringList removed = privatefiles::removeLeftoverTemporaries({ app, values }, { entry, cloud }, start);
        QStringList expected;
        for (const Left& l : left) {
            QVERIFY2(QFileInfo::exists(l.path) != l.goes, qPrintable(l.path));
            if (l.goes)
                expected << l.path;
        }
        removed.sort();
        expected.sort();
        QCOMPARE(removed, expected);
        QVERIFY(isLink(cloud));
        QCOMPARE(readAll(entry), QByteArray("[Desktop Entry]\n"));
    }

    // A rename is an entry of the folder: without the folder on the disk a
    // power cut may bring back the old file, or none. Each write waits for
    // the file's bytes before the rename and for its folder after it, in
    // that order; one that does not wait for the disk (the sync folder's
    // records) waits for neither.
    void theFolderReachesTheDiskAfterTheRename_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("flushToDisk");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file of the app's") << int(Access::ownerOnly) << true << false;
        QTest::newRow("the app's file written again") << int(Access::ownerOnly) << true << true;
        QTest::newRow("the user's file written again") << int(Access::asBefore) << true << true;
        QTest::newRow("a record that does not wait for the disk") << int(Access::ownerOnly) << false << true;
    }
    void theFolderReachesTheDiskAfterTheRename()
    {
        QFETCH(int, access);
        QFETCH(bool, flushToDisk);
        QFETCH(bool, replacing);
        const QString folder = path(QStringLiteral("store"));
        QVERIFY(QDir().mkdir(folder));
        const QString target = folder + QStringLiteral("/tasks.json");
        if (replacing)
            writePlain(target, "old");
        privatefiles::AtomicWriter::Options options(Links::writeThrough);
        options.access = Access(access);
        options.flushToDisk = flushToDisk;
        const qint64 since = SyncLog::nowNs();
        QString error;
        QVERIFY2(privatefiles::writeAtomically(target, "new", options, &error), qPrintable(error));

        // The calls about this write, in their order.
        QStringList steps;
        QString temporary;
        for (const SyncLog::Call& c : m_log->calls(since)) {
            if (c.what == "rename" && c.to == target) {
                temporary = c.path;
                steps << QStringLiteral("rename");
            } else if (c.what == "sync" && c.isDirectory() && c.path == folder) {
                steps << QStringLiteral("folder to disk");
            } else if (c.what == "sync" && c.path.startsWith(folder + QStringLiteral("/tasks.json"))) {
                steps << QStringLiteral("file to disk");
            }
        }
        const QStringList expected = flushToDisk
            ? QStringList { QStringLiteral("file to disk"), QStringLiteral("rename"), QStringLiteral("folder to disk") }
            : QStringList { QStringLiteral("rename") };
        QCOMPARE(steps, expected);
        QVERIFY(temporary.startsWith(target + QStringLiteral(".quorent.tmp-")));
        QCOMPARE(readAll(target), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicWriter)
#include "tst_atomic_writer.moc"
