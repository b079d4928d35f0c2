#include "platform/StoredFile.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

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

bool writeAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeFolder(folder)) {
        if (error)
            *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The temporary file that replaces the old one is private before it holds anything.
    file.setPermissions(kFileMode);
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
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
    if (!file.open(QIODevice::ReadOnly)) {
        setReadOnly(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()));
        return ReadResult::failed;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setReadOnly(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()));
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
    QString error;
    if (!privatefiles::writeAtomically(copy, bytes, &error)) {
        qCWarning(lcStorage).noquote()
            << QStringLiteral("[%1] could not keep a copy of %2: %3").arg(m_component, m_path, error);
        return {};
    }
    return copy;
}

void StoredFile::setReadOnly(const QString& reason)
{
    {
        QMutexLocker l(&m_mutex);
        if (!m_readOnlyReason.isEmpty())
            return;
        m_readOnlyReason = reason;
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

QString StoredFile::writeError() const
{
    QMutexLocker l(&m_mutex);
    return m_writeError;
}

bool StoredFile::write(QByteArrayView bytes) { return writeBeside(m_path, bytes); }

bool StoredFile::writeBeside(const QString& path, QByteArrayView bytes)
{
    if (isReadOnly())
        return false;
    QString error;
    if (!privatefiles::writeAtomically(path, bytes, &error)) {
        failed(error.isEmpty() ? QStringLiteral("unknown error") : error);
        return false;
    }
    bool recovered = false;
    {
        QMutexLocker l(&m_mutex);
        recovered = !m_writeError.isEmpty();
        m_writeError.clear();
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

void StoredFile::failed(const QString& error)
{
    bool first = false;
    {
        QMutexLocker l(&m_mutex);
        first = m_writeError.isEmpty();
        m_writeError = error;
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
