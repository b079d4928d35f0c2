#include "chat/SlackManager.h"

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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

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
    , m_network(new QNetworkAccessManager(this))
{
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
    changed();
}

void SlackManager::setMonitorNone(bool none)
{
    m_monitorNone = none;
    settings::slackMonitorNone.write(m_settings, none);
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

void SlackManager::send(
    const QString& path, const Session& session, const QByteArray& parameters, std::function<void(QNetworkReply&)> done)
{
    QNetworkRequest request = makeRequest(path);
    if (request.url().isEmpty())
        return;
    // The cookie value goes as Slack set it; a value that could break the
    // header is not sent at all.
    const QByteArray cookie = session.cookie.toUtf8();
    if (!cookie.isEmpty() && !cookie.contains(';') && !cookie.contains('\n') && !cookie.contains('\r'))
        request.setRawHeader("Cookie", QByteArrayLiteral("d=") + cookie);
    QNetworkReply* reply = m_network->post(request, requestBody(session.token, parameters));
    const quint64 generation = m_generation;
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation, done = std::move(done)] {
        reply->deleteLater();
        if (generation != m_generation)
            return;
        done(*reply);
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
        [this, t, c](QNetworkReply& reply) { handleAuthTest(reply, t, c); });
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

void SlackManager::handleAuthTest(QNetworkReply& reply, const QString& token, const QString& cookie)
{
    const integrations::Answer answer = integrations::readAnswer(reply);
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
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    send(QStringLiteral("/api/conversations.list"), *session,
        QByteArrayLiteral("types=public_channel%2Cprivate_channel&exclude_archived=true&limit=200"),
        [this](QNetworkReply& reply) { handleChannelList(reply); });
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

void SlackManager::handleChannelList(QNetworkReply& reply)
{
    const integrations::Answer answer = integrations::readAnswer(reply);
    const auto object = integrations::objectBody(answer.body);
    const auto channels = object ? integrations::arrayMember(*object, QStringLiteral("channels")) : std::nullopt;
    if (!channels) {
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
        setListError(integrations::listFailureMessage(answer, product));
        return;
    }
    // The poll that started with the session had no channel to ask yet.
    const bool firstList = m_availableChannels.isEmpty() && !list.isEmpty();
    m_availableChannels = list;
    m_listError.clear();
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
    if (m_tasks.clock().nowMs() < m_quietUntilMs)
        return;
    for (const QString& channel : channelsToPoll())
        fetchHistory(channel, *m_userID, *session);
    QPointer<SlackManager> self(this);
    m_tasks.clock().callAfter(2000, this, [self] {
        if (self && self->storedSession())
            self->pollThreadNotes();
    });
}

void SlackManager::fetchHistory(const QString& channelID, const QString& userID, const Session& session)
{
    // A channel's first cursor is kept, so a message sent between this poll
    // and the next is not left behind the next poll's fresh cursor.
    auto cursor = m_lastPollTimestamps.constFind(channelID);
    if (cursor == m_lastPollTimestamps.cend())
        cursor = m_lastPollTimestamps.insert(channelID, freshCursor(m_tasks.clock().nowMs()));
    const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channelID) + QByteArrayLiteral("&oldest=")
        + formValue(*cursor) + QByteArrayLiteral("&limit=") + QByteArray::number(historyLimit);
    send(QStringLiteral("/api/conversations.history"), session, parameters,
        [this, channelID, userID](QNetworkReply& reply) { handleHistory(reply, channelID, userID); });
}

void SlackManager::handleHistory(QNetworkReply& reply, const QString& channelID, const QString& userID)
{
    const integrations::Answer answer = integrations::readAnswer(reply);
    if (answer.status == 429) {
        const int wait = integrations::retryAfterSeconds(answer.retryAfter).value_or(60);
        m_quietUntilMs = m_tasks.clock().nowMs() + qint64(wait) * 1000;
    }
    if (answer.status == 401) {
        markTokenExpired();
        return;
    }
    const auto object = integrations::objectBody(answer.body);
    if (!object) {
        setLastError(integrations::listFailureMessage(answer, product));
        return;
    }
    const auto error = integrations::textMember(*object, QStringLiteral("error"));
    if (error && isSessionError(*error)) {
        markTokenExpired();
        return;
    }
    const auto messages = integrations::arrayMember(*object, QStringLiteral("messages"));
    if (!messages) {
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
        setLastError(integrations::listFailureMessage(answer, product));
        return;
    }
    if (!readable.isEmpty()) {
        const QString newest = readable.last().value(QStringLiteral("ts")).toString();
        const QString current = m_lastPollTimestamps.value(channelID);
        if (current.isEmpty() || tsBefore(current, newest)) {
            m_lastPollTimestamps.insert(channelID, newest);
            saveChannelCursors();
        }
    }
    if (m_processedMessageTS.size() > processedLimit)
        m_processedMessageTS.clear();
    for (const QJsonObject& message : readable)
        handleMessage(message, channelID, userID);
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
    if (m_processedMessageTS.contains(ts))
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
    send(QStringLiteral("/api/chat.postMessage"), *session, parameters, [](QNetworkReply& reply) {
        if (reply.error() != QNetworkReply::NoError)
            qCDebug(lcSlack) << "A post failed:" << reply.error();
    });
}

void SlackManager::addReaction(const QString& name, const QString& channelID, const QString& timestamp)
{
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channelID)
        + QByteArrayLiteral("&timestamp=") + formValue(timestamp) + QByteArrayLiteral("&name=") + formValue(name);
    send(QStringLiteral("/api/reactions.add"), *session, parameters, [](QNetworkReply& reply) {
        if (reply.error() != QNetworkReply::NoError)
            qCDebug(lcSlack) << "A reaction failed:" << reply.error();
    });
}

// --- Thread notes ----------------------------------------------------------------------

void SlackManager::pollThreadNotes()
{
    if (!settings::slackNotesEnabled.read(m_settings))
        return;
    const std::optional<Session> session = storedSession();
    if (!session)
        return;
    const QList<Task> tasks = m_tasks.tasks();
    for (const Task& task : tasks) {
        // A finished task is no longer read, and a task whose last fetch is
        // still out waits for it: either could add a note twice.
        if (!task.slackChannel || !task.slackMessageTS || task.isCompleted || m_threadFetches.contains(task.id))
            continue;
        const QString channel = *task.slackChannel;
        const QString root = *task.slackMessageTS;
        const QString oldest = threadMap().value(task.id, root);
        const QByteArray parameters = QByteArrayLiteral("channel=") + formValue(channel) + QByteArrayLiteral("&ts=")
            + formValue(root) + QByteArrayLiteral("&oldest=") + formValue(oldest) + QByteArrayLiteral("&limit=50");
        m_threadFetches.insert(task.id);
        const QUuid id = task.id;
        send(QStringLiteral("/api/conversations.replies"), *session, parameters,
            [this, id, channel, root, oldest](
                QNetworkReply& reply) { handleThreadReplies(reply, id, channel, root, oldest); });
    }
}

void SlackManager::handleThreadReplies(
    QNetworkReply& reply, const QUuid& taskID, const QString& channelID, const QString& threadTS, const QString& oldest)
{
    m_threadFetches.remove(taskID);
    const integrations::Answer answer = integrations::readAnswer(reply);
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
