#include "sync/CloudSyncEngine.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"
#include "sync/CloudSyncStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

CloudSyncEngine* g_sharedCloudSyncEngine = nullptr;
CkContainer* g_container = nullptr;

using Kind = CkPendingRecordZoneChange::Kind;
using Type = CkSyncEngineEvent::Type;

QString L(const char* s) { return QString::fromLatin1(s); }

// The server's own words on a refused sign-in; empty when the error only
// says there is no account.
QString refusal(const CkError& error)
{
    const QString text = error.localizedDescription();
    return text == CkError::defaultDescription(error.code()) ? QString() : text;
}

} // namespace

// --- Status ------------------------------------------------------------------------

QString CloudSyncEngine::Status::statusText() const
{
    switch (m_kind) {
    case Kind::failed:
        //: Sync status: a sync step failed; %1 is the reason.
        return QCoreApplication::translate("CloudSyncEngine", "Sync error: %1").arg(m_reason);
    case Kind::disabled:
        //: Sync status: cloud sync is switched off in the settings.
        return QCoreApplication::translate("CloudSyncEngine", "Sync off");
    case Kind::signedOut:
        if (!m_reason.isEmpty())
            //: Sync status: the sync server refused the user name or password.
            return QCoreApplication::translate("CloudSyncEngine", "The server refused the sign-in");
        //: Sync status: no sync account (no sync folder or server chosen).
        return QCoreApplication::translate("CloudSyncEngine", "Not signed in to your sync folder or server");
    case Kind::syncing:
        //: Sync status: a fetch or send is under way.
        return QCoreApplication::translate("CloudSyncEngine", "Syncing…");
    case Kind::upToDate:
        //: Sync status: the last fetch or send finished.
        return QCoreApplication::translate("CloudSyncEngine", "Up to date");
    case Kind::offline:
        //: Sync status: the sync service cannot be reached; changes wait.
        return QCoreApplication::translate("CloudSyncEngine", "Offline — will sync later");
    }
    return {};
}

// --- Creation ------------------------------------------------------------------------

CloudSyncEngine::CloudSyncEngine(Defaults& defaults, Options options, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(options.clock ? *options.clock : Clock::shared())
    , m_options(std::move(options))
{
    m_container = m_options.container;
    if (!m_container) {
        m_ownContainer = std::make_unique<CkContainer>(L(containerIdentifier));
        m_container = m_ownContainer.get();
    }
    m_startRetryDelayMs = m_options.firstRetryDelayMs;
    // Kept as stored dates are: seconds since the reference date.
    const QVariant last = m_defaults.value(L(lastSyncKey));
    if (last.typeId() == QMetaType::Double || last.typeId() == QMetaType::LongLong || last.typeId() == QMetaType::Int)
        m_lastSyncDate = json::fromReferenceSeconds(last.toDouble());
}

CloudSyncEngine::~CloudSyncEngine()
{
    if (m_startRetryTimer)
        m_clock.cancel(m_startRetryTimer);
    // The app's own engine goes with the application, after the settings it
    // writes to: what it held was saved as the app quit.
    if (!QCoreApplication::closingDown())
        saveStateNow();
    m_engine.reset();
    // Retired engines would call a delegate that is gone.
    for (const QPointer<CkSyncEngine>& engine : std::as_const(m_retired))
        delete engine.data();
    if (g_sharedCloudSyncEngine == this)
        g_sharedCloudSyncEngine = nullptr;
}

void CloudSyncEngine::saveStateNow()
{
    if (m_engine)
        m_engine->flushStateUpdate();
    saveSystemFieldsIfDirty();
    // At quit the wait ends with the quit's: what the disk still holds is named.
    if (!m_metadataWrites.flush())
        qCWarning(lcSyncArea).noquote() << QStringLiteral(
            "[CloudSyncEngine] changes may be lost: %1 was still being written when the app had to end "
            "(the disk had not confirmed it)")
                                               .arg(m_options.metadataFilePath);
}

CkContainer& CloudSyncEngine::sharedContainer()
{
    if (!g_container)
        g_container = new CkContainer(L(containerIdentifier), QCoreApplication::instance());
    return *g_container;
}

QString CloudSyncEngine::standardMetadataFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorent/")
        + L(metadataFileName);
}

