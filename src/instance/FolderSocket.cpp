#include "instance/FolderSocket.h"

#include "instance/LocalSockets.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Later starts waiting before the server runs its loop.
constexpr int kSocketFileBacklog = 64;

} // namespace

// The folder, opened to name files in it whatever the depth of its path.
struct FolderSocket::OpenFolder {
    int fd = -1;
    explicit OpenFolder(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
};

FolderSocket::FolderSocket(QString folder, QString fileName)
    : m_folder(std::move(folder))
    , m_fileName(std::move(fileName))
{
}

FolderSocket::~FolderSocket() { close(); }

QString FolderSocket::path() const { return QDir(m_folder).filePath(m_fileName); }

int FolderSocket::fail(int code)
{
    m_error = QString::fromLocal8Bit(::strerror(code != 0 ? code : EIO));
    return -1;
}

int FolderSocket::listen()
{
    if (m_fd >= 0)
        return ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    m_error.clear();
    // Kept open while it listens: the socket's address may go through it.
    auto folder = std::make_unique<OpenFolder>(m_folder);
    if (folder->fd < 0)
        return fail(errno);
    const QByteArray name = QFile::encodeName(m_fileName);
    struct stat found { };
    if (::fstatat(folder->fd, name.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISSOCK(found.st_mode))
            return fail(EEXIST);
        if (::unlinkat(folder->fd, name.constData(), 0) != 0)
            return fail(errno);
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(errno);
    const localsockets::Address a = localsockets::fileAddress(folder->fd, QFile::encodeName(m_folder), name);
    struct stat made { };
    // The file is made with the socket's own mode: owner-only from the start.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::bind(fd, a.get(), a.length) != 0
        || ::fstatat(folder->fd, name.constData(), &made, AT_SYMLINK_NOFOLLOW) != 0
        || ::listen(fd, kSocketFileBacklog) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    m_fd = fd;
    m_device = made.st_dev;
    m_inode = made.st_ino;
    m_openFolder = std::move(folder);
    return ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
}

void FolderSocket::close()
{
    if (m_fd < 0)
        return;
    const QByteArray name = QFile::encodeName(m_fileName);
    struct stat found { };
    if (::fstatat(m_openFolder->fd, name.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0 && found.st_dev == m_device
        && found.st_ino == m_inode)
        ::unlinkat(m_openFolder->fd, name.constData(), 0);
    ::close(m_fd);
    m_fd = -1;
    m_openFolder.reset();
}

int FolderSocket::connectNow(int* code) const
{
    const OpenFolder folder(m_folder);
    if (folder.fd < 0) {
        *code = errno;
        return -1;
    }
    const localsockets::Address a
        = localsockets::fileAddress(folder.fd, QFile::encodeName(m_folder), QFile::encodeName(m_fileName));
    return localsockets::connectNow(a, code);
}
