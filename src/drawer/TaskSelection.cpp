/*
 * Keeps the set of selected ids and emits changed() after an edit; setting an equal set emits
 * nothing.
 */
#include "drawer/TaskSelection.h"

TaskSelection::TaskSelection(QObject* parent)
    : QObject(parent)
{
}

void TaskSelection::setIds(const QSet<QUuid>& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    emit changed(m_ids);
}

void TaskSelection::toggle(const QUuid& id)
{
    if (!m_ids.remove(id))
        m_ids.insert(id);
    emit changed(m_ids);
}
