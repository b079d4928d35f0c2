#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <variant>

// One entry of the merged day timeline: a calendar event, a task or a Notion
// to-do. The payload is a copy taken when the list was built. Entries are
// known by `id` only; there is deliberately no equality or ordering.
class TimelineItem {
public:
    enum class Kind { event, task, notionTodo };

    static TimelineItem event(GoogleCalendarEvent event);
    static TimelineItem task(Task task);
    static TimelineItem notionTodo(NotionTodo todo);

    Kind kind() const { return Kind(m_value.index()); }
    bool isTask() const { return kind() == Kind::task; }

    // "event-" + the provider's id as stored, "task-" + the upper-case UUID,
    // "notion-" + the page id. An event read from a Notion calendar keeps its
    // own "notion-" prefix after "event-", so it never equals a to-do's id.
    QString id() const;
    // The sort key; an unscheduled task or undated to-do sorts at the distant future.
    QDateTime startDate() const;

    // The payload of the matching case, or nullptr.
    const GoogleCalendarEvent* eventValue() const { return std::get_if<GoogleCalendarEvent>(&m_value); }
    const Task* taskValue() const { return std::get_if<Task>(&m_value); }
    const NotionTodo* todoValue() const { return std::get_if<NotionTodo>(&m_value); }

    // A fixed date far beyond any schedule: 4001-01-01 00:00 UTC.
    static QDateTime distantFuture();

private:
    // The alternatives are in the order of Kind.
    using Value = std::variant<GoogleCalendarEvent, Task, NotionTodo>;
    explicit TimelineItem(Value value)
        : m_value(std::move(value))
    {
    }
    Value m_value;
};

// Ascending by start date with a stable, strictly-earlier sort: entries with
// equal starts keep the order they were gathered in (events, then tasks,
// then to-dos, as the drawer gathers them).
void sortTimeline(QList<TimelineItem>& items);
