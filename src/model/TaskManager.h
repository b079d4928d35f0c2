#pragma once

#include "model/Task.h"
#include "model/TaskNeighbours.h"
#include "platform/Clock.h"
#include "sync/CloudSyncStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <optional>

class CloudKeyValueStore;
class CloudSyncEngine;
class DateFormat;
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

    // ====================================================================
    // Task operations: completion, timing, moves, detail edits, change
    // lines and write-back, free slots (TaskOperations.cpp,
    // TaskChangeSummary.cpp, FreeSlots.cpp).

    // Completion and timing. Minute counts whose seconds overflow are refused.
    void completeTask(const QUuid& id);
    void finishTaskNow(const QUuid& id);
    void extendTask(const QUuid& id, qint64 byMinutes);
    void snoozeTask(const QUuid& id, qint64 minutes);

    // Moves, batch shift and deletion. The batch operations process the ids
    // of the set in store order (unknown ids last, in id order).
    void moveTask(const QUuid& id, const QDateTime& to);
    void moveToTomorrow(const QUuid& id);
    // The drop of `draggedID` onto `ontoID`: the two exchange their slots.
    void moveTask(const QUuid& draggedID, const QUuid& ontoID);
    void shiftTasks(const QSet<QUuid>& ids, qint64 byMinutes);
    void deleteTasks(const QSet<QUuid>& ids);

    // Detail edits; none of them touches the times.
    void updateNotes(const QUuid& id, const QString& notes);
    void setTranscript(const QUuid& id, const std::optional<QString>& transcript);
    void setDelegationLog(const QUuid& id, const QString& log);
    void setDeadline(const QUuid& id, const std::optional<QDateTime>& deadline);
    void setChecklist(const QUuid& taskID, const QList<ChecklistItem>& items);
    void toggleChecklistItem(const QUuid& taskID, const QUuid& itemID);
    void assignList(const QUuid& taskID, const std::optional<QUuid>& listID);
    void clearList(const QUuid& listID);

    // Change lines posted to a linked task's chat thread, and the commit
    // sequence every change of times or completion goes through.
    static const DateFormat& changeTimeFormatter();
    static QString chatDurationText(qint64 minutes);
    static QStringList changeSummary(const Task* old, std::optional<bool> completed,
                                     const std::optional<QDateTime>& newStart,
                                     const std::optional<QDateTime>& newEnd);
    void commitTimeChange(const QUuid& id, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
                          const std::optional<QDateTime>& newEnd);
    // `notes` is the text the editor opened with.
    void notifyNotesChanged(const QUuid& id, const QString& notes);

    // Free quarter-hour starts of the calendar day of `on` for a block of
    // `durationMinutes`, ascending; and the tasks overlapping an interval.
    static constexpr qint64 freeSlotStepSecs = 900;
    QList<QDateTime> findFreeSlots(qint64 durationMinutes, const QDateTime& on,
                                   const std::optional<QUuid>& excluding = std::nullopt) const;
    QList<Task> conflictingTasks(const QDateTime& start, const QDateTime& end) const;

private:
    static bool hasChangeLines(const Task* old, std::optional<bool> completed,
                               const std::optional<QDateTime>& newStart, const std::optional<QDateTime>& newEnd);
    void sendCompletionNotices(const QUuid& id);
    QList<QUuid> idsInStoreOrder(const QSet<QUuid>& ids) const;

public:
    // --- Recurring occurrences (TaskRecurrence.cpp) and routine tasks (TaskRoutines.cpp) ---
    static constexpr auto recurrenceScheduledKey = "quorent_recurrence_scheduled_v1";
    static constexpr int materializeDayCount = 42;
    static constexpr qint64 materializeGateDelayMs = 8000;
    // "yyyy-MM-dd" in en_US_POSIX and the system time zone: the day part of schedule keys.
    static const DateFormat& dayKeyFormatter();

    // The mirrored key-value store that shares the schedule map with the
    // user's other machines; the shared one unless a test sets its own.
    void setKeyValueStore(CloudKeyValueStore* store) { m_keyValueStore = store; }
    CloudKeyValueStore& keyValueStore() const;

    // Adds the occurrences of every seed for the current logical day and the
    // following ones; held back until the start gate opens.
    void materializeRecurrences(int days = materializeDayCount);
    // Sets or clears a task's rule and rebuilds its upcoming occurrences.
    void setRecurrence(const QUuid& id, const std::optional<RecurrenceRule>& rule);
    // Deletes the seed's open occurrences from today on and forgets its schedule keys;
    // completed ones stay, and their days stay scheduled.
    void rebuildSeries(const QUuid& seedID);
    void clearScheduled(const QUuid& seedID);
    QHash<QString, QString> loadRecurrenceScheduled() const;
    void saveRecurrenceScheduled(const QHash<QString, QString>& scheduled);
    void startMaterializeGate();
    void openMaterializeGate();
    bool readyToMaterialize() const { return m_readyToMaterialize; }
    bool materializeDeferred() const { return m_materializeDeferred; }

    // Deletes a routine's tasks from today's logical start on, on the given weekdays.
    // An empty emoji means the routine default "📋".
    void removeRoutineTasks(const QUuid& templateID, const QSet<qint64>& weekdays, const QString& name,
                            const QString& emoji);
    // --- end of recurring occurrences and routine tasks ---

    // ====================================================================
    // Task editor saves (TaskEditorSave.cpp).

    // What the task editor writes over a stored task. Without `timing` the
    // stored start, end, slot index, bucket and mode stay as they are.
    struct EditorTiming {
        qint64 durationIndex = 0;
        qint64 timeIndex = 0;
        bool isTimerTask = false;
        QDateTime start;
        QDateTime end;
    };
    struct EditorFields {
        QString title;
        QString emoji;
        qint64 colorIndex = 0;
        std::optional<EditorTiming> timing;
    };
    // Rewrites the task in place, every other field kept: change lines go to
    // its Slack thread, then its Discord message, before the rewrite; its
    // Notion page gets a changed time after it. False when no task has the id.
    bool saveEditorFields(const QUuid& id, const EditorFields& fields);
    // --- end of task editor saves ---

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

    // --- Recurring occurrences: state ---
    // Removes each task and its attachments; one save and one cloud flush in all.
    void removeTasksInBatch(const QList<QUuid>& ids);
    bool m_readyToMaterialize = false;
    bool m_materializeDeferred = false;
    Clock::Token m_gateToken = 0;
    CloudKeyValueStore* m_keyValueStore = nullptr;
};
