#pragma once

#include "todos/TodoRecords.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <optional>

class Clock;
class Defaults;

// The one store of the plain to-do lists and their groups, kept on this
// machine only (never synced). Each collection is one JSON array in the
// settings store under its own key; every change is written there at once
// (the settings store coalesces its writes to disk). A change is published
// as the ids added, updated and removed, then the whole collection; an
// operation that changes nothing publishes and writes nothing. Tests build
// their own instance over their own settings store and clock.
class TodoManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto storageKey = "quorent_todo_lists_v1";
    static constexpr auto groupStorageKey = "quorent_todo_groups_v1";

    // The logbook's view of one ticked-off item.
    struct CompletedTodo {
        TodoItem item;
        QString listName;
        // None when the list is in no group, or its group is gone.
        std::optional<QString> groupName;
        friend bool operator==(const CompletedTodo&, const CompletedTodo&) = default;
    };

    TodoManager(Defaults& defaults, Clock& clock, QObject* parent = nullptr);
    ~TodoManager() override;

    static TodoManager& shared();

    // Spaces, tabs and the other space separators cut from both ends; line
    // breaks stay. Names and titles that are empty after this are refused
    // by the views.
    static QString trimmedBlanks(const QString& text);

    // In creation order.
    const QList<TodoList>& lists() const { return m_lists; }
    const QList<TodoGroup>& groups() const { return m_groups; }

    std::optional<TodoList> list(const QUuid& id) const;
    std::optional<TodoGroup> group(const std::optional<QUuid>& id) const;
    // The lists filed under the group, in store order; with none, the lists
    // in no group.
    QList<TodoList> lists(const std::optional<QUuid>& groupID) const;
    // Every ticked-off item, latest completion first; equal times keep list
    // order, then item order.
    QList<CompletedTodo> completedTodos() const;

    // Appends a list (default duration 30, no items); returns its id. Names
    // are kept as given.
    QUuid addList(const QString& name, const std::optional<QUuid>& groupID);
    // Removes the list with its items.
    void deleteList(const QUuid& listID);
    // None takes the list out of every group. The group is not checked.
    void moveList(const QUuid& listID, const std::optional<QUuid>& groupID);
    void setDefaultDuration(qint64 minutes, const QUuid& listID);

    QUuid addGroup(const QString& name);
    // Takes the group's lists out of it (they stay, in their places), then
    // removes the group.
    void deleteGroup(const QUuid& groupID);

    // Appends an item to the list; returns its id, none when no list has the id.
    std::optional<QUuid> addItem(const QString& title, const QUuid& listID);
    // Ticks the item off at the clock's now, or opens it again.
    void toggleComplete(const QUuid& itemID, const QUuid& listID);
    void deleteItem(const QUuid& itemID, const QUuid& listID);
    // The item was dropped on the time grid as a task.
    void markScheduled(const QUuid& itemID, const QUuid& listID);

    // Stored elements that did not decode, written back as they were.
    const QList<json::KeptElement>& unreadableLists() const { return m_unreadableLists; }
    const QList<json::KeptElement>& unreadableGroups() const { return m_unreadableGroups; }

signals:
    // The ids of one change; each only for a real change.
    void listsAdded(const QList<QUuid>& ids);
    void listsUpdated(const QList<QUuid>& ids);
    void listsRemoved(const QList<QUuid>& ids);
    // After the id signals, with the new lists.
    void listsChanged(const QList<TodoList>& lists);
    void groupsAdded(const QList<QUuid>& ids);
    void groupsRemoved(const QList<QUuid>& ids);
    void groupsChanged(const QList<TodoGroup>& groups);

private:
    void load();
    void saveLists();
    void saveGroups();
    qsizetype indexOfList(const QUuid& id) const;
    // Runs `edit` on a copy of the list and stores it when it changed.
    template <typename Edit> bool editList(const QUuid& listID, Edit edit);
    void publishListsUpdated(const QList<QUuid>& ids);

    Defaults& m_defaults;
    Clock& m_clock;
    QList<TodoList> m_lists;
    QList<TodoGroup> m_groups;
    QList<json::KeptElement> m_unreadableLists;
    QList<json::KeptElement> m_unreadableGroups;
};
