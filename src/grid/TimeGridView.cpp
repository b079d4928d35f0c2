#include "grid/TimeGridView.h"

#include "grid/TimeGridStack.h"
#include "grid/geometry/GridLayout.h"
#include "grid/geometry/TodoDrop.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"

#include <QScrollArea>
#include <QScrollBar>

TimeGridView::TimeGridView(const Dependencies& d, QWidget* parent)
    : HourGridFrame(d, QStringLiteral("TimeGridView"), QStringLiteral("TimeGridScroll"), parent)
    , m_todos(d.todos)
{
    stack()->setDrawingDay(baseDay());
    if (m_todos)
        stack()->setTodoDropHandler([this](const QList<TodoItem>& items, double y) { return dropTodoItems(items, y); });
    connect(&taskStore(), &TaskManager::tasksChanged, this, &TimeGridView::refreshTasks);
    refreshTasks();
}

TimeGridView::~TimeGridView() = default;

void TimeGridView::setTimeline(const QList<TimelineItem>& timeline)
{
    stack()->setEvents(gridlayout::eventsOf(timeline));
}

void TimeGridView::openFullEditor(const Task& task)
{
    stack()->setEditingTaskID(std::nullopt);
    taskTapped(task);
}

QDateTime TimeGridView::baseDay() const { return gridlayout::Day::of(clock().now()).start; }

void TimeGridView::refreshTasks()
{
    // The tasks of today's calendar day; the day follows the clock, not the
    // grid's 30-second `now`.
    stack()->setTasks(gridlayout::tasksOfDay(DayIndex::of(taskStore()), gridlayout::Day::of(clock().now())));
    stack()->setDrawingDay(baseDay());
}

bool TimeGridView::dropTodoItems(const QList<TodoItem>& items, double y)
{
    if (!m_todos)
        return false;
    // Today's calendar day, whatever the logical day.
    return tododrop::dropTodoItems(taskStore(), *m_todos, items, stack()->geometry(), y, baseDay());
}

void TimeGridView::tick()
{
    HourGridFrame::tick();
    refreshTasks();
}

void TimeGridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown anew: the present, no move or popover, the first hour at the top.
    stack()->resetViewState();
    tick();
    scrollArea()->verticalScrollBar()->setValue(0);
    startClock();
}