CloudSyncEngine& CloudSyncEngine::shared()
{
    if (!g_sharedCloudSyncEngine) {
        Options options;
        options.container = &sharedContainer();
        options.metadataFilePath = standardMetadataFilePath();
        g_sharedCloudSyncEngine = new CloudSyncEngine(Defaults::standard(), options, QCoreApplication::instance());
    }
    return *g_sharedCloudSyncEngine;
}

void CloudSyncEngine::setStatus(const Status& status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

CkRecordID CloudSyncEngine::recordID(const QUuid& id) const { return CkRecordID { json::uuidText(id), m_zoneID }; }

// --- Start ------------------------------------------------------------------------------

void CloudSyncEngine::start(const QList<CloudSyncStore*>& stores)
{
    for (CloudSyncStore* store : stores) {
        if (!store)
            continue;
        const QString type = store->recordType();
        if (!m_stores.contains(type))
            m_storeOrder.append(type);
        m_stores.insert(type, store);
    }
    observeAccountChanges();
    if (!isICloudEnabled(m_defaults)) {
        setStatus(Status::disabled());
        emit syncSwitchedOff();
        return;
    }
    if (m_engine)
        return;
    startEngine();
}

void CloudSyncEngine::observeAccountChanges()
{
    if (m_observingAccount)
        return;
    m_observingAccount = true;
    connect(m_container, &CkContainer::accountChanged, this, [this] {
        // After the current work, as a notification would arrive.
        QMetaObject::invokeMethod(this, &CloudSyncEngine::accountDidChange, Qt::QueuedConnection);
    });
}

void CloudSyncEngine::accountDidChange()
{
    dropEngine();
    if (isICloudEnabled(m_defaults))
        startEngine();
}

void CloudSyncEngine::applySyncSetting()
{
    if (!isICloudEnabled(m_defaults)) {
        dropEngine();
        setStatus(Status::disabled());
        emit syncSwitchedOff();
        return;
    }
    if (!m_engine && !m_starting)
        startEngine();
}

void CloudSyncEngine::dropEngine()
{
    // A start on its way is void too.
    ++m_startGeneration;
    m_starting = false;
    if (m_startRetryTimer)
        m_clock.cancel(std::exchange(m_startRetryTimer, 0));
    if (!m_engine)
        return;
    m_engine->flushStateUpdate();
    retire(std::move(m_engine));
}

void CloudSyncEngine::retire(std::unique_ptr<CkSyncEngine> engine)
{
    // Deleted on a later turn: it may be the one calling us.
    m_retired.removeAll(nullptr);
    m_retired.append(engine.get());
    engine.release()->deleteLater();
}

void CloudSyncEngine::startEngine()
{
    const quint64 generation = ++m_startGeneration;
    m_starting = true;
    if (m_startRetryTimer)
        m_clock.cancel(std::exchange(m_startRetryTimer, 0));
    m_container->accountStatus(this, [this, generation](const CkResult<CkAccountInfo>& answer) {
        if (answer.ok())
            continueStart(generation, answer.value(), std::nullopt);
        else
            continueStart(generation, std::nullopt, answer.error());
    });
}

void CloudSyncEngine::continueStart(
    quint64 generation, std::optional<CkAccountInfo> account, const std::optional<CkError>& error)
{
    if (generation != m_startGeneration)
        return; // a later start (or a stop) came in between
    // Another folder, server or user: the kept tags name nothing there.
    const bool newPlace = notePlace();
    const auto state = loadStateSerialization();
    if (error) {
        // Out of reach at launch: go on with the account we last synced with,
        // so that changes queue up and the engine retries by itself.
        const QString known = state ? state->userRecordName() : QString();
        if (!error->isTransient() || known.isEmpty()) {
            m_starting = false;
            qCDebug(lcSyncArea).noquote() << "[CloudSyncEngine] account check failed with code" << error->number();
            if (error->isTransient()) {
                setStatus(Status::offline());
                scheduleStartRetry();
            } else if (error->code() == CkErrorCode::notAuthenticated) {
                // A refused password: nothing retries until the account changes.
                setStatus(Status::signedOut(refusal(*error)));
            } else {
                setStatus(Status::failed(error->localizedDescription()));
            }
            openMaterializeGate();
            emit startFinished();
            return;
        }
        account = CkAccountInfo { CkAccountStatus::available, known };
    }
    if (account->status != CkAccountStatus::available || !m_container->privateCloudDatabase()) {
        m_starting = false;
        setStatus(Status::signedOut());
        openMaterializeGate();
        emit startFinished();
        return;
    }

    CkSyncEngineConfiguration config;
    config.database = m_container->privateCloudDatabase();
    config.stateSerialization = state;
    config.delegate = this;
    config.automaticallySync = true;
    config.clock = &m_clock;
    config.automaticSendDelayMs = m_options.automaticSendDelayMs;
    config.automaticFetchDelayMs = m_options.automaticFetchDelayMs;
    config.firstRetryDelayMs = m_options.firstRetryDelayMs;
    config.maximumRetryDelayMs = m_options.maximumRetryDelayMs;
    if (m_engine) {
        m_engine->flushStateUpdate();
        retire(std::move(m_engine));
    }
    m_engine = std::make_unique<CkSyncEngine>(config);
    connect(m_engine.get(), &CkSyncEngine::automaticSyncFailed, this, &CloudSyncEngine::handleSyncError);
    // A start that had to wait and try again has got through.
    if (!error && m_startRetryDelayMs > m_options.firstRetryDelayMs)
        qCInfo(lcSyncArea).noquote() << "[CloudSyncEngine] the account check passes again";
    m_startRetryDelayMs = m_options.firstRetryDelayMs;
    setStatus(error ? Status::offline() : Status::syncing());
    if (!state || newPlace)
        m_engine->addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, m_zoneID } });
    // The stores save after the sync state: a stop in between leaves records
    // the state counts as fetched that no store holds. Fetch them all again.
    if (state && !newPlace && storesLackFetchedRecords()) {
        qCWarning(lcSyncArea).noquote()
            << "[CloudSyncEngine] records fetched before are missing here: fetching all again";
        m_engine->forgetZoneChangeTokens();
    }
    emit engineStarted();
    // Every local record goes to the new place in this run.
    if (newPlace)
        queueAllRecords();

    const QVariant migrated = m_defaults.value(L(zoneMigratedKey));
    if (migrated.typeId() == QMetaType::Bool && migrated.toBool()) {
        finishStart(generation);
        return;
    }
    migrateDefaultZone(generation, m_storeOrder, {});
}

