#pragma once

#include "model/AttachmentManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"
#include "sync/LocalPeerSync.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// An attachment store over its own settings file, clock and data folder,
// reporting to the cloud bridge of its own sync engine, with the files to
// attach in root/files.
struct AttachmentFixture {
    QTemporaryDir tmp;
    QString root;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<CloudSyncEngine> cloud;
    std::unique_ptr<LocalPeerSync> peers;
    std::unique_ptr<CloudSyncBridge> bridge;
    std::unique_ptr<AttachmentManager> manager;
    std::unique_ptr<QSignalSpy> saves;
    std::unique_ptr<QSignalSpy> nudges;

    const QUuid taskA = QUuid::fromString(QStringLiteral("{11111111-1111-4111-8111-111111111111}"));
    const QUuid taskB = QUuid::fromString(QStringLiteral("{22222222-2222-4222-8222-222222222222}"));

    explicit AttachmentFixture(bool engineRunning = true)
    {
        root = QDir(tmp.path()).canonicalPath();
        QDir().mkpath(files());
        defaults = std::make_unique<Defaults>(root + QStringLiteral("/defaults.json"));
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        cloud = std::make_unique<CloudSyncEngine>(*defaults);
        peers = std::make_unique<LocalPeerSync>();
        bridge = std::make_unique<CloudSyncBridge>(*defaults, *cloud, *peers);
        if (engineRunning)
            cloud->attachEngine(std::make_unique<CkSyncEngine>());
        nudges = std::make_unique<QSignalSpy>(peers.get(), &LocalPeerSync::nudgeRequested);
        reopen();
    }

    // A fresh store over the same settings and folders, as after a restart.
    void reopen()
    {
        saves.reset();
        manager.reset();
        manager = std::make_unique<AttachmentManager>(*defaults, *clock, data());
        bridge->connectStore(*manager);
        FileSearchScope scope;
        scope.ceiling = files();
        manager->setFileSearchScope(scope);
        saves = std::make_unique<QSignalSpy>(manager.get(), &AttachmentManager::saved);
    }

    // What the sync engine sees of the store.
    CloudSyncStore& sync() const { return *bridge->syncStore(QStringLiteral("Attachment")); }

    QString files() const { return root + QStringLiteral("/files"); }
    QString data() const { return root + QStringLiteral("/data"); }
    QString file(const QString& name) const { return files() + QLatin1Char('/') + name; }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(file(name)); }

    QString makeFile(const QString& name, const QByteArray& content = "content")
    {
        const QString path = file(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }
    // A file of `size` bytes that takes no room on disk.
    QString makeSparseFile(const QString& name, qint64 size)
    {
        const QString path = file(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.resize(size);
        return path;
    }

    QString uploadDir(const QUuid& id) const
    {
        return data() + QStringLiteral("/AttachmentUploads/") + json::uuidText(id);
    }
    QString syncedDir(const QUuid& id) const
    {
        return data() + QStringLiteral("/SyncedAttachments/") + json::uuidText(id);
    }

    // Every file under the data folder, relative to it.
    QStringList dataFiles() const
    {
        QStringList found;
        QDirIterator it(data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(data()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }

    QList<CkPendingRecordZoneChange> pending() const
    {
        return cloud->engine() ? cloud->engine()->pendingRecordZoneChanges() : QList<CkPendingRecordZoneChange> {};
    }
    CkPendingRecordZoneChange change(CkPendingRecordZoneChange::Kind kind, const QUuid& id) const
    {
        return { kind, CkRecordID { json::uuidText(id), cloud->zoneID() } };
    }
    void clearPending()
    {
        if (cloud->engine()) {
            const QList<CkPendingRecordZoneChange> all = cloud->engine()->pendingRecordZoneChanges();
            cloud->engine()->removePendingRecordZoneChanges(all);
        }
        nudges->clear();
    }
    // Runs the queued hand-offs of the last operation.
    static void settle() { QCoreApplication::processEvents(); }

    QList<QUuid> ids(const QUuid& taskID) const
    {
        QList<QUuid> out;
        for (const TaskAttachment& a : manager->attachments(taskID))
            out.append(a.id);
        return out;
    }

    QJsonObject storedJson() const
    {
        return QJsonDocument::fromJson(defaults->data(QString::fromLatin1(AttachmentManager::storageKey))).object();
    }
};
