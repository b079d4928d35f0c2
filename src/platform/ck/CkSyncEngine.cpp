/*
 * Holds the local changes that wait for the cloud and runs fetches and sends against a backend,
 * one at a time. Manual calls, timers and retries all go through enqueue; runNext takes the first
 * operation, startFetch or startSend carries it through a chain of replies, and finish closes it
 * and starts the next. The delegate is told of the progress and supplies the records to send.
 * Pending changes, zone tokens and the user name form the state, which goes to the delegate as
 * bytes after a change and is loaded again by the constructor.
 */
#include "platform/ck/CkSyncEngine.h"

#include "platform/Clock.h"
#include "platform/ck/CkLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

constexpr auto kStateFormat = "quorent-sync-engine-state";
constexpr int kStateVersion = 1;

QString L(const char* s) { return QString::fromLatin1(s); }

using Kind = CkPendingRecordZoneChange::Kind;
using DbKind = CkPendingDatabaseChange::Kind;
using Type = CkSyncEngineEvent::Type;

// Tried again with back-off: the service out of reach or busy, or full
// (room may be made at any time, and nothing else would send the change).
bool retriedLater(const CkError& error) { return error.isTransient() || error.code() == CkErrorCode::quotaExceeded; }

CkSyncEngineEvent makeEvent(Type type)
{
    CkSyncEngineEvent e;
    e.type = type;
    return e;
}

// The parsed form of the state bytes.
struct ParsedState {
    QString user;
    QHash<CkRecordZoneID, QByteArray> tokens;
    QList<CkPendingRecordZoneChange> pending;
    QList<CkPendingDatabaseChange> pendingDatabase;
};

// Shared by the three lists in the state. Both names must be non-empty strings; on failure the
// zone is left untouched.
bool readZone(const QJsonObject& o, CkRecordZoneID& zone)
{
    const QJsonValue name = o.value(L("zone"));
    const QJsonValue owner = o.value(L("owner"));
    if (!name.isString() || name.toString().isEmpty() || !owner.isString() || owner.toString().isEmpty())
        return false;
    zone = CkRecordZoneID { name.toString(), owner.toString() };
    return true;
}

QJsonObject zoneObject(const CkRecordZoneID& zone)
{
    return QJsonObject { { L("zone"), zone.zoneName }, { L("owner"), zone.ownerName } };
}

// Reads the bytes that stateSerialization writes. One malformed entry rejects the whole state, so
// a caller is not handed a list with some pending changes silently missing.
std::optional<ParsedState> parseState(const QByteArray& bytes)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    // A missing version reads as -1, which does not match, so it is refused like a different one.
    if (root.value(L("format")).toString() != L(kStateFormat) || root.value(L("version")).toInt(-1) != kStateVersion)
        return std::nullopt;
    ParsedState state;
    const QJsonValue user = root.value(L("user"));
    if (!user.isString())
        return std::nullopt;
    state.user = user.toString();

    const QJsonValue zones = root.value(L("zones"));
    if (!zones.isArray())
        return std::nullopt;
    for (const QJsonValue& z : zones.toArray()) {
        CkRecordZoneID zone;
        const QJsonValue token = z.toObject().value(L("token"));
        if (!z.isObject() || !readZone(z.toObject(), zone) || !token.isString())
            return std::nullopt;
        auto decoded
            = QByteArray::fromBase64Encoding(token.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        state.tokens.insert(zone, *decoded);
    }

    // Runs of changes of one zone, in order; each change is "s" or "d" and the record name.
    const QJsonValue pending = root.value(L("pending"));
    if (!pending.isArray())
        return std::nullopt;
    for (const QJsonValue& run : pending.toArray()) {
        CkRecordZoneID zone;
        const QJsonValue changes = run.toObject().value(L("changes"));
        if (!run.isObject() || !readZone(run.toObject(), zone) || !changes.isArray())
            return std::nullopt;
        for (const QJsonValue& c : changes.toArray()) {
            const QString text = c.toString();
            // The first letter is the kind and the rest is the name: "snote1" saves the record
            // "note1", "dnote1" deletes it. A length below 2 would mean an empty record name.
            if (!c.isString() || text.size() < 2 || (text[0] != u's' && text[0] != u'd'))
                return std::nullopt;
            state.pending.append(
                { text[0] == u's' ? Kind::SaveRecord : Kind::DeleteRecord, CkRecordID { text.mid(1), zone } });
        }
    }

    const QJsonValue database = root.value(L("pendingDatabase"));
    if (!database.isArray())
        return std::nullopt;
    for (const QJsonValue& d : database.toArray()) {
        CkRecordZoneID zone;
        const QString kind = d.toObject().value(L("kind")).toString();
        if (!d.isObject() || !readZone(d.toObject(), zone) || (kind != L("saveZone") && kind != L("deleteZone")))
            return std::nullopt;
        state.pendingDatabase.append({ kind == L("saveZone") ? DbKind::SaveZone : DbKind::DeleteZone, zone });
    }
    return state;
}

} // namespace