void CloudSyncEngine::migrateDefaultZone(quint64 generation, QList<QString> recordTypes, QByteArray cursor)
{
    if (generation != m_startGeneration)
        return;
    CkBackend* database = m_container->privateCloudDatabase();
    if (recordTypes.isEmpty() || !database) {
        m_defaults.set(L(zoneMigratedKey), true);
        queueAllRecords();
        finishStart(generation);
        return;
    }
    const QString type = recordTypes.first();
    database->queryRecords(this, CkRecordZoneID::defaultZone(), type, cursor,
        [this, generation, recordTypes, type](const CkResult<CkQueryResult>& page) mutable {
            if (generation != m_startGeneration)
                return;
            if (page.ok()) {
                for (const CkRecord& record : page.value().records)
                    if (CloudSyncStore* store = m_stores.value(record.recordType()))
                        store->apply(record);
                if (!page.value().cursor.isEmpty())
                    return migrateDefaultZone(generation, recordTypes, page.value().cursor);
            }
            // An error ends this record type only.
            recordTypes.removeFirst();
            migrateDefaultZone(generation, recordTypes, {});
        });
}

void CloudSyncEngine::finishStart(quint64 generation)
{
    if (generation != m_startGeneration || !m_engine)
        return;
    m_starting = false;
    emit startFinished();
    QPointer<CkSyncEngine> engine(m_engine.get());
    m_engine->fetchChanges({}, [this, engine](const std::optional<CkError>& error) {
        if (error && engine)
            handleSyncError(*error);
    });
}

void CloudSyncEngine::scheduleStartRetry()
{
    const qint64 delay = m_startRetryDelayMs;
    m_startRetryDelayMs = std::min(m_startRetryDelayMs * 2, m_options.maximumRetryDelayMs);
    m_startRetryTimer = m_clock.callAfter(delay, this, [this] {
        m_startRetryTimer = 0;
        if (!m_engine && isICloudEnabled(m_defaults))
            startEngine();
    });
}

