#pragma once

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/ck/CkSyncEngine.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// A task store over its own settings file and a set clock, reporting to the
// cloud bridge of a sync engine facade that runs no transport.
struct StoreFixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(10, 0)) };
    CloudSyncEngine cloud { defaults };
    LocalPeerSync peers;
    CloudSyncBridge bridge { defaults, cloud, peers };
    TaskManager tasks { defaults, clock };

    StoreFixture() { bridge.connectStore(tasks); }

    CkSyncEngine* startEngine()
    {
        cloud.attachEngine(std::make_unique<CkSyncEngine>());
        return cloud.engine();
    }
    // Lets queued hand-offs run, then forgets what they queued.
    void settle()
    {
        QCoreApplication::processEvents();
        if (auto* engine = cloud.engine()) {
            const QList<CkPendingRecordZoneChange> all = engine->pendingRecordZoneChanges();
            engine->removePendingRecordZoneChanges(all);
        }
    }
    QList<CkPendingRecordZoneChange> pending() const
    {
        return cloud.engine() ? cloud.engine()->pendingRecordZoneChanges() : QList<CkPendingRecordZoneChange> {};
    }
};

inline Task makeTask(const QString& title, std::optional<QDateTime> start = std::nullopt)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = QStringLiteral("*");
    t.createdAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    t.startTime = start;
    if (start)
        t.endTime = start->addSecs(1800);
    return t;
}
