#include "sync/CloudSyncEngine.h"

#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/Log.h"
#include "sync/CloudSyncStore.h"

#include <QCoreApplication>

namespace {
CloudSyncEngine* g_shared = nullptr;
}

CloudSyncEngine::CloudSyncEngine(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

CloudSyncEngine::~CloudSyncEngine()
{
    if (g_shared == this)
        g_shared = nullptr;
}

CloudSyncEngine& CloudSyncEngine::shared()
{
    if (!g_shared)
        g_shared = new CloudSyncEngine(Defaults::standard(), QCoreApplication::instance());
    return *g_shared;
}

void CloudSyncEngine::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void CloudSyncEngine::start(const QList<CloudSyncStore*>& stores)
{
    for (CloudSyncStore* store : stores)
        if (store)
            m_stores.insert(store->recordType(), store);
    if (!isICloudEnabled(m_defaults)) {
        setStatus(Status::Disabled);
        return;
    }
    if (!m_engine)
        startEngineAsync();
}

void CloudSyncEngine::applySyncSetting()
{
    if (!isICloudEnabled(m_defaults)) {
        detachEngine();
        setStatus(Status::Disabled);
        return;
    }
    if (!m_engine)
        startEngineAsync();
}

void CloudSyncEngine::startEngineAsync()
{
    if (m_startQueued)
        return;
    m_startQueued = true;
    setStatus(Status::Starting);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_startQueued = false;
            if (!m_engine) {
                // No transport is configured in this build, so no engine runs;
                // the stores keep their changes until one attaches.
                qCInfo(lcSyncArea) << "[CloudSyncEngine] no sync transport configured; cloud sync is idle";
                setStatus(Status::Unavailable);
            }
            emit startFinished();
        },
        Qt::QueuedConnection);
}

void CloudSyncEngine::queueAllRecords()
{
    if (!m_engine)
        return;
    QList<CkPendingRecordZoneChange> changes;
    for (CloudSyncStore* store : std::as_const(m_stores)) {
        const QList<QUuid> ids = store->allRecordIDs();
        for (const QUuid& id : ids)
            changes.append({CkPendingRecordZoneChange::Kind::SaveRecord,
                            CkRecordID{id.toString(QUuid::WithoutBraces).toUpper(), m_zoneID}});
    }
    m_engine->addPendingRecordZoneChanges(changes);
}

void CloudSyncEngine::attachEngine(std::unique_ptr<CkSyncEngine> engine)
{
    m_engine = std::move(engine);
    if (!m_engine)
        return;
    setStatus(Status::Running);
    emit engineStarted();
}

void CloudSyncEngine::detachEngine()
{
    m_engine.reset();
}
