#include "platform/StoredFile.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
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

} // namespace

bool makeFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!makeMissing(clean))
        return false;
    if (QFile::permissions(clean) & kOthers)
        return QFile::setPermissions(clean, kFolderMode);
    return true;
}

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

bool AtomicWriter::open()
{
    if (m_fd >= 0 || m_errno != 0)
        return false;
    // A link is written through to the file it names, however deep.
    QFileInfo info(m_path);
    QString target = m_path;
    if (m_options.followLinks && info.isSymLink()) {
        int depth = 128;
        while (--depth > 0 && info.isSymLink())
            info.setFile(info.symLinkTarget());
        if (depth > 0)
            target = info.filePath();
    }
    // A folder that cannot be made shows as the reason the temporary file cannot be.
    if (m_options.makeFolder)
        makeFolder(QFileInfo(target).absolutePath());
    m_final = QFile::encodeName(target);

    mode_t mode = S_IRUSR | S_IWUSR;
    bool exactMode = true;
    if (m_options.access == Access::asBefore) {
        struct stat st { };
        if (::lstat(m_final.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            mode = st.st_mode & 07777;
        } else {
            mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
            exactMode = false;
        }
    }
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        QByteArray random(6, Qt::Uninitialized);
        QRandomGenerator::system()->generate(random.begin(), random.end());
        const QByteArray temp = m_final + ".tmp-" + random.toHex();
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
    if (::rename(m_temp.constData(), m_final.constData()) != 0)
        return fail(errno);
    m_temp.clear();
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

StoredFile::StoredFile(QString path, QString component, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_component(std::move(component))
{
}

StoredFile::~StoredFile()
{
    if (m_retry)
        clock().cancel(m_retry);
}

Clock& StoredFile::clock() const { return m_clock ? *m_clock : Clock::shared(); }

StoredFile::ReadResult StoredFile::read(QByteArray& bytes)
{
    QFile file(m_path);
    if (!file.exists())
        return ReadResult::missing;
    if (QFileInfo(m_path).isDir()) {
        setReadOnly(QStringLiteral("%1 is a folder").arg(m_path), LeftAlone::folder);
        return ReadResult::failed;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setReadOnly(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()), LeftAlone::unreadable,
            file.errorString());
        return ReadResult::failed;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setReadOnly(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()), LeftAlone::unreadable,
            file.errorString());
        return ReadResult::failed;
    }
    return ReadResult::read;
}

StoredFile::ReadResult StoredFile::read(QByteArray& bytes, std::shared_ptr<const QFile>& mapping)
{
    auto file = std::make_shared<QFile>(m_path);
    if (file->exists() && file->open(QIODevice::ReadOnly) && file->size() > 0) {
        if (uchar* at = file->map(0, file->size())) {
            bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(at), file->size());
            mapping = std::move(file);
            return ReadResult::read;
        }
    }
    mapping.reset();
    return read(bytes);
}

QString StoredFile::keepCopy(const QByteArray& bytes)
{
    // An empty file holds nothing to keep, and an empty copy would pass for a kept one.
    if (bytes.isEmpty())
        return {};
    QString error;
    const QString copy = writeCopy(bytes, &error);
    if (copy.isEmpty()) {
        qCWarning(lcStorage).noquote() << QStringLiteral("[%1] %2 cannot be read and no copy of it could be kept: %3; "
                                                         "it is not written over until one is")
                                              .arg(m_component, m_path, error);
        QMutexLocker l(&m_mutex);
        // Its own bytes: what was read may be a mapping of the file, gone once the store has loaded.
        m_pendingCopy = QByteArray(bytes.constData(), bytes.size());
    }
    return copy;
}

QString StoredFile::writeCopy(const QByteArray& bytes, QString* error, WriteProblem* problem)
{
    const QFileInfo info(m_path);
    const QDir folder = info.dir();
    const QString prefix = info.fileName() + QStringLiteral(".unreadable-");
    const QStringList siblings = folder.entryList({ prefix + QLatin1Char('*') }, QDir::Files | QDir::Hidden);
    for (const QString& name : siblings) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).size() != bytes.size())
            continue;
        QFile sibling(path);
        if (sibling.open(QIODevice::ReadOnly) && sibling.readAll() == bytes)
            return path;
    }
    const QString stamp = clock().now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString copy = m_path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = m_path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    privatefiles::AtomicWriter writer(copy);
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        *error = QStringLiteral("%1: %2").arg(copy, writer.errorString());
        if (problem)
            *problem = { copy, writer.errorCode(), writer.errorString() };
        return {};
    }
    return copy;
}

