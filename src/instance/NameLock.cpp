#include "instance/NameLock.h"

#include "instance/LocalSockets.h"

#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Connections waiting for the holder's server before it runs its loop: a
// launch that finds the name held connects at once.
constexpr int kBacklog = 64;
// A holder binds, then listens: a connection in between is refused. So
// many tries, that far apart, outlast that moment.
constexpr int kRefusedTries = 20;
constexpr unsigned long kRefusedPauseMs = 10;

using localsockets::abstractAddress;

// Binds and listens on `name`: the descriptor, or -1 with errno set.
int bindAndListen(const QByteArray& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const localsockets::Address a = abstractAddress(name);
    if (::bind(fd, a.get(), a.length) != 0 || ::listen(fd, kBacklog) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

} // namespace

NameLock::NameLock(QByteArray name, uid_t user)
    : m_name(std::move(name))
    , m_user(user)
{
}

NameLock::~NameLock() { unlock(); }

InstanceLock::State NameLock::unavailable(int code)
{
    m_errno = code != 0 ? code : EIO;
    m_error = QString::fromLocal8Bit(::strerror(m_errno));
    return InstanceLock::State::unavailable;
}

InstanceLock::State NameLock::stranger(std::optional<uid_t> user)
{
    m_stranger = user;
    m_holderUnknown = !user;
    return unavailable(EADDRINUSE);
}

InstanceLock::State NameLock::tryLock()
{
    if (m_fd >= 0)
        return InstanceLock::State::acquired;
    m_error.clear();
    m_errno = 0;
    m_stranger.reset();
    m_holderUnknown = false;
    const int fd = bindAndListen(m_name);
    if (fd >= 0) {
        m_fd = fd;
        return InstanceLock::State::acquired;
    }
    if (errno != EADDRINUSE)
        return unavailable(errno);
    return holder();
}

InstanceLock::State NameLock::holder()
{
    const localsockets::Address a = abstractAddress(m_name);
    for (int attempt = 0; attempt < kRefusedTries; ++attempt) {
        int code = 0;
        // Never waits: a holder that takes no connections (stopped, say) has a full queue.
        const int fd = localsockets::connectNow(a, &code);
        if (fd >= 0) {
            // The listener's user, as the kernel noted it when it listened.
            const std::optional<uid_t> user = localsockets::peerUser(fd);
            ::close(fd);
            if (user == m_user)
                return InstanceLock::State::held;
            return stranger(user);
        }
        if (code != EAGAIN && code != ECONNREFUSED && code != ENOENT)
            return unavailable(code);
        if (code != EAGAIN) {
            // Let go meanwhile: the name is free again.
            const int again = bindAndListen(m_name);
            if (again >= 0) {
                m_fd = again;
                return InstanceLock::State::acquired;
            }
        }
        // Listening with its queue full, or bound and not listening: the
        // kernel says whose it is.
        const localsockets::NameOwner owner = localsockets::abstractNameOwner(m_name);
        if (owner.asked && !owner.bound)
            continue;
        if (owner.user && *owner.user != m_user)
            return stranger(owner.user);
        // Ours and taking no connections now: a copy that does not answer,
        // which a hand-over tells. One whose user cannot be told is never
        // taken for ours.
        if (code == EAGAIN)
            return owner.user ? InstanceLock::State::held : stranger(std::nullopt);
        // Bound and not listening yet: a start between the two steps.
        QThread::msleep(kRefusedPauseMs);
    }
    // Bound all along and never listening: not a copy of ours.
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
