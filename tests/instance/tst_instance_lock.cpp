// The locks that keep a second copy of the app out. The lock file: taken
// where the file can be made or is there, refused while another holds it (an
// earlier version's lock file included), and unavailable, with the system's
// reason, where neither is possible. The name in the abstract socket
// namespace: taken whatever the disk, refused while another process of this
// user holds it, free again once that process is gone however it ended, and
// unavailable (never held) while another user holds it, whatever that
// socket's state. The settings folder named by its real path, and a second
// start that reaches the running copy whoever holds the name, or says why.
#include "instance/InstanceLock.h"
#include "instance/LocalSockets.h"
#include "instance/NameLock.h"
#include "instance/SingleInstance.h"
#include "support/ForeignName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

    // One name, one holder; a name of another folder is another lock.
    void aNameIsHeldOnce()
    {
        const QByteArray name
            = SingleInstance::serverNameFor(QStringLiteral("/home/someone/.config/Quorent")).toLatin1()
            + QByteArray::number(::getpid());
        auto first = std::make_unique<NameLock>(name);
        QCOMPARE(first->tryLock(), InstanceLock::State::acquired);
        QVERIFY(first->isLocked());
        NameLock second(name);
        QCOMPARE(second.tryLock(), InstanceLock::State::held);
        QVERIFY(second.error().isEmpty());
        NameLock otherHome(name + "-other");
        QCOMPARE(otherHome.tryLock(), InstanceLock::State::acquired);

        // A server's descriptor of it keeps it held after the lock lets go.
        const int served = first->listeningSocket();
        QVERIFY(served >= 0);
        first.reset();
        QCOMPARE(second.tryLock(), InstanceLock::State::held);
        ::close(served);
        QCOMPARE(second.tryLock(), InstanceLock::State::acquired);
    }

    // A holder that takes no connections (stopped, or busy at length) has a
    // full queue: a later launch finds the name held at once, not waiting
    // for room in it.
    void aHolderThatTakesNoConnectionsIsHeld()
    {
        const QByteArray name = "quorent-test-stopped-" + QByteArray::number(::getpid());
        NameLock holder(name);
        QCOMPARE(holder.tryLock(), InstanceLock::State::acquired);
        // Only the kernel's socket diagnostics tell whose a full queue is.
        if (!localsockets::abstractNameOwner(name).user)
            QSKIP("the kernel does not tell who owns a socket here (Linux before 5.3, or its diagnostics closed)");
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const void* generic = &address;
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        std::vector<int> waiting;
        for (int i = 0; i < 1000; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            waiting.push_back(fd);
            if (::connect(fd, static_cast<const sockaddr*>(generic), length) != 0) {
                QCOMPARE(errno, EAGAIN);
                break;
            }
        }
        NameLock later(name);
        QCOMPARE(later.tryLock(), InstanceLock::State::held);
        for (const int fd : waiting)
            ::close(fd);
    }

    // Homes and users get names of their own; the same folder written two
    // ways is one name.
    void namesAreKeyedByUserAndFolder()
    {
        const QString name = SingleInstance::serverNameFor(QStringLiteral("/home/a/.config/Quorent"));
        QVERIFY2(name.startsWith(QStringLiteral("quorent-%1-").arg(::getuid())), qPrintable(name));
        QCOMPARE(SingleInstance::serverNameFor(QStringLiteral("/home/a/.config/./Quorent/")), name);
        QVERIFY(SingleInstance::serverNameFor(QStringLiteral("/home/b/.config/Quorent")) != name);
        // An abstract socket's name has room for 107 bytes.
        QVERIFY(name.toLatin1().size() <= 107);
    }

    // A process killed while it holds the name leaves nothing behind.
    void aKilledHoldersNameIsFree()
    {
        const QByteArray name = "quorent-test-killed-" + QByteArray::number(::getpid());
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Plain system calls only, in the forked copy of a threaded process.
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
            const void* generic = &address;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool held = fd >= 0
                && ::bind(fd, static_cast<const sockaddr*>(generic),
                       socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size())))
                    == 0
                && ::listen(fd, 8) == 0;
            const char said = held ? 'y' : 'n';
            if (::write(ready[1], &said, 1) != 1 || !held)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char said = 0;
        const bool heard = ::read(ready[0], &said, 1) == 1;
        ::close(ready[0]);
        NameLock lock(name);
        const InstanceLock::State whileAlive = lock.tryLock();
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(heard && said == 'y');
        QCOMPARE(whileAlive, InstanceLock::State::held);
        QCOMPARE(lock.tryLock(), InstanceLock::State::acquired);
    }

    // A socket of another user on the name is no copy of ours, whatever its
    // state: the name is unavailable, with the reason and that user, never
    // held (a start would wait for it to answer, then give up).
    void aStrangersNameIsNeverHeld_data()
    {
        QTest::addColumn<int>("as");
        QTest::addColumn<int>("queue");
        const int another = int(ForeignName::As::anotherUser);
        const int self = int(ForeignName::As::thisUser);
        const int open = int(ForeignName::Queue::open);
        const int full = int(ForeignName::Queue::full);
        QTest::newRow("another user's, answering") << another << open;
        QTest::newRow("another user's, its queue full") << another << full;
        // Without root: a second process of this user, the lock asked for another.
        QTest::newRow("a user's not ours, answering") << self << open;
        QTest::newRow("a user's not ours, its queue full") << self << full;
    }

    void aStrangersNameIsNeverHeld()
    {
        QFETCH(int, as);
        QFETCH(int, queue);
        const QByteArray name = "quorent-test-foreign-" + QByteArray::number(::getpid());
        ForeignName squatter(name, ForeignName::As(as), ForeignName::Queue(queue));
        QUORENT_REQUIRE_HELD(squatter);
        const uid_t ours = ForeignName::As(as) == ForeignName::As::anotherUser ? ::getuid() : ::getuid() + 1;
        NameLock lock(name, ours);
        QCOMPARE(lock.tryLock(), InstanceLock::State::unavailable);
        QCOMPARE(lock.errorCode(), EADDRINUSE);
        QCOMPARE(lock.error(), QString::fromLocal8Bit(::strerror(EADDRINUSE)));
        QVERIFY(lock.strangerUser().has_value());
        QCOMPARE(*lock.strangerUser(), squatter.user());
        QVERIFY(!lock.isLocked());
    }

    // The settings folder is named by its real path: reached through links,
    // or not made yet below one, it has one name.
    void aFolderIsNamedByItsRealPath_data()
    {
        // Paths in a temporary folder; "home" is a real folder, "home-link" a
        // link to it, "other/.config/Quorent" a link to home's settings.
        QTest::addColumn<QString>("spelled");
        QTest::addColumn<QString>("real");
        QTest::newRow("home through a link") << "home-link/.config/Quorent"
                                             << "home/.config/Quorent";
        QTest::newRow("settings folder a link of another home") << "other/.config/Quorent"
                                                                << "home/.config/Quorent";
        QTest::newRow("not made yet, below a linked home") << "home-link/.config/New"
                                                           << "home/.config/New";
        QTest::newRow("'..' after a link is the target's parent") << "deep-link/../.config/Quorent"
                                                                  << "home/.config/Quorent";
        QTest::newRow("written with a dot and a slash") << "home/./.config/Quorent/"
                                                        << "home/.config/Quorent";
    }

    void aFolderIsNamedByItsRealPath()
    {
        QFETCH(QString, spelled);
        QFETCH(QString, real);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home/.config/Quorent"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home/deep"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("other/.config"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("home-link"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("home/.config/Quorent")),
            dir.filePath(QStringLiteral("other/.config/Quorent"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("home/deep")), dir.filePath(QStringLiteral("deep-link"))));
        // The temporary folder itself may be reached through a link.
        const QString realRoot = QFileInfo(dir.path()).canonicalFilePath();
        const QString expected = QDir(realRoot).filePath(real);
        QCOMPARE(SingleInstance::realPath(dir.filePath(spelled)), expected);
        QCOMPARE(SingleInstance::serverNameFor(dir.filePath(spelled)), SingleInstance::serverNameFor(expected));
    }

    // Whoever holds the name, a second start reaches the copy that runs:
    // through the socket file in the settings folder.
    void aStartReachesTheCopyWhoeverHoldsTheName_data()
    {
        QTest::addColumn<int>("queue");
        QTest::newRow("another user's name, answering") << int(ForeignName::Queue::open);
        QTest::newRow("another user's name, its queue full") << int(ForeignName::Queue::full);
    }

    void aStartReachesTheCopyWhoeverHoldsTheName()
    {
        QFETCH(int, queue);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Quorent"));
        ForeignName squatter(
            SingleInstance::serverNameFor(folder).toLatin1(), ForeignName::As::anotherUser, ForeignName::Queue(queue));
        QUORENT_REQUIRE_HELD(squatter);
        SingleInstance running(folder);
        QCOMPARE(running.start(), SingleInstance::Role::primary);
        QVERIFY(QFileInfo(running.socketFilePath()).exists());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);

        std::atomic<int> role { -1 };
        std::thread later([&] {
            SingleInstance second(folder);
            role = int(second.start(QJsonObject { { QStringLiteral("from"), QStringLiteral("later") } }));
        });
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 20000);
        // The answer to the later start goes out from this thread's loop.
        QTRY_VERIFY_WITH_TIMEOUT(role.load() != -1, 20000);
        later.join();
        QCOMPARE(SingleInstance::Role(role.load()), SingleInstance::Role::handedOver);
        QCOMPARE(asked.at(0).at(0).toJsonObject().value(QStringLiteral("from")).toString(), QStringLiteral("later"));
    }

    // A copy holds the folder's lock and cannot be reached, or holds the name
    // and answers nobody: the start says which, and why.
    void aStartThatCannotHandOverSaysWhy_data()
    {
        QTest::addColumn<int>("as");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("another user's name, no socket file")
            << int(ForeignName::As::anotherUser) << int(SingleInstance::Failure::unreachable)
            << QStringList { QStringLiteral("held by another user (user id %1)").arg(ForeignName::otherUser),
                   QStringLiteral("/quorent.sock: ") + QString::fromLocal8Bit(::strerror(ENOENT)) };
        QTest::newRow("this user's name, its queue full")
            << int(ForeignName::As::thisUser) << int(SingleInstance::Failure::noAnswer)
            << QStringList { QStringLiteral("does not answer") };
    }

    void aStartThatCannotHandOverSaysWhy()
    {
        QFETCH(int, as);
        QFETCH(int, failure);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Quorent"));
        ForeignName squatter(
            SingleInstance::serverNameFor(folder).toLatin1(), ForeignName::As(as), ForeignName::Queue::full);
        QUORENT_REQUIRE_HELD(squatter);
        // A copy that holds the folder's lock and made no socket file.
        QVERIFY(QDir().mkpath(folder));
        InstanceLock running(QDir(folder).filePath(QStringLiteral("quorent.lock")));
        QCOMPARE(running.tryLock(), InstanceLock::State::acquired);

        SingleInstance second(folder);
        QCOMPARE(second.start(), SingleInstance::Role::failed);
        QCOMPARE(int(second.failure()), failure);
        for (const QString& part : std::as_const(said))
            QVERIFY2(second.failureText().contains(part), qPrintable(second.failureText()));
    }
};

QTEST_GUILESS_MAIN(InstanceLockTest)
#include "tst_instance_lock.moc"
