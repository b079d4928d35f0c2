#include "chat/SlackManager.h"

#include "chat/RequestPacer.h"
#include "integrations/common/FilterSelection.h"
#include "integrations/common/ServiceAnswer.h"
#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcSlack, "quorent.slack", QtWarningMsg)

namespace {

SlackManager* g_sharedSlackManager = nullptr;

const QString product = QStringLiteral("Slack");

// A form value: everything but unreserved ASCII percent-encoded.
QByteArray formValue(const QString& text) { return QUrl::toPercentEncoding(text); }

// A Slack timestamp ("1765800000.000100") as a pair that orders like the time
// it names; nothing for any other text.
std::optional<std::pair<qint64, qint64>> tsKey(const QString& ts)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,12})\\.(\\d{1,9})$"));
    const QRegularExpressionMatch m = form.match(ts);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair { m.captured(1).toLongLong(), m.captured(2).leftJustified(9, QLatin1Char('0')).toLongLong() };
}

bool tsBefore(const QString& a, const QString& b) { return tsKey(a) < tsKey(b); }

// Now minus 30 seconds in Slack's form.
QString freshCursor(qint64 nowMs)
{
    const qint64 ms = nowMs - 30000;
    return QString::number(ms / 1000) + QLatin1Char('.') + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'))
        + QStringLiteral("000");
}

// Slack's published per-method rate limits (requests per minute, per
// workspace): conversations.history and conversations.replies are Tier 3
// (50), conversations.list Tier 2 (20), reactions.add Tier 3 (50);
// chat.postMessage is special, one message a second per channel. The limits
// are kept exactly, in any 60-second window.
void setSlackLimits(RequestPacer& pacer)
{
    pacer.setLimit(QStringLiteral("conversations.history"), { 50, 60000 });
    pacer.setLimit(QStringLiteral("conversations.replies"), { 50, 60000 });
    pacer.setLimit(QStringLiteral("conversations.list"), { 20, 60000 });
    pacer.setLimit(QStringLiteral("reactions.add"), { 50, 60000 });
    pacer.setLimit(QStringLiteral("chat.postMessage"), { 1, 1000 });
    // Posts and reactions waiting beyond this are dropped; reads are queued
    // once per channel.
    pacer.setQueueLimit(20000);
}

const QString historyBucket = QStringLiteral("conversations.history");
const QString repliesBucket = QStringLiteral("conversations.replies");
const QString listBucket = QStringLiteral("conversations.list");

bool isSessionError(const QString& error)
{
    return error == QLatin1String("invalid_auth") || error == QLatin1String("token_revoked")
        || error == QLatin1String("not_authed");
}

} // namespace

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : SlackManager(defaults, store, KeychainStore::shared(), parent)
{
}

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent)
    : ChatThreadClient(Service { threadMapKey, "*", completionReaction, &Task::slackChannel, &Task::slackMessageTS },
        defaults, store, parent)
    , m_keychain(keychain)
    , m_tasks(store)
    , m_settings(defaults)
    , m_net(new net::Client(this))
    , m_pacer(new RequestPacer(store.clock(), this))
{
    setSlackLimits(*m_pacer);
    const auto noteChange = [this](const QList<QUuid>& ids) {
        const qint64 now = m_tasks.clock().nowMs();
        for (const QUuid& id : ids)
            m_changedAt.insert(id, now);
    };
    connect(&store, &TaskManager::tasksAdded, this, noteChange);
    connect(&store, &TaskManager::tasksUpdated, this, noteChange);
    const auto text = [&](const char* key) -> std::optional<QString> {
        const QVariant value = defaults.value(QString::fromLatin1(key));
        if (value.metaType().id() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    };
    m_userID = text(userIDKey);
    m_userName = text(userNameKey);
    m_workspaceName = text(workspaceNameKey);

    const QVariant selected = defaults.value(QString::fromLatin1(selectedChannelsKey));
    QSet<QString> ids;
    if (selected.metaType().id() == QMetaType::QStringList)
        for (const QString& id : selected.toStringList())
            ids.insert(id);
    else if (selected.metaType().id() == QMetaType::QVariantList)
        for (const QVariant& id : selected.toList())
            if (id.metaType().id() == QMetaType::QString)
                ids.insert(id.toString());
    setSelectedChannelIDs(ids);
    setMonitorNone(settings::slackMonitorNone.read(defaults));

    setConnected(
        m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userTokenKeychainKey)).ok()
        && m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userCookieKeychainKey))
               .ok());

    const QVariantMap cursors = defaults.map(QString::fromLatin1(channelCursorsKey));
    QHash<QString, QString> loaded;
    bool allText = true;
    for (auto it = cursors.cbegin(); it != cursors.cend() && allText; ++it) {
        allText = it.value().metaType().id() == QMetaType::QString;
        loaded.insert(it.key(), it.value().toString());
    }
    if (allText)
        m_lastPollTimestamps = loaded;
}