// --- Scope ---------------------------------------------------------------------

CkSendChangesScope CkSendChangesScope::zones(QSet<CkRecordZoneID> zoneIDs)
{
    CkSendChangesScope s;
    s.m_kind = Kind::zones;
    s.m_zones = std::move(zoneIDs);
    return s;
}

CkSendChangesScope CkSendChangesScope::records(QSet<CkRecordID> recordIDs)
{
    CkSendChangesScope s;
    s.m_kind = Kind::records;
    s.m_records = std::move(recordIDs);
    return s;
}

// Exclusion wins over the kind of scope: a record named in a records scope is still refused once
// it has been excluded.
bool CkSendChangesScope::contains(const CkRecordID& recordID) const
{
    if (m_excluded.contains(recordID))
        return false;
    switch (m_kind) {
    case Kind::all:
        return true;
    case Kind::zones:
        return m_zones.contains(recordID.zoneID);
    case Kind::records:
        return m_records.contains(recordID);
    }
    return false;
}

// Exclusions are ignored, since they name records and not zones. A records scope takes in a zone
// as soon as one of its records lives there.
bool CkSendChangesScope::containsZone(const CkRecordZoneID& zoneID) const
{
    switch (m_kind) {
    case Kind::all:
        return true;
    case Kind::zones:
        return m_zones.contains(zoneID);
    case Kind::records:
        return std::any_of(
            m_records.cbegin(), m_records.cend(), [&](const CkRecordID& r) { return r.zoneID == zoneID; });
    }
    return false;
}

// Works on a copy and adds to what was already excluded, so the original scope stays as it was.
CkSendChangesScope CkSendChangesScope::excluding(const QSet<CkRecordID>& recordIDs) const
{
    CkSendChangesScope s = *this;
    s.m_excluded.unite(recordIDs);
    return s;
}

// --- Batch ---------------------------------------------------------------------

CkRecordZoneChangeBatch::CkRecordZoneChangeBatch(
    const QList<CkPendingRecordZoneChange>& pendingChanges, const RecordProvider& provider)
{
    for (const CkPendingRecordZoneChange& change : pendingChanges) {
        // Saves and deletions count together towards the limit. Changes past it are not lost: they
        // stay pending in the engine and can go into a later batch.
        if (recordsToSave.size() + recordIDsToDelete.size() >= maximumChanges)
            break;
        if (change.kind == Kind::DeleteRecord) {
            recordIDsToDelete.append(change.recordID);
        } else if (auto record = provider(change.recordID)) {
            recordsToSave.append(std::move(*record));
        }
    }
}

// --- State serialization ---------------------------------------------------------

std::optional<CkSyncEngineStateSerialization> CkSyncEngineStateSerialization::decode(const QByteArray& bytes)
{
    // Parses the bytes only to check them and then keeps them as they are; the engine parses them
    // again when it loads them.
    if (!parseState(bytes))
        return std::nullopt;
    return CkSyncEngineStateSerialization { bytes };
}

// Parses the whole state for this one name. Unreadable bytes give a null string, while a state
// saved without a user gives an empty one.
QString CkSyncEngineStateSerialization::userRecordName() const
{
    const auto state = parseState(data);
    return state ? state->user : QString();
}

// Pending changes are written as runs of one zone, so the zone is not repeated for each record.
// Saves of a and b in zone X followed by a deletion of c in zone Y give two runs, ["sa","sb"] and
// ["dc"]. If X comes up again after Y it opens a third run, which keeps the overall order.
CkSyncEngineStateSerialization CkSyncEngine::stateSerialization() const
{
    QJsonArray zones;
    for (auto it = m_zoneTokens.cbegin(); it != m_zoneTokens.cend(); ++it) {
        QJsonObject z = zoneObject(it.key());
        z.insert(L("token"), QString::fromLatin1(it.value().toBase64()));
        zones.append(z);
    }
    QJsonArray pending;
    QJsonArray run;
    std::optional<CkRecordZoneID> runZone;
    auto closeRun = [&] {
        // No zone yet means no change has been seen, so an empty pending list writes no run.
        if (!runZone)
            return;
        QJsonObject o = zoneObject(*runZone);
        o.insert(L("changes"), run);
        pending.append(o);
        run = {};
    };
    for (const auto& [seq, change] : m_pendingBySeq) {
        if (!runZone || *runZone != change.recordID.zoneID) {
            closeRun();
            runZone = change.recordID.zoneID;
        }
        run.append(
            (change.kind == Kind::SaveRecord ? QStringLiteral("s") : QStringLiteral("d")) + change.recordID.recordName);
    }
    // The loop closes a run only when the zone changes, so the last one has to be closed here.
    closeRun();
    QJsonArray database;
    for (const CkPendingDatabaseChange& change : m_pendingDatabase) {
        QJsonObject o = zoneObject(change.zoneID);
        o.insert(L("kind"), change.kind == DbKind::SaveZone ? L("saveZone") : L("deleteZone"));
        database.append(o);
    }
    const QJsonObject root { { L("format"), L(kStateFormat) }, { L("version"), kStateVersion },
        { L("user"), m_userRecordName }, { L("zones"), zones }, { L("pending"), pending },
        { L("pendingDatabase"), database } };
    return { QJsonDocument(root).toJson(QJsonDocument::Compact) };
}

