#pragma once

// A task store and its recurrence service over their own settings file,
// key-value cache and clock, with a recording attachment store, reporting to
// the cloud bridge of an optional running cloud engine; the end of the
// engine's start opens the recurrence gate, as in the app.

#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

class RecordingAttachments : public TaskAttachmentRemover {
public:
    void removeAll(const QUuid& taskID) override { removed.append(taskID); }
    QList<QUuid> removed;
};

struct StoreFixture {
    enum class Sync { Off, OnWithEngine, OnWithoutEngine };

    explicit StoreFixture(Sync sync = Sync::Off, const QDateTime& now = QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
        int dayStartMinutes = 0)
        : clock(now)
    {
        defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));
        if (sync == Sync::Off)
            defaults->set(settings::icloudEnabled.key(), false);
        if (dayStartMinutes)
            defaults->set(QStringLiteral("dayStartMinutes"), qint64(dayStartMinutes));
        kv = std::make_unique<CloudKeyValueStore>(dir.filePath(QStringLiteral("cloud-kv.json")), clock);
        cloud = std::make_unique<CloudSyncEngine>(*defaults);
        bridge = std::make_unique<CloudSyncBridge>(*defaults, *cloud, peers);
        if (sync == Sync::OnWithEngine)
            cloud->attachEngine(std::make_unique<CkSyncEngine>());
        openStore();
    }

    // A new store over the same settings and key-value store, as after a restart.
    void reopen()
    {
        tasks->saveNow();
        saved.reset();
        recurrence = nullptr;
        tasks.reset();
        openStore();
    }

    void openStore()
    {
        tasks = std::make_unique<TaskManager>(*defaults, clock);
        bridge->connectStore(*tasks);
        recurrence = &TaskRecurrence::of(*tasks);
        recurrence->setKeyValueStore(kv.get());
        QObject::connect(
            cloud.get(), &CloudSyncEngine::startFinished, recurrence, &TaskRecurrence::openMaterializeGate);
        TaskNeighbours n;
        n.attachments = &attachments;
        tasks->setNeighbours(n);
        saved = std::make_unique<QSignalSpy>(tasks.get(), &TaskManager::saved);
    }

    // Runs the debounced save; the number of saves it made.
    int settleSaves()
    {
        const int before = int(saved->count());
        clock.advance(TaskManager::saveDelayMs);
        return int(saved->count()) - before;
    }

    QList<CkPendingRecordZoneChange> enginePending() const
    {
        return cloud->engine() ? cloud->engine()->pendingRecordZoneChanges() : QList<CkPendingRecordZoneChange> {};
    }

    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<CloudKeyValueStore> kv;
    std::unique_ptr<CloudSyncEngine> cloud;
    LocalPeerSync peers;
    std::unique_ptr<CloudSyncBridge> bridge;
    RecordingAttachments attachments;
    std::unique_ptr<TaskManager> tasks;
    TaskRecurrence* recurrence = nullptr; // the store's own
    std::unique_ptr<QSignalSpy> saved;
};
