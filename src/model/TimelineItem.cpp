/*
 * Wraps a calendar event, task or to-do as one timeline entry, and reads its list id and sort date
 * from whichever payload it holds.
 */
#include "model/TimelineItem.h"

#include "platform/JsonCoding.h"

#include <algorithm>

TimelineItem TimelineItem::event(GoogleCalendarEvent event)
{
    // The index given here must match the position in Kind, since kind() is a plain cast of the
    // variant's index.
    return TimelineItem(Value(std::in_place_index<0>, std::move(event)));
}

TimelineItem TimelineItem::task(Task task) { return TimelineItem(Value(std::in_place_index<1>, std::move(task))); }

TimelineItem TimelineItem::notionTodo(NotionTodo todo)
{
    return TimelineItem(Value(std::in_place_index<2>, std::move(todo)));
}

QString TimelineItem::id() const
{
    switch (kind()) {
    case Kind::event:
        return QStringLiteral("event-") + eventValue()->id;
    case Kind::task:
        return QStringLiteral("task-") + json::uuidText(taskValue()->id);
    case Kind::notionTodo:
        return QStringLiteral("notion-") + todoValue()->id;
    }
    return {};
}

QDateTime TimelineItem::startDate() const
{
    switch (kind()) {
    case Kind::event:
        return eventValue()->start;
    case Kind::task:
        return taskValue()->startTime.value_or(distantFuture());
    case Kind::notionTodo:
        return todoValue()->dueDate.value_or(distantFuture());
    }
    return distantFuture();
}

QDateTime TimelineItem::distantFuture()
{
    // Built once, on the first call; UTC makes it the same instant in whatever zone the machine
    // is.
    static const QDateTime date(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

void sortTimeline(QList<TimelineItem>& items)
{
    // Undated entries all compare equal at distantFuture(), so they follow the ordinary dated ones
    // in gathered order.
    std::stable_sort(items.begin(), items.end(),
        [](const TimelineItem& a, const TimelineItem& b) { return a.startDate() < b.startDate(); });
}