// Unreadable bytes leave the engine with its initial, empty state. The changes get new sequence
// numbers in their stored order, and a record listed twice keeps only its later change.
void CkSyncEngine::loadState(const CkSyncEngineStateSerialization& serialization)
{
    const auto state = parseState(serialization.data);
    if (!state)
        return;
    m_userRecordName = state->user;
    m_zoneTokens = state->tokens;
    for (const CkPendingRecordZoneChange& change : state->pending) {
        if (const auto old = m_pendingSeq.constFind(change.recordID); old != m_pendingSeq.cend())
            m_pendingBySeq.erase(*old);
        const quint64 seq = m_nextSeq++;
        m_pendingBySeq.emplace(seq, change);
        m_pendingSeq.insert(change.recordID, seq);
    }
    m_pendingDatabase = state->pendingDatabase;
}

// --- Engine ----------------------------------------------------------------------

CkSyncEngine::CkSyncEngine(Configuration configuration, QObject* parent)
    : QObject(parent)
    , m_database(configuration.database)
    , m_delegate(configuration.delegate)
    , m_automaticallySync(configuration.automaticallySync)
    , m_clock(configuration.clock ? *configuration.clock : Clock::shared())
    , m_config(std::move(configuration))
{
    // This has to come before the check for pending changes below, which would otherwise find
    // nothing to send.
    if (m_config.stateSerialization)
        loadState(*m_config.stateSerialization);
    // From here on the members hold the state; the loaded bytes would only go stale.
    m_config.stateSerialization.reset();
    m_retryDelayMs = m_config.firstRetryDelayMs;
    if (m_database)
        connect(m_database, &QObject::destroyed, this, &CkSyncEngine::abandon);
    if (m_database && m_automaticallySync) {
        connect(m_database, &CkBackend::zoneChanged, this, &CkSyncEngine::scheduleFetch);
        // Changes kept from the last run go out without waiting for a new one.
        if (!m_pendingBySeq.empty() || !m_pendingDatabase.isEmpty())
            scheduleSend();
    }
}

// The timers' callbacks use this object, so the ones still waiting are cancelled.
CkSyncEngine::~CkSyncEngine()
{
    for (quint64 token : { m_sendTimer, m_fetchTimer, m_retryTimer })
        if (token)
            m_clock.cancel(token);
}

// A record has at most one pending change, and the newest wins. m_pendingBySeq holds the changes
// by sequence number and m_pendingSeq finds the number of a record; the two must change together.
// With a save of A at 5 and of B at 6, deleting A drops 5 and adds the deletion at 7, so B now
// goes first.
void CkSyncEngine::addPendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& given)
{
    if (given.isEmpty())
        return;
    // A copy, so that passing our own list does not change it under the loop.
    const QList<CkPendingRecordZoneChange> changes = given;
    for (const CkPendingRecordZoneChange& change : changes) {
        if (const auto old = m_pendingSeq.constFind(change.recordID); old != m_pendingSeq.cend())
            m_pendingBySeq.erase(*old);
        // A fresh number even when the same change is added again: sendNextBatch compares numbers
        // to see whether a change is newer than the one it sent.
        const quint64 seq = m_nextSeq++;
        m_pendingBySeq.emplace(seq, change);
        m_pendingSeq.insert(change.recordID, seq);
    }
    stateChanged();
    scheduleSend();
    emit pendingChangesAdded();
}

// Without its token a zone is asked for again with an empty one, as if it had not been fetched
// before. Pending changes are kept.
void CkSyncEngine::forgetZoneChangeTokens()
{
    if (m_zoneTokens.isEmpty())
        return;
    m_zoneTokens.clear();
    stateChanged();
}

std::optional<CkPendingRecordZoneChange> CkSyncEngine::pendingChange(const CkRecordID& recordID) const
{
    const auto seq = m_pendingSeq.constFind(recordID);
    if (seq == m_pendingSeq.cend())
        return std::nullopt;
    return m_pendingBySeq.at(*seq);
}

