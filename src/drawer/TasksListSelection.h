#pragma once

#include "model/SmartList.h"

#include <QUuid>
#include <optional>

// What the drawer's list pane shows: one smart list, one of the user's task
// lists, the day's tasks, the overview of all lists, or the templates.
class TasksListSelection {
public:
    enum class Kind { smart, custom, tasks, lists, templates };

    TasksListSelection(Kind kind = Kind::tasks) // NOLINT: a payload-free case converts
        : m_kind(kind)
    {
    }
    static TasksListSelection smart(SmartList list);
    static TasksListSelection custom(const QUuid& listID);

    Kind kind() const { return m_kind; }
    // The payload of `smart` and `custom`; nothing for the other cases.
    std::optional<SmartList> smartList() const { return m_smartList; }
    std::optional<QUuid> listID() const { return m_listID; }
    // Panes that list tasks: the edit-mode bar belongs to them.
    bool showsTasks() const { return m_kind == Kind::smart || m_kind == Kind::custom || m_kind == Kind::tasks; }

    friend bool operator==(const TasksListSelection&, const TasksListSelection&) = default;

private:
    Kind m_kind;
    std::optional<SmartList> m_smartList;
    std::optional<QUuid> m_listID;
};
