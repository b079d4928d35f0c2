#include "grid/WeekDayTimeGrid.h"

#include "grid/TimeGridStack.h"
#include "grid/geometry/GridLayout.h"
#include "platform/Clock.h"

#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

WeekDayTimeGrid::WeekDayTimeGrid(const Dependencies& d, const QDateTime& date, QWidget* parent)
    : HourGridFrame(d, QStringLiteral("WeekDayTimeGrid"), QStringLiteral("WeekDayGridScroll"), parent)
    , m_date(date)
{
    stack()->setObjectName(QStringLiteral("weekday-grid"));
    // Drawn blocks land on the chosen date's calendar day.
    stack()->setDrawingDay(gridlayout::Day::of(m_date).start);
    applyOptions();
}

WeekDayTimeGrid::~WeekDayTimeGrid() = default;

void WeekDayTimeGrid::setTasks(const QList<Task>& tasks) { stack()->setTasks(tasks); }

void WeekDayTimeGrid::setCalendarEvents(const QList<GoogleCalendarEvent>& events) { stack()->setEvents(events); }

bool WeekDayTimeGrid::showsToday() const { return gridlayout::Day::of(clock().now()).contains(m_date); }

double WeekDayTimeGrid::initialScrollAnchor() const
{
    return stack()->geometry().initialScrollAnchor(showsToday(), now());
}

void WeekDayTimeGrid::scrollToInitialPosition()
{
    // The grid's point at fraction a of its height goes to the same
    // fraction of the visible area.
    const double a = initialScrollAnchor();
    const int viewport = scrollArea()->viewport()->height();
    const double content = stack()->height();
    const int value = int(std::lround(a * content - a * viewport));
    QScrollBar* bar = scrollArea()->verticalScrollBar();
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
    stack()->setOptions(o);
}

void WeekDayTimeGrid::tick()
{
    HourGridFrame::tick();
    // Midnight may have made the date today, or no longer today.
    applyOptions();
}

void WeekDayTimeGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tick();
    startClock();
    // Once laid out, so the visible height is known.
    scrollArea()->setGeometry(contentsRect());
    scrollToInitialPosition();
}
