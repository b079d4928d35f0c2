#include "drawer/DayTimeline.h"

#include "platform/LogicalDay.h"

namespace daytimeline {

namespace {
    const QString notionEventPrefix = QStringLiteral("notion-");
    const QString hiddenTodoPrefix = QStringLiteral("todo-");
} // namespace

QList<TimelineItem> combine(const Sources& sources, const QDateTime& now, int dayStartMinutes)
{
    QList<TimelineItem> events;
    const auto addEvents = [&](const QList<GoogleCalendarEvent>& list) {
        for (const GoogleCalendarEvent& event : list)
            if (!sources.hiddenIDs.contains(event.id))
                events << TimelineItem::event(event);
    };
    for (const QList<GoogleCalendarEvent>& list : sources.calendarEvents)
        addEvents(list);
    addEvents(sources.notionEvents);

    // The shared helper ends the day at the next date's start, so a day with
    // a clock change is 23 or 25 hours and no task is listed on two days.
    const QDateTime dayStart = logicalday::start(now, dayStartMinutes);
    const QDateTime dayEnd = logicalday::end(now, dayStartMinutes);
    QList<TimelineItem> tasks;
    if (sources.dayPlaces) {
        for (const qsizetype place : *sources.dayPlaces)
            if (place >= 0 && place < sources.tasks.size())
                tasks << TimelineItem::task(sources.tasks.at(place));
    } else {
        for (const Task& task : sources.tasks) {
            const QDateTime key = task.startTime.value_or(task.createdAt);
            if (key >= dayStart && key < dayEnd)
                tasks << TimelineItem::task(task);
        }
    }
    // A task's page counts as shown whatever day the task lies on.
    QHash<QString, qsizetype> walkedPages;
    if (!sources.linkedPages)
        for (const Task& task : sources.tasks)
            if (task.notionPageID)
                walkedPages.insert(*task.notionPageID, 1);
    const QHash<QString, qsizetype>& linkedPages = sources.linkedPages ? *sources.linkedPages : walkedPages;

    // Hidden Notion events still mark their page as shown in another form.
    QSet<QString> eventPages;
    for (const GoogleCalendarEvent& event : sources.notionEvents)
        if (event.id.startsWith(notionEventPrefix))
            eventPages.insert(event.id.mid(notionEventPrefix.size()));
    QList<TimelineItem> todos;
    for (const NotionTodo& todo : sources.notionTodos) {
        if (linkedPages.contains(todo.id) || eventPages.contains(todo.id)
            || sources.hiddenIDs.contains(hiddenTodoPrefix + todo.id))
            continue;
        todos << TimelineItem::notionTodo(todo);
    }

    QList<TimelineItem> all = events + tasks + todos;
    sortTimeline(all);
    return all;
}

FocusWindow focusWindow(const QDateTime& now, qint64 startMinutes, qint64 endMinutes)
{
    const QDateTime midnight = now.toLocalTime().date().startOfDay();
    return { midnight.addSecs(startMinutes * 60), midnight.addSecs(endMinutes * 60) };
}

Slices slice(const QList<TimelineItem>& timeline, const FocusWindow& window)
{
    Slices s;
    for (const TimelineItem& item : timeline) {
        const QDateTime key = item.startDate();
        if (key < window.start)
            s.before << item;
        if (key >= window.start && key < window.end)
            s.inFocus << item;
        if (key >= window.end)
            s.after << item;
    }
    return s;
}

QList<QUuid> taskIDs(const QList<TimelineItem>& timeline)
{
    QList<QUuid> ids;
    for (const TimelineItem& item : timeline)
        if (const Task* task = item.taskValue())
            ids << task->id;
    return ids;
}

QString identity(const QList<TimelineItem>& timeline)
{
    QStringList ids;
    ids.reserve(timeline.size());
    for (const TimelineItem& item : timeline)
        ids << item.id();
    return ids.join(QLatin1Char(','));
}

} // namespace daytimeline