std::optional<CkSyncEngineStateSerialization> CloudSyncEngine::loadStateSerialization() const
{
    const QByteArray bytes = m_defaults.data(L(stateKey));
    if (bytes.isEmpty())
        return std::nullopt;
    return CkSyncEngineStateSerialization::decode(bytes);
}

void CloudSyncEngine::attachEngine(std::unique_ptr<CkSyncEngine> engine)
{
    dropEngine();
    m_engine = std::move(engine);
    if (!m_engine)
        return;
    setStatus(Status::syncing());
    emit engineStarted();
}

void CloudSyncEngine::detachEngine() { dropEngine(); }

// --- Queueing and manual sync ------------------------------------------------------------

void CloudSyncEngine::queueAllRecords()
{
    if (!m_engine)
        return;
    QList<CkPendingRecordZoneChange> changes;
    for (const QString& type : std::as_const(m_storeOrder)) {
        const QList<QUuid> ids = m_stores.value(type)->allRecordIDs();
        for (const QUuid& id : ids)
            changes.append({ Kind::SaveRecord, recordID(id) });
    }
    if (!changes.isEmpty())
        m_engine->addPendingRecordZoneChanges(changes);
}

void CloudSyncEngine::syncNow()
{
    if (!m_engine)
        return;
    QPointer<CkSyncEngine> engine(m_engine.get());
    engine->fetchChanges({}, [this, engine](const std::optional<CkError>& error) {
        if (error) {
            handleSyncError(*error);
            return;
        }
        if (!engine)
            return;
        engine->sendChanges({}, [this](const std::optional<CkError>& sendError) {
            if (sendError)
                handleSyncError(*sendError);
        });
    });
}

void CloudSyncEngine::markSynced()
{
    const QDateTime now = m_clock.now();
    m_lastSyncDate = now;
    m_defaults.set(L(lastSyncKey), json::referenceSeconds(now));
    emit lastSyncDateChanged(now);
    // Changes put back for want of the service still wait: "Up to date"
    // would tell otherwise. Both give way at the next fetch or send.
    if (m_status.kind() == Status::Kind::failed || m_status.kind() == Status::Kind::offline)
        return;
    // Records still to send are not on the server yet: the send that
    // follows tells when they are.
    if (m_engine && m_engine->hasPendingRecordZoneChanges()) {
        const QList<CkPendingRecordZoneChange> pending = m_engine->pendingRecordZoneChanges();
        if (std::any_of(pending.cbegin(), pending.cend(),
                [](const CkPendingRecordZoneChange& change) { return change.kind == Kind::SaveRecord; })) {
            setStatus(Status::syncing());
            return;
        }
    }
    setStatus(Status::upToDate());
}

void CloudSyncEngine::openMaterializeGate() { emit materializeGateOpened(); }

// --- Errors ----------------------------------------------------------------------------------

void CloudSyncEngine::handleSyncError(const CkError& error)
{
    switch (error.code()) {
    case CkErrorCode::networkUnavailable:
    case CkErrorCode::networkFailure:
    case CkErrorCode::serviceUnavailable:
    case CkErrorCode::requestRateLimited:
        setStatus(Status::offline());
        return;
    case CkErrorCode::notAuthenticated:
        setStatus(Status::signedOut(refusal(error)));
        return;
    case CkErrorCode::quotaExceeded:
        //: The reason shown after "Sync error: " when the sync storage is full.
        setStatus(Status::failed(QCoreApplication::translate("CloudSyncEngine", "Sync storage is full")));
        return;
    default:
        qCDebug(lcSyncArea).noquote() << "[CloudSyncEngine] sync failed with code" << error.number();
        setStatus(Status::failed(error.localizedDescription()));
        return;
    }
}