void CkSyncEngine::removePendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& given)
{
    const QList<CkPendingRecordZoneChange> changes = given;
    bool removed = false;
    for (const CkPendingRecordZoneChange& change : changes) {
        const auto seq = m_pendingSeq.constFind(change.recordID);
        if (seq == m_pendingSeq.cend())
            continue;
        const auto entry = m_pendingBySeq.find(*seq);
        // Removes only the kind that was asked for: a request to remove a save leaves alone a
        // deletion that has since replaced it.
        if (entry->second.kind != change.kind)
            continue;
        m_pendingBySeq.erase(entry);
        m_pendingSeq.erase(seq);
        removed = true;
    }
    if (removed)
        stateChanged();
}

QList<CkPendingRecordZoneChange> CkSyncEngine::pendingRecordZoneChanges() const
{
    QList<CkPendingRecordZoneChange> list;
    list.reserve(qsizetype(m_pendingBySeq.size()));
    for (const auto& [seq, change] : m_pendingBySeq)
        list.append(change);
    return list;
}

void CkSyncEngine::addPendingDatabaseChanges(const QList<CkPendingDatabaseChange>& changes)
{
    if (changes.isEmpty())
        return;
    for (const CkPendingDatabaseChange& change : changes) {
        // One change for each zone, the latest: saving a zone and then deleting it leaves only the
        // deletion, at the end of the list.
        m_pendingDatabase.removeIf([&](const CkPendingDatabaseChange& p) { return p.zoneID == change.zoneID; });
        m_pendingDatabase.append(change);
    }
    stateChanged();
    scheduleSend();
}

void CkSyncEngine::removePendingDatabaseChanges(const QList<CkPendingDatabaseChange>& changes)
{
    bool removed = false;
    // removeAll stands before the "or" so that it runs for each change; the other way round, the
    // first hit would skip the rest.
    for (const CkPendingDatabaseChange& change : changes)
        removed = m_pendingDatabase.removeAll(change) > 0 || removed;
    if (removed)
        stateChanged();
}

void CkSyncEngine::tell(const CkSyncEngineEvent& e)
{
    if (m_delegate)
        m_delegate->handleEvent(e, *this);
}

// Several changes in one turn of the event loop lead to a single update, because the flag lets
// only the first one queue the call.
void CkSyncEngine::stateChanged()
{
    if (m_stateUpdateQueued)
        return;
    m_stateUpdateQueued = true;
    QMetaObject::invokeMethod(this, &CkSyncEngine::flushStateUpdate, Qt::QueuedConnection);
}

void CkSyncEngine::flushStateUpdate()
{
    // finish also calls this directly, so the queued call may arrive when the update has already
    // been told.
    if (!m_stateUpdateQueued)
        return;
    // Cleared before the delegate is told, so that a change it makes while handling the event
    // queues another update.
    m_stateUpdateQueued = false;
    CkSyncEngineEvent e = makeEvent(Type::stateUpdate);
    e.stateSerialization = stateSerialization();
    tell(e);
}

// --- Scheduling --------------------------------------------------------------------

void CkSyncEngine::scheduleSend()
{
    // A timer value of 0 means none is set. A send timer already running covers changes added
    // meanwhile, and a waiting retry will send them anyway.
    if (!m_database || !m_automaticallySync || m_sendTimer || m_retryTimer)
        return;
    m_sendTimer = m_clock.callAfter(m_config.automaticSendDelayMs, this, [this] {
        m_sendTimer = 0;
        Operation op;
        op.kind = Operation::Kind::send;
        enqueue(op);
    });
}

void CkSyncEngine::scheduleFetch()
{
    // Further zone notices that arrive during the delay are answered by the same fetch.
    if (!m_database || !m_automaticallySync || m_fetchTimer || m_retryTimer)
        return;
    m_fetchTimer = m_clock.callAfter(m_config.automaticFetchDelayMs, this, [this] {
        m_fetchTimer = 0;
        enqueue(Operation {});
    });
}

bool CkSyncEngine::isRetryScheduled() const { return m_retryTimer != 0; }

