#pragma once

// A name in the kernel's abstract socket namespace held by another process:
// a child that binds it and listens, its queue left open or filled by
// connections of its own that it never accepts. As another user, the child
// becomes that user for good (setresuid) before it makes its socket, so the
// kernel notes that user as its owner; only root may do that, elsewhere
// nothing is held and why() says so.
//
//     ForeignName squatter(SingleInstance::serverNameFor(folder).toLatin1());
//     QUORENT_REQUIRE_HELD(squatter);

#include <QByteArray>
#include <QString>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Skips where the name could not be held; under CI=true (run as root there) fails.
#define QUORENT_REQUIRE_HELD(squatter)                                                                                 \
    do {                                                                                                               \
        if (!(squatter).isHeld()) {                                                                                    \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL(qPrintable(QStringLiteral("required in CI: ") + (squatter).why()));                              \
            QSKIP(qPrintable((squatter).why()));                                                                       \
        }                                                                                                              \
    } while (false)

class ForeignName {
public:
    // The ordinary user that holds it ("nobody").
    static constexpr uid_t otherUser = 65534;
    enum class As { anotherUser, thisUser };
    enum class Queue { open, full };

    explicit ForeignName(const QByteArray& name, As as = As::anotherUser, Queue queue = Queue::open)
        : m_user(as == As::anotherUser ? otherUser : ::getuid())
    {
        if (as == As::anotherUser && ::geteuid() != 0) {
            m_why = QStringLiteral("only root can hold a name as another user: run the test as root");
            return;
        }
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            m_why = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(::strerror(errno)));
            return;
        }
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const size_t size = std::min(size_t(name.size()), sizeof address.sun_path - 1);
        std::memcpy(address.sun_path + 1, name.constData(), size);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
        const void* generic = &address;
        const auto* to = static_cast<const sockaddr*>(generic);
        m_child = ::fork();
        if (m_child == 0) {
            // Plain system calls only, in the forked copy of a threaded process.
            ::close(ready[0]);
            char said = 'y';
            int fd = -1;
            if (as == As::anotherUser
                && (::setgroups(0, nullptr) != 0 || ::setresgid(otherUser, otherUser, otherUser) != 0
                    || ::setresuid(otherUser, otherUser, otherUser) != 0))
                said = 'u';
            else if ((fd = ::socket(AF_UNIX, SOCK_STREAM, 0)) < 0 || ::bind(fd, to, length) != 0
                || ::listen(fd, 0) != 0)
                said = 'b';
            // Connections it never accepts, until the kernel takes no more.
            for (int i = 0; said == 'y' && queue == Queue::full && i < 64; ++i) {
                const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (waiting < 0 || ::connect(waiting, to, length) != 0)
                    break;
            }
            if (::write(ready[1], &said, 1) != 1 || said != 'y')
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char said = 0;
        const bool heard = m_child > 0 && ::read(ready[0], &said, 1) == 1;
        ::close(ready[0]);
        if (!heard)
            m_why = QStringLiteral("the holding process did not start");
        else if (said == 'u')
            m_why = QStringLiteral("cannot become user %1").arg(otherUser);
        else if (said == 'b')
            m_why = QStringLiteral("cannot hold the name");
    }
    ~ForeignName()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    ForeignName(const ForeignName&) = delete;
    ForeignName& operator=(const ForeignName&) = delete;

    bool isHeld() const { return m_child > 0 && m_why.isEmpty(); }
    const QString& why() const { return m_why; }
    // The user the kernel notes as its owner.
    uid_t user() const { return m_user; }

private:
    uid_t m_user;
    pid_t m_child = -1;
    QString m_why;
};
