#pragma once

#include "model/TaskAttachment.h"
#include "model/TaskNeighbours.h"
#include "platform/FileReference.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

class Clock;
class Defaults;
class SyncOutbox;

// The files attached to tasks, per task id. Each change is saved at once and
// reported to the sync outbox as a record of type "Attachment". Files live in
// two private folders under the data folder: copies staged for upload and
// copies received from the cloud. Copies of large files run on a worker
// thread and report back on the main thread, so the store never stalls the
// interface.
class AttachmentManager : public QObject, public TaskAttachmentRemover {
    Q_OBJECT
public:
    enum class CloudChange { saveRecord, deleteRecord };

    static constexpr auto storageKey = "quorent_task_attachments_v1";
    static constexpr auto recordTypeName = "Attachment";
    static constexpr auto uploadsFolderName = "AttachmentUploads";
    static constexpr auto syncedFolderName = "SyncedAttachments";
    // The largest file that is uploaded: 40 MiB.
    static constexpr qint64 maxAssetBytes = 41943040;
    // Copies up to this size run inline; larger ones on the worker.
    static constexpr qint64 inlineCopyBytes = 1024 * 1024;

    // `dataDirectory` is the app's data folder; the attachment folders are
    // made inside it. Empty: no folders can be made.
    AttachmentManager(Defaults& defaults, Clock& clock, QString dataDirectory, QObject* parent = nullptr);
    ~AttachmentManager() override;

    static AttachmentManager& shared();
    // ~/.local/share/Quorent (the generic data location plus "Quorent").
    static QString defaultDataDirectory();

    const AttachmentMap& byTask() const { return m_byTask; }
    QList<TaskAttachment> attachments(const QUuid& taskID) const { return m_byTask.value(taskID); }
    QString dataDirectory() const { return m_dataDirectory; }

    // Where a file that left its path is looked for when it is opened.
    void setFileSearchScope(const FileSearchScope& scope) { m_searchScope = scope; }

    void load();
    void save();

    // Attaches each local file that can be referenced; the rest are skipped.
    void add(const QList<QUrl>& urls, const QUuid& taskID);
    void remove(const QUuid& attachmentID, const QUuid& taskID);
    // Removes all of a deleted task's attachments and their files.
    void removeAll(const QUuid& taskID) override;

    // Calls `action` once with a readable file of the attachment and returns
    // true; false, without calling it, when no such file is found.
    bool resolveURL(const TaskAttachment& attachment, const std::function<void(const QUrl&)>& action);
    std::optional<std::pair<QUuid, TaskAttachment>> locate(const QUuid& attachmentID) const;
    void deleteLocalCopies(const QUuid& attachmentID);

    // Folders, made (owner-only) when missing. Nothing without a data folder.
    std::optional<QString> storageFolder(const QString& name) const;
    std::optional<QString> syncedFolder(const QUuid& attachmentID) const;
    std::optional<QString> uploadFolder(const QUuid& attachmentID) const;

    void queueCloudChange(CloudChange change, const QUuid& attachmentID);
    // Where changes are reported; null reports nowhere.
    void setOutbox(SyncOutbox* outbox);

    // --- Records from and for the cloud (AttachmentSync.cpp) ---
    // An attachment received from another machine, its file at `filePath`.
    struct ReceivedRecord {
        QUuid id;
        QUuid taskID;
        QString fileName;
        std::optional<QDateTime> addedAt;
        QString filePath;
    };
    // Copies the file into the attachment's synced folder (large ones on the
    // worker) and then files the attachment under its task. Not reported back.
    void receive(const ReceivedRecord& record);
    // An attachment deleted on another machine; not reported back.
    void removeFetched(const QUuid& id);

    // The staged copy of the attachment's file when it is current now. When
    // the copy has to be made on the worker first, nothing, and the record is
    // reported again once the copy is there.
    std::optional<QString> stageForUpload(const TaskAttachment& attachment);
    // Copies a received file into the attachment's synced folder at once;
    // the name given to the copy, or nothing.
    std::optional<QString> materializeSyncedFile(const QString& sourcePath, const QUuid& id, const QString& fileName);

    // The name a received file gets on disk: one path component, never "."
    // or "..", without NUL; the id's text when nothing is left.
    static QString safeFileName(const QString& fileName, const QUuid& id);
    bool hasFileWork() const;

signals:
    void byTaskChanged(const AttachmentMap& byTask);
    void saved();
    // A copy on the worker ended.
    void stagingFinished(const QUuid& id, bool ok);
    void syncedCopyFinished(const QUuid& id, bool ok);

private:
    struct Received {
        QUuid id;
        QUuid taskID;
        QString fileName;
        std::optional<QDateTime> addedAt;
    };

    void publish();
    quint64 bumpGeneration(const QUuid& id);
    quint64 generation(const QUuid& id) const { return m_generation.value(id); }
    void runOnWorker(
        const QUuid& id, std::function<QString()> copy, std::function<void(bool current, const QString& error)> done);
    void cleanUpIfGone(const QUuid& id);
    void stagingCopyEnded(const QUuid& id, const QString& fileName, bool current, const QString& error);
    void syncedCopyEnded(const Received& received, const QString& name, bool current, const QString& error);
    void mergeReceived(const Received& received, const QString& syncedName);
    static void logMaterializeFailure(const QUuid& id, const QString& fileName);

    Defaults& m_defaults;
    Clock& m_clock;
    SyncOutbox* m_outbox;
    QString m_dataDirectory;
    FileSearchScope m_searchScope;

    AttachmentMap m_byTask;
    // Stored attachments that did not decode, written back as they were.
    attachmentjson::Unreadable m_unreadable;

    // Each removal or received record of an id moves its generation on, so a
    // copy started before it knows its result is no longer wanted.
    QHash<QUuid, quint64> m_generation;
    QHash<QUuid, int> m_copiesRunning;
    QSet<QUuid> m_staging;
    // One worker thread: copies of the same id run in the order started.
    QThreadPool m_worker;
};
