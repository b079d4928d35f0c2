// The files behind attachments' cloud records: staging a copy for upload,
// and taking in records and deletions received from the user's other machines.

#include "model/AttachmentManager.h"
#include "platform/Clock.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Replaces `target` with a copy of `source`; the error text, or empty on
// success. `modified` is given to the copy so a later check can tell whether
// it still matches its source.
QString copyReplacing(const QString& source, const QString& target, const QDateTime& modified = {})
{
    // Never read through a link: a received file could point anywhere on this machine.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? QStringLiteral("a symbolic link, never followed")
                              : QString::fromLocal8Bit(strerror(errno));
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return in.errorString();
    }
    // An older copy stays until the new one is whole; a link where the copy
    // goes is replaced by it, never written through (the writer's rule).
    privatefiles::AtomicWriter out(target, privatefiles::AtomicWriter::Links::replace);
    if (!out.open())
        return QStringLiteral("%1: %2").arg(target, out.errorString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!out.write(chunk))
            return QStringLiteral("%1: %2").arg(target, out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    if (!out.commit())
        return QStringLiteral("%1: %2").arg(target, out.errorString());
    if (modified.isValid()) {
        QFile copy(target);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return {};
}

bool isCurrentCopy(const QString& target, qint64 size, const QDateTime& modified)
{
    const QFileInfo info(target);
    return info.isFile() && info.size() == size && modified.isValid()
        && info.lastModified().toMSecsSinceEpoch() == modified.toMSecsSinceEpoch();
}

void logStageFailure(const QString& fileName, const QString& error)
{
    qCWarning(lcAttachments).noquote()
        << QStringLiteral("[Attachments] Could not stage \"%1\" for upload: %2").arg(fileName, error);
}

} // namespace

QString AttachmentManager::safeFileName(const QString& fileName, const QUuid& id)
{
    QString name = fileName;
    name.remove(QChar(0));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return json::uuidText(id);
    return name;
}

std::optional<QString> AttachmentManager::stageForUpload(const TaskAttachment& attachment)
{
    const auto folder = uploadFolder(attachment.id);
    if (!folder)
        return std::nullopt;
    // The file name may have come from another machine: keep the copy inside
    // its folder whatever it says.
    const QString target = *folder + QLatin1Char('/') + safeFileName(attachment.fileName, attachment.id);
    if (m_staging.contains(attachment.id))
        return std::nullopt; // a copy is on its way; the record is queued again when it is there

    std::optional<QString> result;
    const bool readable = resolveURL(attachment, [&](const QUrl& url) {
        const QString source = url.toLocalFile();
        const QFileInfo info(source);
        const bool known = info.exists();
        const qint64 size = known ? info.size() : -1;
        if (size > maxAssetBytes) {
            qCInfo(lcAttachments).noquote() << QString::asprintf(
                "[Attachments] Skipping iCloud sync of \"%s\" — %.1f MB exceeds the %d MB CKAsset limit; it stays on "
                "this Mac only.",
                qUtf8Printable(attachment.fileName), double(size) / 1048576.0, int(maxAssetBytes / 1048576));
            return;
        }
        const QDateTime modified = known ? info.lastModified() : QDateTime();
        if (known && isCurrentCopy(target, size, modified)) {
            result = target;
            return;
        }
        if (size <= inlineCopyBytes) {
            const QString error = copyReplacing(source, target, modified);
            if (error.isEmpty())
                result = target;
            else
                logStageFailure(attachment.fileName, error);
            return;
        }
        m_staging.insert(attachment.id);
        const QString fileName = attachment.fileName;
        runOnWorker(
            attachment.id, [source, target, modified] { return copyReplacing(source, target, modified); },
            [this, id = attachment.id, fileName](
                bool current, const QString& error) { stagingCopyEnded(id, fileName, current, error); });
    });
    if (!readable)
        qCInfo(lcAttachments).noquote() << QStringLiteral(
            "[Attachments] Skipping iCloud sync of \"%1\" — the file is no longer readable on this Mac.")
                                               .arg(attachment.fileName);
    return result;
}

void AttachmentManager::stagingCopyEnded(const QUuid& id, const QString& fileName, bool current, const QString& error)
{
    m_staging.remove(id);
    if (!current) {
        cleanUpIfGone(id);
        emit stagingFinished(id, false);
        return;
    }
    if (!error.isEmpty()) {
        logStageFailure(fileName, error);
        emit stagingFinished(id, false);
        return;
    }
    // The engine dropped the record while the copy ran; ask for it again.
    queueCloudChange(CloudChange::saveRecord, id);
    emit stagingFinished(id, true);
}