void StoredFile::setReadOnly(const QString& reason, LeftAlone why, const QString& systemReason)
{
    {
        QMutexLocker l(&m_mutex);
        if (!m_readOnlyReason.isEmpty())
            return;
        m_readOnlyReason = reason;
        m_leftAloneWhy = why;
        m_readOnlySystemReason = systemReason;
    }
    qCWarning(lcStorage).noquote() << QStringLiteral(
        "[%1] %2; the file is left as it is and changes are kept in memory only")
                                          .arg(m_component, reason);
}

bool StoredFile::isReadOnly() const
{
    QMutexLocker l(&m_mutex);
    return !m_readOnlyReason.isEmpty();
}

QString StoredFile::readOnlyReason() const
{
    QMutexLocker l(&m_mutex);
    return m_readOnlyReason;
}

StoredFile::LeftAlone StoredFile::leftAloneWhy() const
{
    QMutexLocker l(&m_mutex);
    return m_leftAloneWhy;
}

QString StoredFile::readOnlySystemReason() const
{
    QMutexLocker l(&m_mutex);
    return m_readOnlySystemReason;
}

QString StoredFile::writeError() const
{
    QMutexLocker l(&m_mutex);
    return m_writeError;
}

StoredFile::WriteProblem StoredFile::writeProblem() const
{
    QMutexLocker l(&m_mutex);
    return m_writeProblem;
}

bool StoredFile::write(QByteArrayView bytes) { return writeBeside(m_path, bytes); }

bool StoredFile::writeBeside(const QString& path, QByteArrayView bytes)
{
    if (isReadOnly())
        return false;
    QString error;
    // Bytes that could not be read are copied aside before anything replaces them.
    QByteArray pending;
    {
        QMutexLocker l(&m_mutex);
        pending = m_pendingCopy;
    }
    if (path == m_path && !pending.isEmpty()) {
        WriteProblem problem;
        if (writeCopy(pending, &error, &problem).isEmpty()) {
            failed(error, problem);
            return false;
        }
        QMutexLocker l(&m_mutex);
        m_pendingCopy.clear();
    }
    privatefiles::AtomicWriter writer(path);
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        error = writer.errorString();
        // The store's own file is named by whoever shows the failure; a file beside it is named here.
        failed(path == m_path ? error : QStringLiteral("%1: %2").arg(path, error), { path, writer.errorCode(), error });
        return false;
    }
    bool recovered = false;
    {
        QMutexLocker l(&m_mutex);
        recovered = !m_writeError.isEmpty();
        m_writeError.clear();
        m_writeProblem = {};
        m_nextRetryMs = firstRetryMs;
    }
    if (recovered) {
        qCInfo(lcStorage).noquote() << QStringLiteral("[%1] %2 written again").arg(m_component, m_path);
        QMetaObject::invokeMethod(this, [this] {
            if (m_retry) {
                clock().cancel(m_retry);
                m_retry = 0;
            }
            emit writeProblemChanged(QString());
        });
    }
    return true;
}

void StoredFile::failed(const QString& error, const WriteProblem& problem)
{
    bool first = false;
    {
        QMutexLocker l(&m_mutex);
        first = m_writeError.isEmpty();
        m_writeError = error;
        m_writeProblem = problem;
    }
    if (first)
        qCWarning(lcStorage).noquote()
            << QStringLiteral("[%1] could not write %2: %3; retrying").arg(m_component, m_path, error);
    // Signals and the retry belong to the file's own thread.
    QMetaObject::invokeMethod(this, [this, first, error] {
        if (first)
            emit writeProblemChanged(error);
        scheduleRetry();
    });
}

void StoredFile::scheduleRetry()
{
    if (m_retry)
        return;
    qint64 delay = 0;
    {
        QMutexLocker l(&m_mutex);
        delay = m_nextRetryMs;
        m_nextRetryMs = std::min(m_nextRetryMs * 2, longestRetryMs);
    }
    m_retry = clock().callAfter(delay, this, [this] {
        m_retry = 0;
        emit retryDue();
    });
}
