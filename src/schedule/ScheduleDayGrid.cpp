/*
 * Shows one day on a TimeGridStack inside a scroll area and keeps that stack supplied with tasks,
 * events, settings and the current time. Settings are read at construction, on a change to a grid
 * key and on each timer tick. Clicks come back as a change of the stack's editing task, which is
 * turned into the tap callback.
 */
#include "schedule/ScheduleDayGrid.h"

#include "grid/TimeGridStack.h"
#include "grid/geometry/GridSettings.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "ui/ClearScrollArea.h"

#include <QScrollBar>
#include <QVBoxLayout>

ScheduleDayGrid::ScheduleDayGrid(
    TaskManager& store, Defaults& defaults, Clock& clock, const AppTheme& theme, const QDateTime& date, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_date(date)
{
    m_stack = new TimeGridStack(&store, theme);
    m_scroll = new ClearScrollArea(m_stack, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_scroll);

    // The timer first fires only after a full interval, so the settings and the time are set here
    // for the first display.
    readSettings();
    m_stack->setNow(m_clock.now());
    connect(m_stack, &TimeGridStack::editingTaskChanged, this, [this](const QUuid& id) {
        // A click on a block opens the task, as the day list's rows do.
        for (const Task& t : m_stack->tasks()) {
            if (t.id == id && m_onTaskTap) {
                // Editing is cleared before the callback runs, so the block is not left in editing
                // state once the task opens. With no callback set, the stack keeps its editing
                // state.
                m_stack->setEditingTaskID(std::nullopt);
                m_onTaskTap(t);
                return;
            }
        }
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (GridSettings::isGridKey(key))
            readSettings();
    });
    m_clockTimer = new ClockTimer(m_clock, this);
    m_clockTimer->setInterval(clockIntervalMs);
    connect(m_clockTimer, &ClockTimer::timeout, this, &ScheduleDayGrid::tick);
    m_clockTimer->start();
}

void ScheduleDayGrid::setTasks(const QList<Task>& tasks) { m_stack->setTasks(tasks); }

void ScheduleDayGrid::setEvents(const QList<GoogleCalendarEvent>& events) { m_stack->setEvents(events); }

void ScheduleDayGrid::readSettings()
{
    TimeGridStack::Options options;
    options.focusBandBelowLines = false;
    options.focusMarkers = false;
    options.dayStartMarker = false;
    // Compares calendar dates only, so the line depends on when this runs.
    options.nowLine = m_clock.now().date() == m_date.date();
    options.hourLabels = GridBackdrop::HourLabels::followClock;
    const GridSettings settings = GridSettings::read(m_defaults);
    m_stack->setOptions(options);
    m_stack->setSettings(settings);
}

void ScheduleDayGrid::tick()
{
    m_stack->setNow(m_clock.now());
    // Rereading here turns the now line on or off when midnight passes while the grid is open.
    readSettings();
}
