#include "chat/ChatThreadMap.h"
#include "chat/RequestPacer.h"
#include "chat/SlackManager.h"
#include "chat/SlackWire.h"
#include "integrations/common/ServiceAnswer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>

// The Slack client's reading side: the history of the watched channels page
// by page, the commands it finds, and the "note:" replies of linked threads.

namespace {

// Now minus 30 seconds in Slack's form.
QString freshSlackCursor(qint64 nowMs)
{
    const qint64 ms = nowMs - 30000;
    return QString::number(ms / 1000) + QLatin1Char('.') + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'))
        + QStringLiteral("000");
}

bool isSlackSessionError(const QString& error)
{
    return error == QLatin1String("invalid_auth") || error == QLatin1String("token_revoked")
        || error == QLatin1String("not_authed");
}

// Slack took a post or refused it for good (the message is gone, the
// reaction is there already); not so for no answer, a server fault, a wait
// or a session it no longer accepts.
bool tookOrRefused(const integrations::Answer& answer, const QJsonObject& body)
{
    if (answer.status == 0 || answer.status == 401 || answer.status == 429 || answer.status >= 500)
        return false;
    const auto error = integrations::textMember(body, QStringLiteral("error"));
    return !error || (!isSlackSessionError(*error) && *error != QLatin1String("ratelimited"));
}

} // namespace

using namespace slackwire;

// --- Reading answers -------------------------------------------------------------------

QList<QJsonObject> SlackManager::readableMessages(const QJsonArray& messages, int& skipped)
{
    QList<QJsonObject> readable;
    for (const QJsonValue& value : messages) {
        const QJsonObject message = value.toObject();
        const auto ts = integrations::textMember(message, QStringLiteral("ts"));
        if (!value.isObject() || !ts || !tsKey(*ts)) {
            ++skipped;
            continue;
        }
        readable << message;
    }
    const auto tsOf = [](const QJsonObject& m) { return m.value(QStringLiteral("ts")).toString(); };
    // Oldest first, so tasks are made in the order they were asked for.
    std::stable_sort(
        readable.begin(), readable.end(), [&](const auto& a, const auto& b) { return tsBefore(tsOf(a), tsOf(b)); });
    return readable;
}

QList<QPair<QString, QString>> SlackManager::threadReplies(
    const QJsonArray& messages, const QString& threadTS, const QString& oldest)
{
    QList<QPair<QString, QString>> replies; // ts, text
    for (const QJsonValue& value : messages) {
        const QJsonObject message = value.toObject();
        const auto ts = integrations::textMember(message, QStringLiteral("ts"));
        const auto text = integrations::textMember(message, QStringLiteral("text"));
        if (!ts || !text || !tsKey(*ts) || *ts == threadTS)
            continue;
        // Only what came after the cursor: Slack may send the whole thread.
        if (!tsBefore(oldest, *ts))
            continue;
        replies.append({ *ts, *text });
    }
    std::stable_sort(
        replies.begin(), replies.end(), [](const auto& a, const auto& b) { return tsBefore(a.first, b.first); });
    return replies;
}

// --- Polling -------------------------------------------------------------------------

qint64 SlackManager::pollIntervalMs() const
{
    return std::max<qint64>(settings::slackPollIntervalSeconds.read(m_settings), 15) * 1000;
}

void SlackManager::startPolling()
{
    stopPolling();
    m_pollTimer = new ClockTimer(m_tasks.clock(), this);
    m_pollTimer->setInterval(pollIntervalMs());
    connect(m_pollTimer, &ClockTimer::timeout, this, &SlackManager::pollChannels);
    m_pollTimer->start();
    pollChannels();
}

void SlackManager::stopPolling()
{
    if (!m_pollTimer)
        return;
    m_pollTimer->stop();
    m_pollTimer->deleteLater();
    m_pollTimer = nullptr;
}

void SlackManager::markTokenExpired()
{
    stopPolling();
    // The queued reads would only be refused too.
    m_pacer->cancel(historyBucket, [this](const QString& channel) {
        endRead(channel);
        return true;
    });
    m_tokenExpired = true;
    //: Slack card: Slack no longer accepts the stored session.
    m_lastError = tr("Slack ended the session. Sign in again.");
    changed();
}

