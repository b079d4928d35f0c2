/*
 * Turns a dropped to-do item into a task: the height of the drop gives the start and the item's
 * list gives the length.
 */
#include "grid/geometry/TodoDrop.h"

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "todos/TodoManager.h"

namespace tododrop {

namespace {

    // A year of minutes: far beyond any block, and safe to turn into seconds.
    constexpr qint64 maxMinutes = 366 * 24 * 60;

} // namespace

// Both limits are inclusive: 527040 minutes (366 days) is kept, while 527041 or -1 gives 30.
qint64 lengthMinutes(const std::optional<TodoList>& list)
{
    if (!list || list->defaultDurationMins < 0 || list->defaultDurationMins > maxMinutes)
        return fallbackMinutes;
    return list->defaultDurationMins;
}

Task taskFromItem(const TodoItem& item, const QDateTime& start, qint64 lengthMinutes, const QDateTime& now)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = item.title;
    t.emoji = QStringLiteral("\u2713");
    t.colorIndex = item.colorIndex;
    t.durationIndex = 2;
    t.timeIndex = 0;
    t.createdAt = now;
    t.startTime = start;
    // A 45-minute length adds 2700 seconds.
    t.endTime = start.addSecs(lengthMinutes * 60);
    t.isTimerTask = false;
    t.isCompleted = false;
    return t;
}

bool dropTodoItems(TaskManager& store, TodoManager& todos, const QList<TodoItem>& items, const GridGeometry& geometry,
    double y, const QDateTime& day)
{
    if (items.isEmpty())
        return false;
    const TodoItem item = items.first();
    const QDateTime start = geometry.dateFrom(y, day);
    // The list is looked up by id, and an empty result becomes the fallback length.
    const qint64 length = lengthMinutes(todos.list(item.listID));
    // The creation time comes from the store's clock, not straight from the system, so it agrees
    // with whatever clock the store runs on.
    store.addTask(taskFromItem(item, start, length, store.clock().now()));
    todos.markScheduled(item.id, item.listID);
    return true;
}

} // namespace tododrop
