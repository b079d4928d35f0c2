#pragma once

#include "chat/ChatCommandParser.h"
#include "chat/ChatThreadClient.h"
#include "platform/KeychainStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ClockTimer;
class KeychainStore;
class RequestPacer;
namespace net {
class Client;
}

// One of the user's Discord servers.
struct DiscordGuild {
    QString id;
    QString name;
    std::optional<QString> icon;

    friend bool operator==(const DiscordGuild&, const DiscordGuild&) = default;
};

// A text channel of a server.
struct DiscordChannel {
    QString id;
    QString name;
    // The server whose channel list it came from.
    QString guildId;

    friend bool operator==(const DiscordChannel&, const DiscordChannel&) = default;
};

// The Discord client: signs in with a user token (kept in the keyring), lists
// the servers and the text channels of the chosen one, polls the watched
// channels for messages that mention the user, turns create commands into
// linked tasks, answers questions, reads "note:" replies into the task's
// notes and posts a linked task's changes back to its message. Every request
// reads the token from the keyring afresh; answers are handled on the main
// thread, and an answer of a connection that has since been signed out is
// dropped.
class DiscordManager : public ChatThreadClient {
    Q_OBJECT
public:
    static constexpr auto threadMapKey = "discordThreadLastID";
    static constexpr auto completionReaction = "✅";
    static constexpr auto confirmationReaction = "👍";
    static constexpr auto noteReaction = "📝";
    static constexpr auto channelCursorsKey = "discordChannelCursors";
    static constexpr auto pendingPostsKey = "discordPendingAnswers";
    static constexpr auto userIDKey = "discord_user_id";
    static constexpr auto userNameKey = "discord_user_name";
    static constexpr auto discriminatorKey = "discord_discriminator";
    static constexpr auto selectedGuildKey = "discord_selected_guild";
    static constexpr auto selectedChannelsKey = "discord_selected_channels";
    // Read by the launch code from the instance's class.
    static constexpr auto keychainService = KeychainStore::service;
    static constexpr auto tokenKeychainKey = "discord_user_token";
    // Messages fetched per channel and poll, and replies per task and poll.
    static constexpr int pollLimit = 20;
    static constexpr int repliesLimit = 50;
    static constexpr int processedLimit = 500;
    static constexpr int processedKept = 250;
    // Pages of 100 messages read for a reply that may have gone out before a
    // stop; past them it is posted (the channel was busy meanwhile).
    static constexpr int replyCheckPages = 5;

