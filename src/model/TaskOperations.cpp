// Task operations that end, re-time, move, remove or edit tasks. Every change
// of times or completion goes through commitTimeChange().

#include "model/TaskManager.h"

#include "platform/DateFormat.h"

#include <algorithm>

namespace {

// Minutes as seconds; nothing when the product does not fit.
std::optional<qint64> minutesToSecs(qint64 minutes)
{
    qint64 secs = 0;
    if (__builtin_mul_overflow(minutes, qint64(60), &secs))
        return std::nullopt;
    return secs;
}

// `date` moved by `secs`; nothing when the result leaves the representable range.
std::optional<QDateTime> addSecs(const QDateTime& date, qint64 secs)
{
    qint64 msecs = 0;
    if (__builtin_mul_overflow(secs, qint64(1000), &msecs))
        return std::nullopt;
    const QDateTime moved = date.addMSecs(msecs);
    if (!moved.isValid())
        return std::nullopt;
    return moved;
}

// The same wall-clock time one calendar day later; in a daylight-saving gap
// the first time after it.
QDateTime nextCalendarDay(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return wallTime(local.date().addDays(1), local.time());
}

} // namespace

QList<QUuid> TaskManager::idsInStoreOrder(const QSet<QUuid>& ids) const
{
    QList<QUuid> ordered;
    ordered.reserve(ids.size());
    QSet<QUuid> seen;
    for (const Task& t : m_tasks)
        if (ids.contains(t.id) && !seen.contains(t.id)) {
            ordered << t.id;
            seen.insert(t.id);
        }
    QList<QUuid> unknown;
    for (const QUuid& id : ids)
        if (!seen.contains(id))
            unknown << id;
    std::sort(unknown.begin(), unknown.end());
    return ordered + unknown;
}

// --- Completion and timing ---------------------------------------------------

void TaskManager::sendCompletionNotices(const QUuid& id)
{
    if (m_neighbours.slack)
        m_neighbours.slack->markCompleted(id);
    if (m_neighbours.discord)
        m_neighbours.discord->markCompleted(id);
    if (m_neighbours.notion)
        m_neighbours.notion->markPageDone(id);
}

void TaskManager::completeTask(const QUuid& id)
{
    const Task* t = task(id);
    if (!t)
        return;
    const QDateTime now = m_clock.now();
    // A block that has not begun shows as the minute before completion.
    const QDateTime start = (t->startTime && *t->startTime <= now) ? *t->startTime : now.addSecs(-60);
    commitTimeChange(id, true, start, now);
    sendCompletionNotices(id);
}

void TaskManager::finishTaskNow(const QUuid& id)
{
    const Task* t = task(id);
    if (!t || !t->isTimerTask)
        return;
    commitTimeChange(id, true, t->startTime, m_clock.now());
    sendCompletionNotices(id);
}

void TaskManager::extendTask(const QUuid& id, qint64 byMinutes)
{
    const Task* t = task(id);
    if (!t || !t->isTimerTask)
        return;
    const auto secs = minutesToSecs(byMinutes);
    const auto end = secs ? addSecs(m_clock.now(), *secs) : std::nullopt;
    if (!end)
        return;
    commitTimeChange(id, std::nullopt, t->startTime, end);
}

void TaskManager::snoozeTask(const QUuid& id, qint64 minutes)
{
    const Task* t = task(id);
    if (!t || !t->isTimerTask || !t->endTime)
        return;
    const auto secs = minutesToSecs(minutes);
    const auto end = secs ? addSecs(*t->endTime, *secs) : std::nullopt;
    if (!end)
        return;
    commitTimeChange(id, std::nullopt, t->startTime, end);
}

// --- Moves, shift and deletion -----------------------------------------------

void TaskManager::moveTask(const QUuid& id, const QDateTime& to)
{
    const Task* t = task(id);
    if (!t || !t->startTime || !t->endTime || !to.isValid())
        return;
    const qint64 length = t->startTime->msecsTo(*t->endTime);
    commitTimeChange(id, std::nullopt, to, to.addMSecs(length));
}

void TaskManager::moveToTomorrow(const QUuid& id)
{
    const Task* t = task(id);
    if (!t || !t->startTime || !t->endTime)
        return;
    const qint64 minutes = t->startTime->msecsTo(*t->endTime) / 60000;
    const QDateTime newStart = nextCalendarDay(*t->startTime);
    const QDateTime newEnd = nextCalendarDay(*t->endTime);
    if (!newStart.isValid() || !newEnd.isValid())
        return;

    // Completed tasks count; intervals that only touch do not collide.
    const bool collides = std::any_of(m_tasks.cbegin(), m_tasks.cend(), [&](const Task& other) {
        return other.id != id && other.startTime && other.endTime && *other.startTime < newEnd
            && *other.endTime > newStart;
    });

    QDateTime target = newStart;
    if (collides) {
        const QList<QDateTime> free = findFreeSlots(minutes, newStart, id);
        if (free.isEmpty())
            return;
        // Closest to the preferred start; on a tie the earlier one.
        qint64 best = -1;
        for (const QDateTime& slot : free) {
            const qint64 distance = qAbs(slot.msecsTo(newStart));
            if (best < 0 || distance < best) {
                best = distance;
                target = slot;
            }
        }
    }
    moveTask(id, target);
}

