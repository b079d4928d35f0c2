// The task editor's rewrite of a stored task.

#include "model/TaskManager.h"

bool TaskManager::saveEditorFields(const QUuid& idArg, const EditorFields& fieldsArg)
{
    // Callers may pass references into the stored list; keep copies.
    const QUuid id = idArg;
    const EditorFields fields = fieldsArg;
    const qsizetype i = indexOf(id);
    if (i < 0)
        return false;
    const Task old = m_tasks.at(i);
    const std::optional<QDateTime> newStart = fields.timing ? std::optional(fields.timing->start) : old.startTime;
    const std::optional<QDateTime> newEnd = fields.timing ? std::optional(fields.timing->end) : old.endTime;

    // The chat lines describe the change from the stored task, so they go first.
    const QStringList lines = changeSummary(&old, std::nullopt, newStart, newEnd);
    if (!lines.isEmpty()) {
        if (m_neighbours.slack)
            m_neighbours.slack->postTaskUpdate(id, lines);
        if (m_neighbours.discord)
            m_neighbours.discord->postTaskUpdate(id, lines);
    }

    // A post must not change the list, but never write through a stale position.
    const qsizetype at = indexOf(id);
    if (at < 0)
        return false;
    Task& stored = m_tasks[at];
    stored.title = fields.title;
    stored.emoji = fields.emoji;
    stored.colorIndex = fields.colorIndex;
    if (fields.timing) {
        stored.durationIndex = fields.timing->durationIndex;
        stored.timeIndex = fields.timing->timeIndex;
        stored.isTimerTask = fields.timing->isTimerTask;
        stored.startTime = fields.timing->start;
        stored.endTime = fields.timing->end;
    }
    publish();

    // The page reads the store when asked, so it is asked once the new time is
    // there; and, as for every other time change, also without a chat link.
    if (old.notionPageID && m_neighbours.notion && hasChangeLines(&old, std::nullopt, newStart, newEnd))
        m_neighbours.notion->writeBackTaskTime(id);

    scheduleSave();
    markChanged(id);
    return true;
}
