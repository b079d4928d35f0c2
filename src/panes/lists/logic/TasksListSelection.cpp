/*
 * Builds the selection values that carry a payload, hashes them and holds the drawer's current
 * one.
 */
#include "panes/lists/logic/TasksListSelection.h"

#include <QHashFunctions>

TasksListSelection TasksListSelection::smart(SmartList list)
{
    TasksListSelection s(Kind::smart);
    s.m_smartList = list;
    return s;
}

TasksListSelection TasksListSelection::custom(const QUuid& listID)
{
    TasksListSelection s(Kind::custom);
    s.m_listID = listID;
    return s;
}

size_t qHash(const TasksListSelection& selection, size_t seed) noexcept
{
    // The kind and both payloads go in, the same fields operator== compares, so equal selections
    // hash alike. An absent payload leaves the seed unchanged.
    seed = qHashMulti(seed, int(selection.kind()));
    if (const auto list = selection.smartList())
        seed = qHash(*list, seed);
    if (const auto id = selection.listID())
        seed = qHash(*id, seed);
    return seed;
}

TaskPaneSelection::TaskPaneSelection(QObject* parent)
    : QObject(parent)
{
}

void TaskPaneSelection::set(const TasksListSelection& value)
{
    if (value == m_value)
        return;
    // Stored before the signal, so a slot that calls value() already gets the new selection.
    m_value = value;
    emit changed(m_value);
}
