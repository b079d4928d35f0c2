#pragma once

#include "chat/ChatCommandParser.h"
#include "chat/ChatThreadMap.h"
#include "model/OptionalText.h"
#include "model/TaskNeighbours.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class Defaults;
class QLoggingCategory;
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
        // Put on a command's message and on a note read from a reply.
        const char* confirmationReaction;
        const char* noteReaction;
        // The client's own log category.
        const QLoggingCategory& (*log)();
        // Where the answers to commands wait until the service has them.
        const char* pendingPostsKey;
    };
    using PendingPost = ChatPendingPost;

    // Thread reads per notes cycle, at most; the open tasks take turns.
    static constexpr int notesPerCycle = 20;
    // A task counts as changed recently this long after the change.
    static constexpr qint64 recentChangeMs = 24 * 3600 * 1000;

    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    ChatThreadClient(const Service& service, Defaults& defaults, TaskManager& store, QObject* parent = nullptr);

    // Where "integration_connected" goes; nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }

    bool isConnected() const { return m_isConnected; }
    // While a read of the stored sign-in waits for the keyring (at launch):
    // neither connected nor signed out yet, and the card says so.
    bool isAwaitingKeyring() const { return m_keyringReads > 0; }
    // The signed-in user's name, once the service said it.
    virtual std::optional<QString> userName() const = 0;
    // Polls the watched channels now and from then on at the set interval.
    virtual void startPolling() = 0;
    // Per task, the newest reply already read in its thread.
    const QHash<QUuid, QString>& threadMap() const { return m_threadMap; }

    // The answers to commands saved with their tasks that the service has
    // not taken yet.
    const QList<PendingPost>& pendingPosts() const { return m_pendingPosts; }
    // The longest wait a service is obeyed for, so a wild value cannot stop
    // the client.
    static constexpr qint64 longestWaitMs = 3600 * 1000;

    // Nothing for empty changes, a task not linked to the service, or while not connected.
    void postTaskUpdate(const QUuid& taskID, const QStringList& changes) override;
    void postNotesUpdate(const QUuid& taskID, const QString& notes) override;
    // Stops following the task's thread and reacts with a check mark.
    void markCompleted(const QUuid& taskID) override;

    void saveThreadMap();

    QString updateText(const Task& task, const QStringList& changes) const;
    QString notesText(const Task& task, const QString& notes) const;

    // The tasks whose threads the notes poll may read now: open, linked, and
    // on today or later or changed within recentChangeMs.
    QList<QUuid> notesCandidates() const;

signals:
    void connectedChanged(bool connected);

protected:
    void setConnected(bool connected);
    // A read of the stored sign-in starts; its answer is passed to
    // endKeyringRead with the returned ticket, which is false when a sign-out
    // came in between (the answer is then dropped).
    quint64 beginKeyringRead();
    bool endKeyringRead(quint64 ticket);
    // A sign-out: reads in flight are dropped.
    void forgetKeyringReads();
    // Whether any read of the stored sign-in has answered: until then a
    // request finds no sign-in rather than waiting for the keyring.
    bool hasKeyringAnswered() const { return m_keyringAnswered; }
    // Records "integration_connected" for the service named `type`.
    void recordConnected(const QString& type) const;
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
    // Answers made while held (a reaction on a command, a reply in its
    // thread) go out only once their task and the channel cursor past it are
    // saved, so a stop in between neither confirms a task that is lost nor
    // answers a command twice. They are saved in the same write, and sent
    // again at the next start until the service has them, so a stop after
    // the write loses none either.
    void holdPosts() { ++m_holdDepth; }
    // True when `post` was kept to go out after the save.
    bool keepWhileHeld(const PendingPost& post);
    // Sends a saved answer. With `mayBeThere` (it may have reached the
    // service before a stop) a reply is looked for first and not posted
    // twice; a reaction the service already has stays one. Ends with
    // pendingPostAnswered().
    virtual void sendPendingPost(const PendingPost& post, bool mayBeThere) = 0;
    // `settled`: the service took the post, had it already or refused it for
    // good, and it is forgotten; otherwise it goes again at the next start.
    void pendingPostAnswered(const PendingPost& post, bool settled);
    // At the start of a session: sends the saved answers not under way.
    void resendPendingPosts();
    // A sign-out drops them.
    void clearPendingPosts();
    // Whether a task made from that message is in the store already: a
    // command read again after a restart makes no second task.
    bool hasTaskFrom(const QString& channelID, const QString& messageID) const;
    // After a page of commands: the tasks, settings and held answers are
    // written at once when it made a task or an answer, and the answers go
    // out only when that worked (else they are dropped). A cursor that passed
    // plain chatter waits for the next ordinary write.
    void saveAndReleasePosts();

    // This cycle's turn of the notes poll: at most notesPerCycle candidates,
    // going on after the last one read, those in `busy` passed over.
    QList<QUuid> nextNotesTurn(const QSet<QUuid>& busy);
    // The note of a "note:" reply, trimmed; none for any other reply or an
    // empty note.
    static std::optional<QString> noteFromReply(const QString& text);
    // The channels to read: none when the user watches none, else the chosen
    // ones, or every listed one when none is chosen; sorted when chosen.
    template <typename Channel>
    static QStringList watchedChannels(bool none, const QSet<QString>& chosen, const QList<Channel>& listed)
    {
        if (none)
            return {};
        QStringList ids;
        if (!chosen.isEmpty()) {
            ids = QStringList(chosen.cbegin(), chosen.cend());
            ids.sort();
            return ids;
        }
        for (const Channel& channel : listed)
            ids << channel.id;
        return ids;
    }
    // Adds the note to the task's notes and marks the reply as read.
    void applyThreadNote(const QUuid& taskID, const QString& note, const QString& channelID, const QString& replyID);

private:
    const Task* linkedTask(const QUuid& taskID) const;

    Service m_service;
    Defaults& m_defaults;
    TaskManager& m_store;
    bool m_isConnected = false;
    int m_keyringReads = 0;
    quint64 m_keyringEpoch = 0;
    bool m_keyringAnswered = false;
    QHash<QUuid, QString> m_threadMap;
    UsageRecorder m_recordUsage;
    int m_holdDepth = 0;
    QList<PendingPost> m_heldPosts;
    QList<PendingPost> m_pendingPosts;
    // Saved answers sent in this run and not answered yet.
    QList<PendingPost> m_postsUnderway;
    // When tasks last changed in this run, for the notes poll.
    QHash<QUuid, qint64> m_changedAt;
    // The notes poll goes on after this task at its next cycle.
    QUuid m_notesResumeAfter;
};
