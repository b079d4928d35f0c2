#include "chat/ChatThreadMap.h"
#include "chat/DiscordManager.h"
#include "chat/DiscordWire.h"
#include "chat/RequestPacer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>

// The Discord client's reading side: the messages of the watched channels
// page by page, the commands among them, and the "note:" replies to linked
// messages; and the posts and reactions that answer them.

namespace {

constexpr qint64 discordEpochMs = 1420070400000;

} // namespace

using namespace discordwire;

// --- Reading answers ----------------------------------------------------------------

std::optional<QList<QJsonObject>> DiscordManager::parseMessages(
    int status, const QByteArray& body, const QString& cursor, int& skipped)
{
    const std::optional<QJsonArray> list = topList(status, body);
    if (!list)
        return std::nullopt;
    // Discord lists the newest first: the messages are handled oldest
    // first, and the cursor becomes the greatest id handled.
    QList<QJsonObject> messages;
    for (const QJsonValue& element : *list) {
        const QJsonObject object = element.toObject();
        const QString id = object.value(QStringLiteral("id")).toString();
        if (!element.isObject() || !isSnowflake(id)) {
            ++skipped;
            continue;
        }
        // Only what lies after the cursor: an answer that ignores it runs nothing again.
        if (!isSnowflake(cursor) || snowflakeLess(cursor, id))
            messages.append(object);
    }
    std::stable_sort(messages.begin(), messages.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return snowflakeLess(a.value(QStringLiteral("id")).toString(), b.value(QStringLiteral("id")).toString());
    });
    return messages;
}

std::optional<QList<QJsonObject>> DiscordManager::parseReplies(
    int status, const QByteArray& body, const QString& cursorSent, QString& newest)
{
    // Oldest first, each reply only when newer than the cursor sent, so an
    // answer that overlaps an earlier one adds nothing twice.
    int skipped = 0;
    std::optional<QList<QJsonObject>> messages = parseMessages(status, body, cursorSent, skipped);
    if (messages && !messages->isEmpty()) {
        const QString last = messages->constLast().value(QStringLiteral("id")).toString();
        if (!isSnowflake(newest) || snowflakeLess(newest, last))
            newest = last;
    }
    return messages;
}

// --- Polling ----------------------------------------------------------------------------

void DiscordManager::startPolling()
{
    const qint64 seconds = settings::discordPollIntervalSeconds.read(m_settings);
    m_pollTimer->stop();
    m_pollTimer->setInterval(std::min<qint64>(seconds, 24 * 3600) * 1000);
    m_pollTimer->start();
    emit stateChanged();
    pollChannels();
}

void DiscordManager::stopPolling()
{
    if (!m_pollTimer->isActive())
        return;
    m_pollTimer->stop();
    emit stateChanged();
}

void DiscordManager::markTokenExpired()
{
    m_tokenExpired = true;
    m_pollTimer->stop();
    // The queued reads would only be refused too.
    m_pacer->cancel({}, [this](const QString& channel) {
        if (channel.isEmpty())
            return false;
        m_channelsInFlight.remove(channel);
        return true;
    });
    emit stateChanged();
}

QString DiscordManager::snowflakeFor(qint64 msSinceEpoch)
{
    return QString::number(quint64(msSinceEpoch - discordEpochMs) << 22);
}

QString DiscordManager::snowflakeForNow() const { return snowflakeFor(m_tasks.clock().nowMs()); }

void DiscordManager::pollChannels()
{
    if (!hasStoredToken() || !m_userID || m_monitorNone)
        return;
    // The service asked to wait: this cycle is skipped.
    if (m_tasks.clock().nowMs() < m_holdUntilMs)
        return;
    for (const QString& id : channelsToPoll())
        fetchMessages(id, *m_userID);
    QPointer<DiscordManager> self(this);
    m_tasks.clock().callAfter(2000, this, [self] {
        if (self && self->hasStoredToken())
            self->pollThreadNotes();
    });
}

