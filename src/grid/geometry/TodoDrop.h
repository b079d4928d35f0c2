#pragma once

#include "grid/geometry/GridGeometry.h"
#include "model/Task.h"
#include "todos/TodoRecords.h"

#include <QDateTime>
#include <QList>
#include <optional>

class TaskManager;
class TodoManager;

// A to-do item dropped on the day grid becomes a block at the quarter hour
// under the drop point, as long as its list's default length, with the
// item's title and colour and a check mark. The item stays in its list,
// marked scheduled; the task keeps no link to it.
namespace tododrop {

inline constexpr qint64 fallbackMinutes = 30;

// The list's default length; 30 minutes for a missing list, a negative
// length, or one too long to form an end.
qint64 lengthMinutes(const std::optional<TodoList>& list);
Task taskFromItem(const TodoItem& item, const QDateTime& start, qint64 lengthMinutes, const QDateTime& now);

// Takes the first of the dropped items (the others are ignored): the task
// goes to the store, which saves and queues it, and then the item is marked
// scheduled. `y` is the drop point in grid coordinates, `day` any moment of
// the calendar day the block lands on. False, changing nothing, when no
// item arrived.
bool dropTodoItems(TaskManager& store, TodoManager& todos, const QList<TodoItem>& items, const GridGeometry& geometry,
    double y, const QDateTime& day);

} // namespace tododrop
