#pragma once

#include "platform/ck/CkBackend.h"
#include "platform/ck/CkRecordID.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <optional>

class Clock;
class CkSyncEngine;

// A change waiting to be sent: save or delete one record.
struct CkPendingRecordZoneChange {
    enum class Kind { SaveRecord, DeleteRecord };
    Kind kind = Kind::SaveRecord;
    CkRecordID recordID;

    friend bool operator==(const CkPendingRecordZoneChange&, const CkPendingRecordZoneChange&) = default;
};

// A change of the database waiting to be sent: create or delete a zone.
struct CkPendingDatabaseChange {
    enum class Kind { SaveZone, DeleteZone };
    Kind kind = Kind::SaveZone;
    CkRecordZoneID zoneID;

    friend bool operator==(const CkPendingDatabaseChange&, const CkPendingDatabaseChange&) = default;
};

// Which pending changes a send covers: all, those of some zones or some
// records; records already sent in the same send are left out.
class CkSendChangesScope {
public:
    static CkSendChangesScope all() { return {}; }
    static CkSendChangesScope zones(QSet<CkRecordZoneID> zoneIDs);
    static CkSendChangesScope records(QSet<CkRecordID> recordIDs);

    bool contains(const CkRecordID& recordID) const;
    bool containsZone(const CkRecordZoneID& zoneID) const;
    // The same scope without these records.
    CkSendChangesScope excluding(const QSet<CkRecordID>& recordIDs) const;

    friend bool operator==(const CkSendChangesScope&, const CkSendChangesScope&) = default;

private:
    enum class Kind { all, zones, records };
    Kind m_kind = Kind::all;
    QSet<CkRecordZoneID> m_zones;
    QSet<CkRecordID> m_records;
    QSet<CkRecordID> m_excluded;
};

struct CkSendChangesOptions {
    CkSendChangesScope scope;
    friend bool operator==(const CkSendChangesOptions&, const CkSendChangesOptions&) = default;
};

struct CkFetchChangesOptions {
    // Empty: every zone of the database.
    QList<CkRecordZoneID> zoneIDs;
    friend bool operator==(const CkFetchChangesOptions&, const CkFetchChangesOptions&) = default;
};

enum class CkSyncReason { scheduled, manual };

struct CkSendChangesContext {
    CkSyncReason reason = CkSyncReason::scheduled;
    CkSendChangesOptions options;
};

struct CkFetchChangesContext {
    CkSyncReason reason = CkSyncReason::scheduled;
    CkFetchChangesOptions options;
};

// The records of one outgoing request. Built from pending changes in their
// order until it holds `maximumChanges`: a deletion as it is, a save with
// the record the provider makes at that moment; a save the provider makes
// no record for is left out (and the provider is asked no further than the
// batch can take).
class CkRecordZoneChangeBatch {
public:
    static constexpr int maximumChanges = 100;
    using RecordProvider = std::function<std::optional<CkRecord>(const CkRecordID&)>;

    CkRecordZoneChangeBatch() = default;
    CkRecordZoneChangeBatch(const QList<CkPendingRecordZoneChange>& pendingChanges, const RecordProvider& provider);

    QList<CkRecord> recordsToSave;
    QList<CkRecordID> recordIDsToDelete;

    bool isEmpty() const { return recordsToSave.isEmpty() && recordIDsToDelete.isEmpty(); }
};

// The engine's state as bytes to keep between runs: the account it last
// synced with, the change token of each zone and the pending changes. The
// bytes are JSON of our own; `decode` refuses anything else.
struct CkSyncEngineStateSerialization {
    QByteArray data;

    static std::optional<CkSyncEngineStateSerialization> decode(const QByteArray& bytes);
    // The account recorded in it; empty before the first sync.
    QString userRecordName() const;

    friend bool operator==(const CkSyncEngineStateSerialization&, const CkSyncEngineStateSerialization&) = default;
};

