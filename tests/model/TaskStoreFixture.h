#pragma once

// A task store over its own settings file, a manual clock and a running
// cloud engine behind the cloud bridge, with recording neighbours that write
// every call into one shared log, so tests can assert the order of a whole
// operation.

#include "model/GoogleCalendarEvent.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/ck/CkSyncEngine.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Monday 3 March 2025 at hh:mm local time, `days` later.
inline QDateTime at(int hh, int mm, int days = 0, int ss = 0)
{
    return QDateTime(QDate(2025, 3, 3).addDays(days), QTime(hh, mm, ss));
}

inline Task makeTask(
    const QString& title, std::optional<QDateTime> start = std::nullopt, std::optional<QDateTime> end = std::nullopt)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = QStringLiteral("📋");
    t.createdAt = at(8, 0, -7);
    t.startTime = std::move(start);
    t.endTime = std::move(end);
    t.durationIndex = 2;
    t.timeIndex = 3;
    return t;
}

inline Task linkedTask(const QString& title, std::optional<QDateTime> start, std::optional<QDateTime> end, bool slack,
    bool discord, bool notion)
{
    Task t = makeTask(title, std::move(start), std::move(end));
    if (slack) {
        t.slackChannel = QStringLiteral("C01");
        t.slackMessageTS = QStringLiteral("1700000000.000100");
    }
    if (discord) {
        t.discordChannel = QStringLiteral("D01");
        t.discordMessageID = QStringLiteral("112233");
    }
    if (notion)
        t.notionPageID = QStringLiteral("page-1");
    return t;
}

// The store's debounced save, logged as "save" when it is scheduled.
class RecordingClock : public ManualClock {
public:
    using ManualClock::ManualClock;
    QStringList* log = nullptr;
    std::function<void()> onSave;
    Token callAfter(qint64 delayMs, QObject* context, std::function<void()> fn) override
    {
        if (log)
            *log << QStringLiteral("save");
        if (onSave)
            onSave();
        return ManualClock::callAfter(delayMs, context, std::move(fn));
    }
};

struct ChatCall {
    QUuid id;
    QStringList lines;
};

class RecordingChat : public TaskChatPoster {
public:
    RecordingChat(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void postTaskUpdate(const QUuid& taskID, const QStringList& changes) override
    {
        m_log << m_name + QStringLiteral(".update");
        updates << ChatCall { taskID, changes };
    }
    void postNotesUpdate(const QUuid& taskID, const QString& notes) override
    {
        m_log << m_name + QStringLiteral(".notes");
        notesPosts << ChatCall { taskID, { notes } };
    }
    void markCompleted(const QUuid& taskID) override
    {
        m_log << m_name + QStringLiteral(".done");
        completed << taskID;
    }
    QList<ChatCall> updates;
    QList<ChatCall> notesPosts;
    QList<QUuid> completed;

private:
    QString m_name;
    QStringList& m_log;
};

class RecordingNotion : public TaskNotionWriter {
public:
    RecordingNotion(QStringList& log)
        : m_log(log)
    {
    }
    TaskManager* store = nullptr;
    void writeBackTaskTime(const QUuid& taskID) override
    {
        m_log << QStringLiteral("notion.time");
        timeWrites << taskID;
        // What the page would receive: the store's times at the moment of the call.
        if (const Task* t = store ? store->task(taskID) : nullptr)
            timesSeen << qMakePair(t->startTime, t->endTime);
    }
    void markPageDone(const QUuid& taskID) override
    {
        m_log << QStringLiteral("notion.done");
        done << taskID;
    }
    void appendNotes(const QUuid& taskID, const QString& notes) override
    {
        m_log << QStringLiteral("notion.notes");
        notesAppended << ChatCall { taskID, { notes } };
    }
    QList<QUuid> timeWrites;
    QList<QPair<std::optional<QDateTime>, std::optional<QDateTime>>> timesSeen;
    QList<QUuid> done;
    QList<ChatCall> notesAppended;

private:
    QStringList& m_log;
};

class RecordingAttachments : public TaskAttachmentRemover {
public:
    RecordingAttachments(QStringList& log)
        : m_log(log)
    {
    }
    void removeAll(const QUuid& taskID) override
    {
        m_log << QStringLiteral("attachments.remove");
        removed << taskID;
    }
    QList<QUuid> removed;

private:
    QStringList& m_log;
};

class FakeCalendar : public CalendarEventSource {
public:
    QList<GoogleCalendarEvent> events;
    QList<GoogleCalendarEvent> todaysEvents() const override { return events; }
};

class FakeHidden : public HiddenItemsSource {
public:
    QSet<QString> ids;
    QSet<QString> hiddenIDs() const override { return ids; }
};

inline GoogleCalendarEvent makeEvent(const QString& id, const QDateTime& start, const QDateTime& end)
{
    return GoogleCalendarEvent { id, QStringLiteral("Meeting"), start, end, QStringLiteral("cal"), std::nullopt,
        std::nullopt };
}

class StoreFixture {
public:
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    RecordingClock clock { at(10, 0) };
    CloudSyncEngine cloud { defaults };
    LocalPeerSync peers;
    CloudSyncBridge bridge { defaults, cloud, peers };
    std::unique_ptr<TaskManager> store;

