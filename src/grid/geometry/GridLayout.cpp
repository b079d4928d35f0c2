#include "grid/geometry/GridLayout.h"

#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/LogicalDay.h"

#include <QPair>
#include <algorithm>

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

namespace {
    // Where a block starting at `start` and `length` minutes long lies, cut at
    // the first hour shown; nothing when it ends before it. Blocks of hours the
    // top cap hides would otherwise pile up on the top edge, under the cap.
    std::optional<QPair<double, double>> shownSpan(
        const GridGeometry& geometry, const QDateTime& start, double length, double minimumHeight)
    {
        const QTime time = start.toLocalTime().time();
        const double top = geometry.yOfMinutes(time.hour() * 60.0 + time.minute());
        const double bottom = top + length / 60.0 * geometry.hourHeight();
        if (top >= 0)
            return QPair<double, double> { top, minimumHeight };
        if (bottom <= 0)
            return std::nullopt;
        return QPair<double, double> { 0.0, std::max(bottom, std::min(minimumHeight, 26.0)) };
    }
} // namespace

std::optional<QRectF> taskSlot(const GridGeometry& geometry, const Task& task, double gridWidth, double dragOffsetY)
{
    if (!task.startTime || !task.endTime)
        return std::nullopt;
    const double length = GridGeometry::lengthInMinutes(*task.startTime, *task.endTime);
    const auto span
        = shownSpan(geometry, *task.startTime, length, GridGeometry::taskSlotHeight(length, geometry.hourHeight()));
    if (!span)
        return std::nullopt;
    return QRectF(GridGeometry::blockColumnLeft(), span->first + dragOffsetY, GridGeometry::blockColumnWidth(gridWidth),
        span->second);
}

std::optional<QRectF> eventFrame(const GridGeometry& geometry, const GoogleCalendarEvent& event, double gridWidth)
{
    const double length = GridGeometry::lengthInMinutes(event.start, event.end);
    const auto span
        = shownSpan(geometry, event.start, length, GridGeometry::eventBlockHeight(length, geometry.hourHeight()));
    if (!span || span->first > geometry.gridHeight())
        return std::nullopt;
    return QRectF(
        GridGeometry::blockColumnLeft(), span->first, GridGeometry::blockColumnWidth(gridWidth), span->second);
}

double openHeight(const QRectF& block, const QList<QRectF>& above)
{
    double open = std::max(block.height(), 0.0);
    for (const QRectF& over : above) {
        // Side by side, or wholly above or below: nothing covered.
        if (over.right() <= block.left() || over.left() >= block.right() || over.bottom() <= block.top()
            || over.top() >= block.bottom())
            continue;
        open = std::min(open, std::max(over.top() - block.top(), 0.0));
    }
    return open;
}

double textRoom(const QList<QRectF>& blocks, qsizetype i, double gridBottom)
{
    const QRectF& own = blocks.at(i);
    double room = std::max(gridBottom - own.top(), 0.0);
    for (qsizetype j = 0; j < blocks.size(); ++j) {
        const QRectF& other = blocks.at(j);
        // Side by side, or wholly above: in no text's way.
        if (j == i || other.right() <= own.left() || other.left() >= own.right() || other.bottom() <= own.top())
            continue;
        if (other.top() > own.top()) {
            // Begins below: texts stop at its top, whether it lies over or under.
            room = std::min(room, other.top() - own.top());
        } else if (j > i) {
            // Drawn over this block's top: nothing of it shows.
            room = 0;
        } else if (other.bottom() > own.bottom()) {
            // Beneath, and running on below: the texts keep to the block's own shape.
            room = std::min(room, own.height());
        }
    }
    return room;
}

} // namespace gridlayout