// What the engine tells its delegate. Each type fills its own fields:
//   stateUpdate                    stateSerialization
//   accountChange                  accountChangeType, previousUserRecordName, currentUserRecordName
//   fetchedDatabaseChanges         zoneIDs (present), deletedZoneIDs
//   fetchedRecordZoneChanges       modifications, deletions
//   sentDatabaseChanges            zoneIDs (saved), deletedZoneIDs, failedZones
//   sentRecordZoneChanges          sent
//   will/didFetchRecordZoneChanges zoneID (and error when the zone's fetch failed)
//   will/did fetch and send        nothing
// A fetch tells, in order: willFetchChanges, accountChange (when it
// changed), fetchedDatabaseChanges, then per zone willFetchRecordZoneChanges,
// fetchedRecordZoneChanges (one or more), didFetchRecordZoneChanges; then
// stateUpdate and didFetchChanges. A send: willSendChanges,
// sentDatabaseChanges (when zones were pending), sentRecordZoneChanges per
// batch, stateUpdate, didSendChanges. A failed fetch or send ends without
// its did-event; its error goes to the caller (or, for an automatic one, to
// `automaticSyncFailed`).
struct CkSyncEngineEvent {
    enum class Type {
        stateUpdate,
        accountChange,
        fetchedDatabaseChanges,
        fetchedRecordZoneChanges,
        sentDatabaseChanges,
        sentRecordZoneChanges,
        willFetchChanges,
        willFetchRecordZoneChanges,
        didFetchRecordZoneChanges,
        didFetchChanges,
        willSendChanges,
        didSendChanges,
    };
    enum class AccountChangeType { signIn, signOut, switchAccounts };

    Type type = Type::stateUpdate;
    CkSyncEngineStateSerialization stateSerialization;
    AccountChangeType accountChangeType = AccountChangeType::signIn;
    QString previousUserRecordName;
    QString currentUserRecordName;
    QList<CkRecordZoneID> zoneIDs;
    QList<CkRecordZoneID> deletedZoneIDs;
    QList<std::pair<CkRecordZoneID, CkError>> failedZones;
    QList<CkRecord> modifications;
    QList<CkDeletedRecord> deletions;
    CkModifyResult sent;
    CkRecordZoneID zoneID;
    std::optional<CkError> error;
};

// The engine's delegate: takes its events and builds what it sends. The
// engine calls it on its own thread (the main thread), one call at a time.
class CkSyncEngineDelegate {
public:
    virtual ~CkSyncEngineDelegate() = default;
    virtual void handleEvent(const CkSyncEngineEvent& event, CkSyncEngine& syncEngine) = 0;
    // The next batch of the pending changes in the context's scope; none
    // when nothing of the scope is pending.
    virtual std::optional<CkRecordZoneChangeBatch> nextRecordZoneChangeBatch(
        const CkSendChangesContext& context, CkSyncEngine& syncEngine)
        = 0;
    virtual CkFetchChangesOptions nextFetchChangesOptions(const CkFetchChangesContext& context, CkSyncEngine&)
    {
        return context.options;
    }
};

// How an engine is made.
struct CkSyncEngineConfiguration {
    CkBackend* database = nullptr;
    std::optional<CkSyncEngineStateSerialization> stateSerialization;
    CkSyncEngineDelegate* delegate = nullptr;
    bool automaticallySync = true;
    // Timers run on this clock; null: the shared one.
    Clock* clock = nullptr;
    qint64 automaticSendDelayMs = 200;
    qint64 automaticFetchDelayMs = 200;
    qint64 firstRetryDelayMs = 2000;
    qint64 maximumRetryDelayMs = 300000;
    // Fetched records per event, so that a large fetch reaches the
    // delegate in parts with the event loop running in between.
    int fetchedRecordsPerEvent = 200;
};

// Keeps one account's zones in step with the database: holds the pending
// changes, fetches and sends, and tells the delegate what happened.
//
// With `automaticallySync` it sends shortly after changes are added and
// fetches when the database reports a change; a fetch or send that fails
// because the database is out of reach, busy or full is tried again after 2 s,
// then 4 s, ... up to 5 min, until one succeeds. Fetches and sends run one
// at a time, in the order asked. Each fetch and send first checks the
// account: a different account than the state's is an account switch (the
// zones are fetched afresh), none is a sign-out.
//
// Without a database (tests, or no transport) it only holds pending changes.
class CkSyncEngine : public QObject {
    Q_OBJECT
public:
    using Configuration = CkSyncEngineConfiguration;
    using Completion = std::function<void(const std::optional<CkError>&)>;

    explicit CkSyncEngine(Configuration configuration = {}, QObject* parent = nullptr);
    ~CkSyncEngine() override;

    CkBackend* database() const { return m_database; }
    bool automaticallySync() const { return m_automaticallySync; }

