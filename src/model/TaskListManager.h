#pragma once

#include "model/TaskList.h"
#include "sync/CloudSyncStore.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <optional>

class CloudSyncEngine;
class Defaults;
class LocalPeerSync;
class TaskManager;

// The one store of the user's task lists. Every change is saved at once and
// handed to cloud sync; lists fetched from the cloud replace local ones
// whole. Tests build their own instance over their own neighbours.
class TaskListManager : public QObject, public CloudSyncStore {
    Q_OBJECT
public:
    static constexpr auto storageKey = "quorent_task_lists_v1";
    static constexpr auto cloudRecordType = "TaskList";

    TaskListManager(Defaults& defaults, CloudSyncEngine& cloud, LocalPeerSync& peers, TaskManager& tasks,
        QObject* parent = nullptr);
    ~TaskListManager() override;

    static TaskListManager& shared();

    // In the order lists were created or first arrived, not the display order.
    const QList<TaskList>& lists() const { return m_lists; }
    std::optional<TaskList> list(const std::optional<QUuid>& id) const;

    TaskList create(const QString& name, const QString& emoji, qint64 colorIndex);
    void update(const TaskList& list);
    // Takes the list off its tasks first, then removes it.
    void deleteList(const QUuid& id);
    // One place up (true) or down (false) in the display order.
    void move(const QUuid& id, bool up);

    // By sortOrder, then by name (localized, case-insensitive); stable.
    static QList<TaskList> sortedLists(const QList<TaskList>& lists);

    void moveList(qsizetype from, qsizetype to);
    // Makes sortOrder follow the given order; saves once when anything changed.
    void renumber(const QList<TaskList>& order);
    void save();
    void queueCloudChange(const QUuid& id);
    void queueCloudDeletion(const QUuid& id);

    // A hand-off that waits for the sync engine to start.
    struct HeldChange {
        QUuid id;
        bool deletion = false;
        friend bool operator==(const HeldChange&, const HeldChange&) = default;
    };
    const QList<HeldChange>& heldCloudChanges() const { return m_held; }

    // --- Cloud sync store ---
    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;

signals:
    // After every change of the lists, with the new lists.
    void listsChanged(const QList<TaskList>& lists);
    // After the lists were written to the settings store.
    void saved();

private:
    void load();
    qsizetype indexOf(const QUuid& id) const;
    void removeLocally(const QUuid& id);
    void handOff(const QUuid& id, bool deletion);
    void pushToEngine(const QUuid& id, bool deletion);
    void engineStarted();

    Defaults& m_defaults;
    CloudSyncEngine& m_cloud;
    LocalPeerSync& m_peers;
    TaskManager& m_tasks;
    QList<TaskList> m_lists;

    // Changes made while sync is on but its engine is not running yet; they
    // go to the engine when it starts, in the order they were made.
    QList<HeldChange> m_held;
};
