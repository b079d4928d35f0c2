// The one writer of stored files: a file whose name is as long as the
// folder allows is written; a link in the file's place is replaced by the
// file and what it names is left alone; and the folder reaches the disk after
// the rename, so that a power cut cannot undo it. Run with the slow-disk shim
// preloaded (support/SlowSync.cpp, without delay here), whose log shows the
// system calls in their order.

#include "platform/AtomicWriter.h"
#include "support/SyncLog.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Access = privatefiles::AtomicWriter::Access;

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
    // (the name with ".tmp-" and 12 hex digits) no longer fits as it is.
    void longNamesAreWritten_data()
    {
        QTest::addColumn<QByteArray>("name");
        const auto ascii = [](int length, const QByteArray& extension) {
            return QByteArray(length - extension.size(), 'a') + extension;
        };
        QTest::newRow("238 bytes, whose temporary name just fits") << ascii(238, ".pdf");
        QTest::newRow("239 bytes, whose temporary name is one too long") << ascii(239, ".pdf");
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
        QVERIFY2(privatefiles::writeAtomically(target, "the copy", &error), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("the copy"));
        // Written again over itself, as every later save is.
        QVERIFY2(privatefiles::writeAtomically(target, "saved again", &error), qPrintable(error));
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
            QVERIFY2(decoded.contains(QLatin1String(".tmp-")), qPrintable(decoded));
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

        privatefiles::AtomicWriter::Options options;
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
        const int umask = [] {
            const mode_t m = ::umask(0);
            ::umask(m);
            return int(m);
        }();
        QCOMPARE(modeOf(target), Access(access) == Access::ownerOnly ? 0600 : (0666 & ~umask));
        QCOMPARE(modeOf(precious), 0644);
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
        privatefiles::AtomicWriter::Options options;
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
        QVERIFY(temporary.startsWith(target + QStringLiteral(".tmp-")));
        QCOMPARE(readAll(target), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicWriter)
#include "tst_atomic_writer.moc"
