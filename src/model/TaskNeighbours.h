#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

struct GoogleCalendarEvent;

// What the task store asks of the services around it. The chat, Notion,
// calendar and attachment classes implement these; the app installs them
// with TaskManager::setNeighbours, and tests install recording doubles.
// An absent neighbour does nothing.

// A chat service whose thread or message a task came from.
class TaskChatPoster {
public:
    virtual ~TaskChatPoster() = default;
    virtual void postTaskUpdate(const QUuid& taskID, const QStringList& changes) = 0;
    virtual void postNotesUpdate(const QUuid& taskID, const QString& notes) = 0;
    virtual void markCompleted(const QUuid& taskID) = 0;
};

// The Notion page a task is linked to.
class TaskNotionWriter {
public:
    virtual ~TaskNotionWriter() = default;
    virtual void writeBackTaskTime(const QUuid& taskID) = 0;
    virtual void markPageDone(const QUuid& taskID) = 0;
    virtual void appendNotes(const QUuid& taskID, const QString& notes) = 0;
};

// A calendar provider's events of today, as last fetched.
class CalendarEventSource {
public:
    virtual ~CalendarEventSource() = default;
    virtual QList<GoogleCalendarEvent> todaysEvents() const = 0;
};

// Ids of the events and to-dos the user hid from the timeline.
class HiddenItemsSource {
public:
    virtual ~HiddenItemsSource() = default;
    virtual QSet<QString> hiddenIDs() const = 0;
};

// The attachment store, which removes a deleted task's files.
class TaskAttachmentRemover {
public:
    virtual ~TaskAttachmentRemover() = default;
    virtual void removeAll(const QUuid& taskID) = 0;
};

struct TaskNeighbours {
    TaskChatPoster* slack = nullptr;
    TaskChatPoster* discord = nullptr;
    TaskNotionWriter* notion = nullptr;
    // Google, Apple Calendar, Microsoft 365, Calendly and Notion, in that order.
    QList<const CalendarEventSource*> calendars;
    const HiddenItemsSource* hidden = nullptr;
    TaskAttachmentRemover* attachments = nullptr;
};
