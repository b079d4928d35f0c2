#pragma once

#include "model/Task.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class TaskManager;

// Everything the timeline's controls do to the stores. The timeline calls
// only these, so tests put a recording double in their place; the app uses
// StoreTimelineActions over the shared task store.
class TimelineActions {
public:
    virtual ~TimelineActions() = default;

    // Records "task_completed", then completes the task.
    virtual void completeTask(const QUuid& id) = 0;
    // Records "task_deleted", then deletes the task with its attachments,
    // saves and queues the cloud deletion. No confirmation is asked here.
    virtual void deleteTask(const QUuid& id) = 0;
    // A timer block's end becomes now plus the minutes (the menu's snooze chips).
    virtual void extendTask(const QUuid& id, qint64 minutes) = 0;
    // A timer block's end moves the minutes later (the timer strip's chips).
    virtual void snoozeTask(const QUuid& id, qint64 minutes) = 0;
    virtual void moveToTomorrow(const QUuid& id) = 0;
    virtual void finishTaskNow(const QUuid& id) = 0;
    // Files the task in a list, or takes it out with no list.
    virtual void assignList(const QUuid& id, const std::optional<QUuid>& listID) = 0;
    // A task dropped onto another: the two exchange their times.
    virtual void moveTaskOnto(const Task& dropped, const Task& target) = 0;
};

class StoreTimelineActions : public TimelineActions {
public:
    // Records one usage event by name.
    using Tracker = std::function<void(const QString& event)>;

    StoreTimelineActions(TaskManager& store, Tracker track);
    // Usage events go to the shared collector.
    static Tracker collectorTracker();

    void completeTask(const QUuid& id) override;
    void deleteTask(const QUuid& id) override;
    void extendTask(const QUuid& id, qint64 minutes) override;
    void snoozeTask(const QUuid& id, qint64 minutes) override;
    void moveToTomorrow(const QUuid& id) override;
    void finishTaskNow(const QUuid& id) override;
    void assignList(const QUuid& id, const std::optional<QUuid>& listID) override;
    void moveTaskOnto(const Task& dropped, const Task& target) override;

private:
    TaskManager& m_store;
    Tracker m_track;
};