void CloudSyncEngine::handleSendFailures(const CkSyncEngineEvent& event, CkSyncEngine& syncEngine)
{
    QList<CkPendingRecordZoneChange> requeue;
    bool zoneMissing = false;
    for (const CkRecordSaveFailure& failure : event.sent.failedSaves) {
        const CkRecordID& id = failure.record.recordID();
        switch (failure.error.code()) {
        case CkErrorCode::networkUnavailable:
        case CkErrorCode::networkFailure:
        case CkErrorCode::serviceUnavailable:
        case CkErrorCode::requestRateLimited:
            setStatus(Status::offline());
            requeue.append({ Kind::SaveRecord, id });
            break;
        case CkErrorCode::unknownItem:
            // The version our tag names is gone (deleted there, or the zone
            // was made anew): the change made here goes again as a new
            // record. Without a tag there is nothing older to blame.
            if (forgetSystemFields(id.recordName) || !failure.record.recordChangeTag().isEmpty()) {
                requeue.append({ Kind::SaveRecord, id });
                break;
            }
            qCWarning(lcSyncArea).noquote() << "[CloudSyncEngine] the server refused" << id.recordName
                                            << "as unknown although it was sent as a new record";
            setStatus(Status::failed(failure.error.localizedDescription()));
            break;
        case CkErrorCode::serverRecordChanged:
            // The server's version wins; ours is not sent again.
            if (const auto& server = failure.error.serverRecord()) {
                rememberSystemFields(*server);
                if (CloudSyncStore* store = m_stores.value(server->recordType()))
                    store->apply(*server);
            }
            break;
        case CkErrorCode::zoneNotFound:
        case CkErrorCode::userDeletedZone:
            if (m_zoneSaveError) {
                setStatus(Status::failed(m_zoneSaveError->localizedDescription()));
                break;
            }
            requeue.append({ Kind::SaveRecord, id });
            zoneMissing = true;
            break;
        case CkErrorCode::quotaExceeded:
            // Kept and tried again with back-off: room may be made at any time.
            setStatus(Status::failed(failure.error.localizedDescription()));
            requeue.append({ Kind::SaveRecord, id });
            break;
        default:
            qCDebug(lcSyncArea).noquote()
                << "[CloudSyncEngine] save of" << id.recordName << "failed with code" << failure.error.number();
            setStatus(Status::failed(failure.error.localizedDescription()));
            break;
        }
    }
    for (const CkRecordDeleteFailure& failure : event.sent.failedDeletes) {
        switch (failure.error.code()) {
        case CkErrorCode::unknownItem:
        case CkErrorCode::zoneNotFound:
        case CkErrorCode::userDeletedZone:
            break;
        case CkErrorCode::serverRecordChanged:
            // Changed elsewhere after this machine saw it (a backend whose
            // deletes are conditional): the server's version wins, as for a save.
            if (const auto& server = failure.error.serverRecord()) {
                rememberSystemFields(*server);
                if (CloudSyncStore* store = m_stores.value(server->recordType()))
                    store->apply(*server);
                break;
            }
            requeue.append({ Kind::DeleteRecord, failure.recordID });
            break;
        default:
            requeue.append({ Kind::DeleteRecord, failure.recordID });
            break;
        }
    }
    if (!requeue.isEmpty())
        syncEngine.addPendingRecordZoneChanges(requeue);
    if (zoneMissing)
        zoneLost(syncEngine);
}

// --- Events -----------------------------------------------------------------------------------

