#pragma once

#include "chat/ChatCommandParser.h"
#include "model/OptionalText.h"
#include "model/TaskNeighbours.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class Defaults;
class TaskManager;
struct Task;

// What the Slack and Discord clients share: a task made from a chat message
// keeps the message's channel and id, and its changes, new notes and
// completion are posted back as replies to that message.
class ChatThreadClient : public QObject, public TaskChatPoster {
    Q_OBJECT
public:
    struct Service {
        const char* threadMapKey;
        // Bold text markers of the service's message format.
        const char* bold;
        const char* completionReaction;
        OptionalText Task::*channel;
        OptionalText Task::*message;
    };

    ChatThreadClient(const Service& service, Defaults& defaults, TaskManager& store, QObject* parent = nullptr);

    bool isConnected() const { return m_isConnected; }
    // The signed-in user's name, once the service said it.
    virtual std::optional<QString> userName() const = 0;
    // Polls the watched channels now and from then on at the set interval.
    virtual void startPolling() = 0;
    // Per task, the newest reply already read in its thread.
    const QHash<QUuid, QString>& threadMap() const { return m_threadMap; }

    // Nothing for empty changes, a task not linked to the service, or while not connected.
    void postTaskUpdate(const QUuid& taskID, const QStringList& changes) override;
    void postNotesUpdate(const QUuid& taskID, const QString& notes) override;
    // Stops following the task's thread and reacts with a check mark.
    void markCompleted(const QUuid& taskID) override;

    void saveThreadMap();

    QString updateText(const Task& task, const QStringList& changes) const;
    QString notesText(const Task& task, const QString& notes) const;

signals:
    void connectedChanged(bool connected);

protected:
    void setConnected(bool connected);
    // The outgoing requests. Without a signed-in session there is no token
    // to send them with, so nothing goes out.
    virtual void postMessage(const QString& channelID, const QString& text, const QString& replyTo);
    virtual void addReaction(const QString& name, const QString& channelID, const QString& messageRef);
    // Files the task a chat command asks for, linked to its message, and tells
    // the requester when it had to move to a later day. False, and nothing
    // filed, for a length no task can have.
    bool addCommandTask(const ChatCommandParser& parser, const ChatCommandParser::ParsedCommand& command,
        const QString& channelID, const QString& messageID, const std::optional<QString>& requesterID);
    // One thread cursor set (an empty cursor removes the entry), then the map saved.
    void setThreadEntry(const QUuid& taskID, const QString& cursor);
    // Forgets every thread cursor, stored ones too.
    void clearThreadMap();
    // Posts made while held wait for releasePosts(): what answers a command
    // goes out only once its task and the channel cursor past it are saved,
    // so a stop in between neither confirms a task that is lost nor answers
    // a command twice. Released unsaved, they are dropped.
    void holdPosts() { ++m_holdDepth; }
    void releasePosts(bool send);
    bool hasHeldPosts() const { return !m_heldPosts.isEmpty(); }
    // True when `post` was kept for releasePosts().
    bool keepWhileHeld(std::function<void()> post);
    // Whether a task made from that message is in the store already: a
    // command read again after a restart makes no second task.
    bool hasTaskFrom(const QString& channelID, const QString& messageID) const;

private:
    const Task* linkedTask(const QUuid& taskID) const;

    Service m_service;
    Defaults& m_defaults;
    TaskManager& m_store;
    bool m_isConnected = false;
    QHash<QUuid, QString> m_threadMap;
    int m_holdDepth = 0;
    QList<std::function<void()>> m_heldPosts;
};
