#pragma once

#include "platform/WriteBehind.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkRecordID.h"
#include "platform/ck/CkSyncEngine.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class Clock;
class CloudSyncStore;
class Defaults;

// How a CloudSyncEngine is made.
struct CloudSyncEngineOptions {
    // The container whose backend is the database; null: one of its own
    // with no backend (no account).
    CkContainer* container = nullptr;
    // null: the shared clock.
    Clock* clock = nullptr;
    // Where the system fields of every record are kept; empty: memory only.
    QString metadataFilePath;
    // Timings of the sync engines it makes (tests shorten them).
    qint64 automaticSendDelayMs = 200;
    qint64 automaticFetchDelayMs = 200;
    qint64 firstRetryDelayMs = 2000;
    qint64 maximumRetryDelayMs = 300000;
};

// The one cloud sync engine of the app. It mirrors the registered stores into
// one record zone of the account's private database, through a `CkSyncEngine`
// whose delegate it is, and publishes a status for the sync status card.
//
// The database is the backend chosen for the container (the shared folder
// or a WebDAV server); with none chosen there is no account and the
// status reads "Not signed in to iCloud". `engine()` is present only while
// sync is on and an account is usable: stores queue their own changes into
// it (record name = the item's UUID in upper case, zone = `zoneID()`).
//
// Other users of this object: the local peer sync reads `engine()` and calls
// `syncNow()` on a nudge, and reads the account's user record name through
// `container()`; the settings mirror uses `container()` for its key-value
// transport.
//
// Everything runs on the main thread; the backend answers there too. The
// kept system fields are written behind it (platform/WriteBehind.h).
class CloudSyncEngine : public QObject, public CkSyncEngineDelegate {
    Q_OBJECT
public:
    class Status {
    public:
        enum class Kind { failed, disabled, signedOut, syncing, upToDate, offline };

        Status() = default;
        static Status failed(QString reason) { return Status(Kind::failed, std::move(reason)); }
        static Status disabled() { return Status(Kind::disabled); }
        // `refusal`: why the server refused the sign-in (a wrong password);
        // empty when there is simply no account.
        static Status signedOut(QString refusal = {}) { return Status(Kind::signedOut, std::move(refusal)); }
        static Status syncing() { return Status(Kind::syncing); }
        static Status upToDate() { return Status(Kind::upToDate); }
        static Status offline() { return Status(Kind::offline); }

        Kind kind() const { return m_kind; }
        // The reason of a failure, or of a refused sign-in; empty otherwise.
        const QString& reason() const { return m_reason; }
        QString statusText() const;

        friend bool operator==(const Status&, const Status&) = default;

    private:
        explicit Status(Kind kind, QString reason = {})
            : m_kind(kind)
            , m_reason(std::move(reason))
        {
        }
        Kind m_kind = Kind::disabled;
        QString m_reason;
    };

    static constexpr auto stateKey = "quorent_sync_engine_state_v1";
    static constexpr auto lastSyncKey = "quorent_sync_last_date_v1";
    static constexpr auto zoneMigratedKey = "quorent_sync_zone_migrated_v1";
    // Where the kept system fields come from (the backend's place identity).
    static constexpr auto placeKey = "quorent_sync_place_v1";
    static constexpr auto containerIdentifier = "iCloud.com.quorent.QuorentApp";
    static constexpr auto zoneName = "QuorentZone";
    static constexpr auto metadataFileName = "sync-metadata.json";

    using Options = CloudSyncEngineOptions;

    explicit CloudSyncEngine(Defaults& defaults, Options options = {}, QObject* parent = nullptr);
    ~CloudSyncEngine() override;

    // The app's engine over the shared container, with the system fields in
    // the app's data folder.
    static CloudSyncEngine& shared();
    // Writes the engine's state and the records' kept fields now, for the
    // next launch, and waits for the disk; quitting calls it before the
    // settings are saved.
    void saveStateNow();
    static CkContainer& sharedContainer();
    static QString standardMetadataFilePath();

    const Status& status() const { return m_status; }
    const std::optional<QDateTime>& lastSyncDate() const { return m_lastSyncDate; }
    CkSyncEngine* engine() const { return m_engine.get(); }
    const CkRecordZoneID& zoneID() const { return m_zoneID; }
    CkContainer& container() const { return *m_container; }
    const QHash<QString, CloudSyncStore*>& stores() const { return m_stores; }