// Each call uses the current delay and doubles it for the next, up to the maximum. With a first
// delay of 1000 ms and a maximum of 5000 ms, the waits are 1000, 2000, 4000, 5000 and then 5000
// again until resetRetry.
void CkSyncEngine::scheduleRetry()
{
    if (!m_database || !m_automaticallySync || m_retryTimer)
        return;
    // The retry fetches and sends; nothing automatic runs before it.
    for (quint64* timer : { &m_sendTimer, &m_fetchTimer })
        if (*timer)
            m_clock.cancel(std::exchange(*timer, 0));
    // Operations that someone asked for, or that have a completion waiting, stay in the queue;
    // dropping them would leave the caller without an answer.
    m_queue.removeIf(
        [](const Operation& op) { return op.reason == CkSyncReason::scheduled && op.completions.isEmpty(); });
    const qint64 delay = m_retryDelayMs;
    m_retryDelayMs = std::min(m_retryDelayMs * 2, m_config.maximumRetryDelayMs);
    m_retryTimer = m_clock.callAfter(delay, this, [this] { retry(); });
}

void CkSyncEngine::retry()
{
    // Cleared first, since a value left here would keep scheduleSend, scheduleFetch and
    // scheduleRetry from setting a timer again.
    m_retryTimer = 0;
    // The fetch runs ahead of the send. If it fails in a way that is retried, scheduleRetry takes
    // the waiting send out of the queue and the next retry adds it again.
    enqueue(Operation {});
    Operation send;
    send.kind = Operation::Kind::send;
    enqueue(send);
}

void CkSyncEngine::resetRetry()
{
    m_retryDelayMs = m_config.firstRetryDelayMs;
    if (m_retryTimer)
        m_clock.cancel(std::exchange(m_retryTimer, 0));
}

// --- Operations ----------------------------------------------------------------------

void CkSyncEngine::fetchChanges(const CkFetchChangesOptions& options, Completion completion)
{
    Operation op;
    op.reason = CkSyncReason::manual;
    op.fetchOptions = options;
    if (completion)
        op.completions.append(std::move(completion));
    enqueue(std::move(op));
}

void CkSyncEngine::sendChanges(const CkSendChangesOptions& options, Completion completion)
{
    Operation op;
    op.kind = Operation::Kind::send;
    op.reason = CkSyncReason::manual;
    op.sendOptions = options;
    if (completion)
        op.completions.append(std::move(completion));
    enqueue(std::move(op));
}

// Only waiting operations are compared, not the running one, which may already be past the point
// where it would notice what the new request is about.
void CkSyncEngine::enqueue(Operation op)
{
    // An operation like one still waiting adds nothing but its completion.
    for (Operation& waiting : m_queue) {
        if (waiting.kind == op.kind && waiting.fetchOptions == op.fetchOptions
            && waiting.sendOptions == op.sendOptions) {
            waiting.completions.append(op.completions);
            // A merged operation counts as manual, so that scheduleRetry does not drop it and a
            // failure is not reported as an automatic one.
            if (op.reason == CkSyncReason::manual)
                waiting.reason = CkSyncReason::manual;
            return;
        }
    }
    m_queue.append(std::move(op));
    // While an operation runs, finish takes care of starting the next; if a call to runNext is
    // already queued, a second is not needed.
    if (m_running || m_runQueued)
        return;
    m_runQueued = true;
    QMetaObject::invokeMethod(this, &CkSyncEngine::runNext, Qt::QueuedConnection);
}

void CkSyncEngine::runNext()
{
    m_runQueued = false;
    if (m_running || m_queue.isEmpty())
        return;
    const Operation op = m_queue.takeFirst();
    // With no database, the waiting operations are answered one after another with an error,
    // through the call to itself below, until the queue is empty.
    if (!m_database) {
        const CkError error(CkErrorCode::notAuthenticated);
        for (const Completion& completion : op.completions)
            completion(error);
        runNext();
        return;
    }
    // Stays set over all the asynchronous replies until finish clears it, which is what keeps two
    // operations from overlapping. A new path through a fetch or a send must therefore end in
    // finish, once.
    m_running = true;
    if (op.kind == Operation::Kind::fetch)
        startFetch(op);
    else
        startSend(op);
}

// The common end of fetches and sends. "told" says whether the delegate heard that the operation
// began; the matching closing event follows only then, and only on success.
void CkSyncEngine::finish(const Operation& op, const std::optional<CkError>& error, bool told)
{
    // The delegate gets the state first, so it can store the new tokens and pending changes before
    // it hears that the operation is over.
    flushStateUpdate();
    if (told && !error)
        tell(makeEvent(op.kind == Operation::Kind::fetch ? Type::didFetchChanges : Type::didSendChanges));
    // Cleared before the completions run, so that one which asks for another fetch or send can
    // have it queued to start.
    m_running = false;
    if (error) {
        if (op.reason == CkSyncReason::scheduled) {
            qCDebug(lcCloudKit).noquote()
                << "[CkSyncEngine] automatic" << (op.kind == Operation::Kind::fetch ? "fetch" : "send")
                << "failed with code" << error->number();
            emit automaticSyncFailed(*error);
        }
        // Manual operations lead to a retry too, but scheduleRetry does nothing when the engine
        // does not sync automatically. Other errors are not repeated.
        if (retriedLater(*error))
            scheduleRetry();
    } else {
        resetRetry();
    }
    for (const Completion& completion : op.completions)
        completion(error);
    // A completion may have queued runNext already through enqueue; the flag prevents a second
    // call.
    if (!m_queue.isEmpty() && !m_runQueued) {
        m_runQueued = true;
        QMetaObject::invokeMethod(this, &CkSyncEngine::runNext, Qt::QueuedConnection);
    }
}

