/*
 * Checks that a saved reference to a file still leads to it after the file was moved, replaced or
 * deleted. Each test works on real files under one temporary root, which init() empties before
 * every test function and every data row. The order inside a test matters: the reference must be
 * made while the file stands at its first place, since its path and inode are taken then. Only
 * afterwards is the file moved, and resolve() has to report the new path and whether the reference
 * is stale.
 */
#include "platform/FileReference.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Finding an attached file again in a later run, by path and by identity.
class TestFileReference : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_root;

    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }
    // A failed QVERIFY leaves only this helper; the calling test is marked as failed but runs on.
    // The file is closed on return, so its bytes are written before the caller goes on.
    void write(const QString& relative, const QByteArray& content = "content")
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    FileSearchScope scope() const
    {
        FileSearchScope s;
        // The root is the highest folder of the search; the other limits keep their defaults,
        // which the rows of resolveFindsMovedFiles rely on.
        s.ceiling = m_root;
        return s;
    }

private slots:
    void init()
    {
        // Built from m_tmp because m_root is still empty on the first call.
        QDir(m_tmp.path() + QStringLiteral("/root")).removeRecursively();
        // Results are compared as text, so links in the temporary path must be resolved first. The
        // parent is made canonical, not the root itself, because the root was just removed and
        // canonicalPath() is empty for a missing folder.
        m_root = QDir(m_tmp.path()).canonicalPath() + QStringLiteral("/root");
        QVERIFY(QDir().mkpath(m_root));
    }

    void makeTakesOnlyReadableRegularFiles_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("made");
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("missing file") << "missing" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("dangling link") << "dangling" << false;
    }
    void makeTakesOnlyReadableRegularFiles()
    {
        QFETCH(QString, setup);
        QFETCH(bool, made);
        // Written for every row, so "missing" and "dangling" fail for the lack of their own
        // target, not for the lack of the docs folder.
        write(QStringLiteral("docs/target.txt"));
        QString picked;
        if (setup == QLatin1String("file"))
            picked = path(QStringLiteral("docs/target.txt"));
        else if (setup == QLatin1String("missing"))
            picked = path(QStringLiteral("docs/none.txt"));
        else if (setup == QLatin1String("folder"))
            picked = path(QStringLiteral("docs"));
        else if (setup == QLatin1String("link")) {
            picked = path(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(path(QStringLiteral("docs/target.txt")), picked));
        } else {
            picked = path(QStringLiteral("dangling.txt"));
            QVERIFY(QFile::link(path(QStringLiteral("docs/gone.txt")), picked));
        }
        const auto ref = FileReference::make(picked);
        QCOMPARE(ref.has_value(), made);
        if (ref) // a link is remembered as the file it leads to
            QCOMPARE(ref->path, path(QStringLiteral("docs/target.txt")));
    }

    void encodingRoundTrips()
    {
        write(QStringLiteral("a.txt"));
        const auto ref = FileReference::make(path(QStringLiteral("a.txt")));
        QVERIFY(ref);
        QVERIFY(ref->inode != 0);
        QCOMPARE(FileReference::decode(ref->encode()), ref);

        // Inode numbers may use all 64 bits.
        FileReference big = *ref;
        // This is 2^64 - 15. A JSON number read as a double has 53 bits of precision and would
        // round it to 2^64, so the inode has to travel as text; decodeRejectsDamagedData refuses
        // it as a number.
        big.inode = 0xFFFFFFFFFFFFFFF1ULL;
        QCOMPARE(FileReference::decode(big.encode())->inode, big.inode);
    }

    void decodeRejectsDamagedData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("not JSON") << QByteArray("\x01\x02garbage");
        // From here on each row departs in one place from the same object with version 1, an
        // absolute path, and device and inode as text, so a row tests one check.
        QTest::newRow("unknown version") << QByteArray(R"({"v":2,"path":"/a","device":"1","inode":"2"})");
        QTest::newRow("no inode") << QByteArray(R"({"v":1,"path":"/a","device":"1"})");
        QTest::newRow("inode as number") << QByteArray(R"({"v":1,"path":"/a","device":"1","inode":2})");
        QTest::newRow("relative path") << QByteArray(R"({"v":1,"path":"a/b","device":"1","inode":"2"})");
        QTest::newRow("bad birth") << QByteArray(R"({"v":1,"path":"/a","device":"1","inode":"2","birth":"x"})");
    }
    void decodeRejectsDamagedData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!FileReference::decode(data));
        // The static resolve() takes the encoded bytes directly and must refuse them as decode()
        // does.
        QVERIFY(!FileReference::resolve(data));
    }

    // Where the file went after it was referenced, and whether it is found.
    void resolveFindsMovedFiles_data()
    {
        // Relative to the root; an empty destination means the file is deleted.
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("found");
        QTest::newRow("unchanged") << "projects/q1/report.pdf" << true;
        QTest::newRow("renamed in place") << "projects/q1/report-final.pdf" << true;
        QTest::newRow("into a subfolder") << "projects/q1/done/report.pdf" << true;
        QTest::newRow("into a sibling folder") << "projects/q2/report.pdf" << true;
        QTest::newRow("up to the ceiling") << "report.pdf" << true;
        // This row and the next pin the depth limit: archive, 2024 and x are three folders down
        // and still searched, while y is the fourth and is not.
        QTest::newRow("three folders below the ceiling") << "archive/2024/x/report.pdf" << true;
        QTest::newRow("four folders below the ceiling") << "archive/2024/x/y/report.pdf" << false;
        // Only two folders down, so it is the leading dot that hides the file, not the depth.
        QTest::newRow("into a hidden folder") << "projects/.trash/report.pdf" << false;
        QTest::newRow("deleted") << "" << false;
    }
    void resolveFindsMovedFiles()
    {
        QFETCH(QString, destination);
        QFETCH(bool, found);
        const QString original = QStringLiteral("projects/q1/report.pdf");
        write(original);
        // A neighbour that stays behind; it must not be returned in place of the moved or deleted
        // file.
        write(QStringLiteral("projects/q1/other.pdf"));
        const auto ref = FileReference::make(path(original));
        QVERIFY(ref);

        if (destination.isEmpty()) {
            QVERIFY(QFile::remove(path(original)));
        } else if (destination != original) {
            // QFile::rename does not create folders. Within one temporary directory it keeps the
            // inode, which is what the search goes by.
            QVERIFY(QDir().mkpath(QFileInfo(path(destination)).absolutePath()));
            QVERIFY(QFile::rename(path(original), path(destination)));
        }
        const auto resolved = ref->resolve(scope());
        QCOMPARE(resolved.has_value(), found);
        if (resolved) {
            QCOMPARE(resolved->path, path(destination));
            QCOMPARE(resolved->stale, destination != original);
        }
    }

    void resolveFindsFileWhoseFolderWasRenamed()
    {
        write(QStringLiteral("projects/q1/report.pdf"));
        const auto ref = FileReference::make(path(QStringLiteral("projects/q1/report.pdf")));
        // The recorded folder no longer exists, so the file can only be found by starting from a
        // folder above it.
        QVERIFY(QDir().rename(path(QStringLiteral("projects/q1")), path(QStringLiteral("projects/q1-old"))));
        const auto resolved = ref->resolve(scope());
        QVERIFY(resolved);
        QCOMPARE(resolved->path, path(QStringLiteral("projects/q1-old/report.pdf")));
        QVERIFY(resolved->stale);
    }

    // An editor that saves by writing a new file and renaming it over the old one.
    void fileReplacedAtItsPathIsTakenButStale()
    {
        write(QStringLiteral("notes.txt"), "old");
        const auto ref = FileReference::make(path(QStringLiteral("notes.txt")));
        // Created while the old file still exists, so the two inodes must differ. Removing the old
        // file first could let the file system hand its number to the new one, and the reference
        // would not look stale.
        write(QStringLiteral("notes.txt.new"), "new");
        // QFile::rename refuses to overwrite an existing file.
        QVERIFY(QFile::remove(path(QStringLiteral("notes.txt"))));
        QVERIFY(QFile::rename(path(QStringLiteral("notes.txt.new")), path(QStringLiteral("notes.txt"))));
        const auto resolved = ref->resolve(scope());
        QVERIFY(resolved);
        QCOMPARE(resolved->path, path(QStringLiteral("notes.txt")));
        QVERIFY(resolved->stale);
    }

    void anotherFileWithTheSameNameIsNotTakenForTheMovedOne()
    {
        write(QStringLiteral("a/report.pdf"), "mine");
        // Also written before the first file is removed, so it cannot inherit that file's inode.
        write(QStringLiteral("b/report.pdf"), "someone else's");
        const auto ref = FileReference::make(path(QStringLiteral("a/report.pdf")));
        QVERIFY(QFile::remove(path(QStringLiteral("a/report.pdf"))));
        QVERIFY(!ref->resolve(scope()));
    }

    void searchGivesUpAfterItsBudget()
    {
        write(QStringLiteral("a/report.pdf"));
        for (int i = 0; i < 20; ++i)
            write(QStringLiteral("a/filler-%1.txt").arg(i));
        const auto ref = FileReference::make(path(QStringLiteral("a/report.pdf")));
        QVERIFY(QDir().mkpath(path(QStringLiteral("z"))));
        QVERIFY(QFile::rename(path(QStringLiteral("a/report.pdf")), path(QStringLiteral("z/report.pdf"))));
        FileSearchScope tight = scope();
        // The old folder still holds 20 fillers, far more than 5 entries. The same reference
        // resolves with the default budget below, which shows that the budget and not the new
        // place stopped the search.
        tight.maxEntries = 5;
        QVERIFY(!ref->resolve(tight));
        QVERIFY(ref->resolve(scope()));
    }
};

QTEST_GUILESS_MAIN(TestFileReference)
#include "tst_file_reference.moc"