    QStringList log;
    RecordingChat slack { QStringLiteral("slack"), log };
    RecordingChat discord { QStringLiteral("discord"), log };
    RecordingNotion notion { log };
    RecordingAttachments attachments { log };
    FakeCalendar calendars[5];
    FakeHidden hidden;
    std::unique_ptr<QSignalSpy> saved;

    // The store starts with `tasks` as if loaded from disk: nothing pending.
    explicit StoreFixture(const QList<Task>& tasks = {})
    {
        if (!tasks.isEmpty())
            defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(tasks));
        cloud.attachEngine(std::make_unique<CkSyncEngine>());
        store = std::make_unique<TaskManager>(defaults, clock);
        bridge.connectStore(*store);
        // A new seed gets its occurrences, as in the app.
        TaskRecurrence::of(*store);
        notion.store = store.get();
        TaskNeighbours n;
        n.slack = &slack;
        n.discord = &discord;
        n.notion = &notion;
        for (const FakeCalendar& c : calendars)
            n.calendars << &c;
        n.hidden = &hidden;
        n.attachments = &attachments;
        store->setNeighbours(n);
        clock.log = &log;
        saved = std::make_unique<QSignalSpy>(store.get(), &TaskManager::saved);
        QObject::connect(
            store.get(), &TaskManager::tasksChanged, store.get(), [this] { log << QStringLiteral("store"); });
        QObject::connect(
            cloud.engine(), &CkSyncEngine::pendingChangesAdded, store.get(), [this] { log << QStringLiteral("push"); });
    }

    CkSyncEngine& engine() { return *cloud.engine(); }
    // Reported to the bridge and not yet handed to the engine.
    QSet<QUuid> reported() const
    {
        QSet<QUuid> ids;
        for (const CloudSyncBridge::Change& c : bridge.pendingChanges())
            ids.insert(c.id);
        return ids;
    }
    const Task& task(const QUuid& id) const
    {
        const Task* t = store->task(id);
        Q_ASSERT(t);
        return *t;
    }

    QSet<QUuid> pushed(CkPendingRecordZoneChange::Kind kind)
    {
        QSet<QUuid> ids;
        for (const CkPendingRecordZoneChange& c : engine().pendingRecordZoneChanges())
            if (c.kind == kind)
                ids.insert(QUuid::fromString(c.recordID.recordName));
        return ids;
    }

    // Lets the queued cloud flush and the debounced save run.
    void settle()
    {
        QCoreApplication::processEvents();
        clock.advance(5000);
        QCoreApplication::processEvents();
    }

    // A batch ends in one save and one flush: when the operation returns the
    // cloud changes were handed over in one run at its end, with nothing left
    // queued, and the save comes once, 0.4 s later.
    void verifyOneSaveAndOneFlush(const QSet<QUuid>& changed, const QSet<QUuid>& deleted)
    {
        QVERIFY(!bridge.isFlushScheduled());
        QVERIFY(bridge.pendingChanges().isEmpty());
        QCOMPARE(pushed(CkPendingRecordZoneChange::Kind::SaveRecord), changed);
        QCOMPARE(pushed(CkPendingRecordZoneChange::Kind::DeleteRecord), deleted);
        const qsizetype firstPush = log.indexOf(QStringLiteral("push"));
        QVERIFY(firstPush >= 0);
        for (qsizetype i = firstPush; i < log.size(); ++i)
            QCOMPARE(log.at(i), QStringLiteral("push"));
        QCOMPARE(log.count(QStringLiteral("push")), changed.size() + deleted.size());
        QCOMPARE(log.count(QStringLiteral("save")), 1);
        QCOMPARE(saved->count(), 0);

        const QStringList before = log;
        settle();
        QCOMPARE(saved->count(), 1);
        QCOMPARE(log, before);
    }
};