    // Registers the stores by record type (a later store of a type replaces
    // an earlier one) and starts the engine when sync is on.
    void start(const QList<CloudSyncStore*>& stores);
    // Re-reads the sync setting: drops the engine when off, starts one when on.
    void applySyncSetting();
    // Queues a save of every item of every store on the running engine.
    void queueAllRecords();
    // Fetches, then sends, on the engine present now; errors become the status.
    void syncNow();

    // Installs a sync engine as if a start had made it (tests, and
    // transports that build their own); null drops the current one.
    void attachEngine(std::unique_ptr<CkSyncEngine> engine);
    void detachEngine();

    // Sets the status for an error of a fetch or a send.
    void handleSyncError(const CkError& error);

    // CkSyncEngineDelegate
    void handleEvent(const CkSyncEngineEvent& event, CkSyncEngine& syncEngine) override;
    std::optional<CkRecordZoneChangeBatch> nextRecordZoneChangeBatch(
        const CkSendChangesContext& context, CkSyncEngine& syncEngine) override;

    // The record to upload for a pending save: the cached system fields
    // filled by the owning store, else a fresh record of the first store that
    // holds the item; none when no store holds it.
    std::optional<CkRecord> recordToSend(const CkRecordID& recordID);
    // The system fields kept for a record, as a record without fields.
    std::optional<CkRecord> cachedRecord(const CkRecordID& recordID);
    const QHash<QString, QByteArray>& systemFields();

signals:
    void statusChanged(const CloudSyncEngine::Status& status);
    void lastSyncDateChanged(const QDateTime& date);
    // A start attempt ended, whether an engine runs or not.
    void startFinished();
    // A sync engine was made (or attached) and is now `engine()`.
    void engineStarted();
    // The sync setting was found off (at start or when applied again).
    void syncSwitchedOff();
    // A fetch finished: the day's recurring occurrences may be made now.
    void materializeGateOpened();

private:
    void observeAccountChanges();
    void accountDidChange();
    void startEngine();
    void continueStart(quint64 generation, std::optional<CkAccountInfo> account, const std::optional<CkError>& error);
    void migrateDefaultZone(quint64 generation, QList<QString> recordTypes, QByteArray cursor);
    void finishStart(quint64 generation);
    void scheduleStartRetry();
    void dropEngine();
    void retire(std::unique_ptr<CkSyncEngine> engine);
    void setStatus(const Status& status);
    void markSynced();
    void openMaterializeGate();
    void handleSendFailures(const CkSyncEngineEvent& event, CkSyncEngine& syncEngine);
    std::optional<CkSyncEngineStateSerialization> loadStateSerialization() const;
    CkRecordID recordID(const QUuid& id) const;

    void loadSystemFieldsIfNeeded();
    void saveSystemFieldsIfDirty();
    void rememberSystemFields(const CkRecord& record);
    // Drops the kept fields of one record; true when there were some.
    bool forgetSystemFields(const QString& recordName);
    // A new place (or a zone made anew) holds none of the versions the kept
    // fields name: forget them all, so every record goes as a new one.
    void forgetAllSystemFields();
    // Forgets the kept fields when the backend is another place than the
    // one they came from; true then.
    bool notePlace();
    // A record the kept fields say was fetched that no store holds (the app
    // was stopped before its stores saved, or their file was lost).
    bool storesLackFetchedRecords();
    // The zone is gone on the server: make it again and send every record.
    void zoneLost(CkSyncEngine& syncEngine);

    Defaults& m_defaults;
    Clock& m_clock;
    Options m_options;
    std::unique_ptr<CkContainer> m_ownContainer;
    CkContainer* m_container = nullptr;
    Status m_status = Status::disabled();
    std::optional<QDateTime> m_lastSyncDate;
    CkRecordZoneID m_zoneID { QString::fromLatin1(zoneName) };
    std::unique_ptr<CkSyncEngine> m_engine;
    QList<QPointer<CkSyncEngine>> m_retired;
    QHash<QString, CloudSyncStore*> m_stores;
    QList<QString> m_storeOrder;
    bool m_observingAccount = false;
    // Each start gets a number; an answer for a start that is no longer the
    // latest is dropped, so two engines never run at once.
    quint64 m_startGeneration = 0;
    bool m_starting = false;
    quint64 m_startRetryTimer = 0;
    qint64 m_startRetryDelayMs = 0;

    // The last try to make the zone failed: saves that find no zone wait
    // for the next change instead of going round at once.
    std::optional<CkError> m_zoneSaveError;

    QHash<QString, QByteArray> m_systemFields;
    bool m_systemFieldsLoaded = false;
    bool m_systemFieldsDirty = false;
    // Last: destroyed first, once the kept fields are written.
    WriteBehind m_metadataWrites;
};
