#pragma once

#include "model/Task.h"
#include "model/TaskNeighbours.h"
#include "platform/Clock.h"
#include "platform/JsonCoding.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class Defaults;
class QThreadPool;
class SyncOutbox;

// The one store of all tasks and the one owner of their list. Every change
// goes through its operations on the main thread. A change is published as
// the ids added, updated and removed (inside a batch, one emission of each at
// its end) followed by the whole list, saved 0.4 s after the last change and
// reported to the sync outbox. An operation that leaves every task as it was
// publishes, saves and reports nothing. Recurrence, routines, free slots,
// change lines and the editor's save are services beside the store that use
// these operations. Tests build their own instance over their own settings
// store and clock.
//
// More than thirty public members: besides the list, its batches and the
// plain add, update and remove, the store keeps the task operations the rest
// of the app calls by name (completion, timing, moves, detail edits and the
// commit sequence); each is a few lines over the same private core.
class TaskManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto localTasksKey = "LocalTasksStorage";
    static constexpr qint64 saveDelayMs = 400;
    // From this many tasks on, a save makes the list's JSON on the saving
    // thread from a snapshot of the list; a shorter list costs about as much
    // as handing it over, and is written before the save returns.
    static constexpr qsizetype backgroundSaveFrom = 1000;

    // How the list is first filled: from the settings store before the
    // constructor returns, or parsed on a worker thread and handed over with
    // a queued call, so the app can show itself meanwhile; or so, but with the
    // worker started only at releaseHandOver(), so the parse does not compete
    // with the app's start.
    enum class Loading { now, inBackground, onRelease };

    TaskManager(Defaults& defaults, Clock& clock, QObject* parent = nullptr, Loading loading = Loading::now);
    ~TaskManager() override;

    static TaskManager& shared();
    // Makes the shared store, before anything asks for it.
    static TaskManager& createShared(Loading loading);

    // False while a background load runs. Changes made meanwhile are kept
    // (after the stored tasks, replacing those of the same id); nothing is
    // written until the stored list is in.
    bool isLoaded() const { return m_loaded; }
    // Runs `fn` once the stored list is in: at once when it is.
    void whenLoaded(QObject* context, std::function<void()> fn);
    // Takes the background load's list now, waiting for it if need be.
    void waitUntilLoaded();
    // While held, a list loaded in the background is taken over only once
    // released (waitUntilLoaded() still takes it at once): the app draws its
    // tray icon first.
    void holdHandOver() { m_handOverHeld = true; }
    void releaseHandOver();
    // Whether a list loaded in the background waits for releaseHandOver().
    bool isHandOverWaiting() const { return m_backgroundLoadDone && !m_loaded; }

    // --- The list ------------------------------------------------------------
    const QList<Task>& tasks() const { return m_tasks; }
    const Task* task(const QUuid& id) const;
    // The position of the first task with the id, or -1.
    qsizetype indexOf(const QUuid& id) const;
    // The Notion pages the tasks link to, each with how many tasks link it;
    // kept as the list changes, so asking walks no task.
    const QHash<QString, qsizetype>& notionPageLinks() const { return m_notionPageLinks; }

    Defaults& defaults() const { return m_defaults; }
    Clock& clock() const { return m_clock; }

    // The chat, Notion, calendar and attachment services the store calls.
    void setNeighbours(const TaskNeighbours& neighbours) { m_neighbours = neighbours; }
    const TaskNeighbours& neighbours() const { return m_neighbours; }
    // Where changed and removed tasks are reported; null reports nowhere.
    void setOutbox(SyncOutbox* outbox);

    // --- Saving and batches ----------------------------------------------------
    // Cancels the pending save, writes at once (to disk too) and hands the
    // reported changes on.
    void saveNow();
    // Changes inside a batch are published, saved and reported once, at the
    // end of the outermost batch.
    void beginBatch();
    void endBatch();
    // Holds a batch open for its scope.
    class Batch {
    public:
        explicit Batch(TaskManager& store)
            : m_store(store)
        {
            m_store.beginBatch();
        }
        ~Batch() { m_store.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TaskManager& m_store;
    };
    // Changes not yet handed to the settings store: waiting for the save's
    // delay, or with their JSON still being made.
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges || m_build; }
    // Stored elements that did not decode as tasks; every save writes them
    // back as they were.
    const QList<json::KeptElement>& unreadableTasks() const { return m_unreadable; }
    // What the load could not read, for the app to tell the user once.
    struct LoadDamage {
        // How far `unreadableTasks` can be trusted: counted; reckoned from
        // the size a cut file should have; or only what lies before a cut
        // of unknown length (more may be lost).
        enum class Count { exact, estimated, atLeast };
        // What is wrong with the list's own file.
        enum class File { damaged, cutShort, empty, missing, folder, unopenable };

        // Tasks that could not be read; 0 with `listUnreadable` when the
        // stored value held nothing to count.
        int unreadableTasks = 0;
        Count count = Count::exact;
        bool listUnreadable = false;
        // The settings key holding the untouched stored value; empty when the
        // unreadable tasks stay in the list itself (written back as found).
        // For a missing, empty or folder file it names that, and holds
        // nothing of the list.
        QString copyKey;
        // The list's own file when it is what did not read; empty when the
        // damage lies in the settings file.
        QString file;
        File fileProblem = File::damaged;
    };
    std::optional<LoadDamage> loadDamage() const { return m_loadDamage; }
    // The list's own file as the settings file names it was missing (a
    // settings file brought back from a backup or a repository), and the
    // newest file of the list beside it was read instead: for the app to
    // tell the user once.
    struct FileSubstitute {
        QString missing;
        QString used;
        QDateTime modified;
    };
    std::optional<FileSubstitute> listFileSubstitute() const { return m_listFileSubstitute; }
    bool isSavePending() const { return m_pendingSave != 0 || m_build; }
    int batchDepth() const { return int(m_batchDepth); }

    // --- Adding, replacing and removing ----------------------------------------
    // Appends the task; a task with a rule then announces recurringTaskAdded.
    void addTask(const Task& task);
    // Replaces the stored task of the same id; true when that changed it.
    bool updateTask(const Task& task);
    // Removes the tasks in the given order, each after its attachments; the
    // removal of an id no task carries is still reported (its cloud record goes).
    void removeTasks(const QList<QUuid>& ids);
    // A task fetched from the user's other machines: replaces the stored one
    // in place or is appended. A removal from there. Neither is reported back.
    void applyFetched(const Task& task);
    void removeFetched(const QUuid& id);

    // --- Completion and timing (TaskOperations.cpp) -----------------------------
    // Minute counts whose seconds overflow are refused.
    void completeTask(const QUuid& id);
    void finishTaskNow(const QUuid& id);
    void extendTask(const QUuid& id, qint64 byMinutes);
    void snoozeTask(const QUuid& id, qint64 minutes);

    // --- Moves, batch shift and deletion ---------------------------------------
    // The batch operations process the ids of the set in store order (unknown
    // ids last, in id order).
    void moveTask(const QUuid& id, const QDateTime& to);
    void moveToTomorrow(const QUuid& id);
    // The drop of `draggedID` onto `ontoID`: the two exchange their slots.
    void moveTask(const QUuid& draggedID, const QUuid& ontoID);
    void shiftTasks(const QSet<QUuid>& ids, qint64 byMinutes);
    void deleteTasks(const QSet<QUuid>& ids);

    // --- Detail edits; none of them touches the times -----------------------------
    void updateNotes(const QUuid& id, const QString& notes);
    // The transcript and the delegation log reach the cloud with the task's next upload.
    void setTranscript(const QUuid& id, const std::optional<QString>& transcript);
    void setDelegationLog(const QUuid& id, const QString& log);
    void setDeadline(const QUuid& id, const std::optional<QDateTime>& deadline);
    void setChecklist(const QUuid& taskID, const QList<ChecklistItem>& items);
    void toggleChecklistItem(const QUuid& taskID, const QUuid& itemID);
    void assignList(const QUuid& taskID, const std::optional<QUuid>& listID);
    void clearList(const QUuid& listID);

    // --- The commit sequence ----------------------------------------------------------
    // Every change of times or completion: change lines to the task's Slack
    // thread, then its Discord message (both from the stored task); the store;
    // the Notion write-back of the new time; the save; the cloud report.
    void commitTimeChange(const QUuid& id, std::optional<bool> completed, const std::optional<QDateTime>& newStart,
        const std::optional<QDateTime>& newEnd);
    // The same sequence around any edit of the stored task (the editor's
    // save); false when no task has the id.
    bool commitEdit(const QUuid& id, const std::function<void(Task&)>& edit);
    // Announces edited notes to the linked services; `notes` is the text the
    // editor opened with.
    void notifyNotesChanged(const QUuid& id, const QString& notes);

