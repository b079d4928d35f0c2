#pragma once

#include "grid/TimelineExpandCap.h"
#include "grid/geometry/GridSettings.h"
#include "model/Task.h"
#include "model/TimelineItem.h"
#include "todos/TodoRecords.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;
class Defaults;
class QScrollArea;
class TaskManager;
class TimeGridStack;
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
// the events of the timeline it is given; it reads its settings through the
// registry and follows every change of them, also one made on another grid
// or another machine. Its clock ticks every 30 seconds while it is shown.
class TimeGridView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        // Without one, the store's.
        Clock* clock = nullptr;
        // Where dropped to-do items are looked up and marked scheduled;
        // without one the grid takes no drops.
        TodoManager* todos = nullptr;
        AppTheme theme;
        // Off in tests: a new first hour shows at once.
        bool animate = true;
    };

    static constexpr int clockIntervalMs = 30 * 1000;
    // The caps float this far inside the top and bottom edge.
    static constexpr int capInset = 3;

    explicit TimeGridView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~TimeGridView() override;

    // The drawer's merged day timeline; only its events are drawn here.
    void setTimeline(const QList<TimelineItem>& timeline);
    // Opens a task in the full editor; the popover's open-full action.
    void setOnTaskTap(std::function<void(const Task&)> onTaskTap);
    // Closes the popover, then hands the task to the full editor.
    void openFullEditor(const Task& task);
    // Takes the first dropped item as a block at the quarter hour under
    // grid y `y` on today's calendar day; false for an empty drop.
    bool dropTodoItemsAt(const QList<TodoItem>& items, double y) { return dropTodoItems(items, y); }

    const GridSettings& settings() const { return m_settings; }
    const QDateTime& now() const { return m_now; }
    // The calendar day shown: the start of today.
    QDateTime baseDay() const;

    TimeGridStack* stack() const { return m_stack; }
    QScrollArea* scrollArea() const { return m_scroll; }
    TimelineExpandCap* topCap() const { return m_caps->top(); }
    TimelineExpandCap* bottomCap() const { return m_caps->bottom(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readSettings(bool animated);
    void refreshTasks();
    void tick();
    void placeCaps();
    bool dropTodoItems(const QList<TodoItem>& items, double y);

    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    TodoManager* m_todos;
    AppTheme m_theme;
    bool m_animate;
    std::function<void(const Task&)> m_onTaskTap;

    GridSettings m_settings;
    QDateTime m_now;
    QList<TimelineItem> m_timeline;

    ClockTimer* m_clockTimer = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimeGridStack* m_stack = nullptr;
    // The caps' own change slides the rows to their new places.
    std::unique_ptr<ExpandCapPair> m_caps;
};
