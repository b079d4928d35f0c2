#pragma once

#include "model/TaskList.h"
#include "platform/JsonCoding.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <optional>

class Defaults;
class SyncOutbox;
class TaskManager;

// The one store of the user's task lists. Every change is saved at once and
// reported to the sync outbox; lists fetched from the cloud replace local
// ones whole. Tests build their own instance over their own neighbours.
class TaskListManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto storageKey = "quorent_task_lists_v1";
    static constexpr auto cloudRecordType = "TaskList";

    TaskListManager(Defaults& defaults, TaskManager& tasks, QObject* parent = nullptr);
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
    // Where changes are reported; null reports nowhere.
    void setOutbox(SyncOutbox* outbox);

    // A list fetched from the user's other machines replaces the one of its
    // id whole, or is appended; a removal from there takes the list off its
    // tasks first. Neither is reported back.
    void applyFetched(const TaskList& list);
    void removeFetched(const QUuid& id);

signals:
    // After every change of the lists, with the new lists.
    void listsChanged(const QList<TaskList>& lists);
    // After the lists were written to the settings store.
    void saved();

private:
    void load();
    qsizetype indexOf(const QUuid& id) const;
    void removeLocally(const QUuid& id);

    Defaults& m_defaults;
    TaskManager& m_tasks;
    SyncOutbox* m_outbox;
    QList<TaskList> m_lists;
    // Stored elements that did not decode, written back as they were.
    QList<json::KeptElement> m_unreadable;
};
