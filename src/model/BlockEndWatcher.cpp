#include "model/BlockEndWatcher.h"

#include "model/DayIndex.h"
#include "model/TaskManager.h"

#include <QList>

BlockEndWatcher::BlockEndWatcher(DayIndex& index, QObject* parent)
    : QObject(parent)
    , m_index(index)
{
}

void BlockEndWatcher::check(qint64 nowMs)
{
    // A clock set back starts afresh; what was announced stays announced.
    const qint64 fromMs = m_lastCheckMs && *m_lastCheckMs <= nowMs ? *m_lastCheckMs : nowMs - firstCheckWindowMs;
    m_lastCheckMs = nowMs;

    // Copies: whoever shows an alert must not see the list change under it.
    QList<Task> fresh;
    std::optional<Task> latestStale;
    for (const DayIndex::BlockEnd& end : m_index.endsBetween(fromMs, nowMs)) {
        if (m_announced.contains(end.id))
            continue;
        // Recorded whatever is shown, so turning an alert on later does not announce it.
        m_announced.insert(end.id);
        const Task* task = m_index.store().task(end.id);
        // A block the user already completed needs no telling.
        if (!task || task->isCompleted)
            continue;
        if (nowMs - end.endMs > staleAfterMs)
            latestStale = *task;
        else
            fresh.append(*task);
    }
    if (latestStale && fresh.isEmpty())
        emit blockEnded(*latestStale);
    for (const Task& task : std::as_const(fresh))
        emit blockEnded(task);
}

void BlockEndWatcher::rearm(const QUuid& id) { m_announced.remove(id); }