void SlackManager::pollChannels()
{
    const std::optional<Session> session = storedSession();
    if (!session || !m_userID || m_monitorNone)
        return;
    // Each watched channel is queued once; the queue drains within the
    // method's limit, so a large workspace is read in turns, not at once.
    for (const QString& channel : channelsToPoll())
        if (!m_readsPending.contains(channel))
            fetchHistory(channel, {});
    QPointer<SlackManager> self(this);
    m_tasks.clock().callAfter(2000, this, [self] {
        if (self && self->storedSession())
            self->pollThreadNotes();
    });
}

void SlackManager::dropUnwatchedReads()
{
    if (m_readsPending.isEmpty())
        return;
    const QStringList watched = channelsToPoll();
    const QSet<QString> keep(watched.cbegin(), watched.cend());
    m_pacer->cancel(historyBucket, [&](const QString& channel) {
        if (keep.contains(channel))
            return false;
        endRead(channel);
        return true;
    });
}

void SlackManager::endRead(const QString& channelID)
{
    m_reads.remove(channelID);
    m_readsPending.remove(channelID);
}

void SlackManager::fetchHistory(const QString& channelID, const QString& pageCursor)
{
    // A channel's first cursor is kept, so a message sent between this poll
    // and the next is not left behind the next poll's fresh cursor.
    auto cursor = m_lastPollTimestamps.constFind(channelID);
    if (cursor == m_lastPollTimestamps.cend())
        cursor = m_lastPollTimestamps.insert(channelID, freshSlackCursor(m_tasks.clock().nowMs()));
    QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channelID) + QByteArrayLiteral("&oldest=")
        + formValue(*cursor) + QByteArrayLiteral("&limit=") + QByteArray::number(historyLimit);
    if (!pageCursor.isEmpty())
        parameters += QByteArrayLiteral("&cursor=") + formValue(pageCursor);
    m_readsPending.insert(channelID);
    // The next page of a read under way goes first: it holds what was sent.
    const bool queued = paced(
        historyBucket, channelID, QStringLiteral("/api/conversations.history"), parameters,
        [this, channelID, pageCursor](
            const integrations::Answer& answer) { handleHistory(answer, channelID, pageCursor); },
        !pageCursor.isEmpty());
    if (!queued)
        endRead(channelID);
}

void SlackManager::handleHistory(
    const integrations::Answer& answer, const QString& channelID, const QString& pageCursor)
{
    // A page of a read that ended meanwhile (the channel is no longer watched).
    if (!pageCursor.isEmpty() && !m_reads.contains(channelID))
        return;
    if (answer.status == 401) {
        endRead(channelID);
        markTokenExpired();
        return;
    }
    // The pacer holds the method for the wait Slack asked for.
    if (answer.status == 429) {
        endRead(channelID);
        setLastError(waitText(historyBucket));
        return;
    }
    const auto object = integrations::objectBody(answer.body);
    if (!object) {
        endRead(channelID);
        setLastError(integrations::listFailureMessage(answer, product));
        return;
    }
    const auto error = integrations::textMember(*object, QStringLiteral("error"));
    if (error && isSlackSessionError(*error)) {
        endRead(channelID);
        markTokenExpired();
        return;
    }
    const auto messages = integrations::arrayMember(*object, QStringLiteral("messages"));
    if (!messages) {
        endRead(channelID);
        setLastError(failureText(answer, error));
        return;
    }

    int skipped = 0;
    const QList<QJsonObject> readable = readableMessages(*messages, skipped);
    if (skipped)
        qCWarning(lcSlack) << "Skipped" << skipped << "unreadable messages of" << messages->size();
    if (readable.isEmpty() && skipped > 0) {
        endRead(channelID);
        setLastError(integrations::listFailureMessage(answer, product));
        return;
    }
    // Only what mentions the user is kept until the read ends, so a long
    // burst costs little memory.
    HistoryRead& read = m_reads[channelID];
    const QString mention = QStringLiteral("<@") + m_userID.value_or(QString()) + QLatin1Char('>');
    for (const QJsonObject& message : readable) {
        const QString ts = message.value(QStringLiteral("ts")).toString();
        if (read.newest.isEmpty() || tsBefore(read.newest, ts))
            read.newest = ts;
        if (message.value(QStringLiteral("text")).toString().contains(mention))
            read.mentions << message;
    }
    // Slack pages from the newest back to the cursor: the cursor moves only
    // once every page is in.
    const QJsonObject metadata = object->value(QStringLiteral("response_metadata")).toObject();
    const QString next = integrations::textMember(metadata, QStringLiteral("next_cursor")).value_or(QString());
    if (integrations::boolMember(*object, QStringLiteral("has_more")).value_or(false) && !next.isEmpty()
        && !readable.isEmpty()) {
        fetchHistory(channelID, next);
        return;
    }
    HistoryRead done = m_reads.take(channelID);
    m_readsPending.remove(channelID);
    std::stable_sort(done.mentions.begin(), done.mentions.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return tsBefore(a.value(QStringLiteral("ts")).toString(), b.value(QStringLiteral("ts")).toString());
    });
    if (m_processedMessageTS.size() > processedLimit)
        m_processedMessageTS.clear();
    // Tasks and cursor are saved together before any answer goes out.
    holdPosts();
    if (m_userID)
        for (const QJsonObject& message : std::as_const(done.mentions))
            handleMessage(message, channelID, *m_userID);
    const QString current = m_lastPollTimestamps.value(channelID);
    if (!done.newest.isEmpty() && (current.isEmpty() || tsBefore(current, done.newest))) {
        m_lastPollTimestamps.insert(channelID, done.newest);
        saveChannelCursors();
    }
    saveAndReleasePosts();
    setLastError({});
}