SlackManager::~SlackManager()
{
    if (g_sharedSlackManager == this)
        g_sharedSlackManager = nullptr;
}

SlackManager& SlackManager::shared()
{
    if (!g_sharedSlackManager)
        g_sharedSlackManager
            = new SlackManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedSlackManager;
}

void SlackManager::changed() { emit stateChanged(); }

void SlackManager::setLastError(const QString& message)
{
    if (m_lastError == message)
        return;
    m_lastError = message;
    changed();
}

void SlackManager::setListError(const QString& message)
{
    if (m_listError == message)
        return;
    m_listError = message;
    changed();
}

void SlackManager::setStagedToken(const QString& token)
{
    if (m_stagedToken == token)
        return;
    m_stagedToken = token;
    changed();
}

void SlackManager::setStagedCookie(const QString& cookie)
{
    if (m_stagedCookie == cookie)
        return;
    m_stagedCookie = cookie;
    changed();
}

void SlackManager::setSelectedChannelIDs(const QSet<QString>& ids)
{
    m_selectedChannelIDs = ids;
    filterselection::store(m_settings, QString::fromLatin1(selectedChannelsKey), ids);
    dropUnwatchedReads();
    changed();
}

void SlackManager::setMonitorNone(bool none)
{
    m_monitorNone = none;
    settings::slackMonitorNone.write(m_settings, none);
    dropUnwatchedReads();
    changed();
}

QStringList SlackManager::channelsToPoll() const
{
    if (m_monitorNone)
        return {};
    if (!m_selectedChannelIDs.isEmpty()) {
        QStringList ids(m_selectedChannelIDs.cbegin(), m_selectedChannelIDs.cend());
        ids.sort();
        return ids;
    }
    QStringList ids;
    for (const SlackChannel& channel : m_availableChannels)
        ids << channel.id;
    return ids;
}

bool SlackManager::isPolling() const { return m_pollTimer && m_pollTimer->isActive(); }

std::optional<SlackManager::Session> SlackManager::storedSession() const
{
    const KeychainResult token
        = m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userTokenKeychainKey));
    if (!token.ok())
        return std::nullopt;
    const KeychainResult cookie
        = m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userCookieKeychainKey));
    return Session { token.text(), cookie.ok() ? cookie.text() : QString() };
}