void CkSyncEngine::abandon()
{
    // The database went with an operation on its way: its reply never comes.
    m_running = false;
    // The queue is emptied before the completions run, so that a request made by one of them does
    // not change the list under the loop.
    const QList<Operation> waiting = std::exchange(m_queue, {});
    const CkError error(CkErrorCode::networkUnavailable);
    for (const Operation& op : waiting)
        for (const Completion& completion : op.completions)
            completion(error);
}

// Compares the account with the one the state belongs to and tells the delegate of a sign-in, a
// sign-out or a switch. True means there is a user to sync for; on false the callers end with
// notAuthenticated. The name is updated before the event, so the same change is not told twice.
bool CkSyncEngine::takeAccount(const CkAccountInfo& account)
{
    if (account.status != CkAccountStatus::available || account.userRecordName.isEmpty()) {
        if (!m_userRecordName.isEmpty()) {
            CkSyncEngineEvent e = makeEvent(Type::accountChange);
            e.accountChangeType = CkSyncEngineEvent::AccountChangeType::signOut;
            e.previousUserRecordName = std::exchange(m_userRecordName, {});
            stateChanged();
            tell(e);
        }
        return false;
    }
    if (account.userRecordName == m_userRecordName)
        return true;
    CkSyncEngineEvent e = makeEvent(Type::accountChange);
    e.previousUserRecordName = m_userRecordName;
    e.currentUserRecordName = account.userRecordName;
    if (m_userRecordName.isEmpty()) {
        e.accountChangeType = CkSyncEngineEvent::AccountChangeType::signIn;
    } else {
        // Another account: what we knew of the old one's zones says nothing.
        e.accountChangeType = CkSyncEngineEvent::AccountChangeType::switchAccounts;
        m_zoneTokens.clear();
    }
    m_userRecordName = account.userRecordName;
    stateChanged();
    tell(e);
    return true;
}

// --- Fetch -----------------------------------------------------------------------------

void CkSyncEngine::startFetch(const Operation& given)
{
    Operation op = given;
    if (m_delegate)
        op.fetchOptions = m_delegate->nextFetchChangesOptions({ op.reason, op.fetchOptions }, *this);
    tell(makeEvent(Type::willFetchChanges));
    m_database->fetchAccount(this, [this, op](const CkResult<CkAccountInfo>& account) {
        if (!account.ok())
            return finish(op, account.error(), true);
        if (!takeAccount(account.value()))
            return finish(op, CkError(CkErrorCode::notAuthenticated), true);
        m_database->fetchZones(this, [this, op](const CkResult<QList<CkRecordZoneID>>& listed) {
            if (!listed.ok())
                return finish(op, listed.error(), true);
            const QList<CkRecordZoneID>& present = listed.value();
            CkSyncEngineEvent e = makeEvent(Type::fetchedDatabaseChanges);
            e.zoneIDs = present;
            // A zone with a token that is no longer listed has been deleted. Its token goes as
            // well, so a zone later made under the same name does not start from the old one.
            // Zones that have no token here are not reported.
            for (auto it = m_zoneTokens.begin(); it != m_zoneTokens.end();) {
                if (present.contains(it.key())) {
                    ++it;
                    continue;
                }
                // The key has to be copied out before erase makes the iterator invalid.
                e.deletedZoneIDs.append(it.key());
                it = m_zoneTokens.erase(it);
                stateChanged();
            }
            tell(e);
            QList<CkRecordZoneID> zones;
            // An empty list of zones in the options means no restriction, so all present zones are
            // fetched.
            for (const CkRecordZoneID& zone : present)
                if (op.fetchOptions.zoneIDs.isEmpty() || op.fetchOptions.zoneIDs.contains(zone))
                    zones.append(zone);
            fetchZone(op, zones);
        });
    });
}

