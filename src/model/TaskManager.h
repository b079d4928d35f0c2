#pragma once

#include "model/Task.h"
#include "model/TaskNeighbours.h"
#include "platform/Clock.h"
#include "sync/CloudSyncStore.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

class CloudSyncEngine;
class Defaults;
class LocalPeerSync;

// The one store of all tasks. Every change goes through its operations on
// the main thread, is saved 0.4 s after the last change and handed to the
// cloud sync engine. Tests build their own instance over their own settings
// store and clock.
class TaskManager : public QObject, public CloudSyncStore {
    Q_OBJECT
public:
    static constexpr auto localTasksKey = "LocalTasksStorage";
    static constexpr qint64 saveDelayMs = 400;

    TaskManager(Defaults& defaults, Clock& clock, CloudSyncEngine& cloud, LocalPeerSync& peers,
                QObject* parent = nullptr);
    ~TaskManager() override;

    static TaskManager& shared();

    const QList<Task>& tasks() const { return m_tasks; }
    const Task* task(const QUuid& id) const;
    qsizetype indexOf(const QUuid& id) const;

    Defaults& defaults() const { return m_defaults; }
    Clock& clock() const { return m_clock; }

    // The chat, Notion, calendar and attachment services the store calls.
    void setNeighbours(const TaskNeighbours& neighbours) { m_neighbours = neighbours; }
    const TaskNeighbours& neighbours() const { return m_neighbours; }

    // --- Loading, saving and lifecycle ---
    void loadTasks();
    void scheduleSave();
    void saveTasks();
    // Cancels the pending save, writes at once (to disk too) and flushes cloud changes.
    void saveNow();
    void beginBatch();
    void endBatch();
    void observeLifecycle();
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    bool isSavePending() const { return m_pendingSave != 0; }
    int batchDepth() const { return int(m_batchDepth); }

    qint64 estimatedCloudBytes() const;
    QString estimatedCloudStorageText() const;
    static QString storageText(qint64 bytes);

    // --- Adding ---
    void addTask(const Task& task);

    // --- Cloud hand-off ---
    void markChanged(const QUuid& id);
    void markDeleted(const QUuid& id);
    void scheduleCloudFlush();
    void flushCloudChanges();
    void pushPending(const QSet<QUuid>& changes, const QSet<QUuid>& deletions);
    void resyncAllToCloud();
    const QSet<QUuid>& pendingCloudChanges() const { return m_pendingCloudChanges; }
    const QSet<QUuid>& pendingCloudDeletions() const { return m_pendingCloudDeletions; }
    bool isCloudFlushScheduled() const { return m_cloudFlushScheduled; }

    // --- Cloud sync store: records "Task" (TaskSyncStore.cpp) ---
    // Fetched records are merged without being queued back for upload.
    QString recordType() const override;
    QList<QUuid> allRecordIDs() const override;
    bool populate(CkRecord& record, const QUuid& id) override;
    void apply(const CkRecord& record) override;
    void removeRecord(const QUuid& id) override;
    // Which of two transcripts or delegation logs a merge keeps: a capped
    // fetched copy never replaces the full local text.
    static std::optional<QString> preferFullText(const std::optional<QString>& incoming,
                                                 const std::optional<QString>& local);

    // --- Task lists (TaskListClearing.cpp) ---
    // Takes a deleted list off every task that carries it, in one batch.
    void clearList(const QUuid& listID);

signals:
    // After every assignment of the list, with the new list.
    void tasksChanged(const QList<Task>& tasks);
    // After the list was written to the settings store.
    void saved();

protected:
    // The one place that assigns the list; callers follow the commit rule
    // (mark changed or deleted, schedule the save).
    void setTasks(QList<Task> tasks);
    QList<Task>& mutableTasks() { return m_tasks; }
    void publish();

private:
    void engineStarted();

    Defaults& m_defaults;
    Clock& m_clock;
    CloudSyncEngine& m_cloud;
    LocalPeerSync& m_peers;
    TaskNeighbours m_neighbours;

    QList<Task> m_tasks;
    QSet<QUuid> m_pendingCloudChanges;
    QSet<QUuid> m_pendingCloudDeletions;
    bool m_cloudFlushScheduled = false;
    qint64 m_batchDepth = 0;
    bool m_hasUnsavedChanges = false;
    Clock::Token m_pendingSave = 0;

    // Ids taken by a flush while sync is on but no engine runs yet; they go
    // to the engine when it starts instead of being lost.
    QSet<QUuid> m_heldChanges;
    QSet<QUuid> m_heldDeletions;
    bool m_queueAllWhenEngineStarts = false;
};
