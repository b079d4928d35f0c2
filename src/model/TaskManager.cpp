#include "model/TaskManager.h"

#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>

namespace {
TaskManager* g_shared = nullptr;
QString key(const char* k)
{
    return QString::fromLatin1(k);
}
} // namespace

TaskManager::TaskManager(Defaults& defaults, Clock& clock, CloudSyncEngine& cloud, LocalPeerSync& peers,
                         QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_cloud(cloud)
    , m_peers(peers)
{
    loadTasks();
    observeLifecycle();
    connect(&m_cloud, &CloudSyncEngine::engineStarted, this, &TaskManager::engineStarted);
    // The end of the engine's first start opens the gate early, success or not.
    connect(&m_cloud, &CloudSyncEngine::startFinished, this, &TaskManager::openMaterializeGate);
    startMaterializeGate();
}

TaskManager::~TaskManager()
{
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
    if (m_gateToken)
        m_clock.cancel(m_gateToken);
    if (g_shared == this)
        g_shared = nullptr;
}

TaskManager& TaskManager::shared()
{
    if (!g_shared)
        g_shared = new TaskManager(Defaults::standard(), Clock::shared(), CloudSyncEngine::shared(),
                                   LocalPeerSync::shared(), QCoreApplication::instance());
    return *g_shared;
}

const Task* TaskManager::task(const QUuid& id) const
{
    const qsizetype i = indexOf(id);
    return i < 0 ? nullptr : &m_tasks.at(i);
}

qsizetype TaskManager::indexOf(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        if (m_tasks.at(i).id == id)
            return i;
    return -1;
}

void TaskManager::setTasks(QList<Task> tasks)
{
    m_tasks = std::move(tasks);
    publish();
}

void TaskManager::publish()
{
    emit tasksChanged(m_tasks);
}

// --- Loading and saving ----------------------------------------------------

void TaskManager::loadTasks()
{
    const QString k = key(localTasksKey);
    const QVariant stored = m_defaults.value(k);
    if (!stored.isValid()) {
        setTasks({});
        return;
    }
    bool ok = stored.metaType().id() == QMetaType::QByteArray;
    QList<Task> loaded;
    if (ok)
        loaded = Task::listFromJson(stored.toByteArray(), &ok);
    if (!ok) {
        // Start empty as before, but keep the bytes: the next save would destroy them.
        m_defaults.setAside(k, QStringLiteral("TaskManager"));
        loaded.clear();
    }
    setTasks(std::move(loaded));
}

void TaskManager::scheduleSave()
{
    m_hasUnsavedChanges = true;
    if (m_batchDepth != 0)
        return;
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
    m_pendingSave = m_clock.callAfter(saveDelayMs, this, [this] {
        m_pendingSave = 0;
        saveTasks();
    });
}

void TaskManager::saveTasks()
{
    if (!m_hasUnsavedChanges)
        return;
    const QByteArray bytes = Task::listToJson(m_tasks);
    m_hasUnsavedChanges = false;
    m_defaults.set(key(localTasksKey), bytes);
    emit saved();
}

void TaskManager::saveNow()
{
    if (m_pendingSave) {
        m_clock.cancel(m_pendingSave);
        m_pendingSave = 0;
    }
    saveTasks();
    m_defaults.flush();
    flushCloudChanges();
}

void TaskManager::beginBatch()
{
    ++m_batchDepth;
}

void TaskManager::endBatch()
{
    if (m_batchDepth == 0)
        return;
    --m_batchDepth;
    if (m_batchDepth != 0)
        return;
    if (m_hasUnsavedChanges)
        scheduleSave();
    flushCloudChanges();
}

void TaskManager::observeLifecycle()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    connect(app, &QCoreApplication::aboutToQuit, this, &TaskManager::saveNow);
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                saveNow();
        });
        // Session logout: the session manager may kill us right after this.
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { saveNow(); }, Qt::DirectConnection);
    }
}

qint64 TaskManager::estimatedCloudBytes() const
{
    if (!isICloudEnabled(m_defaults))
        return 0;
    return Task::listToJson(m_tasks).size();
}

QString TaskManager::estimatedCloudStorageText() const
{
    return storageText(estimatedCloudBytes());
}