// Takes the first zone and hands the rest on to tellFetched, which comes back here with them. An
// empty list is the successful end of the whole fetch.
void CkSyncEngine::fetchZone(const Operation& op, QList<CkRecordZoneID> zones)
{
    if (zones.isEmpty())
        return finish(op, std::nullopt, true);
    const CkRecordZoneID zone = zones.takeFirst();
    CkSyncEngineEvent will = makeEvent(Type::willFetchRecordZoneChanges);
    will.zoneID = zone;
    tell(will);
    m_database->fetchZoneChanges(
        this, zone, m_zoneTokens.value(zone), [this, op, zones, zone](const CkResult<CkZoneChanges>& changes) {
            if (!changes.ok()) {
                CkSyncEngineEvent did = makeEvent(Type::didFetchRecordZoneChanges);
                did.zoneID = zone;
                did.error = changes.error();
                tell(did);
                // The first zone that fails ends the fetch, and the zones after it are not tried.
                // Those already done keep their new tokens and go on from there next time.
                return finish(op, changes.error(), true);
            }
            tellFetched(op, zones, zone, changes.value(), 0);
        });
}

// Hands out one zone's changes in parts, calling itself with the next offset. With 250
// modifications and 100 to an event, the offsets 0, 100 and 200 give events of 100, 100 and 50,
// and the deletions come with the last.
void CkSyncEngine::tellFetched(
    const Operation& op, QList<CkRecordZoneID> zones, CkRecordZoneID zone, CkZoneChanges changes, qsizetype from)
{
    // At least 1, because a count of 0 would not move the offset forward and the parts would not
    // end.
    const qsizetype count = std::max(1, m_config.fetchedRecordsPerEvent);
    const qsizetype total = changes.modifications.size();
    // The second condition covers a zone with deletions only, which has no part to attach them to.
    // With neither kind of change there is no event.
    if (from < total || (from == 0 && !changes.deletions.isEmpty())) {
        CkSyncEngineEvent e = makeEvent(Type::fetchedRecordZoneChanges);
        e.modifications = changes.modifications.mid(from, count);
        if (from + count >= total)
            e.deletions = changes.deletions;
        tell(e);
    }
    if (from + count < total) {
        // The rest on a later turn, so the interface stays live during a large fetch.
        QMetaObject::invokeMethod(
            this,
            [this, op, zones, zone, changes, next = from + count] { tellFetched(op, zones, zone, changes, next); },
            Qt::QueuedConnection);
        return;
    }
    // Stored only after the last part was told. If the program ends in between, the old token
    // remains and the next fetch brings the changes again rather than skipping the untold ones.
    if (m_zoneTokens.value(zone) != changes.changeToken) {
        m_zoneTokens.insert(zone, changes.changeToken);
        stateChanged();
    }
    CkSyncEngineEvent did = makeEvent(Type::didFetchRecordZoneChanges);
    did.zoneID = zone;
    tell(did);
    fetchZone(op, zones);
}

// --- Send ------------------------------------------------------------------------------

bool CkSyncEngine::hasPendingIn(const CkSendChangesScope& scope) const
{
    for (const auto& [seq, change] : m_pendingBySeq)
        if (scope.contains(change.recordID))
            return true;
    return false;
}

// The account is looked up even when nothing is pending, so a sign-out or a switch is still
// noticed. The delegate hears that a send begins only once there is work in scope.
void CkSyncEngine::startSend(const Operation& op)
{
    m_database->fetchAccount(this, [this, op](const CkResult<CkAccountInfo>& account) {
        if (!account.ok())
            return finish(op, account.error(), false);
        if (!takeAccount(account.value()))
            return finish(op, CkError(CkErrorCode::notAuthenticated), false);
        const CkSendChangesScope& scope = op.sendOptions.scope;
        const bool databaseWork = std::any_of(m_pendingDatabase.cbegin(), m_pendingDatabase.cend(),
            [&](const CkPendingDatabaseChange& c) { return scope.containsZone(c.zoneID); });
        if (!databaseWork && !hasPendingIn(scope))
            return finish(op, std::nullopt, false);
        // Shared by the replies of this one send: it remembers which records were already tried
        // and whether one of them failed in a way worth a retry.
        auto pass = std::make_shared<SendPass>();
        pass->op = op;
        pass->told = true;
        tell(makeEvent(Type::willSendChanges));
        sendDatabaseChanges(pass);
    });
}

