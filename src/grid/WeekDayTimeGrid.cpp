#include "grid/WeekDayTimeGrid.h"

#include "grid/TimeGridStack.h"
#include "grid/TimelineExpandCap.h"
#include "grid/geometry/GridLayout.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"

#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

WeekDayTimeGrid::WeekDayTimeGrid(const Dependencies& d, const QDateTime& date, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*d.tasks)
    , m_defaults(*d.defaults)
    , m_clock(d.clock ? *d.clock : d.tasks->clock())
    , m_theme(d.theme)
    , m_animate(d.animate)
    , m_date(date)
    , m_settings(GridSettings::read(m_defaults))
    , m_now(m_clock.now())
{
    setObjectName(QStringLiteral("WeekDayTimeGrid"));

    m_stack = new TimeGridStack(&m_tasks, m_theme);
    m_stack->setObjectName(QStringLiteral("weekday-grid"));
    m_stack->setSettings(m_settings);
    m_stack->setNow(m_now);
    // Drawn blocks land on the chosen date's calendar day.
    m_stack->setDrawingDay(gridlayout::Day::of(m_date).start);
    applyOptions();
    connect(m_stack, &TimeGridStack::fullEditorRequested, this, [this](const Task& task) {
        if (m_onTaskTap)
            m_onTaskTap(task);
    });
    m_scroll = new ClearScrollArea(m_stack, this);
    m_scroll->setObjectName(QStringLiteral("WeekDayGridScroll"));

    m_caps = std::make_unique<ExpandCapPair>(m_theme, m_defaults, m_settings, this);

    m_clockTimer = new ClockTimer(m_clock, this);
    m_clockTimer->setInterval(clockIntervalMs);
    connect(m_clockTimer, &ClockTimer::timeout, this, &WeekDayTimeGrid::tick);

    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (GridSettings::isGridKey(key))
            readSettings(m_caps->isStoring() && m_animate);
    });
}

WeekDayTimeGrid::~WeekDayTimeGrid() = default;

void WeekDayTimeGrid::setTasks(const QList<Task>& tasks) { m_stack->setTasks(tasks); }

void WeekDayTimeGrid::setCalendarEvents(const QList<GoogleCalendarEvent>& events) { m_stack->setEvents(events); }

void WeekDayTimeGrid::setOnTaskTap(std::function<void(const Task&)> onTaskTap) { m_onTaskTap = std::move(onTaskTap); }

bool WeekDayTimeGrid::showsToday() const { return gridlayout::Day::of(m_clock.now()).contains(m_date); }

double WeekDayTimeGrid::initialScrollAnchor() const
{
    return m_stack->geometry().initialScrollAnchor(showsToday(), m_now);
}

void WeekDayTimeGrid::scrollToInitialPosition()
{
    // The grid's point at fraction a of its height goes to the same
    // fraction of the visible area.
    const double a = initialScrollAnchor();
    const int viewport = m_scroll->viewport()->height();
    const double content = m_stack->height();
    const int value = int(std::lround(a * content - a * viewport));
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void WeekDayTimeGrid::applyOptions()
{
    TimeGridStack::Options o;
    o.focusBandBelowLines = false;
    o.focusMarkers = false;
    o.dayStartMarker = false;
    o.nowLine = showsToday();
    o.hourLabels = GridBackdrop::HourLabels::followClock;
    m_stack->setOptions(o);
}

void WeekDayTimeGrid::readSettings(bool animated)
{
    const GridSettings settings = GridSettings::read(m_defaults);
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_stack->setSettings(settings, animated);
    m_caps->show(settings);
    placeCaps();
}

void WeekDayTimeGrid::tick()
{
    m_now = m_clock.now();
    m_stack->setNow(m_now);
    // Midnight may have made the date today, or no longer today.
    applyOptions();
}

void WeekDayTimeGrid::placeCaps() { m_caps->place(size(), capInset); }

void WeekDayTimeGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tick();
    m_clockTimer->start();
    // Once laid out, so the visible height is known.
    m_scroll->setGeometry(rect());
    scrollToInitialPosition();
}

void WeekDayTimeGrid::hideEvent(QHideEvent* event)
{
    m_clockTimer->stop();
    QWidget::hideEvent(event);
}

void WeekDayTimeGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    placeCaps();
}
