#pragma once

#include "model/SmartList.h"

#include <QObject>
#include <QUuid>
#include <optional>

// What the drawer's task pane shows: the day's tasks, one smart list, the
// overview of all lists, one of the user's task lists, or the templates.
class TasksListSelection {
public:
    enum class Kind { tasks, smart, lists, custom, templates };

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
size_t qHash(const TasksListSelection& selection, size_t seed = 0) noexcept;

// The drawer's selection, shared by the views that show and change it: the
// switch, the list pane and the drawer that swaps the pane. Only a real
// change is announced.
class TaskPaneSelection : public QObject {
    Q_OBJECT
public:
    explicit TaskPaneSelection(QObject* parent = nullptr);

    const TasksListSelection& value() const { return m_value; }
    void set(const TasksListSelection& value);

signals:
    void changed(const TasksListSelection& value);

private:
    TasksListSelection m_value;
};