void SlackManager::handleMessage(const QJsonObject& message, const QString& channelID, const QString& userID)
{
    const auto text = integrations::textMember(message, QStringLiteral("text"));
    const QString ts = message.value(QStringLiteral("ts")).toString();
    if (!text || message.contains(QStringLiteral("subtype")))
        return;
    if (!text->contains(QStringLiteral("<@") + userID + QLatin1Char('>')))
        return;
    if (m_processedMessageTS.contains(ts) || hasTaskFrom(channelID, ts))
        return;
    m_processedMessageTS.insert(ts);

    const SlackCommandParser parser;
    const QDateTime now = m_tasks.clock().now();
    if (settings::slackQueryEnabled.read(m_settings)) {
        if (const auto reply = parser.answerQuery(*text, m_tasks.tasks(), now)) {
            postMessage(channelID, *reply, ts);
            return;
        }
    }
    const qint64 duration = std::max<qint64>(settings::slackDefaultDurationMinutes.read(m_settings), 1);
    const auto command = parser.parseCreateCommand(*text, duration, now);
    if (!command)
        return;
    createTask(*command, channelID, ts, integrations::textMember(message, QStringLiteral("user")));
}

void SlackManager::saveChannelCursors()
{
    chatthreadmap::saveChannelCursors(m_settings, QString::fromLatin1(channelCursorsKey), m_lastPollTimestamps);
}

// --- Tasks and posts -------------------------------------------------------------------

void SlackManager::createTask(const ChatCommandParser::ParsedCommand& command, const QString& channelID,
    const QString& messageTS, const std::optional<QString>& requesterID)
{
    if (!addCommandTask(SlackCommandParser(), command, channelID, messageTS, requesterID)) {
        qCWarning(lcSlack) << "A command asked for a length no task can have:" << command.durationMinutes << "minutes";
        return;
    }
    if (settings::slackSendConfirmation.read(m_settings))
        addReaction(QString::fromLatin1(confirmationReaction), channelID, messageTS);
}

void SlackManager::postMessage(const QString& channelID, const QString& text, const QString& threadTS)
{
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    if (!threadTS.isEmpty() && keepWhileHeld({ PendingPost::Kind::reply, channelID, threadTS, text }))
        return;
    sendMessage(channelID, text, threadTS, {});
}

void SlackManager::sendMessage(const QString& channelID, const QString& text, const QString& threadTS,
    std::function<void(const integrations::Answer&)> answered)
{
    QByteArray parameters
        = QByteArrayLiteral("channel=") + formValue(channelID) + QByteArrayLiteral("&text=") + formValue(text);
    if (!threadTS.isEmpty())
        parameters += QByteArrayLiteral("&thread_ts=") + formValue(threadTS);
    pacedPost(QStringLiteral("chat.postMessage:") + channelID, QStringLiteral("/api/chat.postMessage"), parameters, 3,
        std::move(answered));
}

void SlackManager::addReaction(const QString& name, const QString& channelID, const QString& timestamp)
{
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    if (keepWhileHeld({ PendingPost::Kind::reaction, channelID, timestamp, name }))
        return;
    sendReaction(name, channelID, timestamp, {});
}

