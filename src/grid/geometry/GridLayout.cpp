#include "grid/geometry/GridLayout.h"

#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/LogicalDay.h"

namespace gridlayout {

Day Day::of(const QDateTime& moment)
{
    // The calendar day is the logical day that starts at midnight.
    return { logicalday::start(moment, 0), logicalday::end(moment, 0) };
}

bool Day::contains(const QDateTime& moment) const
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    return ms >= start.toMSecsSinceEpoch() && ms < end.toMSecsSinceEpoch();
}

QList<Task> tasksOfDay(const QList<Task>& tasks, const Day& day)
{
    QList<Task> result;
    for (const Task& task : tasks)
        if (task.startTime && day.contains(*task.startTime))
            result << task;
    return result;
}

QList<Task> tasksOfDay(const DayIndex& index, const Day& day)
{
    const QList<Task>& tasks = index.store().tasks();
    QList<Task> result;
    // The index places a task by its start, or by its creation when it has none.
    for (const qsizetype place :
        index.placesStartingBetween(blockclock::instantMs(day.start), blockclock::instantMs(day.end)))
        if (tasks.at(place).startTime)
            result << tasks.at(place);
    return result;
}

QList<GoogleCalendarEvent> eventsOf(const QList<TimelineItem>& timeline)
{
    QList<GoogleCalendarEvent> events;
    for (const TimelineItem& item : timeline)
        if (const GoogleCalendarEvent* event = item.eventValue())
            events << *event;
    return events;
}

std::optional<QRectF> taskSlot(const GridGeometry& geometry, const Task& task, double gridWidth, double dragOffsetY)
{
    if (!task.startTime || !task.endTime)
        return std::nullopt;
    const double length = GridGeometry::lengthInMinutes(*task.startTime, *task.endTime);
    const double height = GridGeometry::taskSlotHeight(length, geometry.hourHeight());
    const double y = geometry.yPosition(*task.startTime) + dragOffsetY;
    return QRectF(GridGeometry::blockColumnLeft(), y, GridGeometry::blockColumnWidth(gridWidth), height);
}

std::optional<QRectF> eventFrame(const GridGeometry& geometry, const GoogleCalendarEvent& event, double gridWidth)
{
    const double y = geometry.yPosition(event.start);
    if (y > geometry.gridHeight())
        return std::nullopt;
    const double length = GridGeometry::lengthInMinutes(event.start, event.end);
    const double height = GridGeometry::eventBlockHeight(length, geometry.hourHeight());
    return QRectF(GridGeometry::blockColumnLeft(), y, GridGeometry::blockColumnWidth(gridWidth), height);
}

} // namespace gridlayout
