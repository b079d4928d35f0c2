// Task operations that end, re-time, move, remove or edit tasks. Every change
// of times or completion goes through commitTimeChange().

#include "model/FreeSlots.h"
#include "model/TaskChangeSummary.h"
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
        return other.id != id && other.startTime && other.endTime
            && *other.startTime<newEnd&& * other.endTime> newStart;
    });

    QDateTime target = newStart;
    if (collides) {
        const QList<QDateTime> free = freeslots::findFreeSlots(*this, minutes, newStart, id);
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
    // Also for ids no task carries: their attachments and cloud records go too.
    // The batch makes an empty set end in the same hand-off as any other.
    beginBatch();
    removeTasks(idsInStoreOrder(ids));
    endBatch();
}

// --- Detail edits --------------------------------------------------------------

void TaskManager::updateNotes(const QUuid& id, const QString& notes)
{
    editTask(id, [&](Task& t) { t.notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes); });
}

void TaskManager::setTranscript(const QUuid& id, const std::optional<QString>& transcript)
{
    editTask(
        id, [&](Task& t) { t.transcript = transcript; }, false);
}

void TaskManager::setDelegationLog(const QUuid& id, const QString& log)
{
    editTask(
        id, [&](Task& t) { t.delegationLog = log.isEmpty() ? std::nullopt : std::optional<QString>(log); }, false);
}

void TaskManager::setDeadline(const QUuid& id, const std::optional<QDateTime>& deadline)
{
    editTask(id, [&](Task& t) { t.deadline = deadline; });
}

void TaskManager::setChecklist(const QUuid& taskID, const QList<ChecklistItem>& items)
{
    editTask(taskID, [&](Task& t) { t.checklist = items; });
}

void TaskManager::toggleChecklistItem(const QUuid& taskID, const QUuid& itemID)
{
    editTask(taskID, [&](Task& t) {
        for (ChecklistItem& item : t.checklist)
            if (item.id == itemID) {
                item.isDone = !item.isDone;
                return;
            }
    });
}

void TaskManager::assignList(const QUuid& taskID, const std::optional<QUuid>& listID)
{
    editTask(taskID, [&](Task& t) { t.listID = listID; });
}

void TaskManager::clearList(const QUuid& listIDArg)
{
    // The list id may be a reference into a task that the loop changes.
    const QUuid listID = listIDArg;
    QList<QUuid> filed;
    for (const Task& t : std::as_const(m_tasks))
        if (t.listID == listID)
            filed.append(t.id);
    beginBatch();
    for (const QUuid& id : std::as_const(filed))
        editTask(id, [](Task& t) { t.listID.reset(); });
    endBatch();
}

// --- The commit sequence -----------------------------------------------------------

void TaskManager::commitTimeChange(const QUuid& id, std::optional<bool> completed,
    const std::optional<QDateTime>& startArg, const std::optional<QDateTime>& endArg)
{
    // Callers may pass the stored task's own fields; keep copies.
    const std::optional<QDateTime> newStart = startArg;
    const std::optional<QDateTime> newEnd = endArg;
    commit(id, completed, [&](Task& t) {
        t.startTime = newStart;
        t.endTime = newEnd;
        if (completed)
            t.isCompleted = *completed;
    });
}

bool TaskManager::commitEdit(const QUuid& id, const std::function<void(Task&)>& edit)
{
    return commit(id, std::nullopt, edit);
}

bool TaskManager::commit(const QUuid& idArg, std::optional<bool> completed, const std::function<void(Task&)>& edit)
{
    const QUuid id = idArg;
    const qsizetype i = indexOf(id);
    if (i < 0)
        return false;
    const Task old = m_tasks.at(i);
    Task intended = old;
    edit(intended);

    // Chat posts first, so they describe the change from the stored task.
    const QStringList lines = changesummary::changeLines(&old, completed, intended.startTime, intended.endTime);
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
    Task updated = m_tasks.at(at);
    edit(updated);
    if (updated == m_tasks.at(at))
        return true;
    replaceAt(at, std::move(updated));
    publish();

    // The write-back reads the store, which now holds the new times; as for
    // every change of times, also without a chat link.
    if (old.notionPageID && m_neighbours.notion
        && changesummary::hasChangeLines(&old, completed, intended.startTime, intended.endTime))
        m_neighbours.notion->writeBackTaskTime(id);

    scheduleSave();
    report(id, false);
    return true;
}

void TaskManager::notifyNotesChanged(const QUuid& id, const QString& notes)
{
    const Task* t = task(id);
    if (!t)
        return;
    const QString current = t->notes.value_or(QString());
    // Unchanged or cleared notes are not announced.
    if (current == notes || current.isEmpty())
        return;
    const bool slack = t->slackMessageTS.has_value();
    const bool discord = t->discordMessageID.has_value();
    const bool notion = t->notionPageID.has_value();
    // `t` may not survive a neighbour's call; the flags and text were taken above.
    if (slack && m_neighbours.slack)
        m_neighbours.slack->postNotesUpdate(id, current);
    if (discord && m_neighbours.discord)
        m_neighbours.discord->postNotesUpdate(id, current);
    if (notion && m_neighbours.notion)
        m_neighbours.notion->appendNotes(id, current);
}
