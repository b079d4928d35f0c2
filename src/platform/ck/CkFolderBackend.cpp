#include "platform/ck/CkFolderBackend.h"

#include "platform/ck/CkFolderCore.h"
#include "platform/ck/CkLog.h"

using namespace ckfolder;

// --- The backend ----------------------------------------------------------------

CkFolderBackend::CkFolderBackend(Options options, QObject* parent)
    : CkBackend(parent)
    , m_options(options)
    , m_core(std::make_shared<Core>(std::move(options)))
{
    // One worker: file work runs in the order it was asked.
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CkFolderBackend::directoryChanged);
    m_persistTimer.setSingleShot(true);
    m_persistTimer.setInterval(1000);
    connect(&m_persistTimer, &QTimer::timeout, this, [this] {
        auto core = m_core;
        m_pool.start([core] { core->persistDirty(); });
    });
    if (m_options.pollIntervalMs > 0) {
        m_pollTimer.setInterval(int(m_options.pollIntervalMs));
        connect(&m_pollTimer, &QTimer::timeout, this, &CkFolderBackend::poll);
        m_pollTimer.start();
    }
    refreshWatches();
}

CkFolderBackend::~CkFolderBackend()
{
    auto core = m_core;
    m_pool.start([core] { core->persistDirty(); });
    m_pool.waitForDone();
}

QString CkFolderBackend::containerPath() const { return m_core->container; }

QString CkFolderBackend::placeIdentity() const
{
    if (!m_core->rootUsable())
        return {};
    return QStringLiteral("folder:") + QDir::cleanPath(m_core->container);
}

QString CkFolderBackend::zonePath(const CkRecordZoneID& zone) const { return m_core->zoneFolder(zone.zoneName); }

QString CkFolderBackend::recordFilePath(const CkRecordID& recordID) const
{
    return zonePath(recordID.zoneID) + u'/' + recordID.recordName + QStringLiteral(".json");
}

QString CkFolderBackend::keyValueFilePath(const QString& key) const
{
    return m_core->keyValues + u'/' + encodeKey(key) + QStringLiteral(".json");
}

bool CkFolderBackend::isSafeName(const QString& name)
{
    // Checked by hand: a full listing asks it of every record file.
    if (name.isEmpty() || name.size() > 200 || name.front() == u'.')
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-'
                || u == u'.'))
            return false;
    }
    return true;
}

void CkFolderBackend::waitForDone() { m_pool.waitForDone(); }

template <typename R>
void CkFolderBackend::run(
    QObject* context, std::function<R(Core&)> work, std::function<void(const R&)> reply, bool changesFolders)
{
    QPointer<QObject> guard(context);
    auto core = m_core;
    m_pool.start([this, core, guard, changesFolders, work = std::move(work), reply = std::move(reply)]() mutable {
        auto result = std::make_shared<R>(work(*core));
        deliver(std::move(guard), [this, result, reply, changesFolders] {
            if (changesFolders)
                refreshWatches();
            reply(*result);
            schedulePersist();
        });
    });
}

void CkFolderBackend::schedulePersist()
{
    if (!m_persistTimer.isActive())
        m_persistTimer.start();
}

void CkFolderBackend::fetchAccount(QObject* context, Reply<CkAccountInfo> reply)
{
    run<CkResult<CkAccountInfo>>(
        context, [](Core& core) { return core.account(); },
        [this, reply = std::move(reply)](const CkResult<CkAccountInfo>& account) {
            noteAccount(account);
            reply(account);
        },
        true);
}

void CkFolderBackend::fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply)
{
    run<CkResult<QList<CkRecordZoneID>>>(
        context, [](Core& core) { return core.listZones(); }, std::move(reply));
}

void CkFolderBackend::saveZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    run<std::optional<CkError>>(
        context, [zone](Core& core) { return core.saveZone(zone); }, std::move(reply), true);
}

void CkFolderBackend::deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    run<std::optional<CkError>>(
        context, [zone](Core& core) { return core.deleteZone(zone); }, std::move(reply), true);
}

void CkFolderBackend::fetchZoneChanges(
    QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply)
{
    run<CkResult<CkZoneChanges>>(
        context, [zone, since](Core& core) { return core.zoneChanges(zone, since); }, std::move(reply));
}

void CkFolderBackend::modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
    const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply)
{
    run<CkResult<CkModifyResult>>(
        context,
        [recordsToSave, recordIDsToDelete](Core& core) { return core.modify(recordsToSave, recordIDsToDelete); },
        std::move(reply));
}

void CkFolderBackend::queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType,
    const QByteArray& cursor, Reply<CkQueryResult> reply)
{
    run<CkResult<CkQueryResult>>(
        context, [zone, recordType, cursor](Core& core) { return core.query(zone, recordType, cursor); },
        std::move(reply));
}

void CkFolderBackend::fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply)
{
    run<CkResult<CkKeyValueChanges>>(
        context, [since](Core& core) { return core.keyValueChanges(since); }, std::move(reply));
}

void CkFolderBackend::saveKeyValues(
    QObject* context, const QHash<QString, CkKeyValueEntry>& entries, Reply<QHash<QString, CkKeyValueEntry>> reply)
{
    run<CkResult<QHash<QString, CkKeyValueEntry>>>(
        context, [entries](Core& core) { return core.saveKeyValues(entries); }, std::move(reply), true);
}

// --- Watching ------------------------------------------------------------------------

void CkFolderBackend::refreshWatches()
{
    if (!m_core->rootUsable())
        return;
    QStringList wanted { m_options.rootPath, m_core->container, m_core->zones, m_core->keyValues };
    const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        if (isSafeName(zone))
            wanted.append(m_core->zoneFolder(zone));
    const QStringList watched = m_watcher.directories();
    QStringList add;
    for (const QString& path : std::as_const(wanted))
        if (!watched.contains(path) && QFileInfo(path).isDir())
            add.append(path);
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

void CkFolderBackend::directoryChanged(const QString& path)
{
    refreshWatches();
    if (path == m_core->keyValues) {
        emit keyValuesChanged();
    } else if (path == m_core->zones) {
        const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& zone : zones)
            if (isSafeName(zone))
                emit zoneChanged(CkRecordZoneID { zone });
    } else if (path.startsWith(m_core->zones + u'/')) {
        emit zoneChanged(CkRecordZoneID { path.mid(m_core->zones.size() + 1) });
    } else {
        // The folder or the container: the account file may have changed.
        checkAccount();
    }
}

void CkFolderBackend::noteAccount(const CkResult<CkAccountInfo>& account)
{
    // Only answers count: a folder out of reach for a while changes no account.
    if (!account.ok())
        return;
    const bool changed = m_lastAccount && *m_lastAccount != account.value();
    m_lastAccount = account.value();
    if (changed) {
        qCDebug(lcCloudKit).noquote() << "[CkFolderBackend] the sync folder's account changed";
        emit accountChanged();
    }
}

void CkFolderBackend::checkAccount()
{
    run<CkResult<CkAccountInfo>>(
        this, [](Core& core) { return core.account(); },
        [this](const CkResult<CkAccountInfo>& account) { noteAccount(account); }, true);
}

void CkFolderBackend::poll()
{
    checkAccount();
    refreshWatches();
    const QStringList zones = QDir(m_core->zones).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        if (isSafeName(zone) && zone != QLatin1String(CkRecordZoneID::defaultZoneName))
            emit zoneChanged(CkRecordZoneID { zone });
    emit keyValuesChanged();
}
