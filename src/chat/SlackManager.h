#pragma once

#include "chat/ChatCommandParser.h"
#include "chat/ChatThreadClient.h"
#include "integrations/common/ServiceAnswer.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QNetworkRequest>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ClockTimer;
class KeychainStore;
class RequestPacer;

// A channel the signed-in user belongs to.
struct SlackChannel {
    QString id;
    QString name;

    friend bool operator==(const SlackChannel&, const SlackChannel&) = default;
};

// The Slack client: signs in with a browser session (token and "d" cookie,
// both kept in the keyring), lists the user's channels, polls the watched
// ones for messages that mention the user, turns create commands into linked
// tasks, answers questions, reads "note:" replies into the task's notes and
// posts a linked task's changes back to its thread. Every request reads the
// secrets from the keyring afresh; answers are handled on the main thread,
// and an answer of a session that has since been signed out is dropped.
class SlackManager : public ChatThreadClient {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "slackThreadLastTS";
    static constexpr auto completionReaction = "white_check_mark";
    static constexpr auto confirmationReaction = "thumbsup";
    static constexpr auto noteReaction = "memo";
    static constexpr auto channelCursorsKey = "slackChannelCursors";
    static constexpr auto pendingPostsKey = "slackPendingAnswers";
    static constexpr auto userIDKey = "slack_user_id";
    static constexpr auto userNameKey = "slack_user_name";
    static constexpr auto workspaceNameKey = "slack_workspace_name";
    static constexpr auto selectedChannelsKey = "slack_selected_channels";
    // Read by the launch code.
    static constexpr auto keychainService = "com.movrallc.quorent";
    static constexpr auto userTokenKeychainKey = "slack_user_token";
    static constexpr auto userCookieKeychainKey = "slack_user_cookie";
    // Messages per history page; a burst past it is read page by page.
    static constexpr int historyLimit = 20;
    // Channels per channel-list page (Slack takes up to 1000).
    static constexpr int channelPageLimit = 999;
    static constexpr int processedLimit = 500;

    // Over the shared keyring.
    SlackManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    SlackManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent = nullptr);
    ~SlackManager() override;

    static SlackManager& shared();

    // --- Published state (stateChanged() after any change) -------------------
    bool isVerifying() const { return m_isVerifying; }
    // The last failed sign-in's text; empty when none.
    QString verifyError() const { return m_verifyError; }
    // Slack refused the stored session while polling; polling stopped.
    bool tokenExpired() const { return m_tokenExpired; }
    // The last failed poll, else the last failed channel list, for the card;
    // each is cleared when its own request succeeds again.
    QString lastError() const { return m_lastError.isEmpty() ? m_listError : m_lastError; }
    QString stagedToken() const { return m_stagedToken; }
    QString stagedCookie() const { return m_stagedCookie; }
    void setStagedToken(const QString& token);
    void setStagedCookie(const QString& cookie);
    std::optional<QString> userID() const { return m_userID; }
    std::optional<QString> userName() const override { return m_userName; }
    std::optional<QString> workspaceName() const { return m_workspaceName; }
    std::optional<QString> teamName() const { return m_workspaceName; }
    // Sorted by name.
    const QList<SlackChannel>& availableChannels() const { return m_availableChannels; }
    const QSet<QString>& selectedChannelIDs() const { return m_selectedChannelIDs; }
    // Saved at once.
    void setSelectedChannelIDs(const QSet<QString>& ids);
    bool monitorNone() const { return m_monitorNone; }
    // Saved at once.
    void setMonitorNone(bool none);
    // No channel when monitorNone(); else the chosen ones, or all listed
    // ones when none is chosen.
    QStringList channelsToPoll() const;
    bool isPolling() const;

    // --- Session ---------------------------------------------------------------
    // Checks the session with Slack and keeps it. Empty (after trimming)
    // texts do nothing.
    void verify(const QString& token, const QString& cookie);
    void fetchChannels();
    // Forgets the session, the profile, the channel choice and the cursors.
    void disconnect();
    // At launch: connected when a token is stored; then the channel list and
    // polling. The keyring is asked without waiting for it.
    void restoreSession();
    // The text shown for a failed sign-in answer.
    static QString errorMessage(const QByteArray& body);

    // --- Reading answers -----------------------------------------------------------
    // The channels the user is a member of, by name; `skipped` counts the
    // unreadable entries.
    static QList<SlackChannel> parseChannels(const QJsonArray& channels, int& skipped);
    // The messages with a readable "ts", oldest first.
    static QList<QJsonObject> readableMessages(const QJsonArray& messages, int& skipped);
    // (ts, text) of the replies after `oldest`, the thread's own message left
    // out, oldest first.
    static QList<QPair<QString, QString>> threadReplies(
        const QJsonArray& messages, const QString& threadTS, const QString& oldest);

    // --- Polling -----------------------------------------------------------------
    // Replaces the poll timer and polls at once.
    void startPolling() override;
    void pollChannels();
    void pollThreadNotes();
    // Per channel, the newest message seen.
    const QHash<QString, QString>& lastPollTimestamps() const { return m_lastPollTimestamps; }
    // Per task, the newest reply already read in its thread.
    const QHash<QUuid, QString>& threadLastTS() const { return threadMap(); }

    // --- Tasks and posts -----------------------------------------------------------
    void createTask(const ChatCommandParser::ParsedCommand& command, const QString& channelID, const QString& messageTS,
        const std::optional<QString>& requesterID);
    // The form request of the Web API at `path`, with the token first in the
    // body and the stored cookie; `parameters` are already form-encoded.
    QNetworkRequest makeRequest(const QString& path) const;
    static QByteArray requestBody(const QString& token, const QByteArray& parameters);

    // Tests shorten the 60-second request time-out.
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    // Requests waiting for their method's rate limit.
    const RequestPacer& pacer() const { return *m_pacer; }
    // Some request has not been answered yet.
    bool hasRequestsInFlight() const { return m_inFlight > 0; }