    // Over the shared keyring.
    DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    DiscordManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent = nullptr);
    ~DiscordManager() override;

    static DiscordManager& shared();

    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

    // --- Published state (stateChanged after any change) ---------------------
    bool isVerifying() const { return m_isVerifying; }
    // Why the last sign-in failed.
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    // Discord refused the stored token while polling; polling has stopped.
    bool tokenExpired() const { return m_tokenExpired; }
    const QString& stagedToken() const { return m_stagedToken; }
    void setStagedToken(const QString& token);
    const std::optional<QString>& userID() const { return m_userID; }
    std::optional<QString> userName() const override { return m_userName; }
    const std::optional<QString>& discriminator() const { return m_discriminator; }
    // Sorted by name in code-point order.
    const QList<DiscordGuild>& availableGuilds() const { return m_guilds; }
    const std::optional<QString>& selectedGuildID() const { return m_selectedGuildID; }
    // Stored at once; a present id loads that server's channels.
    void setSelectedGuildID(const std::optional<QString>& guildID);
    // The text channels of the server last fetched, sorted by name.
    const QList<DiscordChannel>& availableChannels() const { return m_channels; }
    // Empty means every listed channel (unless monitorNone).
    const QSet<QString>& selectedChannelIDs() const { return m_selectedChannelIDs; }
    void setSelectedChannelIDs(const QSet<QString>& ids);
    // The user chose to watch no channel at all.
    bool monitorNone() const { return m_monitorNone; }
    void setMonitorNone(bool none);
    // Why the last list, poll or post request failed; none once one worked.
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool isPolling() const;
    // Some request has not been answered yet.
    bool hasRequestsInFlight() const { return m_inFlight > 0; }
    // Requests waiting for their route's rate limit.
    const RequestPacer& pacer() const { return *m_pacer; }

    // Per task, the message id that is the next cursor of its replies.
    const QHash<QUuid, QString>& threadLastMessageID() const { return threadMap(); }
    // Per channel, the greatest message id seen.
    const QHash<QString, QString>& lastPollMessageIDs() const { return m_cursors; }

    // --- Session, servers and channels ---------------------------------------
    // Checks the trimmed token against the service; on success stores it,
    // connects, loads the servers and starts polling. A blank token does nothing.
    void verify(const QString& token);
    void fetchGuilds();
    void fetchChannels(const QString& guildID);
    // Forgets the token, the profile, the choices and every cursor.
    void disconnect();
    // At launch: connected when a token is stored, then servers and polling.
    // The keyring is asked without waiting for it.
    void restoreSession();
    bool hasStoredToken() const;

    // --- Polling ------------------------------------------------------------------
    // Replaces the poll timer (stored interval, at least 15 s) and polls at once.
    void startPolling() override;
    void stopPolling();
    // One poll cycle over the watched channels.
    void pollChannels();
    // Reads the replies of every open linked task's message.
    void pollThreadNotes();
    void markTokenExpired();
    // The cursor of a channel polled for the first time: the present moment.
    QString snowflakeForNow() const;
    static QString snowflakeFor(qint64 msSinceEpoch);

    // --- Tasks and posts --------------------------------------------------------
    // Places the command's task in the first free slot at or after its start
    // (else of the next seven days), links it to the message, stores it and
    // confirms it.
    void createTask(const ChatCommandParser::ParsedCommand& command, const QString& channelID, const QString& messageID,
        const std::optional<QString>& requesterID);
    // Stops following the task's replies and reacts with a check mark; a
    // reopened task goes on from where its replies were read.
    void markCompleted(const QUuid& taskID) override;

    // The sign-in failure text for an answer body.
    static QString errorMessage(const QByteArray& body);

    // --- Reading answers --------------------------------------------------------
    // Each reads a list answer; none when it failed or is no JSON array.
    // `skipped` counts the entries that could not be read.
    // The servers, by name.
    static std::optional<QList<DiscordGuild>> parseGuilds(int status, const QByteArray& body, int& skipped);
    // The text channels of `guildID`, by name.
    static std::optional<QList<DiscordChannel>> parseChannels(
        int status, const QByteArray& body, const QString& guildID, int& skipped);
    // The messages after `cursor` (any when it is no id), oldest first.
    static std::optional<QList<QJsonObject>> parseMessages(
        int status, const QByteArray& body, const QString& cursor, int& skipped);
    // The replies after `cursorSent`, oldest first; `newest` becomes the
    // greatest id read.
    static std::optional<QList<QJsonObject>> parseReplies(
        int status, const QByteArray& body, const QString& cursorSent, QString& newest);

signals:
    // After any published value changed.
    void stateChanged();

protected:
    void postMessage(const QString& channelID, const QString& content, const QString& replyToMessageID) override;
    void addReaction(const QString& emoji, const QString& channelID, const QString& messageID) override;
    void sendPendingPost(const PendingPost& post, bool mayBeThere) override;