void SlackManager::sendReaction(const QString& name, const QString& channelID, const QString& timestamp,
    std::function<void(const integrations::Answer&)> answered)
{
    const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channelID)
        + QByteArrayLiteral("&timestamp=") + formValue(timestamp) + QByteArrayLiteral("&name=") + formValue(name);
    pacedPost(
        QStringLiteral("reactions.add"), QStringLiteral("/api/reactions.add"), parameters, 3, std::move(answered));
}

// A reaction Slack has already is "already_reacted": added once, however
// often asked. A reply may have gone out before a stop: the thread is read
// first, and a reply of the user's with the same text is not posted again.
void SlackManager::sendPendingPost(const PendingPost& post, bool mayBeThere)
{
    if (post.kind == PendingPost::Kind::reaction || !mayBeThere) {
        postPending(post);
        return;
    }
    const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(post.channel) + QByteArrayLiteral("&ts=")
        + formValue(post.message) + QByteArrayLiteral("&limit=1000");
    const bool queued = paced(repliesBucket, {}, QStringLiteral("/api/conversations.replies"), parameters,
        [this, post](const integrations::Answer& answer) {
            const auto object = integrations::objectBody(answer);
            const auto messages
                = object ? integrations::arrayMember(*object, QStringLiteral("messages")) : std::nullopt;
            if (!messages || !m_userID) {
                // Unread: again at the next start, unless Slack refused for
                // good (the thread is gone).
                const bool refused
                    = m_userID && object && object->contains(QStringLiteral("error")) && tookOrRefused(answer, *object);
                pendingPostAnswered(post, refused);
                return;
            }
            for (const QJsonValue& value : *messages) {
                const QJsonObject message = value.toObject();
                if (message.value(QStringLiteral("user")).toString() == *m_userID
                    && unescapedText(message.value(QStringLiteral("text")).toString()) == post.text) {
                    pendingPostAnswered(post, true);
                    return;
                }
            }
            postPending(post);
        });
    if (!queued)
        pendingPostAnswered(post, false);
}

void SlackManager::postPending(const PendingPost& post)
{
    // Refused for good (the message is gone, the reaction is there): done
    // with; no answer, a server fault or a wait: again at the next start.
    const auto answered = [this, post](const integrations::Answer& reply) {
        pendingPostAnswered(post, tookOrRefused(reply, integrations::objectBody(reply).value_or(QJsonObject())));
    };
    const std::optional<Session> session = storedSession();
    if (!session) {
        pendingPostAnswered(post, false);
        return;
    }
    if (post.kind == PendingPost::Kind::reaction)
        sendReaction(post.text, post.channel, post.message, answered);
    else
        sendMessage(post.channel, post.text, post.message, answered);
}

// --- Thread notes ----------------------------------------------------------------------

void SlackManager::pollThreadNotes()
{
    if (!settings::slackNotesEnabled.read(m_settings))
        return;
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    for (const QUuid& id : nextNotesTurn(m_threadFetches)) {
        const Task* task = m_tasks.task(id);
        const QString channel = *task->slackChannel;
        const QString root = *task->slackMessageTS;
        const QString oldest = threadMap().value(id, root);
        const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channel) + QByteArrayLiteral("&ts=")
            + formValue(root) + QByteArrayLiteral("&oldest=") + formValue(oldest) + QByteArrayLiteral("&limit=50");
        m_threadFetches.insert(id);
        if (!paced(repliesBucket, {}, QStringLiteral("/api/conversations.replies"), parameters,
                [this, id, channel, root, oldest](
                    const integrations::Answer& answer) { handleThreadReplies(answer, id, channel, root, oldest); }))
            m_threadFetches.remove(id);
    }
}

void SlackManager::handleThreadReplies(const integrations::Answer& answer, const QUuid& taskID,
    const QString& channelID, const QString& threadTS, const QString& oldest)
{
    m_threadFetches.remove(taskID);
    if (answer.status == 429)
        return; // the bucket waits as asked; the thread is read again later
    const auto object = integrations::objectBody(answer.body);
    const auto messages = object ? integrations::arrayMember(*object, QStringLiteral("messages")) : std::nullopt;
    if (!messages)
        return;
    const QList<QPair<QString, QString>> replies = threadReplies(*messages, threadTS, oldest);
    if (replies.isEmpty())
        return;
    for (const auto& [ts, text] : replies)
        if (const auto note = noteFromReply(text))
            applyThreadNote(taskID, *note, channelID, ts);
    setThreadEntry(taskID, replies.last().first);
}