QString TaskManager::storageText(qint64 n)
{
    if (n <= 1024)
        //: Estimated iCloud storage used. Placeholder is a number; "B" abbreviates "bytes".
        return tr("%1 B").arg(QString::number(double(n), 'f', 0));
    if (n <= 1048576)
        //: Estimated iCloud storage used. Placeholder is a number; "KB" abbreviates "kilobytes".
        return tr("%1 KB").arg(QString::number(double(n) / 1024.0, 'f', 1));
    //: Estimated iCloud storage used. Placeholder is a number; "MB" abbreviates "megabytes".
    return tr("%1 MB").arg(QString::number(double(n) / 1048576.0, 'f', 2));
}

// --- Adding ----------------------------------------------------------------

void TaskManager::addTask(const Task& task)
{
    m_tasks.append(task);
    publish();
    scheduleSave();
    markChanged(task.id);
    if (task.recurrence)
        materializeRecurrences();
}

// --- Cloud hand-off --------------------------------------------------------

void TaskManager::markChanged(const QUuid& id)
{
    if (!isICloudEnabled(m_defaults))
        return;
    m_pendingCloudDeletions.remove(id);
    m_pendingCloudChanges.insert(id);
    scheduleCloudFlush();
}

void TaskManager::markDeleted(const QUuid& id)
{
    if (!isICloudEnabled(m_defaults))
        return;
    m_pendingCloudChanges.remove(id);
    m_pendingCloudDeletions.insert(id);
    scheduleCloudFlush();
}

void TaskManager::scheduleCloudFlush()
{
    if (m_batchDepth > 0 || m_cloudFlushScheduled)
        return;
    m_cloudFlushScheduled = true;
    QMetaObject::invokeMethod(this, &TaskManager::flushCloudChanges, Qt::QueuedConnection);
}

void TaskManager::flushCloudChanges()
{
    m_cloudFlushScheduled = false;
    if (m_pendingCloudChanges.isEmpty() && m_pendingCloudDeletions.isEmpty())
        return;
    const QSet<QUuid> changes = std::exchange(m_pendingCloudChanges, {});
    const QSet<QUuid> deletions = std::exchange(m_pendingCloudDeletions, {});
    if (thread() == QThread::currentThread())
        pushPending(changes, deletions);
    else
        QMetaObject::invokeMethod(this, [this, changes, deletions] { pushPending(changes, deletions); },
                                  Qt::QueuedConnection);
}

void TaskManager::pushPending(const QSet<QUuid>& changes, const QSet<QUuid>& deletions)
{
    CkSyncEngine* engine = m_cloud.engine();
    if (!engine) {
        if (!isICloudEnabled(m_defaults))
            return;
        // Sync is on but the engine has not started: keep them for its start.
        for (const QUuid& id : changes) {
            m_heldDeletions.remove(id);
            m_heldChanges.insert(id);
        }
        for (const QUuid& id : deletions) {
            m_heldChanges.remove(id);
            m_heldDeletions.insert(id);
        }
        return;
    }
    for (const QUuid& id : changes) {
        engine->addPendingRecordZoneChanges(
            {{CkPendingRecordZoneChange::Kind::SaveRecord, CkRecordID{json::uuidText(id), m_cloud.zoneID()}}});
        m_peers.broadcastNudge();
    }
    for (const QUuid& id : deletions) {
        engine->addPendingRecordZoneChanges(
            {{CkPendingRecordZoneChange::Kind::DeleteRecord, CkRecordID{json::uuidText(id), m_cloud.zoneID()}}});
        m_peers.broadcastNudge();
    }
}

void TaskManager::engineStarted()
{
    if (!m_heldChanges.isEmpty() || !m_heldDeletions.isEmpty()) {
        const QSet<QUuid> changes = std::exchange(m_heldChanges, {});
        const QSet<QUuid> deletions = std::exchange(m_heldDeletions, {});
        pushPending(changes, deletions);
    }
    if (m_queueAllWhenEngineStarts) {
        m_queueAllWhenEngineStarts = false;
        m_cloud.queueAllRecords();
    }
}

void TaskManager::resyncAllToCloud()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_cloud.applySyncSetting();
            if (!isICloudEnabled(m_defaults)) {
                m_heldChanges.clear();
                m_heldDeletions.clear();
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
