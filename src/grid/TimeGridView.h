#pragma once

#include "grid/HourGridFrame.h"
#include "model/Task.h"
#include "model/TimelineItem.h"
#include "todos/TodoRecords.h"

#include <QDateTime>
#include <QList>

class TodoManager;

// The drawer's day as an hour grid: a scrolling column of hour rows with
// the day's task blocks and calendar events at their times, the focus band
// and its markers, the day-start marker and the now line, and a cap over
// the top and the bottom edge that widens or narrows the shown hours. A
// block is dragged in quarter hours to move it; a drag on empty space draws
// a new block, named in the inline editor; a click opens its quick-edit
// popover; a to-do item dropped on it becomes a block.
//
// It shows the tasks of the current calendar day from the task store and
// the events of the timeline it is given; the rest (settings, caps, clock)
// is the frame every hour grid shares.
class TimeGridView : public HourGridFrame {
    Q_OBJECT
public:
    struct Dependencies : HourGridFrame::Dependencies {
        // Where dropped to-do items are looked up and marked scheduled;
        // without one the grid takes no drops.
        TodoManager* todos = nullptr;
    };

    explicit TimeGridView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~TimeGridView() override;

    // The drawer's merged day timeline; only its events are drawn here.
    void setTimeline(const QList<TimelineItem>& timeline);
    // Closes the popover, then hands the task to the full editor.
    void openFullEditor(const Task& task);
    // Takes the first dropped item as a block at the quarter hour under
    // grid y `y` on today's calendar day; false for an empty drop.
    bool dropTodoItemsAt(const QList<TodoItem>& items, double y) { return dropTodoItems(items, y); }

    // The calendar day shown: the start of today.
    QDateTime baseDay() const;

protected:
    void tick() override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshTasks();
    bool dropTodoItems(const QList<TodoItem>& items, double y);

    TodoManager* m_todos;
};
