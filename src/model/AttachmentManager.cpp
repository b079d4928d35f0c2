#include "model/AttachmentManager.h"

#include "model/SyncOutbox.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

AttachmentManager* g_sharedAttachmentManager = nullptr;

// Makes `path` and its missing parents; the data folder and everything made
// inside it are private to the user. Errors are ignored, as the caller still
// gets the path and a later file operation reports the failure.
void makeFolder(const QString& path, const QString& dataDirectory)
{
    if (path == dataDirectory || path.startsWith(dataDirectory + QLatin1Char('/'))) {
        privatefiles::makeFolder(path);
        return;
    }
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
}

} // namespace

AttachmentManager::AttachmentManager(Defaults& defaults, Clock& clock, QString dataDirectory, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_outbox(&SyncOutbox::none())
    , m_dataDirectory(dataDirectory.isEmpty() ? QString() : QDir::cleanPath(dataDirectory))
{
    m_worker.setMaxThreadCount(1);
    load();
}

AttachmentManager::~AttachmentManager()
{
    // Copies in flight write into our folders; let them end first.
    m_worker.waitForDone();
    if (g_sharedAttachmentManager == this)
        g_sharedAttachmentManager = nullptr;
}

AttachmentManager& AttachmentManager::shared()
{
    if (!g_sharedAttachmentManager)
        g_sharedAttachmentManager = new AttachmentManager(
            Defaults::standard(), Clock::shared(), defaultDataDirectory(), QCoreApplication::instance());
    return *g_sharedAttachmentManager;
}

QString AttachmentManager::defaultDataDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Quorent");
}

void AttachmentManager::publish() { emit byTaskChanged(m_byTask); }

// --- Storage -----------------------------------------------------------------

void AttachmentManager::load()
{
    const QString key = QString::fromLatin1(storageKey);
    const QVariant stored = m_defaults.value(key);
    AttachmentMap loaded;
    attachmentjson::Unreadable unreadable;
    if (stored.isValid() || m_defaults.isUnreadable(key)) {
        if (stored.metaType().id() != QMetaType::QByteArray
            || !attachmentjson::decode(stored.toByteArray(), loaded, unreadable)) {
            // Start empty, but keep the bytes: the next save would replace them.
            m_defaults.setAside(key, QStringLiteral("Attachments"));
        }
    }
    if (const qsizetype n = unreadable.count())
        qCWarning(lcAttachments).noquote()
            << QStringLiteral("[Attachments] %1 stored attachment entr(ies) could not be read; they are kept as stored")
                   .arg(n);
    m_byTask = std::move(loaded);
    m_unreadable = std::move(unreadable);
    publish();
}

void AttachmentManager::save()
{
    m_defaults.set(QString::fromLatin1(storageKey), attachmentjson::encode(m_byTask, m_unreadable));
    emit saved();
}

// --- Operations --------------------------------------------------------------

void AttachmentManager::add(const QList<QUrl>& urls, const QUuid& taskID)
{
    QList<QUuid> added;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const auto reference = FileReference::make(path);
        if (!reference)
            continue;
        TaskAttachment attachment;
        attachment.id = QUuid::createUuid();
        attachment.fileName = QFileInfo(path).fileName();
        attachment.bookmarkData = reference->encode();
        attachment.addedAt = m_clock.now();
        m_byTask[taskID].append(attachment);
        added.append(attachment.id);
    }
    if (added.isEmpty())
        return;
    publish();
    save();
    for (const QUuid& id : std::as_const(added))
        queueCloudChange(CloudChange::saveRecord, id);
}

void AttachmentManager::remove(const QUuid& attachmentID, const QUuid& taskID)
{
    const auto it = m_byTask.find(taskID);
    if (it == m_byTask.end())
        return;
    it->removeIf([&](const TaskAttachment& a) { return a.id == attachmentID; });
    if (it->isEmpty())
        m_byTask.erase(it);
    bumpGeneration(attachmentID);
    deleteLocalCopies(attachmentID);
    publish();
    save();
    queueCloudChange(CloudChange::deleteRecord, attachmentID);
}

void AttachmentManager::removeAll(const QUuid& taskID)
{
    if (!m_byTask.contains(taskID))
        return;
    const QList<TaskAttachment> list = m_byTask.take(taskID);
    for (const TaskAttachment& a : list) {
        bumpGeneration(a.id);
        deleteLocalCopies(a.id);
    }
    publish();
    save();
    for (const TaskAttachment& a : list)
        queueCloudChange(CloudChange::deleteRecord, a.id);
}

