#include "instance/NameLock.h"

#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connections waiting for the holder's server before it runs its loop: a
// launch that finds the name held connects at once.
constexpr int kBacklog = 64;
// A holder binds, then listens: a connection in between is refused. So
// many tries, that far apart, outlast that moment.
constexpr int kRefusedTries = 20;
constexpr unsigned long kRefusedPauseMs = 10;

struct Address {
    sockaddr_un address {};
    socklen_t length = 0;
};

// The abstract name: a zero byte, then the name, its length given (no end mark).
Address addressOf(const QByteArray& name)
{
    Address a;
    a.address.sun_family = AF_UNIX;
    const qsizetype room = qsizetype(sizeof a.address.sun_path) - 1;
    const qsizetype size = std::min(name.size(), room);
    std::memcpy(a.address.sun_path + 1, name.constData(), size_t(size));
    a.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(size));
    return a;
}

const sockaddr* asSockaddr(const Address& a)
{
    // The socket calls take the generic address type.
    return static_cast<const sockaddr*>(static_cast<const void*>(&a.address));
}

} // namespace

NameLock::NameLock(QByteArray name)
    : m_name(std::move(name))
{
}

NameLock::~NameLock() { unlock(); }

InstanceLock::State NameLock::unavailable(int code)
{
    m_errno = code != 0 ? code : EIO;
    m_error = QString::fromLocal8Bit(::strerror(m_errno));
    return InstanceLock::State::unavailable;
}

qint64 NameLock::peerUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return -1;
    return qint64(credentials.uid);
}

InstanceLock::State NameLock::tryLock()
{
    if (m_fd >= 0)
        return InstanceLock::State::acquired;
    m_error.clear();
    m_errno = 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return unavailable(errno);
    const Address a = addressOf(m_name);
    if (::bind(fd, asSockaddr(a), a.length) == 0) {
        if (::listen(fd, kBacklog) != 0) {
            const int code = errno;
            ::close(fd);
            return unavailable(code);
        }
        m_fd = fd;
        return InstanceLock::State::acquired;
    }
    const int code = errno;
    ::close(fd);
    if (code != EADDRINUSE)
        return unavailable(code);
    return holder();
}

InstanceLock::State NameLock::holder()
{
    const Address a = addressOf(m_name);
    for (int attempt = 0; attempt < kRefusedTries; ++attempt) {
        // Never waits: a holder that takes no connections (stopped, say) has a full queue.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return unavailable(errno);
        if (::connect(fd, asSockaddr(a), a.length) == 0) {
            // The listener's user, as the kernel noted it when it listened.
            const qint64 user = peerUser(fd);
            ::close(fd);
            if (user == qint64(::getuid()))
                return InstanceLock::State::held;
            return unavailable(EADDRINUSE);
        }
        const int code = errno;
        ::close(fd);
        // Listening, its queue full: a copy that does not answer now, which a hand-over tells.
        if (code == EAGAIN)
            return InstanceLock::State::held;
        // Let go meanwhile: the name is free again.
        if (code == ECONNREFUSED || code == ENOENT) {
            const Address own = addressOf(m_name);
            const int again = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (again >= 0 && ::bind(again, asSockaddr(own), own.length) == 0 && ::listen(again, kBacklog) == 0) {
                m_fd = again;
                return InstanceLock::State::acquired;
            }
            if (again >= 0)
                ::close(again);
            QThread::msleep(kRefusedPauseMs);
            continue;
        }
        return unavailable(code);
    }
    // Bound all along and never listening: not one of ours.
    return unavailable(EADDRINUSE);
}

int NameLock::listeningSocket() const { return m_fd >= 0 ? ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1; }

void NameLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
