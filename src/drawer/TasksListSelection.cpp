/*
 * Builds the two cases that carry a payload, filling only the field that belongs to the kind.
 */
#include "drawer/TasksListSelection.h"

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