void DiscordManager::fetchMessages(const QString& channelID, const QString& userID, bool nextPage)
{
    // One read per channel at a time: a slow answer is not asked for again.
    if (m_channelsInFlight.contains(channelID) && !nextPage)
        return;
    if (!m_cursors.contains(channelID))
        m_cursors.insert(channelID, snowflakeForNow());
    const QString path = QStringLiteral("/api/v10/channels/%1/messages?limit=%2&after=%3")
                             .arg(encoded(channelID))
                             .arg(pollLimit)
                             .arg(encoded(m_cursors.value(channelID)));
    m_channelsInFlight.insert(channelID);
    // The next page of a burst goes first; every read of a channel shares its route's bucket.
    if (!paced(
            QStringLiteral("messages:") + channelID, channelID, "GET", path, {},
            [this, channelID, userID](const Answer& answer) { handleMessages(channelID, userID, answer); }, nextPage))
        m_channelsInFlight.remove(channelID);
}

void DiscordManager::handleMessages(const QString& channelID, const QString& userID, const Answer& answer)
{
    // Not watched any more: what was read is dropped with the read.
    if (!m_channelsInFlight.contains(channelID))
        return;
    int skipped = 0;
    const std::optional<QList<QJsonObject>> read
        = parseMessages(answer.status, answer.body, m_cursors.value(channelID), skipped);
    if (!read) {
        m_channelsInFlight.remove(channelID);
        noteFailure(answer, true);
        return;
    }
    QList<QJsonObject> messages = *read;
    if (skipped > 0)
        qCWarning(lcDiscord).noquote()
            << QStringLiteral("[DiscordManager] skipped %1 message(s) that could not be read").arg(skipped);
    if (messages.isEmpty() && skipped > 0) {
        m_channelsInFlight.remove(channelID);
        noteFailure(answer, true);
        return;
    }
    clearError();
    // More than was asked for: the oldest are taken now, the rest at the next
    // polls, so one answer never floods the task list.
    if (messages.size() > pollLimit)
        messages.resize(pollLimit);
    if (m_processed.size() > processedLimit) {
        QStringList kept(m_processed.begin(), m_processed.end());
        std::sort(kept.begin(), kept.end(), snowflakeLess);
        m_processed = QSet<QString>(kept.end() - processedKept, kept.end());
    }
    const QString mention = QStringLiteral("<@") + userID + QLatin1Char('>');
    const QString nickMention = QStringLiteral("<@!") + userID + QLatin1Char('>');
    const DiscordCommandParser parser;
    const QDateTime now = m_tasks.clock().now();
    // A page's tasks and the cursor past it are saved together before any
    // answer goes out; Discord pages from the cursor forwards.
    holdPosts();
    for (const QJsonObject& message : std::as_const(messages)) {
        const QJsonValue content = message.value(QStringLiteral("content"));
        const QString id = message.value(QStringLiteral("id")).toString();
        const QJsonValue type = message.value(QStringLiteral("type"));
        // Plain messages and replies; joins, pins and the like are not commands.
        if (!content.isString() || !(isInteger(type, 0) || isInteger(type, 19)))
            continue;
        const QString text = content.toString();
        if (!text.contains(mention) && !text.contains(nickMention))
            continue;
        if (m_processed.contains(id) || hasTaskFrom(channelID, id))
            continue;
        m_processed.insert(id);
        if (settings::discordQueryEnabled.read(m_settings)) {
            if (const std::optional<QString> reply = parser.answerQuery(text, m_tasks.tasks(), now)) {
                postMessage(channelID, *reply, id);
                continue;
            }
        }
        const std::optional<ChatCommandParser::ParsedCommand> command
            = parser.parseCreateCommand(text, settings::discordDefaultDurationMinutes.read(m_settings), now);
        if (!command)
            continue;
        const QJsonValue author = message.value(QStringLiteral("author")).toObject().value(QStringLiteral("id"));
        createTask(*command, channelID, id, author.isString() ? std::optional(author.toString()) : std::nullopt);
    }
    if (!messages.isEmpty()) {
        m_cursors.insert(channelID, messages.last().value(QStringLiteral("id")).toString());
        saveChannelCursors();
    }
    saveAndReleasePosts();
    // A full page: more may wait after it.
    if (messages.size() >= pollLimit && m_userID) {
        fetchMessages(channelID, *m_userID, true);
        return;
    }
    m_channelsInFlight.remove(channelID);
}

void DiscordManager::saveChannelCursors()
{
    chatthreadmap::saveChannelCursors(m_settings, key(channelCursorsKey), m_cursors);
}

// --- Tasks and posts -----------------------------------------------------------------------

