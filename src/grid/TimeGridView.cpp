#include "grid/TimeGridView.h"

#include "grid/TimeGridStack.h"
#include "grid/TimelineExpandCap.h"
#include "grid/geometry/GridLayout.h"
#include "grid/geometry/TodoDrop.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"

#include <QScrollArea>
#include <QScrollBar>

TimeGridView::TimeGridView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*d.tasks)
    , m_defaults(*d.defaults)
    , m_clock(d.clock ? *d.clock : d.tasks->clock())
    , m_todos(d.todos)
    , m_theme(d.theme)
    , m_animate(d.animate)
    , m_settings(GridSettings::read(m_defaults))
    , m_now(m_clock.now())
{
    setObjectName(QStringLiteral("TimeGridView"));

    m_stack = new TimeGridStack(&m_tasks, m_theme);
    m_stack->setSettings(m_settings);
    m_stack->setNow(m_now);
    m_stack->setDrawingDay(baseDay());
    if (m_todos)
        m_stack->setTodoDropHandler([this](const QList<TodoItem>& items, double y) { return dropTodoItems(items, y); });
    connect(m_stack, &TimeGridStack::fullEditorRequested, this, [this](const Task& task) {
        if (m_onTaskTap)
            m_onTaskTap(task);
    });
    // The drawer's background shows through the grid.
    m_scroll = new ClearScrollArea(m_stack, this);
    m_scroll->setObjectName(QStringLiteral("TimeGridScroll"));

    m_caps = std::make_unique<ExpandCapPair>(m_theme, m_defaults, m_settings, this);

    m_clockTimer = new ClockTimer(m_clock, this);
    m_clockTimer->setInterval(clockIntervalMs);
    connect(m_clockTimer, &ClockTimer::timeout, this, &TimeGridView::tick);

    connect(&m_tasks, &TaskManager::tasksChanged, this, &TimeGridView::refreshTasks);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (GridSettings::isGridKey(key))
            readSettings(m_caps->isStoring() && m_animate);
    });
    refreshTasks();
}

TimeGridView::~TimeGridView() = default;

void TimeGridView::setTimeline(const QList<TimelineItem>& timeline)
{
    m_stack->setEvents(gridlayout::eventsOf(timeline));
}

void TimeGridView::setOnTaskTap(std::function<void(const Task&)> onTaskTap) { m_onTaskTap = std::move(onTaskTap); }

void TimeGridView::openFullEditor(const Task& task)
{
    m_stack->setEditingTaskID(std::nullopt);
    if (m_onTaskTap)
        m_onTaskTap(task);
}

QDateTime TimeGridView::baseDay() const { return gridlayout::Day::of(m_clock.now()).start; }

void TimeGridView::readSettings(bool animated)
{
    const GridSettings settings = GridSettings::read(m_defaults);
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_stack->setSettings(settings, animated);
    m_caps->show(settings);
    placeCaps();
}

void TimeGridView::refreshTasks()
{
    // The tasks of today's calendar day; the day follows the clock, not the
    // grid's 30-second `now`.
    m_stack->setTasks(gridlayout::tasksOfDay(m_tasks.tasks(), gridlayout::Day::of(m_clock.now())));
    m_stack->setDrawingDay(baseDay());
}

bool TimeGridView::dropTodoItems(const QList<TodoItem>& items, double y)
{
    if (!m_todos)
        return false;
    // Today's calendar day, whatever the logical day.
    return tododrop::dropTodoItems(m_tasks, *m_todos, items, m_stack->geometry(), y, baseDay());
}

void TimeGridView::tick()
{
    m_now = m_clock.now();
    m_stack->setDrawingDay(baseDay());
    m_stack->setNow(m_now);
    refreshTasks();
}

void TimeGridView::placeCaps() { m_caps->place(size(), capInset); }

void TimeGridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown anew: the present, no move or popover, the first hour at the top.
    m_stack->resetViewState();
    tick();
    m_scroll->verticalScrollBar()->setValue(0);
    m_clockTimer->start();
}

void TimeGridView::hideEvent(QHideEvent* event)
{
    m_clockTimer->stop();
    QWidget::hideEvent(event);
}

void TimeGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    placeCaps();
}