void AttachmentManager::logMaterializeFailure(const QUuid& id, const QString& fileName)
{
    qCWarning(lcAttachments).noquote() << QStringLiteral(
        "[Attachments] Could not materialize synced attachment %1 (%2)")
                                              .arg(json::uuidText(id), fileName);
}

std::optional<QString> AttachmentManager::materializeSyncedFile(
    const QString& sourcePath, const QUuid& id, const QString& fileName)
{
    const auto folder = syncedFolder(id);
    if (!folder)
        return std::nullopt;
    const QString name = safeFileName(fileName, id);
    const QString error = copyReplacing(sourcePath, *folder + QLatin1Char('/') + name);
    if (!error.isEmpty()) {
        qCWarning(lcAttachments).noquote()
            << QStringLiteral("[Attachments] Failed to save synced file \"%1\": %2").arg(name, error);
        return std::nullopt;
    }
    return name;
}

void AttachmentManager::receive(const ReceivedRecord& record)
{
    if (record.filePath.isEmpty())
        return;
    const Received received { record.id, record.taskID, record.fileName, record.addedAt };
    // A newer record of the same id supersedes any copy still running for it.
    bumpGeneration(record.id);

    // A copy of this id still running on the worker must not land after this
    // one, so this one then queues behind it.
    const QFileInfo source(record.filePath);
    if (!source.isFile() || (source.size() <= inlineCopyBytes && !m_copiesRunning.contains(record.id))) {
        const auto name = materializeSyncedFile(record.filePath, record.id, record.fileName);
        if (!name) {
            logMaterializeFailure(record.id, record.fileName);
            return;
        }
        mergeReceived(received, *name);
        return;
    }

    const auto folder = syncedFolder(record.id);
    if (!folder) {
        logMaterializeFailure(record.id, record.fileName);
        return;
    }
    const QString name = safeFileName(record.fileName, record.id);
    const QString target = *folder + QLatin1Char('/') + name;
    runOnWorker(
        record.id, [sourcePath = record.filePath, target] { return copyReplacing(sourcePath, target); },
        [this, received, name](
            bool current, const QString& error) { syncedCopyEnded(received, name, current, error); });
}

void AttachmentManager::syncedCopyEnded(
    const Received& received, const QString& name, bool current, const QString& error)
{
    if (!current) {
        cleanUpIfGone(received.id);
        emit syncedCopyFinished(received.id, false);
        return;
    }
    if (!error.isEmpty()) {
        qCWarning(lcAttachments).noquote()
            << QStringLiteral("[Attachments] Failed to save synced file \"%1\": %2").arg(name, error);
        logMaterializeFailure(received.id, received.fileName);
        emit syncedCopyFinished(received.id, false);
        return;
    }
    mergeReceived(received, name);
    emit syncedCopyFinished(received.id, true);
}

void AttachmentManager::mergeReceived(const Received& received, const QString& syncedName)
{
    TaskAttachment attachment;
    attachment.id = received.id;
    attachment.fileName = received.fileName;
    attachment.syncedFileName = syncedName;
    if (received.addedAt)
        attachment.addedAt = *received.addedAt;
    else if (const auto held = locate(received.id))
        attachment.addedAt = held->second.addedAt;
    else
        attachment.addedAt = m_clock.now();

    // Filed under another task here: it moves to the record's task. The
    // files stay, as they belong to the same attachment.
    for (auto it = m_byTask.begin(); it != m_byTask.end();) {
        if (it.key() != received.taskID
            && it->removeIf([&](const TaskAttachment& a) { return a.id == received.id; }) > 0 && it->isEmpty())
            it = m_byTask.erase(it);
        else
            ++it;
    }

    QList<TaskAttachment>& list = m_byTask[received.taskID];
    const auto existing
        = std::find_if(list.begin(), list.end(), [&](const TaskAttachment& a) { return a.id == received.id; });
    if (existing != list.end())
        *existing = attachment;
    else
        list.append(attachment);
    publish();
    save();
}

void AttachmentManager::removeFetched(const QUuid& id)
{
    const auto found = locate(id);
    if (!found) {
        // Its record may still be on its way in: make sure it does not land.
        if (m_copiesRunning.contains(id))
            bumpGeneration(id);
        return;
    }
    const auto it = m_byTask.find(found->first);
    it->removeIf([&](const TaskAttachment& a) { return a.id == id; });
    if (it->isEmpty())
        m_byTask.erase(it);
    bumpGeneration(id);
    deleteLocalCopies(id);
    publish();
    save();
}