QNetworkRequest SlackManager::makeRequest(const QString& path) const
{
    const QUrl base = serviceurl::read(settings::slackBaseUrl, m_settings);
    QNetworkRequest request(base.isEmpty() ? QUrl() : serviceurl::join(base, path));
    request.setTransferTimeout(m_requestTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

QByteArray SlackManager::requestBody(const QString& token, const QByteArray& parameters)
{
    QByteArray body = QByteArrayLiteral("token=") + formValue(token);
    if (!parameters.isEmpty())
        body += '&' + parameters;
    return body;
}

void SlackManager::send(const QString& path, const Session& session, const QByteArray& parameters,
    std::function<void(const integrations::Answer&)> done)
{
    QNetworkRequest request = makeRequest(path);
    if (request.url().isEmpty())
        return;
    // The cookie value goes as Slack set it; a value that could break the
    // header is not sent at all.
    const QByteArray cookie = session.cookie.toUtf8();
    if (!cookie.isEmpty() && !cookie.contains(';') && !cookie.contains('\n') && !cookie.contains('\r'))
        request.setRawHeader("Cookie", QByteArrayLiteral("d=") + cookie);
    net::Request r;
    r.request = request;
    r.verb = "POST";
    r.body = requestBody(session.token, parameters);
    r.stallMs = m_requestTimeoutMs;
    // A wait Slack asks for is the pacer's to keep, with the method's budget.
    r.retry = false;
    const quint64 generation = m_generation;
    m_net->send(std::move(r), [this, generation, done = std::move(done)](const net::Result& result) {
        if (generation != m_generation)
            return;
        done(result);
    });
}

bool SlackManager::paced(const QString& bucket, const QString& tag, const QString& path, const QByteArray& parameters,
    std::function<void(const integrations::Answer&)> done, bool first)
{
    const quint64 generation = m_generation;
    return m_pacer->enqueue(
        bucket, tag,
        [this, bucket, tag, path, parameters, generation, done = std::move(done)]() mutable {
            const std::optional<Session> session = storedSession();
            if (generation != m_generation)
                return;
            if (!session) {
                // Nothing to send it with: a read it belongs to ends here.
                if (bucket == listBucket)
                    m_listReading = false;
                else if (bucket == historyBucket)
                    endRead(tag);
                return;
            }
            send(path, *session, parameters, [this, bucket, done = std::move(done)](const integrations::Answer& reply) {
                if (reply.status == 429) {
                    const int wait = integrations::retryAfterSeconds(reply.retryAfter).value_or(60);
                    m_pacer->holdUntil(bucket, m_tasks.clock().nowMs() + qint64(wait) * 1000);
                }
                done(reply);
            });
        },
        first);
}

void SlackManager::pacedPost(const QString& bucket, const QString& path, const QByteArray& parameters, int attempts)
{
    paced(bucket, {}, path, parameters, [this, bucket, path, parameters, attempts](const integrations::Answer& reply) {
        if (reply.status == 429 && attempts > 1) {
            pacedPost(bucket, path, parameters, attempts - 1);
            return;
        }
        if (!reply.ok())
            qCDebug(lcSlack) << "A post failed:" << path << reply.status;
    });
}

// --- Session -------------------------------------------------------------------------

void SlackManager::verify(const QString& token, const QString& cookie)
{
    const QString t = token.trimmed();
    const QString c = cookie.trimmed();
    if (t.isEmpty() || c.isEmpty())
        return;
    m_isVerifying = true;
    m_verifyError.clear();
    changed();
    send(QStringLiteral("/api/auth.test"), Session { t, c }, {},
        [this, t, c](const integrations::Answer& answer) { handleAuthTest(answer, t, c); });
    if (makeRequest(QStringLiteral("/api/auth.test")).url().isEmpty()) {
        m_isVerifying = false;
        //: Slack card: the sign-in got no usable answer. "Slack" is the product name.
        m_verifyError = tr("Could not reach Slack");
        changed();
    }
}

QString SlackManager::errorMessage(const QByteArray& body)
{
    if (const auto object = integrations::objectBody(body))
        if (const auto error = integrations::textMember(*object, QStringLiteral("error")))
            return *error;
    //: Slack card: the sign-in got no usable answer. "Slack" is the product name.
    return tr("Could not reach Slack");
}

void SlackManager::handleAuthTest(const integrations::Answer& answer, const QString& token, const QString& cookie)
{
    m_isVerifying = false;
    const auto object = integrations::objectBody(answer.body);
    const auto userID = object ? integrations::textMember(*object, QStringLiteral("user_id")) : std::nullopt;
    const auto user = object ? integrations::textMember(*object, QStringLiteral("user")) : std::nullopt;
    const auto team = object ? integrations::textMember(*object, QStringLiteral("team")) : std::nullopt;
    const bool ok = object && integrations::boolMember(*object, QStringLiteral("ok")).value_or(false);
    if (!ok || !userID || !user || !team) {
        m_verifyError = errorMessage(answer.body);
        qCWarning(lcSlack) << "Sign-in refused, HTTP status" << answer.status;
        changed();
        return;
    }

    const QString service = QString::fromLatin1(keychainService);
    const KeychainResult savedToken = m_keychain.saveString(service, QString::fromLatin1(userTokenKeychainKey), token);
    const KeychainResult savedCookie = savedToken.ok()
        ? m_keychain.saveString(service, QString::fromLatin1(userCookieKeychainKey), cookie)
        : savedToken;
    if (!savedCookie.ok()) {
        // Half a session is no session: nothing of it stays behind.
        m_keychain.remove(service, QString::fromLatin1(userTokenKeychainKey));
        m_keychain.remove(service, QString::fromLatin1(userCookieKeychainKey));
        //: Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring's error.
        m_verifyError = tr("The session could not be kept in the keyring: %1").arg(savedCookie.error);
        changed();
        return;
    }

    m_settings.set(QString::fromLatin1(userIDKey), *userID);
    m_settings.set(QString::fromLatin1(userNameKey), *user);
    m_settings.set(QString::fromLatin1(workspaceNameKey), *team);
    m_userID = *userID;
    m_userName = *user;
    m_workspaceName = *team;
    m_verifyError.clear();
    m_tokenExpired = false;
    m_lastError.clear();
    m_listError.clear();
    m_stagedToken.clear();
    m_stagedCookie.clear();
    setConnected(true);
    changed();
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("slack") } });
    fetchChannels();
    startPolling();
}

