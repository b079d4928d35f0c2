#include "platform/AtomicWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStorage, "quorent.storage", QtWarningMsg)

namespace privatefiles {

namespace {

    constexpr auto kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    constexpr auto kFileMode
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

    // Makes the missing folders up to `folder`, each owner-only; folders that
    // are there already are left as they are.
    bool makeMissing(const QString& folder)
    {
        const QFileInfo info(folder);
        if (info.isDir())
            return true;
        if (info.exists())
            return false;
        const QString parent = info.absolutePath();
        if (parent != folder && !makeMissing(parent))
            return false;
        return QDir().mkdir(folder, kFolderMode) || QFileInfo(folder).isDir();
    }

    QString cleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

    // The folder part of an encoded path, "." for a bare name.
    QByteArray folderOf(const QByteArray& path)
    {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0)
            return QByteArrayLiteral(".");
        return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    }

    // A renamed file is an entry of its folder: the rename outlasts a power
    // cut only once the folder is on the disk too. The file is in place
    // whatever this says, so a failure is told, not returned.
    void syncFolder(const QByteArray& path)
    {
        const QByteArray folder = folderOf(path);
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            if (::fsync(fd) != 0)
                error = errno;
            ::close(fd);
        }
        // A file system that cannot flush a folder (EINVAL, or one that does
        // not offer it at all) has nothing more to flush.
        if (error != 0 && error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
            qCWarning(lcStorage).noquote()
                << QStringLiteral("%1 was written, but its folder could not be flushed to "
                                  "disk: %2")
                       .arg(QFile::decodeName(path), QString::fromLocal8Bit(::strerror(error)));
    }

} // namespace

bool makeFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString clean = cleanFolder(folder);
    if (!makeMissing(clean))
        return false;
    if (QFile::permissions(clean) & kOthers)
        return QFile::setPermissions(clean, kFolderMode);
    return true;
}

bool makeMissingFolders(const QString& folder) { return !folder.isEmpty() && makeMissing(cleanFolder(folder)); }

bool restrictFile(const QString& path)
{
    if (!(QFile::permissions(path) & kOthers))
        return true;
    return QFile::setPermissions(path, kFileMode);
}

AtomicWriter::AtomicWriter(QString path)
    : AtomicWriter(std::move(path), Options {})
{
}

AtomicWriter::AtomicWriter(QString path, Options options)
    : m_path(std::move(path))
    , m_options(options)
{
}

AtomicWriter::~AtomicWriter() { discard(); }

bool AtomicWriter::fail(int code)
{
    if (m_errno == 0) {
        m_errno = code != 0 ? code : EIO;
        m_error = QString::fromLocal8Bit(::strerror(m_errno));
    }
    discard();
    return false;
}

void AtomicWriter::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
}

void AtomicWriter::cancel() { discard(); }

QByteArray AtomicWriter::temporaryName(const QByteArray& path, const QByteArray& random, long nameMax)
{
    const qsizetype slash = path.lastIndexOf('/');
    QByteArray stem = path.mid(slash + 1);
    const QByteArray suffix = QByteArrayLiteral(".tmp-") + random;
    const qsizetype room = std::max<qsizetype>(0, qsizetype(nameMax) - suffix.size());
    if (stem.size() > room) {
        qsizetype cut = room;
        // Never inside a character: the part cut off starts no UTF-8 continuation byte.
        while (cut > 0 && (uchar(stem.at(cut)) & 0xC0) == 0x80)
            --cut;
        stem.truncate(cut);
    }
    return path.left(slash + 1) + stem + suffix;
}

bool AtomicWriter::open()
{
    if (m_fd >= 0 || m_errno != 0)
        return false;
    // A folder that cannot be made shows as the reason the temporary file cannot be.
    if (m_options.makeFolder)
        makeMissingFolders(QFileInfo(m_path).absolutePath());
    m_final = QFile::encodeName(m_path);

    mode_t mode = S_IRUSR | S_IWUSR;
    bool exactMode = true;
    if (m_options.access == Access::asBefore) {
        // lstat: a link's target lends the new file nothing, its mode neither.
        struct stat st { };
        if (::lstat(m_final.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            mode = st.st_mode & 07777;
        } else {
            mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
            exactMode = false;
        }
    }
    long nameMax = ::pathconf(folderOf(m_final).constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        QByteArray random(6, Qt::Uninitialized);
        QRandomGenerator::system()->generate(random.begin(), random.end());
        const QByteArray temp = temporaryName(m_final, random.toHex(), nameMax);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            m_temp = temp;
        else if (errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_written = 0;
    // Private before it holds anything, whatever the umask took away.
    if (exactMode && ::fchmod(m_fd, mode) != 0)
        return fail(errno);
    return true;
}

bool AtomicWriter::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(EBADF);
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, at, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        // A regular file that takes nothing and says no more has no room.
        if (n == 0)
            return fail(ENOSPC);
        at += n;
        left -= n;
        m_written += n;
    }
    return true;
}

bool AtomicWriter::commit()
{
    if (m_fd < 0)
        return fail(EBADF);
    // A disk that delays allocation reports a full disk here or at the close.
    if (m_options.flushToDisk && ::fsync(m_fd) != 0)
        return fail(errno);
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        return fail(errno);
    if (st.st_size != m_written)
        return fail(EIO);
    if (::close(std::exchange(m_fd, -1)) != 0)
        return fail(errno);
    // Replaces whatever has the name, a link included, never what a link names.
    if (::rename(m_temp.constData(), m_final.constData()) != 0)
        return fail(errno);
    m_temp.clear();
    if (m_options.flushToDisk)
        syncFolder(m_final);
    return true;
}

bool writeAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeAtomically(path, bytes, AtomicWriter::Options {}, error);
}

bool writeAtomically(const QString& path, QByteArrayView bytes, const AtomicWriter::Options& options, QString* error)
{
    AtomicWriter writer(path, options);
    if (writer.open() && writer.write(bytes) && writer.commit())
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

} // namespace privatefiles