bool AttachmentManager::resolveURL(const TaskAttachment& attachment, const std::function<void(const QUrl&)>& action)
{
    if (attachment.syncedFileName) {
        // A received copy is opened from its copy only; its name came from
        // outside, so it must still be one plain name inside the folder.
        const auto folder = syncedFolder(attachment.id);
        if (!folder || safeFileName(*attachment.syncedFileName, attachment.id) != *attachment.syncedFileName)
            return false;
        const QString candidate = *folder + QLatin1Char('/') + *attachment.syncedFileName;
        if (!QFileInfo(candidate).isFile())
            return false;
        action(QUrl::fromLocalFile(candidate));
        return true;
    }
    if (!attachment.bookmarkData)
        return false;
    // A stale reference is used as it resolved; it is not rewritten.
    const auto resolved = FileReference::resolve(*attachment.bookmarkData, m_searchScope);
    if (!resolved || !QFileInfo(resolved->path).isFile())
        return false;
    action(QUrl::fromLocalFile(resolved->path));
    return true;
}

std::optional<std::pair<QUuid, TaskAttachment>> AttachmentManager::locate(const QUuid& attachmentID) const
{
    for (auto it = m_byTask.cbegin(); it != m_byTask.cend(); ++it)
        for (const TaskAttachment& a : it.value())
            if (a.id == attachmentID)
                return std::make_pair(it.key(), a);
    return std::nullopt;
}

void AttachmentManager::deleteLocalCopies(const QUuid& attachmentID)
{
    if (m_dataDirectory.isEmpty())
        return;
    const QString name = json::uuidText(attachmentID);
    for (const char* folder : { syncedFolderName, uploadsFolderName })
        QDir(m_dataDirectory + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name).removeRecursively();
}

// --- Folders -----------------------------------------------------------------

std::optional<QString> AttachmentManager::storageFolder(const QString& name) const
{
    if (m_dataDirectory.isEmpty())
        return std::nullopt;
    const QString path = m_dataDirectory + QLatin1Char('/') + name;
    makeFolder(path, m_dataDirectory);
    return path;
}

std::optional<QString> AttachmentManager::syncedFolder(const QUuid& attachmentID) const
{
    const auto base = storageFolder(QLatin1String(syncedFolderName));
    if (!base)
        return std::nullopt;
    const QString path = *base + QLatin1Char('/') + json::uuidText(attachmentID);
    makeFolder(path, m_dataDirectory);
    return path;
}

std::optional<QString> AttachmentManager::uploadFolder(const QUuid& attachmentID) const
{
    const auto base = storageFolder(QLatin1String(uploadsFolderName));
    if (!base)
        return std::nullopt;
    const QString path = *base + QLatin1Char('/') + json::uuidText(attachmentID);
    makeFolder(path, m_dataDirectory);
    return path;
}

// --- Cloud hand-off ----------------------------------------------------------

void AttachmentManager::setOutbox(SyncOutbox* outbox) { m_outbox = outbox ? outbox : &SyncOutbox::none(); }

void AttachmentManager::queueCloudChange(CloudChange change, const QUuid& attachmentID)
{
    const QString type = QString::fromLatin1(recordTypeName);
    if (change == CloudChange::saveRecord)
        m_outbox->recordChanged(type, attachmentID);
    else
        m_outbox->recordDeleted(type, attachmentID);
}

// --- Worker ------------------------------------------------------------------

quint64 AttachmentManager::bumpGeneration(const QUuid& id) { return ++m_generation[id]; }

bool AttachmentManager::hasFileWork() const { return !m_copiesRunning.isEmpty(); }

void AttachmentManager::runOnWorker(
    const QUuid& id, std::function<QString()> copy, std::function<void(bool current, const QString& error)> done)
{
    const quint64 startedAt = generation(id);
    ++m_copiesRunning[id];
    m_worker.start([this, id, startedAt, copy = std::move(copy), done = std::move(done)] {
        const QString error = copy();
        QMetaObject::invokeMethod(
            this,
            [this, id, startedAt, error, done] {
                if (--m_copiesRunning[id] == 0)
                    m_copiesRunning.remove(id);
                done(generation(id) == startedAt, error);
            },
            Qt::QueuedConnection);
    });
}

void AttachmentManager::cleanUpIfGone(const QUuid& id)
{
    // A copy that ended after its attachment was removed may have left a file.
    if (!m_copiesRunning.contains(id) && !locate(id))
        deleteLocalCopies(id);
}