void SlackManager::fetchChannels()
{
    // A list read under way is not started twice.
    if (!storedSession() || m_listReading)
        return;
    m_listReading = true;
    m_listPages.clear();
    fetchChannelPage({});
}

void SlackManager::fetchChannelPage(const QString& pageCursor)
{
    QByteArray parameters = QByteArrayLiteral("types=public_channel%2Cprivate_channel&exclude_archived=true&limit=")
        + QByteArray::number(channelPageLimit);
    if (!pageCursor.isEmpty())
        parameters += QByteArrayLiteral("&cursor=") + formValue(pageCursor);
    if (!paced(
            listBucket, {}, QStringLiteral("/api/conversations.list"), parameters,
            [this](const integrations::Answer& answer) { handleChannelList(answer); }, !pageCursor.isEmpty())) {
        m_listReading = false;
        m_listPages.clear();
    }
}

QList<SlackChannel> SlackManager::parseChannels(const QJsonArray& channels, int& skipped)
{
    QList<SlackChannel> list;
    for (const QJsonValue& value : channels) {
        const QJsonObject channel = value.toObject();
        const auto member = integrations::boolMember(channel, QStringLiteral("is_member"));
        const auto id = integrations::textMember(channel, QStringLiteral("id"));
        const auto name = integrations::textMember(channel, QStringLiteral("name"));
        if (!value.isObject() || !member || !id || !name) {
            ++skipped;
            continue;
        }
        if (*member)
            list << SlackChannel { *id, *name };
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return list;
}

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

void SlackManager::handleChannelList(const integrations::Answer& answer)
{
    const auto object = integrations::objectBody(answer.body);
    const auto channels = object ? integrations::arrayMember(*object, QStringLiteral("channels")) : std::nullopt;
    if (!channels) {
        m_listReading = false;
        m_listPages.clear();
        const auto error = object ? integrations::textMember(*object, QStringLiteral("error")) : std::nullopt;
        setListError(error && answer.status >= 200 && answer.status < 300
                //: Slack card: Slack answered with an error code of its own (%1).
                ? tr("Slack refused the request (%1).").arg(*error)
                : integrations::listFailureMessage(answer, product));
        return;
    }
    int skipped = 0;
    QList<SlackChannel> list = parseChannels(*channels, skipped);
    if (skipped)
        qCWarning(lcSlack) << "Skipped" << skipped << "unreadable channels of" << channels->size();
    if (list.isEmpty() && skipped > 0) {
        // Nothing readable: the list already shown stays.
        m_listReading = false;
        m_listPages.clear();
        setListError(integrations::listFailureMessage(answer, product));
        return;
    }
    m_listPages += list;
    const QJsonObject metadata = object->value(QStringLiteral("response_metadata")).toObject();
    const QString next = integrations::textMember(metadata, QStringLiteral("next_cursor")).value_or(QString());
    if (!next.isEmpty()) {
        fetchChannelPage(next);
        return;
    }
    m_listReading = false;
    list = std::exchange(m_listPages, {});
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The poll that started with the session had no channel to ask yet.
    const bool firstList = m_availableChannels.isEmpty() && !list.isEmpty();
    m_availableChannels = list;
    m_listError.clear();
    // Channels that left the list are no longer watched.
    dropUnwatchedReads();
    changed();
    if (firstList && m_selectedChannelIDs.isEmpty() && isPolling())
        pollChannels();
}

void SlackManager::disconnect()
{
    stopPolling();
    const QString service = QString::fromLatin1(keychainService);
    m_keychain.remove(service, QString::fromLatin1(userTokenKeychainKey));
    m_keychain.remove(service, QString::fromLatin1(userCookieKeychainKey));
    // A sign-in still out is dropped with the session.
    ++m_generation;
    m_net->dropAll();
    m_isVerifying = false;
    for (const char* key : { userIDKey, userNameKey, workspaceNameKey, channelCursorsKey })
        m_settings.remove(QString::fromLatin1(key));
    m_userID.reset();
    m_userName.reset();
    m_workspaceName.reset();
    m_availableChannels.clear();
    m_lastPollTimestamps.clear();
    m_processedMessageTS.clear();
    m_threadFetches.clear();
    m_pacer->cancelAll();
    m_reads.clear();
    m_readsPending.clear();
    m_listPages.clear();
    m_listReading = false;
    m_lastError.clear();
    m_listError.clear();
    clearThreadMap();
    setSelectedChannelIDs({});
    setConnected(false);
    changed();
}

void SlackManager::restoreSession()
{
    if (!m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userTokenKeychainKey)).ok())
        return;
    setConnected(true);
    fetchChannels();
    startPolling();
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
        cursor = m_lastPollTimestamps.insert(channelID, freshCursor(m_tasks.clock().nowMs()));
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
    const auto object = integrations::objectBody(answer.body);
    if (!object) {
        endRead(channelID);
        setLastError(integrations::listFailureMessage(answer, product));
        return;
    }
    const auto error = integrations::textMember(*object, QStringLiteral("error"));
    if (error && isSessionError(*error)) {
        endRead(channelID);
        markTokenExpired();
        return;
    }
    const auto messages = integrations::arrayMember(*object, QStringLiteral("messages"));
    if (!messages) {
        endRead(channelID);
        setLastError(error && answer.status >= 200 && answer.status < 300
                //: Slack card: Slack answered with an error code of its own (%1).
                ? tr("Slack refused the request (%1).").arg(*error)
                : integrations::listFailureMessage(answer, product));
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
    // Only what made a task or an answer is written at once; a cursor that
    // passed plain chatter is kept with the next ordinary write.
    bool saved = true;
    if (m_tasks.hasUnsavedChanges() || hasHeldPosts()) {
        m_tasks.saveNow();
        saved = m_settings.flush() && !m_tasks.hasUnsavedChanges();
        if (!saved)
            qCWarning(lcSlack) << "The tasks of chat commands could not be saved; their answers are not sent";
    }
    releasePosts(saved);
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
    QVariantMap stored;
    for (auto it = m_lastPollTimestamps.cbegin(); it != m_lastPollTimestamps.cend(); ++it)
        stored.insert(it.key(), it.value());
    m_settings.set(QString::fromLatin1(channelCursorsKey), stored);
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
    QByteArray parameters
        = QByteArrayLiteral("channel=") + formValue(channelID) + QByteArrayLiteral("&text=") + formValue(text);
    if (!threadTS.isEmpty())
        parameters += QByteArrayLiteral("&thread_ts=") + formValue(threadTS);
    if (keepWhileHeld([this, channelID, text, threadTS] { postMessage(channelID, text, threadTS); }))
        return;
    pacedPost(QStringLiteral("chat.postMessage:") + channelID, QStringLiteral("/api/chat.postMessage"), parameters, 3);
}

