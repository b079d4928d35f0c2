#include "sync/CloudSyncBridge.h"

#include "model/AttachmentManager.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "sync/AttachmentSyncStore.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "sync/TaskListSyncStore.h"
#include "sync/TaskSyncStore.h"
#include "sync/TemplateSyncStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace {

CloudSyncBridge* g_sharedCloudSyncBridge = nullptr;

// Sets the store's outbox back to none when the bridge goes first.
template <typename Store> std::function<void()> detacher(Store& store)
{
    return [store = QPointer<Store>(&store)] {
        if (store)
            store->setOutbox(nullptr);
    };
}

} // namespace

CloudSyncBridge::CloudSyncBridge(Defaults& defaults, CloudSyncEngine& cloud, LocalPeerSync& peers, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_cloud(cloud)
    , m_peers(peers)
{
    connect(&m_cloud, &CloudSyncEngine::engineStarted, this, &CloudSyncBridge::engineStarted);
    connect(&m_cloud, &CloudSyncEngine::syncSwitchedOff, this, [this] { m_held.clear(); });
}

CloudSyncBridge::~CloudSyncBridge()
{
    for (const Adapter& adapter : m_adapters)
        adapter.detach();
    if (g_sharedCloudSyncBridge == this)
        g_sharedCloudSyncBridge = nullptr;
}

CloudSyncBridge& CloudSyncBridge::shared()
{
    if (!g_sharedCloudSyncBridge)
        g_sharedCloudSyncBridge = new CloudSyncBridge(
            Defaults::standard(), CloudSyncEngine::shared(), LocalPeerSync::shared(), QCoreApplication::instance());
    return *g_sharedCloudSyncBridge;
}

// --- Stores --------------------------------------------------------------------

void CloudSyncBridge::addAdapter(std::unique_ptr<CloudSyncStore> adapter, std::function<void()> detach)
{
    const QString type = adapter->recordType();
    for (Adapter& existing : m_adapters)
        if (existing.store->recordType() == type) {
            existing.detach();
            existing = Adapter { std::move(adapter), std::move(detach) };
            return;
        }
    m_adapters.push_back(Adapter { std::move(adapter), std::move(detach) });
}

void CloudSyncBridge::connectStore(TaskManager& store)
{
    store.setOutbox(this);
    addAdapter(std::make_unique<TaskSyncStore>(store, m_defaults), detacher(store));
}

void CloudSyncBridge::connectStore(TemplateManager& store)
{
    store.setOutbox(this);
    addAdapter(std::make_unique<TemplateSyncStore>(store), detacher(store));
}

void CloudSyncBridge::connectStore(AttachmentManager& store)
{
    store.setOutbox(this);
    addAdapter(std::make_unique<AttachmentSyncStore>(store), detacher(store));
}

void CloudSyncBridge::connectStore(TaskListManager& store)
{
    store.setOutbox(this);
    addAdapter(std::make_unique<TaskListSyncStore>(store), detacher(store));
}

QList<CloudSyncStore*> CloudSyncBridge::syncStores() const
{
    QList<CloudSyncStore*> stores;
    for (const Adapter& adapter : m_adapters)
        stores.append(adapter.store.get());
    return stores;
}

CloudSyncStore* CloudSyncBridge::syncStore(const QString& recordType) const
{
    for (const Adapter& adapter : m_adapters)
        if (adapter.store->recordType() == recordType)
            return adapter.store.get();
    return nullptr;
}

void CloudSyncBridge::startEngine() { m_cloud.start(syncStores()); }

// --- Reports -------------------------------------------------------------------

void CloudSyncBridge::recordChanged(const QString& recordType, const QUuid& id) { report({ recordType, id, false }); }

void CloudSyncBridge::recordDeleted(const QString& recordType, const QUuid& id) { report({ recordType, id, true }); }

void CloudSyncBridge::report(Change change)
{
    if (!isICloudEnabled(m_defaults))
        return;
    m_pending.removeIf([&](const Change& c) { return c.id == change.id; });
    m_pending.append(std::move(change));
    // Never inside the store's operation: after the current work on the main thread.
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &CloudSyncBridge::flushAll, Qt::QueuedConnection);
}

void CloudSyncBridge::flush(const QString& recordType)
{
    QList<Change> taken;
    m_pending.removeIf([&](const Change& c) {
        if (c.recordType != recordType)
            return false;
        taken.append(c);
        return true;
    });
    // The queued flush has nothing left to do then.
    if (m_pending.isEmpty())
        m_flushScheduled = false;
    if (taken.isEmpty())
        return;
    if (thread() == QThread::currentThread())
        hand(taken);
    else
        QMetaObject::invokeMethod(
            this, [this, taken] { hand(taken); }, Qt::QueuedConnection);
}

void CloudSyncBridge::flushAll()
{
    m_flushScheduled = false;
    hand(std::exchange(m_pending, {}));
}

void CloudSyncBridge::hand(const QList<Change>& changes)
{
    if (m_cloud.engine()) {
        for (const Change& change : changes)
            push(change);
        return;
    }
    if (!isICloudEnabled(m_defaults))
        return;
    // Sync is on but the engine has not started: keep them for its start.
    for (const Change& change : changes) {
        m_held.removeIf([&](const Change& c) { return c.id == change.id; });
        m_held.append(change);
    }
}

void CloudSyncBridge::push(const Change& change)
{
    using Kind = CkPendingRecordZoneChange::Kind;
    m_cloud.engine()->addPendingRecordZoneChanges({ { change.deletion ? Kind::DeleteRecord : Kind::SaveRecord,
        CkRecordID { json::uuidText(change.id), m_cloud.zoneID() } } });
    m_peers.broadcastNudge();
}

void CloudSyncBridge::engineStarted()
{
    if (!m_cloud.engine())
        return;
    const QList<Change> held = std::exchange(m_held, {});
    if (isICloudEnabled(m_defaults))
        for (const Change& change : held)
            push(change);
    if (m_queueAllWhenEngineStarts) {
        m_queueAllWhenEngineStarts = false;
        m_cloud.queueAllRecords();
    }
}

void CloudSyncBridge::resyncAllToCloud()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_cloud.applySyncSetting();
            if (!isICloudEnabled(m_defaults)) {
                m_held.clear();
                m_queueAllWhenEngineStarts = false;
                return;
            }
            if (m_cloud.engine())
                m_cloud.queueAllRecords();
            else
                m_queueAllWhenEngineStarts = true;
        },
        Qt::QueuedConnection);
}