void CloudSyncEngine::handleEvent(const CkSyncEngineEvent& event, CkSyncEngine& syncEngine)
{
    switch (event.type) {
    case Type::stateUpdate:
        m_defaults.set(L(stateKey), event.stateSerialization.data);
        break;
    case Type::accountChange:
        switch (event.accountChangeType) {
        case CkSyncEngineEvent::AccountChangeType::signIn:
            setStatus(Status::syncing());
            queueAllRecords();
            break;
        case CkSyncEngineEvent::AccountChangeType::signOut:
            setStatus(Status::signedOut());
            break;
        case CkSyncEngineEvent::AccountChangeType::switchAccounts:
            m_defaults.remove(L(stateKey));
            m_defaults.remove(L(zoneMigratedKey));
            setStatus(Status::syncing());
            break;
        }
        break;
    case Type::sentDatabaseChanges:
        if (event.zoneIDs.contains(m_zoneID))
            m_zoneSaveError.reset();
        for (const auto& [zone, error] : event.failedZones)
            if (zone == m_zoneID)
                m_zoneSaveError = error;
        break;
    case Type::fetchedDatabaseChanges:
        // Our zone went while we held versions of it: nothing of ours is
        // on the server any more.
        if (!event.zoneIDs.contains(m_zoneID) && !systemFields().isEmpty())
            zoneLost(syncEngine);
        break;
    case Type::fetchedRecordZoneChanges:
        for (const CkRecord& record : event.modifications) {
            rememberSystemFields(record);
            if (CloudSyncStore* store = m_stores.value(record.recordType()))
                store->apply(record);
        }
        for (const CkDeletedRecord& deletion : event.deletions) {
            loadSystemFieldsIfNeeded();
            m_systemFields.remove(deletion.recordID.recordName);
            m_systemFieldsDirty = true;
            // Changed here and not sent yet: the change goes up as a new
            // record, whichever of the two the server saw first.
            const auto pending = syncEngine.pendingChange(deletion.recordID);
            if (pending && pending->kind == Kind::SaveRecord)
                continue;
            const auto id = json::parseUuid(deletion.recordID.recordName);
            if (!id)
                continue;
            if (CloudSyncStore* store = m_stores.value(deletion.recordType))
                store->removeRecord(*id);
        }
        break;
    case Type::sentRecordZoneChanges:
        for (const CkRecord& record : event.sent.savedRecords)
            rememberSystemFields(record);
        for (const CkRecordID& id : event.sent.deletedRecordIDs) {
            loadSystemFieldsIfNeeded();
            m_systemFields.remove(id.recordName);
            m_systemFieldsDirty = true;
        }
        handleSendFailures(event, syncEngine);
        break;
    case Type::willFetchChanges:
    case Type::willSendChanges:
        if (m_status.kind() != Status::Kind::signedOut)
            setStatus(Status::syncing());
        break;
    case Type::didFetchChanges:
        saveSystemFieldsIfDirty();
        markSynced();
        openMaterializeGate();
        break;
    case Type::didSendChanges:
        saveSystemFieldsIfDirty();
        markSynced();
        break;
    default:
        break;
    }
}

std::optional<CkRecordZoneChangeBatch> CloudSyncEngine::nextRecordZoneChangeBatch(
    const CkSendChangesContext& context, CkSyncEngine& syncEngine)
{
    QList<CkPendingRecordZoneChange> changes;
    const QList<CkPendingRecordZoneChange> pending = syncEngine.pendingRecordZoneChanges();
    for (const CkPendingRecordZoneChange& change : pending)
        if (context.options.scope.contains(change.recordID))
            changes.append(change);
    if (changes.isEmpty())
        return std::nullopt;
    QPointer<CkSyncEngine> engine(&syncEngine);
    return CkRecordZoneChangeBatch(changes, [this, engine](const CkRecordID& id) -> std::optional<CkRecord> {
        auto record = recordToSend(id);
        if (!record && engine)
            engine->removePendingRecordZoneChanges({ { Kind::SaveRecord, id } });
        return record;
    });
}

std::optional<CkRecord> CloudSyncEngine::recordToSend(const CkRecordID& id)
{
    const auto uuid = json::parseUuid(id.recordName);
    if (!uuid)
        return std::nullopt;
    if (auto cached = cachedRecord(id)) {
        CloudSyncStore* store = m_stores.value(cached->recordType());
        if (!store || !store->populate(*cached, *uuid))
            return std::nullopt;
        return cached;
    }
    for (const QString& type : std::as_const(m_storeOrder)) {
        CkRecord fresh(type, id);
        if (m_stores.value(type)->populate(fresh, *uuid))
            return fresh;
    }
    return std::nullopt;
}

// --- System fields ---------------------------------------------------------------------------------

void CloudSyncEngine::loadSystemFieldsIfNeeded()
{
    if (m_systemFieldsLoaded)
        return;
    m_systemFieldsLoaded = true;
    if (m_options.metadataFilePath.isEmpty())
        return;
    QFile file(m_options.metadataFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return;
    QHash<QString, QByteArray> loaded;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return;
        // Decoded from a copy of its own: decoding a temporary in place would
        // keep the text's whole buffer (over twice the bytes) for every record.
        const QByteArray base64 = it.value().toString().toLatin1();
        auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return;
        loaded.insert(it.key(), *bytes);
    }
    m_systemFields = std::move(loaded);
}