void TaskManager::moveTask(const QUuid& draggedID, const QUuid& ontoID)
{
    const Task* dragged = task(draggedID);
    const Task* onto = task(ontoID);
    if (!dragged || !onto)
        return;
    const auto draggedStart = dragged->startTime;
    const auto draggedEnd = dragged->endTime;
    const auto ontoStart = onto->startTime;
    const auto ontoEnd = onto->endTime;

    beginBatch();
    commitTimeChange(draggedID, std::nullopt, ontoStart, ontoEnd);
    commitTimeChange(ontoID, std::nullopt, draggedStart, draggedEnd);
    endBatch();
}

void TaskManager::shiftTasks(const QSet<QUuid>& ids, qint64 byMinutes)
{
    const auto offset = minutesToSecs(byMinutes);
    if (!offset)
        return;
    beginBatch();
    for (const QUuid& id : idsInStoreOrder(ids)) {
        const Task* t = task(id);
        if (!t || !t->startTime || !t->endTime)
            continue;
        const auto start = addSecs(*t->startTime, *offset);
        const auto end = addSecs(*t->endTime, *offset);
        if (!start || !end)
            continue;
        commitTimeChange(id, std::nullopt, start, end);
    }
    endBatch();
}

void TaskManager::deleteTasks(const QSet<QUuid>& ids)
{
    beginBatch();
    bool removed = false;
    for (const QUuid& id : idsInStoreOrder(ids)) {
        // Also for ids no task carries: their attachments and cloud records go too.
        if (m_neighbours.attachments)
            m_neighbours.attachments->removeAll(id);
        removed = m_tasks.removeIf([&](const Task& t) { return t.id == id; }) > 0 || removed;
        scheduleSave();
        markDeleted(id);
    }
    if (removed)
        publish();
    endBatch();
}

// --- Detail edits --------------------------------------------------------------

void TaskManager::updateNotes(const QUuid& id, const QString& notes)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    m_tasks[i].notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
    publish();
    scheduleSave();
    markChanged(id);
}

void TaskManager::setTranscript(const QUuid& id, const std::optional<QString>& transcript)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    // Reaches the cloud with the task's next upload.
    m_tasks[i].transcript = transcript;
    publish();
    scheduleSave();
}

void TaskManager::setDelegationLog(const QUuid& id, const QString& log)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    m_tasks[i].delegationLog = log.isEmpty() ? std::nullopt : std::optional<QString>(log);
    publish();
    scheduleSave();
}

void TaskManager::setDeadline(const QUuid& id, const std::optional<QDateTime>& deadline)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || m_tasks.at(i).deadline == deadline)
        return;
    m_tasks[i].deadline = deadline;
    publish();
    scheduleSave();
    markChanged(id);
}

void TaskManager::setChecklist(const QUuid& taskID, const QList<ChecklistItem>& items)
{
    const qsizetype i = indexOf(taskID);
    if (i < 0 || m_tasks.at(i).checklist == items)
        return;
    m_tasks[i].checklist = items;
    publish();
    scheduleSave();
    markChanged(taskID);
}

void TaskManager::toggleChecklistItem(const QUuid& taskID, const QUuid& itemID)
{
    const qsizetype i = indexOf(taskID);
    if (i < 0)
        return;
    QList<ChecklistItem>& checklist = m_tasks[i].checklist;
    const auto item = std::find_if(checklist.begin(), checklist.end(),
                                   [&](const ChecklistItem& c) { return c.id == itemID; });
    if (item == checklist.end())
        return;
    item->isDone = !item->isDone;
    publish();
    scheduleSave();
    markChanged(taskID);
}

void TaskManager::assignList(const QUuid& taskID, const std::optional<QUuid>& listID)
{
    const qsizetype i = indexOf(taskID);
    if (i < 0 || m_tasks.at(i).listID == listID)
        return;
    m_tasks[i].listID = listID;
    publish();
    scheduleSave();
    markChanged(taskID);
}

void TaskManager::clearList(const QUuid& listID)
{
    beginBatch();
    bool changed = false;
    const qsizetype count = m_tasks.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (m_tasks.at(i).listID != listID)
            continue;
        m_tasks[i].listID.reset();
        changed = true;
        scheduleSave();
        markChanged(m_tasks.at(i).id);
    }
    if (changed)
        publish();
    endBatch();
}