void SlackManager::addReaction(const QString& name, const QString& channelID, const QString& timestamp)
{
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channelID)
        + QByteArrayLiteral("&timestamp=") + formValue(timestamp) + QByteArrayLiteral("&name=") + formValue(name);
    if (keepWhileHeld([this, name, channelID, timestamp] { addReaction(name, channelID, timestamp); }))
        return;
    pacedPost(QStringLiteral("reactions.add"), QStringLiteral("/api/reactions.add"), parameters, 3);
}

// --- Thread notes ----------------------------------------------------------------------

QList<QUuid> SlackManager::notesCandidates() const
{
    const qint64 now = m_tasks.clock().nowMs();
    const QDateTime today = QDateTime(m_tasks.clock().now().toLocalTime().date(), QTime(0, 0));
    QList<QUuid> ids;
    for (const Task& task : m_tasks.tasks()) {
        if (!task.slackChannel || !task.slackMessageTS || task.isCompleted)
            continue;
        const QDateTime& end = task.endTime ? *task.endTime : task.startTime ? *task.startTime : task.createdAt;
        const bool current = end.isValid() && end >= today;
        const bool recent = (task.createdAt.isValid() && task.createdAt.toMSecsSinceEpoch() > now - recentChangeMs)
            || m_changedAt.value(task.id, std::numeric_limits<qint64>::min()) > now - recentChangeMs;
        if (current || recent)
            ids << task.id;
    }
    return ids;
}