signals:
    // The ids of a change, in the order they changed; each signal at most once
    // per batch, and only for a real change.
    void tasksAdded(const QList<QUuid>& ids);
    void tasksUpdated(const QList<QUuid>& ids);
    void tasksRemoved(const QList<QUuid>& ids);
    // After the id signals, with the new list; only when the list changed.
    void tasksChanged(const QList<Task>& tasks);
    // addTask() added a task with a recurrence rule (the recurrence service
    // makes its occurrences).
    void recurringTaskAdded(const QUuid& id);
    // After the list was written to the settings store.
    void saved();
    // The background load's list is in (after its publication).
    void loaded();

private:
    enum class Noted { added, updated, removed };

    struct Stored {
        QList<Task> tasks;
        QList<json::KeptElement> unreadable;
        bool ok = true;
        bool present = false;
        // Read from a value that did not decode as a whole; it is set aside.
        bool salvaged = false;
        int lost = 0;
        LoadDamage::Count count = LoadDamage::Count::exact;
        // The list's own file, when that is what did not read whole.
        QString file;
        LoadDamage::File fileProblem = LoadDamage::File::damaged;
        std::optional<FileSubstitute> substitute;
    };
    // Parses what the settings store holds; safe on any thread.
    Stored parseStored() const;
    void loadTasks();
    void startBackgroundLoad();
    void backgroundLoadDone();
    void finishBackgroundLoad();
    void adoptStored(Stored stored);
    // `here`: on this thread, whatever the list's length (at quit).
    void saveTasks(bool here = false);
    // The JSON of a save made on the saving thread.
    struct SaveBuild {
        QByteArray bytes;
    };
    void applyBuild(std::shared_ptr<SaveBuild> build);
    void writeSaved(const QByteArray& bytes);
    void scheduleSave();
    void observeLifecycle();

    // The list changes only here; each keeps the id index and the notes of
    // what changed for the next publication.
    void append(Task task);
    void replaceAt(qsizetype i, Task task);
    qsizetype removeAll(const QSet<QUuid>& ids);
    void rebuildIndex();
    // Counts the task's Notion page, if any, `by` more (or fewer) times.
    void countPageLink(const Task& task, qsizetype by);
    void note(const QUuid& id, Noted what);
    // Emits what was noted, unless a batch is open.
    void publish();

    // A change for the cloud: to the outbox now, or at the end of the batch.
    void report(const QUuid& id, bool deletion);
    void flushReports();

    // Runs `edit` on a copy of the task and stores the copy when it differs;
    // `upload` reports it to the outbox too. False when nothing changed.
    bool editTask(const QUuid& id, const std::function<void(Task&)>& edit, bool upload = true);
    bool commit(const QUuid& id, std::optional<bool> completed, const std::function<void(Task&)>& edit);
    void sendCompletionNotices(const QUuid& id);
    QList<QUuid> idsInStoreOrder(const QSet<QUuid>& ids) const;

    Defaults& m_defaults;
    Clock& m_clock;
    TaskNeighbours m_neighbours;
    SyncOutbox* m_outbox;

    QList<Task> m_tasks;
    QList<json::KeptElement> m_unreadable;
    std::optional<LoadDamage> m_loadDamage;
    std::optional<FileSubstitute> m_listFileSubstitute;
    QHash<QUuid, qsizetype> m_index;
    QHash<QString, qsizetype> m_notionPageLinks;

    // What changed since the last publication, by id and in order.
    QHash<QUuid, Noted> m_noted;
    QList<QUuid> m_notedOrder;

    // Reports held back by an open batch, in order; the last one of an id
    // wins, in its place. The index of each id's last one keeps a batch of
    // many linear.
    QList<std::pair<QUuid, bool>> m_heldReports;
    QHash<QUuid, qsizetype> m_heldLatest;

    qint64 m_batchDepth = 0;
    bool m_hasUnsavedChanges = false;
    Clock::Token m_pendingSave = 0;
    // The save whose JSON is being made, until it is written; a later save,
    // or the one at quit, replaces it and its bytes are dropped.
    std::shared_ptr<SaveBuild> m_build;
    // One thread, so the builds run in the order they were started.
    QThreadPool* m_saver = nullptr;

    bool m_loaded = true;
    bool m_handOverHeld = false;
    bool m_backgroundLoadDone = false;
    // The worker of a background load and what it parsed (read only after joining it).
    std::thread m_loader;
    Stored m_parsed;
};
