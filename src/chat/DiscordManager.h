#pragma once

#include "model/TaskNeighbours.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>

class Defaults;
class TaskManager;
struct Task;

// The Discord client. A task made from a Discord message keeps its channel
// and message id; its changes, new notes and completion are posted back as
// replies to that message. Sign-in and the API requests come with the
// Discord connection work; until then the client is never connected.
class DiscordManager : public QObject, public TaskChatPoster {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "discordThreadLastID";
    static constexpr auto completionReaction = "✅";

    DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    ~DiscordManager() override;

    static DiscordManager& shared();

    bool isConnected() const { return m_isConnected; }
    // Per task, the message id that is the next cursor of its replies.
    const QHash<QUuid, QString>& threadLastMessageID() const { return m_threadLastMessageID; }

    // Nothing for empty changes, a task not linked to Discord, or while not connected.
    void postTaskUpdate(const QUuid& taskID, const QStringList& changes) override;
    void postNotesUpdate(const QUuid& taskID, const QString& notes) override;
    // Stops following the task's replies and reacts with a check mark.
    void markCompleted(const QUuid& taskID) override;

    void saveThreadMap();

    static QString updateText(const Task& task, const QStringList& changes);
    static QString notesText(const Task& task, const QString& notes);

signals:
    void connectedChanged(bool connected);

protected:
    void setConnected(bool connected);
    // The outgoing API requests. Without a signed-in session there is no
    // token to send them with, so nothing goes out.
    virtual void postMessage(const QString& channelID, const QString& content, const QString& replyToMessageID);
    virtual void addReaction(const QString& emoji, const QString& channelID, const QString& messageID);

private:
    const Task* linkedTask(const QUuid& taskID) const;

    Defaults& m_defaults;
    TaskManager& m_store;
    bool m_isConnected = false;
    QHash<QUuid, QString> m_threadLastMessageID;
};