void SlackManager::pollThreadNotes()
{
    if (!settings::slackNotesEnabled.read(m_settings))
        return;
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    const qint64 now = m_tasks.clock().nowMs();
    m_changedAt.removeIf([&](const auto& entry) { return entry.value() <= now - recentChangeMs; });
    // Old open tasks are not read: their threads are done with. The rest
    // take turns, at most notesPerCycle a cycle.
    const QList<QUuid> candidates = notesCandidates();
    const qsizetype resume = candidates.indexOf(m_notesResumeAfter) + 1;
    int sent = 0;
    for (qsizetype i = 0; i < candidates.size() && sent < notesPerCycle; ++i) {
        const QUuid id = candidates.at((resume + i) % candidates.size());
        // A task whose last fetch is still out waits for it: it could add a note twice.
        const Task* task = m_tasks.task(id);
        if (!task || m_threadFetches.contains(id))
            continue;
        const QString channel = *task->slackChannel;
        const QString root = *task->slackMessageTS;
        const QString oldest = threadMap().value(id, root);
        const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channel) + QByteArrayLiteral("&ts=")
            + formValue(root) + QByteArrayLiteral("&oldest=") + formValue(oldest) + QByteArrayLiteral("&limit=50");
        m_threadFetches.insert(id);
        m_notesResumeAfter = id;
        ++sent;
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
    static const QRegularExpression prefix(
        QStringLiteral("^notes?\\s*:\\s*"), QRegularExpression::CaseInsensitiveOption);
    for (const auto& [ts, text] : replies) {
        const QRegularExpressionMatch m = prefix.match(text);
        if (!m.hasMatch())
            continue;
        const QString note = text.mid(m.capturedEnd()).trimmed();
        if (!note.isEmpty())
            applyThreadNote(taskID, note, channelID, ts);
    }
    setThreadEntry(taskID, replies.last().first);
}

void SlackManager::applyThreadNote(
    const QUuid& taskID, const QString& note, const QString& channelID, const QString& replyTS)
{
    if (const Task* task = m_tasks.task(taskID)) {
        const QString notes = task->notes && !task->notes->isEmpty() ? *task->notes + QLatin1Char('\n') + note : note;
        m_tasks.updateNotes(taskID, notes);
    }
    addReaction(QString::fromLatin1(confirmationReaction), channelID, replyTS);
    addReaction(QString::fromLatin1(noteReaction), channelID, replyTS);
}
