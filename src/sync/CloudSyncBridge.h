#pragma once

#include "model/SyncOutbox.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

class AttachmentManager;
class CloudSyncEngine;
class CloudSyncStore;
class Defaults;
class LocalPeerSync;
class TaskListManager;
class TaskManager;
class TemplateManager;

// The synced stores' one way to the cloud, for all of them. The stores report
// changed and deleted records here; the last report of a record wins, and
// the reports go to the running sync engine on the next turn of the event
// loop (a store's batch hands its own on at its end), each with a nudge to
// the local peers. While sync is on but no engine runs yet they are held and
// go when it starts; with sync off nothing is queued. The engine reads and
// merges records through one adapter per store; what it merges is never
// reported back.
class CloudSyncBridge : public QObject, public SyncOutbox {
    Q_OBJECT
public:
    struct Change {
        QString recordType;
        QUuid id;
        bool deletion = false;
        friend bool operator==(const Change&, const Change&) = default;
    };

    CloudSyncBridge(Defaults& defaults, CloudSyncEngine& cloud, LocalPeerSync& peers, QObject* parent = nullptr);
    ~CloudSyncBridge() override;

    static CloudSyncBridge& shared();

    // Makes the store report here and gives the engine an adapter over it; a
    // later store of a record type replaces the earlier one.
    void connectStore(TaskManager& store);
    void connectStore(TemplateManager& store);
    void connectStore(AttachmentManager& store);
    void connectStore(TaskListManager& store);
    // The adapters, in the order their stores were first connected.
    QList<CloudSyncStore*> syncStores() const;
    CloudSyncStore* syncStore(const QString& recordType) const;
    // Registers the adapters with the engine and starts it when sync is on.
    void startEngine();

    void recordChanged(const QString& recordType, const QUuid& id) override;
    void recordDeleted(const QString& recordType, const QUuid& id) override;
    void flush(const QString& recordType) override;

    // On the next turn: re-reads the sync setting; with sync on, queues every
    // record of every store, at once when the engine runs, else once it
    // starts; with sync off, drops what is held.
    void resyncAllToCloud();

    // Reported and not yet handed on, in order.
    const QList<Change>& pendingChanges() const { return m_pending; }
    bool isFlushScheduled() const { return m_flushScheduled; }
    // Handed on while no engine ran, in order; they go when it starts.
    const QList<Change>& heldChanges() const { return m_held; }

private:
    struct Adapter {
        std::unique_ptr<CloudSyncStore> store;
        std::function<void()> detach;
    };

    void report(Change change);
    void flushAll();
    void hand(const QList<Change>& changes);
    void push(const Change& change);
    void engineStarted();
    void addAdapter(std::unique_ptr<CloudSyncStore> adapter, std::function<void()> detach);

    Defaults& m_defaults;
    CloudSyncEngine& m_cloud;
    LocalPeerSync& m_peers;
    QList<Change> m_pending;
    QList<Change> m_held;
    bool m_flushScheduled = false;
    bool m_queueAllWhenEngineStarts = false;
    std::vector<Adapter> m_adapters;
};
