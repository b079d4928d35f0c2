#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "model/TaskNeighbours.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class Defaults;
class TaskManager;

// One column of the chosen Notion database.
struct NotionProperty {
    QString id;
    QString name;
    // The API's type name: "title", "date", "checkbox", "status", ...
    QString type;

    friend bool operator==(const NotionProperty&, const NotionProperty&) = default;
};

// The Notion client. A task made from a Notion page keeps the page id; its
// times, completion and notes are written back to that page. The dated pages
// of today are the fifth calendar source of the timeline and the free-slot
// search. Connecting (the token), the page queries and the requests come with
// the Notion integration work; until then the client is not connected and
// writes nothing.
class NotionCalendarManager : public QObject, public TaskNotionWriter, public CalendarEventSource {
    Q_OBJECT
public:
    NotionCalendarManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    ~NotionCalendarManager() override;

    static NotionCalendarManager& shared();

    bool isConnected() const;
    QList<GoogleCalendarEvent> todaysEvents() const override { return m_todaysEvents; }
    const QList<NotionProperty>& properties() const { return m_properties; }
    // The database's pages that are not done, shown as to-dos on the timeline.
    const QList<NotionTodo>& todos() const { return m_todos; }

    // Each does nothing for a missing task, a task without a page, without a
    // token, or (time, done) without the mapped property.
    void writeBackTaskTime(const QUuid& taskID) override;
    void markPageDone(const QUuid& taskID) override;
    void appendNotes(const QUuid& taskID, const QString& notes) override;
    // PATCH /pages/{pageID} with the given properties; nothing when empty.
    void patchPage(const QString& pageID, const QJsonObject& properties);

signals:
    void todaysEventsChanged(const QList<GoogleCalendarEvent>& events);
    void propertiesChanged(const QList<NotionProperty>& properties);
    void todosChanged(const QList<NotionTodo>& todos);

protected:
    void setTodaysEvents(QList<GoogleCalendarEvent> events);
    void setProperties(QList<NotionProperty> properties);
    void setTodos(QList<NotionTodo> todos);
    // The integration token, kept in the keychain. There is none until the
    // Notion connection is built.
    virtual std::optional<QString> token() const;
    // Sends one request to the Notion API; `path` follows the base URL.
    virtual void sendRequest(const QByteArray& method, const QString& path, const QJsonObject& body);

private:
    // The page id of a linked task, when a token is present too.
    std::optional<QString> writablePage(const QUuid& taskID) const;

    Defaults& m_defaults;
    TaskManager& m_store;
    QList<GoogleCalendarEvent> m_todaysEvents;
    QList<NotionProperty> m_properties;
    QList<NotionTodo> m_todos;
};