void DiscordManager::createTask(const ChatCommandParser::ParsedCommand& command, const QString& channelID,
    const QString& messageID, const std::optional<QString>& requesterID)
{
    if (!addCommandTask(DiscordCommandParser(), command, channelID, messageID, requesterID)) {
        qCWarning(lcDiscord) << "A command asked for a length no task can have:" << command.durationMinutes
                             << "minutes";
        return;
    }
    if (settings::discordSendConfirmation.read(m_settings))
        addReaction(QString::fromUtf8(confirmationReaction), channelID, messageID);
}

void DiscordManager::postMessage(const QString& channelID, const QString& content, const QString& replyToMessageID)
{
    const std::optional<QString> token = storedToken();
    if (!token || channelID.isEmpty())
        return;
    if (!replyToMessageID.isEmpty()
        && keepWhileHeld({ PendingPost::Kind::reply, channelID, replyToMessageID, content }))
        return;
    sendMessage(channelID, content, replyToMessageID, {});
}

void DiscordManager::sendMessage(const QString& channelID, const QString& content, const QString& replyToMessageID,
    std::function<void(const Answer&)> answered)
{
    QJsonObject body { { QStringLiteral("content"), content } };
    if (!replyToMessageID.isEmpty())
        body.insert(
            QStringLiteral("message_reference"), QJsonObject { { QStringLiteral("message_id"), replyToMessageID } });
    pacedWrite(QStringLiteral("post:") + channelID, "POST",
        QStringLiteral("/api/v10/channels/%1/messages").arg(encoded(channelID)),
        QJsonDocument(body).toJson(QJsonDocument::Compact), 3, std::move(answered));
}

void DiscordManager::pacedWrite(const QString& bucket, const QByteArray& verb, const QString& path,
    const QByteArray& body, int attempts, std::function<void(const Answer&)> answered)
{
    const bool queued = paced(
        bucket, {}, verb, path, body, [this, bucket, verb, path, body, attempts, answered](const Answer& answer) {
            // The route is held for the wait asked; the post then goes again.
            if (answer.status == 429 && attempts > 1) {
                pacedWrite(bucket, verb, path, body, attempts - 1, answered);
                return;
            }
            if (answer.status < 200 || answer.status >= 300)
                noteFailure(answer, false);
            if (answered)
                answered(answer);
        });
    if (!queued && answered)
        answered(Answer {});
}

void DiscordManager::addReaction(const QString& emoji, const QString& channelID, const QString& messageID)
{
    const std::optional<QString> token = storedToken();
    if (!token || channelID.isEmpty() || messageID.isEmpty() || emoji.isEmpty())
        return;
    if (keepWhileHeld({ PendingPost::Kind::reaction, channelID, messageID, emoji }))
        return;
    sendReaction(emoji, channelID, messageID, {});
}

void DiscordManager::sendReaction(const QString& emoji, const QString& channelID, const QString& messageID,
    std::function<void(const Answer&)> answered)
{
    const QString path = QStringLiteral("/api/v10/channels/%1/messages/%2/reactions/%3/@me")
                             .arg(encoded(channelID), encoded(messageID), encoded(emoji));
    pacedWrite(QStringLiteral("reactions:") + channelID, "PUT", path, {}, 3, std::move(answered));
}

// Adding a reaction is the same PUT however often it is made: Discord keeps
// one. A reply may have gone out before a stop: the messages after the
// command are read first, and a reply of the user's to it with the same
// text is not posted again.
void DiscordManager::sendPendingPost(const PendingPost& post, bool mayBeThere)
{
    if (post.kind == PendingPost::Kind::reply && mayBeThere)
        findReply(post, post.message, replyCheckPages);
    else
        postPending(post);
}

void DiscordManager::findReply(const PendingPost& post, const QString& after, int pages)
{
    const QString path
        = QStringLiteral("/api/v10/channels/%1/messages?after=%2&limit=100").arg(encoded(post.channel), encoded(after));
    const bool queued = paced(
        QStringLiteral("messages:") + post.channel, {}, "GET", path, {}, [this, post, pages](const Answer& answer) {
            int skipped = 0;
            const std::optional<QList<QJsonObject>> read = parseMessages(answer.status, answer.body, {}, skipped);
            if (!read || !m_userID) {
                // Unread: again at the next start, unless the channel is gone.
                pendingPostAnswered(post, answer.status == 403 || answer.status == 404);
                return;
            }
            for (const QJsonObject& message : *read) {
                if (message.value(QStringLiteral("author")).toObject().value(QStringLiteral("id")).toString()
                        == *m_userID
                    && message.value(QStringLiteral("message_reference"))
                            .toObject()
                            .value(QStringLiteral("message_id"))
                            .toString()
                        == post.message
                    && message.value(QStringLiteral("content")).toString() == post.text) {
                    pendingPostAnswered(post, true);
                    return;
                }
            }
            // A full page: the reply may lie further on.
            if (read->size() + skipped >= 100 && !read->isEmpty() && pages > 1) {
                findReply(post, read->constLast().value(QStringLiteral("id")).toString(), pages - 1);
                return;
            }
            postPending(post);
        });
    if (!queued)
        pendingPostAnswered(post, false);
}

