#pragma once

#include "todos/TodoRecords.h"

#include <QList>
#include <optional>

// What the to-do drawer shows, worked out from the store's collections.
namespace tododrawer {

// The items a list shows, each part in the list's own order; ticked-off
// items show in neither (the logbook lists them).
struct ItemParts {
    QList<TodoItem> open;
    QList<TodoItem> scheduled;
};
ItemParts partition(const TodoList& list);

// The list shown: the chosen one while it exists; with none chosen, the
// first list. None when the chosen list is gone or there are no lists.
std::optional<TodoList> selectedList(const QList<TodoList>& lists, const std::optional<QUuid>& selectedID);

// One section of the list menu.
struct MenuSection {
    enum class Kind { group, lists, ungrouped };
    Kind kind = Kind::group;
    // The group's name for a group section.
    QString groupName;
    QList<TodoList> lists;
};
// A section per group that holds lists, in group order; then the lists in
// no group (or in a group that is gone), titled "Lists" when there is no
// group at all, else "Ungrouped".
QList<MenuSection> menuSections(const QList<TodoList>& lists, const QList<TodoGroup>& groups);

// The default durations the drawer offers, in minutes.
inline constexpr qint64 durationChoices[] = { 15, 30, 45, 60, 90, 120 };

} // namespace tododrawer
