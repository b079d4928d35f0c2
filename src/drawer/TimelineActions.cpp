/*
 * Forwards the timeline's actions to the task store, recording a usage event first when a task is
 * completed or deleted. No task state is kept here. The store is held by reference, so it must
 * outlive this object.
 */
#include "drawer/TimelineActions.h"

#include "analytics/AnalyticsCollector.h"
#include "model/TaskManager.h"

StoreTimelineActions::StoreTimelineActions(TaskManager& store, Tracker track)
    : m_store(store)
    , m_track(std::move(track))
{
}

StoreTimelineActions::Tracker StoreTimelineActions::collectorTracker()
{
    return [](const QString& event) { AnalyticsCollector::shared().track(event); };
}

void StoreTimelineActions::completeTask(const QUuid& id)
{
    // An empty tracker turns recording off; the task is completed all the same.
    if (m_track)
        m_track(QStringLiteral("task_completed"));
    m_store.completeTask(id);
}

void StoreTimelineActions::deleteTask(const QUuid& id)
{
    if (m_track)
        m_track(QStringLiteral("task_deleted"));
    // Attachments first, then the task, the save and the cloud deletion; the
    // store does all of it for an id it no longer has too.
    m_store.deleteTasks({ id });
}

void StoreTimelineActions::extendTask(const QUuid& id, qint64 minutes) { m_store.extendTask(id, minutes); }

void StoreTimelineActions::snoozeTask(const QUuid& id, qint64 minutes) { m_store.snoozeTask(id, minutes); }

void StoreTimelineActions::moveToTomorrow(const QUuid& id) { m_store.moveToTomorrow(id); }

void StoreTimelineActions::finishTaskNow(const QUuid& id) { m_store.finishTaskNow(id); }

void StoreTimelineActions::assignList(const QUuid& id, const std::optional<QUuid>& listID)
{
    m_store.assignList(id, listID);
}

// Only the two ids go on to the store; the times in these copies are not read here.
void StoreTimelineActions::moveTaskOnto(const Task& dropped, const Task& target)
{
    m_store.moveTask(dropped.id, target.id);
}
