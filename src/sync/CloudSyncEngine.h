#pragma once

#include "platform/ck/CkRecordID.h"
#include "platform/ck/CkSyncEngine.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class CloudSyncStore;
class Defaults;

// The one sync engine of the app. It drives every synced store; `engine()` is
// the running engine, or null while sync is off, signed out or not started.
class CloudSyncEngine : public QObject {
    Q_OBJECT
public:
    enum class Status { Idle, Disabled, Starting, Running, Unavailable };
    Q_ENUM(Status)

    explicit CloudSyncEngine(Defaults& defaults, QObject* parent = nullptr);
    ~CloudSyncEngine() override;

    static CloudSyncEngine& shared();

    CkSyncEngine* engine() const { return m_engine.get(); }
    const CkRecordZoneID& zoneID() const { return m_zoneID; }
    const QHash<QString, CloudSyncStore*>& stores() const { return m_stores; }
    Status status() const { return m_status; }

    // Registers the stores by record type (a later store of a type replaces an
    // earlier one) and starts the engine when sync is on.
    void start(const QList<CloudSyncStore*>& stores);
    // Re-reads the sync setting: drops the engine when off, starts one when on.
    void applySyncSetting();
    // Queues a save of every record of every store on a running engine.
    void queueAllRecords();

    // Installs a running engine. The transport backends call this when their
    // start succeeds; tests use it to stand in for one.
    void attachEngine(std::unique_ptr<CkSyncEngine> engine);
    void detachEngine();

signals:
    void statusChanged(CloudSyncEngine::Status status);
    // A start attempt ended, whether an engine runs or not.
    void startFinished();
    void engineStarted();

private:
    void startEngineAsync();
    void setStatus(Status status);

    Defaults& m_defaults;
    CkRecordZoneID m_zoneID{QStringLiteral("QuorentZone")};
    QHash<QString, CloudSyncStore*> m_stores;
    std::unique_ptr<CkSyncEngine> m_engine;
    Status m_status = Status::Idle;
    bool m_startQueued = false;
};
