#pragma once

#include "model/TaskNeighbours.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>

class Defaults;
class TaskManager;
struct Task;

// The Slack client. A task made from a Slack message keeps its channel and
// the message's timestamp; its changes, new notes and completion are posted
// back into that message's thread. Sign-in and the Web API requests come
// with the Slack connection work; until then the client is never connected.
class SlackManager : public QObject, public TaskChatPoster {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "slackThreadLastTS";
    static constexpr auto completionReaction = "white_check_mark";

    SlackManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    ~SlackManager() override;

    static SlackManager& shared();

    bool isConnected() const { return m_isConnected; }
    // Per task, the newest reply already read in its thread.
    const QHash<QUuid, QString>& threadLastTS() const { return m_threadLastTS; }

    // Nothing for empty changes, a task not linked to Slack, or while not connected.
    void postTaskUpdate(const QUuid& taskID, const QStringList& changes) override;
    void postNotesUpdate(const QUuid& taskID, const QString& notes) override;
    // Stops following the task's thread and reacts with a check mark.
    void markCompleted(const QUuid& taskID) override;

    void saveThreadMap();

    static QString updateText(const Task& task, const QStringList& changes);
    static QString notesText(const Task& task, const QString& notes);

signals:
    void connectedChanged(bool connected);

protected:
    void setConnected(bool connected);
    // The outgoing Web API requests. Without a signed-in session there is no
    // token to send them with, so nothing goes out.
    virtual void postMessage(const QString& channelID, const QString& text, const QString& threadTS);
    virtual void addReaction(const QString& name, const QString& channelID, const QString& timestamp);

private:
    const Task* linkedTask(const QUuid& taskID) const;

    Defaults& m_defaults;
    TaskManager& m_store;
    bool m_isConnected = false;
    QHash<QUuid, QString> m_threadLastTS;
};