// Zones go before records, because a record can only be saved into a zone that exists. The changes
// are sent one by one: each reply calls the step again until none is left, and then a single event
// reports them together.
void CkSyncEngine::sendDatabaseChanges(std::shared_ptr<SendPass> pass)
{
    QList<CkPendingDatabaseChange> changes;
    for (const CkPendingDatabaseChange& c : m_pendingDatabase)
        if (pass->op.sendOptions.scope.containsZone(c.zoneID))
            changes.append(c);
    if (changes.isEmpty())
        return sendNextBatch(pass);

    struct Progress {
        QList<CkPendingDatabaseChange> left;
        CkSyncEngineEvent sent = makeEvent(Type::sentDatabaseChanges);
    };
    auto progress = std::make_shared<Progress>();
    progress->left = changes;
    // The step lives on the heap and holds a pointer to itself, so that it outlasts this method
    // while replies are awaited. Both ways out must clear it, or it would not be freed.
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, pass, progress, step] {
        if (progress->left.isEmpty()) {
            tell(progress->sent);
            // Clearing the function ends this closure: take what is needed first.
            CkSyncEngine* self = this;
            auto keep = pass;
            *step = nullptr; // breaks the cycle
            return self->sendNextBatch(keep);
        }
        const CkPendingDatabaseChange change = progress->left.takeFirst();
        auto done = [this, pass, progress, step, change](const std::optional<CkError>& error) {
            // A passing error ends the send before any records go, and this change stays pending
            // for the retry. With a lasting error the change is dropped, listed among the failed
            // zones, and the next one is tried.
            if (error && retriedLater(*error)) {
                *step = nullptr;
                return finish(pass->op, *error, pass->told);
            }
            removePendingDatabaseChanges({ change });
            if (error)
                progress->sent.failedZones.append({ change.zoneID, *error });
            else if (change.kind == DbKind::SaveZone)
                progress->sent.zoneIDs.append(change.zoneID);
            else
                progress->sent.deletedZoneIDs.append(change.zoneID);
            (*step)();
        };
        if (change.kind == DbKind::SaveZone)
            m_database->saveZone(this, change.zoneID, done);
        else
            m_database->deleteZone(this, change.zoneID, done);
    };
    (*step)();
}

// Sends one batch and queues itself for the next. Records already tried in this send are excluded
// from the scope, so a record that fails and is added again cannot come round endlessly, provided
// the delegate keeps to the scope it is given.
void CkSyncEngine::sendNextBatch(std::shared_ptr<SendPass> pass)
{
    const CkSendChangesScope scope = pass->op.sendOptions.scope.excluding(pass->attempted);
    std::optional<CkRecordZoneChangeBatch> batch;
    if (m_delegate && hasPendingIn(scope))
        batch = m_delegate->nextRecordZoneChangeBatch({ pass->op.reason, { scope } }, *this);
    // The normal end of a send: nothing in scope is left, or the delegate has nothing to give for
    // it.
    if (!batch || batch->isEmpty()) {
        finish(pass->op, std::nullopt, pass->told);
        // Records that failed on the way were put back by the delegate; they
        // go again with the retry, not at once.
        if (pass->transientFailure)
            scheduleRetry();
        return;
    }

    // The sequence each change had when sent: a change added again while the
    // batch is on its way is newer and stays pending.
    QHash<CkRecordID, quint64> sentSeq;
    auto note = [&](const CkRecordID& id) {
        pass->attempted.insert(id);
        sentSeq.insert(id, m_pendingSeq.value(id));
    };
    for (const CkRecord& r : batch->recordsToSave)
        note(r.recordID());
    for (const CkRecordID& id : batch->recordIDsToDelete)
        note(id);

    m_database->modifyRecords(this, batch->recordsToSave, batch->recordIDsToDelete,
        [this, pass, sentSeq](const CkResult<CkModifyResult>& result) {
            // The request failed as a whole, so the pending changes stay as they are.
            if (!result.ok())
                return finish(pass->op, result.error(), pass->told);
            bool removed = false;
            for (auto it = sentSeq.cbegin(); it != sentSeq.cend(); ++it) {
                const auto seq = m_pendingSeq.constFind(it.key());
                // If record A was sent with number 7 and changed meanwhile, it now has, say, 9;
                // the numbers differ and the newer change stays. An entry that is gone was removed
                // by someone else in the meantime.
                if (seq == m_pendingSeq.cend() || *seq != it.value())
                    continue;
                // This also removes changes whose record failed. The delegate finds them in the
                // event below and has to add again those that should be sent once more.
                m_pendingBySeq.erase(*seq);
                m_pendingSeq.erase(seq);
                removed = true;
            }
            if (removed)
                stateChanged();
            const CkModifyResult& sent = result.value();
            // A single record's failure does not stop the send; it is only noted, and the retry is
            // set once the last batch is through.
            for (const CkRecordSaveFailure& f : sent.failedSaves)
                pass->transientFailure = pass->transientFailure || retriedLater(f.error);
            for (const CkRecordDeleteFailure& f : sent.failedDeletes)
                pass->transientFailure = pass->transientFailure || retriedLater(f.error);
            CkSyncEngineEvent e = makeEvent(Type::sentRecordZoneChanges);
            e.sent = sent;
            tell(e);
            // The next batch on a later turn, so the interface stays live.
            QMetaObject::invokeMethod(
                this, [this, pass] { sendNextBatch(pass); }, Qt::QueuedConnection);
        });
}