private:
    struct Answer {
        // 0 when no HTTP answer came.
        int status = 0;
        QByteArray body;
        QByteArray retryAfter;
        // The route's rate-limit headers; -1 when absent.
        int remaining = -1;
        double resetAfter = -1;
        bool global = false;
        // For an answer refused unread (sent to another address, too large):
        // the card's text naming why; empty otherwise.
        QString refusedWhy;
    };
    using Handler = std::function<void(const Answer&)>;

    // `path` is percent-encoded as it is to be sent. No token (or no usable
    // address) sends nothing; the handler then gets no answer, later.
    void send(const QByteArray& verb, const QString& path, const std::optional<QString>& token, const QByteArray& body,
        Handler handle);
    // Sends when the route's bucket (`bucket`: the route and its channel or
    // server) may: Discord's rate-limit headers hold a spent bucket until it
    // resets, a 429 holds it (or every bucket) for retry_after, and no more
    // than 50 requests start in a second.
    // False, and nothing queued, when the queue is full.
    bool paced(const QString& bucket, const QString& tag, const QByteArray& verb, const QString& path,
        const QByteArray& body, Handler handle, bool first = false, const std::optional<QString>& token = {});
    // A post or reaction, sent once more after each 429, `attempts` in all;
    // `answered` gets the last answer.
    void pacedWrite(const QString& bucket, const QByteArray& verb, const QString& path, const QByteArray& body,
        int attempts, std::function<void(const Answer&)> answered = {});
    // Looks for a saved reply among the messages after `after`, `pages` pages
    // of them at most, and posts it when it is not there.
    void findReply(const PendingPost& post, const QString& after, int pages);
    // Posts a saved answer and tells how the service took it.
    void postPending(const PendingPost& post);
    void sendMessage(const QString& channelID, const QString& content, const QString& replyToMessageID,
        std::function<void(const Answer&)> answered);
    void sendReaction(const QString& emoji, const QString& channelID, const QString& messageID,
        std::function<void(const Answer&)> answered);
    void dropUnwatchedReads();
    QStringList channelsToPoll() const;
    // None, without asking, until a read of the stored token answered.
    std::optional<QString> storedToken() const;
    // Reads the stored token without waiting for the keyring; connected when
    // found, then `restored` runs. A keyring that failed shows as verifyError().
    void readToken(std::function<void()> restored);
    void finishVerify(const QString& token, const Answer& answer);
    void requestGuilds(quint64 id, bool afterWait);
    void finishGuilds(const Answer& answer);
    void finishChannels(const QString& guildID, const Answer& answer);
    // Whether a list answer is taken: false (and the failure noted) when it
    // was not `read` or none of its entries could be; logs the skipped ones.
    bool keepList(const Answer& answer, bool read, bool anyRead, int skipped, const char* what);
    void fetchMessages(const QString& channelID, const QString& userID, bool nextPage = false);
    void handleMessages(const QString& channelID, const QString& userID, const Answer& answer);
    void fetchThreadReplies(const QUuid& taskID, const QString& channelID, const QString& messageID);
    void handleThreadReplies(const QUuid& taskID, const QString& channelID, const QString& messageID,
        const QString& cursorSent, const Answer& answer);
    void setThreadCursor(const QUuid& taskID, const QString& messageID);
    void saveChannelCursors();
    // Publishes a failed request's reason (and stops polling on a refused token).
    void noteFailure(const Answer& answer, bool polling);
    void clearError();

    KeychainStore& m_keychain;
    TaskManager& m_tasks;
    Defaults& m_settings;
    net::Client* m_net;
    ClockTimer* m_pollTimer;
    int m_timeoutMs = 60000;
    // Bumped by disconnect(): answers of an older connection are dropped.
    quint64 m_generation = 0;
    quint64 m_latestGuilds = 0;
    quint64 m_latestChannels = 0;
    quint64 m_nextRequest = 0;
    int m_inFlight = 0;
    // No poll before this moment (the service asked to wait), UTC ms.
    qint64 m_holdUntilMs = 0;

    bool m_isVerifying = false;
    std::optional<QString> m_verifyError;
    bool m_tokenExpired = false;
    QString m_stagedToken;
    std::optional<QString> m_userID;
    std::optional<QString> m_userName;
    std::optional<QString> m_discriminator;
    QList<DiscordGuild> m_guilds;
    std::optional<QString> m_selectedGuildID;
    QList<DiscordChannel> m_channels;
    QSet<QString> m_selectedChannelIDs;
    bool m_monitorNone = false;
    std::optional<QString> m_lastError;

    QHash<QString, QString> m_cursors;
    QSet<QString> m_processed;
    // Tasks whose reply fetch is in flight: never two at once.
    QSet<QUuid> m_repliesInFlight;
    // Channels whose message read is queued or in flight.
    QSet<QString> m_channelsInFlight;
    RequestPacer* m_pacer;
    // Cursors of completed tasks, for a task that is reopened in this run.
    QHash<QUuid, QString> m_retiredCursors;
};
