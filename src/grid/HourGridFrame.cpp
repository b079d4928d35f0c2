/*
 * Assembles a scrolling hour grid with floating caps and keeps it in step with the stored settings
 * and the clock. A change to a grid key in Defaults leads to readSettings(), which passes the new
 * values to the stack and the caps. Clock ticks refresh m_now and hand it to the stack. Hiding
 * stops the timer, and startClock() is there for subclasses to start it again.
 */
#include "grid/HourGridFrame.h"

#include "grid/TimeGridStack.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "ui/ClearScrollArea.h"

#include <QScrollArea>

HourGridFrame::HourGridFrame(const Dependencies& d, const QString& name, const QString& scrollName, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*d.tasks)
    , m_defaults(*d.defaults)
    , m_clock(d.clock ? *d.clock : d.tasks->clock())
    , m_theme(d.theme)
    , m_animate(d.animate)
    , m_settings(GridSettings::read(m_defaults))
    , m_now(m_clock.now())
{
    setObjectName(name);

    m_stack = new TimeGridStack(&m_tasks, m_theme);
    m_stack->setSettings(m_settings);
    m_stack->setNow(m_now);
    connect(m_stack, &TimeGridStack::fullEditorRequested, this, &HourGridFrame::taskTapped);
    // The drawer's background shows through the grid.
    m_scroll = new ClearScrollArea(m_stack, this);
    m_scroll->setObjectName(scrollName);

    m_caps = std::make_unique<ExpandCapPair>(m_theme, m_defaults, m_settings, this);

    m_clockTimer = new ClockTimer(m_clock, this);
    m_clockTimer->setInterval(clockIntervalMs);
    connect(m_clockTimer, &ClockTimer::timeout, this, [this] { tick(); });

    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        // Only a change that this frame's own caps are storing slides the rows, and only with
        // animation on. A change from elsewhere shows at once.
        if (GridSettings::isGridKey(key))
            readSettings(m_caps->isStoring() && m_animate);
    });
}

HourGridFrame::~HourGridFrame() = default;

void HourGridFrame::setOnTaskTap(std::function<void(const Task&)> onTaskTap) { m_onTaskTap = std::move(onTaskTap); }

void HourGridFrame::taskTapped(const Task& task)
{
    if (m_onTaskTap)
        m_onTaskTap(task);
}

void HourGridFrame::tick()
{
    m_now = m_clock.now();
    m_stack->setNow(m_now);
}

void HourGridFrame::startClock() { m_clockTimer->start(); }

void HourGridFrame::readSettings(bool animated)
{
    const GridSettings settings = GridSettings::read(m_defaults);
    // A key can change without altering the settings as read, and then neither the stack nor the
    // caps are touched.
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_stack->setSettings(settings, animated);
    m_caps->show(settings);
    placeCaps();
}

void HourGridFrame::placeCaps() { m_caps->place(size(), capInset); }

void HourGridFrame::hideEvent(QHideEvent* event)
{
    m_clockTimer->stop();
    QWidget::hideEvent(event);
}

void HourGridFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The scroll area keeps inside the contents margins, while placeCaps() works from the full
    // widget size.
    m_scroll->setGeometry(contentsRect());
    placeCaps();
}
