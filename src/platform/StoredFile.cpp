#include "platform/StoredFile.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // A link to nothing holds nothing to read; the first write makes the file it leads to.
    if (!QFileInfo::exists(m_path))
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
    if (QFileInfo::exists(m_path) && file->open(QIODevice::ReadOnly) && file->size() > 0) {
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
    privatefiles::AtomicWriter writer(copy, privatefiles::AtomicWriter::Links::writeThrough);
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

QString StoredFile::notSavedLine() const
{
    if (isReadOnly())
        return QStringLiteral("[%1] changes not saved: %2 is left as it is (%3)")
            .arg(m_component, m_path, readOnlyReason());
    const WriteProblem problem = writeProblem();
    if (!problem.reason.isEmpty())
        return QStringLiteral("[%1] changes not saved: %2 could not be written: %3")
            .arg(m_component, problem.path.isEmpty() ? m_path : problem.path, problem.reason);
    // The file may be in place already, its folder not yet on the disk: whether it lasts is not known.
    return QStringLiteral("[%1] changes may be lost: %2 was still being written when the app had to end (the disk "
                          "had not confirmed it)")
        .arg(m_component, m_path);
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
    privatefiles::AtomicWriter writer(path, privatefiles::AtomicWriter::Links::writeThrough);
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        error = writer.errorString();
        // The file that failed: a file beside the store's, or where a link in its place leads.
        const QString failedFile = writer.target();
        // The store's own file is named by whoever shows the failure; another is named here.
        failed(failedFile == m_path ? error : QStringLiteral("%1: %2").arg(failedFile, error),
            { failedFile, writer.errorCode(), error });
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

void StoredFile::retryNow()
{
    if (writeError().isEmpty())
        return;
    if (m_retry) {
        clock().cancel(m_retry);
        m_retry = 0;
    }
    emit retryDue();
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