signals:
    void stateChanged();

protected:
    void postMessage(const QString& channelID, const QString& text, const QString& threadTS) override;
    void addReaction(const QString& name, const QString& channelID, const QString& timestamp) override;
    void sendPendingPost(const PendingPost& post, bool mayBeThere) override;

private:
    struct Session {
        QString token;
        QString cookie;
    };
    // None, without asking, until a read of the stored session answered.
    std::optional<Session> storedSession() const;
    // Reads the stored token (and, with `withCookie`, the cookie) without
    // waiting for the keyring; connected when found, then `restored` runs. A
    // keyring that failed shows as verifyError().
    void readSession(bool withCookie, std::function<void()> restored);
    // Sends a form POST through the request core; `done` runs on the main
    // thread with the answer, unless the session changed meanwhile.
    void send(const QString& path, const Session& session, const QByteArray& parameters,
        std::function<void(const integrations::Answer&)> done);
    // Sends when the method's rate limit lets it; `bucket` is the method, or
    // "method:channel" for a per-channel limit. A 429 holds the bucket for
    // the wait Slack asks for. False, and nothing queued, when the queue is full.
    bool paced(const QString& bucket, const QString& tag, const QString& path, const QByteArray& parameters,
        std::function<void(const integrations::Answer&)> done, bool first = false);
    // A post or reaction: sent within its limit, and again after each 429,
    // `attempts` in all; `answered` gets the last answer.
    void pacedPost(const QString& bucket, const QString& path, const QByteArray& parameters, int attempts,
        std::function<void(const integrations::Answer&)> answered = {});
    // Posts a saved answer and tells how the service took it.
    void postPending(const PendingPost& post);
    void sendMessage(const QString& channelID, const QString& text, const QString& threadTS,
        std::function<void(const integrations::Answer&)> answered);
    void sendReaction(const QString& name, const QString& channelID, const QString& timestamp,
        std::function<void(const integrations::Answer&)> answered);
    void setLastError(const QString& message);
    // The card's text for a failed read; `error` is Slack's own error code.
    static QString failureText(const integrations::Answer& answer, const std::optional<QString>& error);
    // The card's text while `bucket` waits as Slack asked.
    QString waitText(const QString& bucket) const;
    void setListError(const QString& message);
    void changed();

    void handleAuthTest(const integrations::Answer& answer, const QString& token, const QString& cookie);
    void fetchChannelPage(const QString& pageCursor);
    void handleChannelList(const integrations::Answer& answer);
    void fetchHistory(const QString& channelID, const QString& pageCursor);
    void handleHistory(const integrations::Answer& answer, const QString& channelID, const QString& pageCursor);
    // The read of a channel ended (every page in, or a failure).
    void endRead(const QString& channelID);
    // Cancels the queued reads of channels no longer watched.
    void dropUnwatchedReads();
    void handleMessage(const QJsonObject& message, const QString& channelID, const QString& userID);
    void handleThreadReplies(const integrations::Answer& answer, const QUuid& taskID, const QString& channelID,
        const QString& threadTS, const QString& oldest);
    void markTokenExpired();
    void saveChannelCursors();
    void stopPolling();
    qint64 pollIntervalMs() const;

    KeychainStore& m_keychain;
    TaskManager& m_tasks;
    Defaults& m_settings;
    net::Client* m_net;
    ClockTimer* m_pollTimer = nullptr;
    ClockTimer* m_notesTimer = nullptr;
    // Raised at sign-in and sign-out: answers of an older session are dropped.
    quint64 m_generation = 0;
    int m_requestTimeoutMs = 60000;
    RequestPacer* m_pacer;
    int m_inFlight = 0;

    bool m_isVerifying = false;
    QString m_verifyError;
    bool m_tokenExpired = false;
    QString m_lastError;
    QString m_listError;
    QString m_stagedToken;
    QString m_stagedCookie;
    std::optional<QString> m_userID;
    std::optional<QString> m_userName;
    std::optional<QString> m_workspaceName;
    QList<SlackChannel> m_availableChannels;
    QSet<QString> m_selectedChannelIDs;
    bool m_monitorNone = false;

    QHash<QString, QString> m_lastPollTimestamps;
    QSet<QString> m_processedMessageTS;
    // A channel's history read under way, page by page (newest first): the
    // messages that mention the user, and the newest ts of all.
    struct HistoryRead {
        QList<QJsonObject> mentions;
        QString newest;
    };
    QHash<QString, HistoryRead> m_reads;
    // Channels queued for a read or being read: each at most once.
    QSet<QString> m_readsPending;
    // The channel list read page by page.
    QList<SlackChannel> m_listPages;
    bool m_listReading = false;
    // The list is read once more after a 429's wait, not again after another.
    bool m_listRetried = false;
    // Tasks whose thread fetch is out; a second fetch waits for it.
    QSet<QUuid> m_threadFetches;
};
