#include "instance/InstanceLock.h"

#include "platform/StoredFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock(QString path)
    : m_path(std::move(path))
{
}

InstanceLock::~InstanceLock() { unlock(); }

InstanceLock::State InstanceLock::unavailable(int code)
{
    m_errno = code != 0 ? code : EIO;
    m_error = QString::fromLocal8Bit(::strerror(m_errno));
    return State::unavailable;
}

InstanceLock::State InstanceLock::tryLock()
{
    if (m_fd >= 0)
        return State::acquired;
    m_error.clear();
    m_errno = 0;
    const QByteArray path = QFile::encodeName(m_path);
    // A holder that lets go removes the file while it still holds it: a file
    // opened just before that is one nobody else looks at any more, so once
    // locked it must still be the one at the path, or the path is tried again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int made = errno;
            // On a read-only disk a file that is there can still be locked.
            if (made != EROFS && made != EACCES)
                return unavailable(made);
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                return unavailable(errno == ENOENT ? made : errno);
        }
        struct stat opened { };
        const int code = ::fstat(fd, &opened) != 0 ? errno
            : S_ISDIR(opened.st_mode)              ? EISDIR
            : !S_ISREG(opened.st_mode)             ? EINVAL
                                                   : 0;
        if (code != 0) {
            ::close(fd);
            return unavailable(code);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK)
                return State::held;
            return unavailable(code);
        }
        struct stat named { };
        if (::stat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            m_fd = fd;
            // Made by an earlier version with the umask's mode.
            privatefiles::restrictFile(m_path);
            return State::acquired;
        }
        ::close(fd);
    }
    // Replaced again and again: someone else is taking it.
    return State::held;
}

void InstanceLock::unlock()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