void DiscordManager::postPending(const PendingPost& post)
{
    // Taken, or refused for good (the message or channel is gone): done
    // with; no answer, a server fault or a wait: again at the next start.
    const auto answered = [this, post](const Answer& answer) {
        pendingPostAnswered(
            post, answer.status != 0 && answer.status != 401 && answer.status != 429 && answer.status < 500);
    };
    if (!storedToken()) {
        pendingPostAnswered(post, false);
        return;
    }
    if (post.kind == PendingPost::Kind::reaction)
        sendReaction(post.text, post.channel, post.message, answered);
    else
        sendMessage(post.channel, post.text, post.message, answered);
}

// --- Thread notes --------------------------------------------------------------------------

void DiscordManager::markCompleted(const QUuid& taskID)
{
    if (threadMap().contains(taskID))
        m_retiredCursors.insert(taskID, threadMap().value(taskID));
    ChatThreadClient::markCompleted(taskID);
}

void DiscordManager::pollThreadNotes()
{
    if (!settings::discordNotesEnabled.read(m_settings))
        return;
    for (const QUuid& id : nextNotesTurn(m_repliesInFlight)) {
        const Task* task = m_tasks.task(id);
        fetchThreadReplies(id, *task->discordChannel, *task->discordMessageID);
    }
}

void DiscordManager::fetchThreadReplies(const QUuid& taskID, const QString& channelID, const QString& messageID)
{
    // Two fetches of one task would start from the same cursor.
    if (m_repliesInFlight.contains(taskID))
        return;
    QString cursor = threadMap().value(taskID, m_retiredCursors.value(taskID, messageID));
    // A stored cursor that is no message id would be refused at every poll.
    if (!isSnowflake(cursor))
        cursor = messageID;
    const QString path = QStringLiteral("/api/v10/channels/%1/messages?after=%2&limit=%3")
                             .arg(encoded(channelID), encoded(cursor))
                             .arg(repliesLimit);
    m_repliesInFlight.insert(taskID);
    if (!paced(QStringLiteral("messages:") + channelID, {}, "GET", path, {},
            [this, taskID, channelID, messageID, cursor](const Answer& answer) {
                m_repliesInFlight.remove(taskID);
                handleThreadReplies(taskID, channelID, messageID, cursor, answer);
            }))
        m_repliesInFlight.remove(taskID);
}

void DiscordManager::handleThreadReplies(const QUuid& taskID, const QString& channelID, const QString& messageID,
    const QString& cursorSent, const Answer& answer)
{
    QString newest = cursorSent;
    const std::optional<QList<QJsonObject>> messages = parseReplies(answer.status, answer.body, cursorSent, newest);
    if (!messages) {
        noteFailure(answer, false);
        return;
    }
    for (const QJsonObject& message : *messages) {
        const QJsonValue content = message.value(QStringLiteral("content"));
        const QJsonValue reference = message.value(QStringLiteral("message_reference"));
        if (!content.isString() || !reference.isObject()
            || reference.toObject().value(QStringLiteral("message_id")) != QJsonValue(messageID))
            continue;
        if (const auto note = noteFromReply(content.toString()))
            applyThreadNote(taskID, *note, channelID, message.value(QStringLiteral("id")).toString());
    }
    if (newest != cursorSent)
        setThreadCursor(taskID, newest);
}

void DiscordManager::setThreadCursor(const QUuid& taskID, const QString& messageID)
{
    const QString current = threadMap().value(taskID, m_retiredCursors.value(taskID));
    // Never backwards: a late answer does not undo a newer cursor.
    if (isSnowflake(current) && !snowflakeLess(current, messageID))
        return;
    if (m_retiredCursors.contains(taskID))
        m_retiredCursors.insert(taskID, messageID);
    setThreadEntry(taskID, messageID);
}