    // --- State: pending changes ---
    // Adding a change already pending keeps one entry; a save and a delete of
    // the same record replace each other, so the last one wins.
    void addPendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes);
    void removePendingRecordZoneChanges(const QList<CkPendingRecordZoneChange>& changes);
    QList<CkPendingRecordZoneChange> pendingRecordZoneChanges() const;
    bool hasPendingRecordZoneChanges() const { return !m_pendingBySeq.empty(); }
    // The change of this record waiting to be sent, if any.
    std::optional<CkPendingRecordZoneChange> pendingChange(const CkRecordID& recordID) const;
    void addPendingDatabaseChanges(const QList<CkPendingDatabaseChange>& changes);
    void removePendingDatabaseChanges(const QList<CkPendingDatabaseChange>& changes);
    const QList<CkPendingDatabaseChange>& pendingDatabaseChanges() const { return m_pendingDatabase; }
    // The account the state was last synced with; empty before the first.
    const QString& userRecordName() const { return m_userRecordName; }

    // Forgets what was fetched of every zone: the next fetch brings all
    // records again.
    void forgetZoneChangeTokens();

    // The state as it is now.
    CkSyncEngineStateSerialization stateSerialization() const;
    // A state change is told on the next turn; this tells a waiting one now
    // (before the engine is dropped, or at quit).
    void flushStateUpdate();

    // Fetches (or sends) now, after the operations already asked for; the
    // completion gets the error that ended it, none on success.
    void fetchChanges(const CkFetchChangesOptions& options = {}, Completion completion = {});
    void sendChanges(const CkSendChangesOptions& options = {}, Completion completion = {});

    bool isRunning() const { return m_running; }
    bool isRetryScheduled() const;
    qint64 nextRetryDelayMs() const { return m_retryDelayMs; }

signals:
    void pendingChangesAdded();
    // An automatic fetch or send failed as a whole; it is tried again later.
    void automaticSyncFailed(const CkError& error);

private:
    struct Operation {
        enum class Kind { fetch, send };
        Kind kind = Kind::fetch;
        CkSyncReason reason = CkSyncReason::scheduled;
        CkFetchChangesOptions fetchOptions;
        CkSendChangesOptions sendOptions;
        QList<Completion> completions;
    };
    struct SendPass {
        Operation op;
        QSet<CkRecordID> attempted;
        bool told = false;
        bool transientFailure = false;
    };

    void enqueue(Operation op);
    void runNext();
    void finish(const Operation& op, const std::optional<CkError>& error, bool told);

    void startFetch(const Operation& op);
    void fetchZone(const Operation& op, QList<CkRecordZoneID> zones);
    void tellFetched(
        const Operation& op, QList<CkRecordZoneID> zones, CkRecordZoneID zone, CkZoneChanges changes, qsizetype from);

    void startSend(const Operation& op);
    void sendDatabaseChanges(std::shared_ptr<SendPass> pass);
    void sendNextBatch(std::shared_ptr<SendPass> pass);
    bool hasPendingIn(const CkSendChangesScope& scope) const;

    // False when there is no usable account; tells account changes.
    bool takeAccount(const CkAccountInfo& account);
    void tell(const CkSyncEngineEvent& event);
    void stateChanged();
    void scheduleSend();
    void scheduleFetch();
    void scheduleRetry();
    void retry();
    void resetRetry();
    void abandon();
    void loadState(const CkSyncEngineStateSerialization& serialization);

    QPointer<CkBackend> m_database;
    CkSyncEngineDelegate* m_delegate = nullptr;
    bool m_automaticallySync = true;
    Clock& m_clock;
    Configuration m_config;

    QString m_userRecordName;
    QHash<CkRecordZoneID, QByteArray> m_zoneTokens;
    // Pending record changes in the order they were added: by sequence, with
    // an index from record id to its sequence.
    std::map<quint64, CkPendingRecordZoneChange> m_pendingBySeq;
    QHash<CkRecordID, quint64> m_pendingSeq;
    quint64 m_nextSeq = 1;
    QList<CkPendingDatabaseChange> m_pendingDatabase;

    QList<Operation> m_queue;
    bool m_running = false;
    bool m_runQueued = false;
    bool m_stateUpdateQueued = false;
    quint64 m_sendTimer = 0;
    quint64 m_fetchTimer = 0;
    quint64 m_retryTimer = 0;
    qint64 m_retryDelayMs = 0;
};
