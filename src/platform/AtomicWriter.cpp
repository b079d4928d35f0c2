#include "platform/AtomicWriter.h"

#include "platform/LinkChain.h"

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

    // Marks a temporary name as this writer's: a name of the app's own, not
    // one a user or another program gives a file.
    constexpr char kTemporaryMarker[] = ".quorent.tmp-";
    constexpr qsizetype kRandomDigits = 12;

    constexpr auto kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    constexpr auto kFileMode
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

    // Makes the missing folders up to `folder` (absolute and clean), each
    // owner-only; folders that are there already are left as they are. 0, or
    // the errno of the step that failed: ENOTDIR where a file stands in a
    // folder's place, EROFS on a read-only disk, ENOSPC out of room or inodes.
    int makeMissing(const QString& folder)
    {
        const QByteArray name = QFile::encodeName(folder);
        struct stat st { };
        if (::stat(name.constData(), &st) == 0)
            return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (errno != ENOENT)
            return errno;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent != folder) {
            if (const int code = makeMissing(parent))
                return code;
        }
        if (::mkdir(name.constData(), S_IRWXU) == 0)
            return 0;
        const int code = errno;
        if (code == EEXIST) {
            // Made meanwhile by someone else.
            if (::stat(name.constData(), &st) == 0)
                return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
            // A link to a folder that is not there: what is missing is the folder, not a name.
            if (errno == ENOENT || errno == ELOOP)
                return errno;
        }
        return code;
    }

    bool made(int code, int* error)
    {
        if (error)
            *error = code;
        return code == 0;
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

bool makeFolder(const QString& folder, int* error)
{
    if (folder.isEmpty())
        return made(ENOENT, error);
    const QString clean = cleanFolder(folder);
    if (const int code = makeMissing(clean))
        return made(code, error);
    if ((QFile::permissions(clean) & kOthers) && !QFile::setPermissions(clean, kFolderMode))
        return made(EPERM, error);
    return made(0, error);
}

bool makeMissingFolders(const QString& folder, int* error)
{
    return made(folder.isEmpty() ? ENOENT : makeMissing(cleanFolder(folder)), error);
}

bool restrictFile(const QString& path)
{
    if (!(QFile::permissions(path) & kOthers))
        return true;
    return QFile::setPermissions(path, kFileMode);
}

AtomicWriter::AtomicWriter(QString path, Links links)
    : AtomicWriter(std::move(path), Options(links))
{
}

AtomicWriter::AtomicWriter(QString path, Options options)
    : m_path(std::move(path))
    , m_options(options)
{
}

AtomicWriter::~AtomicWriter() { discard(); }

bool AtomicWriter::fail(int code, const QString& text)
{
    if (m_errno == 0) {
        m_errno = code != 0 ? code : EIO;
        m_error = text.isEmpty() ? QString::fromLocal8Bit(::strerror(m_errno)) : text;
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
    const QByteArray suffix = QByteArray(kTemporaryMarker) + random;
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

namespace {

    // The random part of a temporary name, empty when `name` has none.
    QByteArrayView randomPart(QByteArrayView name)
    {
        constexpr QByteArrayView marker(kTemporaryMarker);
        if (name.size() < marker.size() + kRandomDigits)
            return {};
        const QByteArrayView random = name.last(kRandomDigits);
        if (name.sliced(name.size() - kRandomDigits - marker.size(), marker.size()) != marker)
            return {};
        for (char c : random)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return {};
        return random;
    }

    long nameMaxIn(const QByteArray& folder)
    {
        const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
        return nameMax > 0 ? nameMax : NAME_MAX;
    }

} // namespace

bool AtomicWriter::isTemporaryName(QByteArrayView name)
{
    // Something must come before the suffix: a name of the suffix alone is no write's.
    return !randomPart(name).isEmpty() && name.size() > kRandomDigits + qsizetype(std::strlen(kTemporaryMarker));
}

bool AtomicWriter::isTemporaryNameOf(QByteArrayView name, const QByteArray& path)
{
    const QByteArrayView random = randomPart(name);
    if (random.isEmpty())
        return false;
    const QByteArray expected = temporaryName(path, random.toByteArray(), nameMaxIn(folderOf(path)));
    return expected.mid(expected.lastIndexOf('/') + 1) == name;
}

QString AtomicWriter::target() const
{
    if (m_final.isEmpty())
        return m_path;
    if (m_final == QFile::encodeName(m_path))
        return m_path;
    return QFile::decodeName(m_final);
}

bool AtomicWriter::followLink()
{
    const linkchain::Followed followed = linkchain::follow(m_final);
    // Where the way led, or broke off: what a failure names.
    m_final = followed.path;
    if (followed.error != 0)
        return fail(followed.error, linkchain::errorText(followed));
    struct stat st { };
    if (::stat(m_final.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(EISDIR);
    return true;
}

bool AtomicWriter::open()
{
    if (m_fd >= 0 || m_errno != 0)
        return false;
    m_final = QFile::encodeName(m_path);
    struct stat own { };
    const bool isLink = ::lstat(m_final.constData(), &own) == 0 && S_ISLNK(own.st_mode);
    if (isLink && m_options.links == Links::writeThrough) {
        if (!followLink())
            return false;
    } else if (m_options.makeFolder) {
        // A folder that cannot be made is the reason, not the missing folder the next step would find.
        int code = 0;
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!makeMissingFolders(folder, &code)) {
            // A link on the way that leads nowhere, or round in a loop, is named.
            const linkchain::Followed way = linkchain::follow(m_final);
            return fail(code, way.error == code ? linkchain::errorText(way) : QString());
        }
    }

    mode_t mode = S_IRUSR | S_IWUSR;
    bool exactMode = true;
    if (m_options.access == Access::asBefore) {
        // lstat: a link that is replaced lends the new file nothing, its mode neither.
        struct stat st { };
        if (::lstat(m_final.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            mode = st.st_mode & 07777;
        } else {
            mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
            exactMode = false;
        }
    }
    const long nameMax = nameMaxIn(folderOf(m_final));
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        QByteArray random(kRandomDigits / 2, Qt::Uninitialized);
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
    // Replaces whatever has the name: the file a followed link leads to,
    // or a link itself, never what a replaced link names.
    if (::rename(m_temp.constData(), m_final.constData()) != 0)
        return fail(errno);
    m_temp.clear();
    if (m_options.flushToDisk)
        syncFolder(m_final);
    return true;
}

bool writeAtomically(const QString& path, QByteArrayView bytes, AtomicWriter::Links links, QString* error)
{
    return writeAtomically(path, bytes, AtomicWriter::Options(links), error);
}

bool writeAtomically(const QString& path, QByteArrayView bytes, const AtomicWriter::Options& options, QString* error)
{
    AtomicWriter writer(path, options);
    if (writer.open() && writer.write(bytes) && writer.commit())
        return true;
    // Where a link led, that file is named with the reason.
    if (error)
        *error = writer.target() == path ? writer.errorString()
                                         : QStringLiteral("%1: %2").arg(writer.target(), writer.errorString());
    return false;
}

namespace {

    // Removes the file at `path` when it is a plain file last changed before `beforeNs`.
    bool removeIfOld(const QByteArray& path, qint64 beforeNs)
    {
        struct stat st { };
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        const qint64 changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return changedNs < beforeNs && ::unlink(path.constData()) == 0;
    }

    // Temporary files of writes of `file` alone, beside it.
    void removeBeside(const QByteArray& file, qint64 beforeNs, QStringList& removed)
    {
        const QByteArray folder = folderOf(file);
        const QStringList names = QDir(QFile::decodeName(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            const QByteArray encoded = QFile::encodeName(name);
            if (!AtomicWriter::isTemporaryNameOf(encoded, file))
                continue;
            const QByteArray path = folder + '/' + encoded;
            if (removeIfOld(path, beforeNs))
                removed.append(QFile::decodeName(path));
        }
    }

} // namespace

QStringList removeLeftoverTemporaries(
    const QStringList& ownFolders, const QStringList& ownFiles, const QDateTime& before)
{
    const qint64 beforeNs = before.toMSecsSinceEpoch() * 1000000;
    QStringList removed;
    for (const QString& folder : ownFolders) {
        // The folder itself only: a folder in it may be the user's, or hold their files.
        const QByteArray encodedFolder = QFile::encodeName(folder);
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            const QByteArray path = encodedFolder + '/' + QFile::encodeName(name);
            if (AtomicWriter::isTemporaryName(QFile::encodeName(name)) && removeIfOld(path, beforeNs))
                removed.append(QFile::decodeName(path));
        }
    }
    for (const QString& file : ownFiles) {
        const QByteArray encoded = QFile::encodeName(file);
        removeBeside(encoded, beforeNs, removed);
        // A link in the file's place is written through: its writes were made beside what it leads to.
        const linkchain::Followed target = linkchain::follow(encoded);
        if (target.error == 0 && target.viaLink)
            removeBeside(target.path, beforeNs, removed);
    }
    return removed;
}

} // namespace privatefiles
