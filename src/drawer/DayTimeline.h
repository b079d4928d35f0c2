#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "model/Task.h"
#include "model/TimelineItem.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

// The drawer's day list: the logical day's tasks, every calendar's events of
// the day and the open Notion to-dos, merged into one list by start, with the
// items the user hid left out. Plain functions of their inputs, so the whole
// merge is checked without a view.
namespace daytimeline {

struct Sources {
    // All tasks of the store, in store order.
    QList<Task> tasks;
    // When given, the places in `tasks` of the logical day's tasks, in store
    // order (as the day index finds them): the merge then reads no other
    // task's times, so its cost follows the day, not the store.
    std::optional<QList<qsizetype>> dayPlaces;
    // When given, the Notion pages the store's tasks link to, on any day (as
    // the store keeps them): the merge then walks no task for them.
    std::optional<QHash<QString, qsizetype>> linkedPages;
    // Google, Apple Calendar, Microsoft 365 and Calendly, each as published.
    QList<QList<GoogleCalendarEvent>> calendarEvents;
    // The Notion database's dated pages; their ids begin with "notion-".
    QList<GoogleCalendarEvent> notionEvents;
    QList<NotionTodo> notionTodos;
    // Event ids as the events carry them, "todo-" + id for a Notion to-do.
    QSet<QString> hiddenIDs;
};

// Events (not hidden, not filtered by date, duplicates kept), then the tasks
// whose start (or creation, when unscheduled) lies in the logical day holding
// `now`, then the to-dos not already on the list as a task's page or a Notion
// event and not hidden; sorted by start with a stable strictly-earlier sort.
QList<TimelineItem> combine(const Sources& sources, const QDateTime& now, int dayStartMinutes);

// The focus hours on the calendar day of `now` (not the logical day):
// midnight plus each number of minutes.
struct FocusWindow {
    QDateTime start;
    QDateTime end;
};
FocusWindow focusWindow(const QDateTime& now, qint64 startMinutes, qint64 endMinutes);

// The list cut by the focus window, each part in the list's order. When the
// end is not after the start, nothing is in focus and an item between the
// two lies in both outer parts.
struct Slices {
    QList<TimelineItem> before;
    QList<TimelineItem> inFocus;
    QList<TimelineItem> after;
};
Slices slice(const QList<TimelineItem>& timeline, const FocusWindow& window);

// The task ids of the list, in its order.
QList<QUuid> taskIDs(const QList<TimelineItem>& timeline);
// The entries' ids joined with ","; it changes when an entry comes, goes or
// moves, not when an entry changes inside.
QString identity(const QList<TimelineItem>& timeline);

} // namespace daytimeline