void CloudSyncEngine::saveSystemFieldsIfDirty()
{
    if (!m_systemFieldsDirty)
        return;
    loadSystemFieldsIfNeeded();
    m_systemFieldsDirty = false;
    if (m_options.metadataFilePath.isEmpty())
        return;
    // Encoded and written behind the main thread; the hash is shared with
    // the write until the next change, not copied.
    m_metadataWrites.queueLatest([this, path = m_options.metadataFilePath, fields = m_systemFields] {
        QJsonObject o;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            o.insert(it.key(), QString::fromLatin1(it.value().toBase64()));
        QString why;
        if (privatefiles::writeAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact),
                privatefiles::AtomicWriter::Links::writeThrough, &why))
            return;
        qCWarning(lcSyncArea).noquote() << "[CloudSyncEngine] cannot write" << path << ":" << why;
        // Still to be written: the next save tries again.
        QMetaObject::invokeMethod(
            this, [this] { m_systemFieldsDirty = true; }, Qt::QueuedConnection);
    });
}

void CloudSyncEngine::rememberSystemFields(const CkRecord& record)
{
    loadSystemFieldsIfNeeded();
    QByteArray fields = record.encodeSystemFields();
    // Held for every record: not in the encoder's larger buffer.
    fields.squeeze();
    m_systemFields.insert(record.recordID().recordName, std::move(fields));
    m_systemFieldsDirty = true;
}

std::optional<CkRecord> CloudSyncEngine::cachedRecord(const CkRecordID& id)
{
    loadSystemFieldsIfNeeded();
    const auto it = m_systemFields.constFind(id.recordName);
    if (it == m_systemFields.cend())
        return std::nullopt;
    auto record = CkRecord::fromSystemFields(*it);
    if (!record || record->recordID() != id)
        return std::nullopt;
    return record;
}

const QHash<QString, QByteArray>& CloudSyncEngine::systemFields()
{
    loadSystemFieldsIfNeeded();
    return m_systemFields;
}

bool CloudSyncEngine::forgetSystemFields(const QString& recordName)
{
    loadSystemFieldsIfNeeded();
    if (!m_systemFields.remove(recordName))
        return false;
    m_systemFieldsDirty = true;
    return true;
}

void CloudSyncEngine::forgetAllSystemFields()
{
    loadSystemFieldsIfNeeded();
    if (m_systemFields.isEmpty())
        return;
    m_systemFields.clear();
    m_systemFieldsDirty = true;
    // At once: a relaunch before the next fetch must not bring them back.
    saveSystemFieldsIfDirty();
}

bool CloudSyncEngine::notePlace()
{
    CkBackend* database = m_container->privateCloudDatabase();
    const QString place = database ? database->placeIdentity() : QString();
    if (place.isEmpty())
        return false;
    const QVariant known = m_defaults.value(L(placeKey));
    const bool changed = known.typeId() == QMetaType::QString && !known.toString().isEmpty();
    if (changed && known.toString() == place)
        return false;
    m_defaults.set(L(placeKey), place);
    // None kept yet (a first run, or one from before places were kept):
    // stale tags are mended record by record when the server refuses them.
    if (!changed)
        return false;
    qCInfo(lcSyncArea).noquote() << "[CloudSyncEngine] the sync place changed: every record is sent again";
    forgetAllSystemFields();
    return true;
}

bool CloudSyncEngine::storesLackFetchedRecords()
{
    loadSystemFieldsIfNeeded();
    if (m_systemFields.isEmpty() || !m_engine)
        return false;
    QSet<QString> held;
    for (const QString& type : std::as_const(m_storeOrder))
        for (const QUuid& id : m_stores.value(type)->allRecordIDs())
            held.insert(json::uuidText(id));
    for (auto it = m_systemFields.cbegin(); it != m_systemFields.cend(); ++it) {
        if (held.contains(it.key()))
            continue;
        const auto record = CkRecord::fromSystemFields(*it);
        // Records of types no store keeps are never held here.
        if (!record || !m_stores.contains(record->recordType()))
            continue;
        if (!m_engine->pendingChange(record->recordID()))
            return true;
    }
    return false;
}

void CloudSyncEngine::zoneLost(CkSyncEngine& syncEngine)
{
    qCWarning(lcSyncArea).noquote() << "[CloudSyncEngine] the sync zone is gone on the server: it is made again";
    forgetAllSystemFields();
    syncEngine.addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, m_zoneID } });
    if (&syncEngine == m_engine.get())
        queueAllRecords();
}
