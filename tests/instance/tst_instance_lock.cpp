// The lock that keeps a second copy of the app out: taken where the file can
// be made or is there, refused while another holds it (an earlier version's
// lock file included), and unavailable, with the system's reason, where
// neither is possible.
#include "instance/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

namespace {

enum class Found { nothing, leftByKilledProcess, onlyReadable, folderInPlace, fileInPlaceOfFolder, noFolder };

} // namespace

class InstanceLockTest : public QObject {
    Q_OBJECT

private slots:
    void takesOrSaysWhy_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        const int acquired = int(InstanceLock::State::acquired);
        const int unavailable = int(InstanceLock::State::unavailable);
        QTest::newRow("no file yet") << int(Found::nothing) << acquired << 0;
        QTest::newRow("file left by a killed process") << int(Found::leftByKilledProcess) << acquired << 0;
        QTest::newRow("file only readable") << int(Found::onlyReadable) << acquired << 0;
        QTest::newRow("folder in its place") << int(Found::folderInPlace) << unavailable << EISDIR;
        QTest::newRow("file in place of its folder") << int(Found::fileInPlaceOfFolder) << unavailable << ENOTDIR;
        QTest::newRow("no folder") << int(Found::noFolder) << unavailable << ENOENT;
    }

    void takesOrSaysWhy()
    {
        QFETCH(int, found);
        QFETCH(int, state);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run/quorent.lock"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("run"))));
        switch (Found(found)) {
        case Found::nothing:
            break;
        case Found::leftByKilledProcess:
        case Found::onlyReadable: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("4194303\nquorent\nthis-host\n");
            file.close();
            if (Found(found) == Found::onlyReadable)
                QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
            break;
        }
        case Found::folderInPlace:
            QVERIFY(QDir().mkpath(path));
            break;
        case Found::fileInPlaceOfFolder: {
            QVERIFY(QDir(dir.filePath(QStringLiteral("run"))).removeRecursively());
            QFile file(dir.filePath(QStringLiteral("run")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
        case Found::noFolder:
            QVERIFY(QDir(dir.filePath(QStringLiteral("run"))).removeRecursively());
            break;
        }

        InstanceLock lock(path);
        QCOMPARE(int(lock.tryLock()), state);
        QCOMPARE(lock.errorCode(), code);
        QCOMPARE(lock.isLocked(), state == int(InstanceLock::State::acquired));
        if (code != 0)
            QCOMPARE(lock.error(), QString::fromLocal8Bit(::strerror(code)));
        if (!lock.isLocked())
            return;
        // A second holder is refused while the first holds it.
        InstanceLock other(path);
        QCOMPARE(other.tryLock(), InstanceLock::State::held);
        QVERIFY(other.error().isEmpty());
    }

    // Let go, the file is removed and the next one takes it.
    void releasedLockIsTakenByTheNext()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quorent.lock"));
        auto first = std::make_unique<InstanceLock>(path);
        QCOMPARE(first->tryLock(), InstanceLock::State::acquired);
        InstanceLock next(path);
        QCOMPARE(next.tryLock(), InstanceLock::State::held);
        first.reset();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(next.tryLock(), InstanceLock::State::acquired);
        QVERIFY(QFile::exists(path));
    }

    // An earlier version's lock file, held by it: not taken, and once it lets
    // go, taken.
    void earlierVersionsLockIsHonoured()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quorent.lock"));
        auto earlier = std::make_unique<QLockFile>(path);
        earlier->setStaleLockTime(0);
        QVERIFY(earlier->tryLock(0));
        InstanceLock lock(path);
        QCOMPARE(lock.tryLock(), InstanceLock::State::held);
        earlier.reset();
        QCOMPARE(lock.tryLock(), InstanceLock::State::acquired);
        // And the earlier version finds it held.
        QLockFile later(path);
        later.setStaleLockTime(0);
        QVERIFY(!later.tryLock(0));
        QCOMPARE(later.error(), QLockFile::LockFailedError);
    }
};

QTEST_GUILESS_MAIN(InstanceLockTest)
#include "tst_instance_lock.moc"
