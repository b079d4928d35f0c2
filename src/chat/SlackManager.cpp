/*
 * Signs in to Slack with a token and cookie, keeps that session in the keyring, reads the channel
 * list page by page and sends requests at the pace Slack allows. Apart from the sign-in check,
 * requests here go through paced(), which queues them in the pacer and reads the session from the
 * keyring only when their turn comes, then through send(), which posts them. A generation number
 * ties each request to the session it was made for: disconnect() raises it, and replies from
 * before are ignored. Changes that the card shows are announced through changed(), mostly after
 * the fields have been set.
 */
#include "chat/SlackManager.h"

#include "chat/ChatThreadMap.h"
#include "chat/RequestPacer.h"
#include "chat/SlackWire.h"
#include "integrations/common/FilterSelection.h"
#include "integrations/common/ServiceAnswer.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>

Q_LOGGING_CATEGORY(lcSlack, "quorent.slack", QtWarningMsg)

namespace {

SlackManager* g_sharedSlackManager = nullptr;

// Sets `field` to `value`; true when that changed it.
bool replaced(QString& field, const QString& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Slack's published per-method rate limits (requests per minute, per
// workspace): conversations.history and conversations.replies are Tier 3
// (50), conversations.list Tier 2 (20), reactions.add Tier 3 (50);
// chat.postMessage is special, one message a second per channel. Slack
// counts requests as they arrive, so each is planned with room below it.
void setSlackLimits(RequestPacer& pacer)
{
    // These become 45 requests in 66 seconds, and the 20 of the channel list become 18 in 66
    // seconds.
    pacer.setLimit(QStringLiteral("conversations.history"), RequestPacer::plannedBelow(50, 60000));
    pacer.setLimit(QStringLiteral("conversations.replies"), RequestPacer::plannedBelow(50, 60000));
    pacer.setLimit(QStringLiteral("conversations.list"), RequestPacer::plannedBelow(20, 60000));
    pacer.setLimit(QStringLiteral("reactions.add"), RequestPacer::plannedBelow(50, 60000));
    // One message stays one, but the window grows to 1100 ms. The pacer matches the name up to a
    // colon and keeps start times per bucket, so buckets named with this prefix and a suffix each
    // get a budget of their own.
    pacer.setLimit(QStringLiteral("chat.postMessage"), RequestPacer::plannedBelow(1, 1000));
    // Posts and reactions waiting beyond this are dropped; reads are queued
    // once per channel.
    pacer.setQueueLimit(20000);
}

} // namespace

using namespace slackwire;

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : SlackManager(defaults, store, KeychainStore::shared(), parent)
{
}

SlackManager::SlackManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent)
    : ChatThreadClient(Service { threadMapKey, "*", completionReaction, &Task::slackChannel, &Task::slackMessageTS,
                           confirmationReaction, noteReaction, lcSlack, pendingPostsKey },
        defaults, store, parent)
    , m_keychain(keychain)
    , m_tasks(store)
    , m_settings(defaults)
    , m_net(new net::Client(this))
    , m_pacer(new RequestPacer(store.clock(), this))
{
    setSlackLimits(*m_pacer);
    // A stored value of another type counts as absent instead of being converted to text.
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
    // The list may come back as a string list or as a list of variants. Entries of the second kind
    // that are not strings are left out, and any other type gives an empty selection.
    if (selected.metaType().id() == QMetaType::QStringList)
        for (const QString& id : selected.toStringList())
            ids.insert(id);
    else if (selected.metaType().id() == QMetaType::QVariantList)
        for (const QVariant& id : selected.toList())
            if (id.metaType().id() == QMetaType::QString)
                ids.insert(id.toString());
    setSelectedChannelIDs(ids);
    setMonitorNone(settings::slackMonitorNone.read(defaults));

    // No follow-up is passed, so a session found here marks the client connected but starts
    // neither a channel read nor polling. restoreSession() does that.
    readSession(true, {});

    if (const auto cursors = chatthreadmap::loadChannelCursors(defaults, QString::fromLatin1(channelCursorsKey)))
        m_lastPollTimestamps = *cursors;
}

SlackManager::~SlackManager()
{
    // Without this, shared() would hand out a dangling pointer. The check keeps another instance
    // from clearing the shared one.
    if (g_sharedSlackManager == this)
        g_sharedSlackManager = nullptr;
}

SlackManager& SlackManager::shared()
{
    // Made on first use and owned by the application object, which deletes it as its child.
    if (!g_sharedSlackManager)
        g_sharedSlackManager
            = new SlackManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedSlackManager;
}

void SlackManager::changed() { emit stateChanged(); }

void SlackManager::setLastError(const QString& message)
{
    if (replaced(m_lastError, message))
        changed();
}

QString SlackManager::failureText(const integrations::Answer& answer, const std::optional<QString>& error)
{
    // Slack reports its own refusals in the body of a successful HTTP answer, so the error code is
    // used only with a 2xx status. Other failures get the general message, even if the body names
    // an error.
    return error && answer.status >= 200 && answer.status < 300
        //: Slack card: Slack answered with an error code of its own (%1).
        ? tr("Slack refused the request (%1).").arg(*error)
        : integrations::listFailureMessage(answer, product);
}

QString SlackManager::waitText(const QString& bucket) const
{
    // This needs the hold to be in place already. paced() sets it before it passes a 429 reply on,
    // so a reply handler can call this directly.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(m_pacer->heldUntil(bucket));
    //: Slack card: Slack asked the app to wait; %1 is the clock time of the next try.
    return tr("Slack asks to wait. Trying again at %1.")
        .arg(formatClockTime(at, settings::use24HourClock.read(m_settings)));
}

void SlackManager::setListError(const QString& message)
{
    // A repeat of the same failure is neither logged nor announced again.
    if (!replaced(m_listError, message))
        return;
    qCWarning(lcSlack) << "The channel list failed";
    changed();
}

void SlackManager::setStagedToken(const QString& token)
{
    if (replaced(m_stagedToken, token))
        changed();
}

void SlackManager::setStagedCookie(const QString& cookie)
{
    if (replaced(m_stagedCookie, cookie))
        changed();
}

void SlackManager::setSelectedChannelIDs(const QSet<QString>& ids)
{
    // The new set is stored in the field and in the settings before unwatched reads are dropped,
    // and listeners hear of it last, when everything agrees.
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
    return watchedChannels(m_monitorNone, m_selectedChannelIDs, m_availableChannels);
}

bool SlackManager::isPolling() const { return m_pollTimer && m_pollTimer->isActive(); }

void SlackManager::readSession(bool withCookie, std::function<void()> restored)
{
    // The number identifies this read. When endKeyringRead() turns it down in the callback, the
    // result is discarded without touching the connection state or the error.
    const quint64 read = beginKeyringRead();
    const auto finish = [this, read, restored](const KeychainResult& result) {
        if (!endKeyringRead(read))
            return;
        if (result.failed())
            m_verifyError = KeychainStore::readFailureText(result);
        if (result.ok())
            setConnected(true);
        changed();
        if (result.ok() && restored)
            restored();
    };
    const QString service = QString::fromLatin1(keychainService);
    // The token is read first and the cookie only after it succeeds. With the cookie asked for,
    // the cookie's result is the one that decides: if it cannot be read, the client is not marked
    // connected, even though the token was found.
    m_keychain.loadStringAsync(service, QString::fromLatin1(userTokenKeychainKey), this,
        [this, service, withCookie, finish](const KeychainResult& token) {
            if (!token.ok() || !withCookie)
                return finish(token);
            m_keychain.loadStringAsync(service, QString::fromLatin1(userCookieKeychainKey), this, finish);
        });
    // While the answer is still out, listeners are told that the client is waiting. If it came
    // within the call, finish() has already dealt with it.
    if (isAwaitingKeyring())
        changed();
}

std::optional<SlackManager::Session> SlackManager::storedSession() const
{
    // Nothing is read until the keyring has answered once, so callers see no session while that
    // first read is pending.
    if (!hasKeyringAnswered())
        return std::nullopt;
    const KeychainResult token
        = m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userTokenKeychainKey));
    if (!token.ok())
        return std::nullopt;
    const KeychainResult cookie
        = m_keychain.loadString(QString::fromLatin1(keychainService), QString::fromLatin1(userCookieKeychainKey));
    // A missing token means no session, but a missing cookie only leaves the field empty, and
    // send() then goes without the Cookie header.
    return Session { token.text(), cookie.ok() ? cookie.text() : QString() };
}

QNetworkRequest SlackManager::makeRequest(const QString& path) const
{
    const QUrl base = serviceurl::read(settings::slackBaseUrl, m_settings);
    // With no base address the request has an empty URL, which is how send() and verify() can tell
    // that there is nowhere to send to.
    QNetworkRequest request(base.isEmpty() ? QUrl() : serviceurl::join(base, path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

QByteArray SlackManager::requestBody(const QString& token, const QByteArray& parameters)
{
    // Only the token is encoded here. The parameters are appended as they are, so callers must
    // pass them already form-encoded, as in "limit=5&cursor=abc".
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
    // Every method goes as a POST; those that only read may go again.
    r.readsOnly = path.startsWith(QLatin1String("/api/conversations.")) || path == QLatin1String("/api/auth.test");
    r.body = requestBody(session.token, parameters);
    r.stallMs = m_requestTimeoutMs;
    // A wait Slack asks for is the pacer's to keep, with the method's budget.
    r.retry = false;
    // The generation is captured now and compared when the reply comes. After a disconnect the
    // reply must not lower m_inFlight, which was reset to 0 and may by then count requests of a
    // new session.
    const quint64 generation = m_generation;
    ++m_inFlight;
    m_net->send(std::move(r), [this, generation, done = std::move(done)](const net::Result& result) {
        if (generation != m_generation)
            return;
        --m_inFlight;
        done(result);
    });
}

bool SlackManager::paced(const QString& bucket, const QString& tag, const QString& path, const QByteArray& parameters,
    std::function<void(const integrations::Answer&)> done, bool first)
{
    const quint64 generation = m_generation;
    // The session is read when the job runs, not when it is queued, so a request that waited long
    // goes out with the credentials kept at that time. The return value only says whether the job
    // was queued; `done` comes later, and not at all if the session is gone by then.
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
                // An answer without a usable wait counts as 60 seconds, and no wait exceeds
                // longestWaitMs. A wait of 30 holds the bucket for 30000 ms from now, or less if
                // the cap is lower. The hold is set before `done` runs, so a retry queued from
                // there already waits for it.
                if (reply.status == 429) {
                    const qint64 wait = qint64(integrations::retryAfterSeconds(reply.retryAfter).value_or(60)) * 1000;
                    m_pacer->holdUntil(bucket, m_tasks.clock().nowMs() + std::min(wait, longestWaitMs));
                }
                done(reply);
            });
        },
        first);
}

void SlackManager::pacedPost(const QString& bucket, const QString& path, const QByteArray& parameters, int attempts,
    std::function<void(const integrations::Answer&)> answered)
{
    // `attempts` counts all tries: with 3, a post answered by 429 is queued again at most twice.
    // The retry joins the back of its bucket and waits out the hold set by paced(). `answered`
    // hears only the last reply, not the 429 replies that led to another try.
    const bool queued = paced(bucket, {}, path, parameters,
        [this, bucket, path, parameters, attempts, answered](const integrations::Answer& reply) {
            if (reply.status == 429 && attempts > 1) {
                pacedPost(bucket, path, parameters, attempts - 1, answered);
                return;
            }
            if (!reply.ok())
                qCDebug(lcSlack) << "A post failed:" << path << reply.status;
            if (answered)
                answered(reply);
        });
    // A full queue is reported as a default-made answer, so the caller still learns that the post
    // ended. This covers a retry that finds no room as well.
    if (!queued && answered)
        answered(integrations::Answer {});
}

// --- Session -------------------------------------------------------------------------

void SlackManager::verify(const QString& token, const QString& cookie)
{
    // Pasted values often carry spaces or line ends. If either value is empty after trimming,
    // nothing is sent and the state stays as it was.
    const QString t = token.trimmed();
    const QString c = cookie.trimmed();
    if (t.isEmpty() || c.isEmpty())
        return;
    m_isVerifying = true;
    m_verifyError.clear();
    changed();
    // This bypasses the pacer because paced() would send the session stored in the keyring, while
    // these values are still unproven and not stored yet.
    send(QStringLiteral("/api/auth.test"), Session { t, c }, {},
        [this, t, c](const integrations::Answer& answer) { handleAuthTest(answer, t, c); });
    // send() returns without calling back when there is no address, so the verifying flag set
    // above has to be cleared here.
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
    // A missing "ok" counts as false. The user id, user name and team must be present too, because
    // all three are stored below.
    const bool ok = object && integrations::boolMember(*object, QStringLiteral("ok")).value_or(false);
    if (!ok || !userID || !user || !team) {
        // For these two failures the reason lies in the transfer, so the message comes from the
        // answer and not from its body.
        const bool unread = answer.failure == net::Failure::otherAddress || answer.failure == net::Failure::tooLarge;
        m_verifyError
            = unread ? integrations::listFailureMessage(answer, QStringLiteral("Slack")) : errorMessage(answer.body);
        qCWarning(lcSlack) << "Sign-in refused, HTTP status" << answer.status;
        changed();
        return;
    }

    const QString service = QString::fromLatin1(keychainService);
    // The cookie is saved only if the token was. Otherwise savedCookie takes over the token's
    // failure, so the one check below covers both steps and has the right error text.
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

    // Identity is written only now that both secrets are kept, so a keyring failure leaves the
    // earlier names in place.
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
    recordConnected(QStringLiteral("slack"));
    // This must follow the keyring saves, because fetchChannels() reads the session back from
    // there and gives up when it finds none.
    fetchChannels();
    startPolling();
}

void SlackManager::fetchChannels()
{
    // A list read under way is not started twice.
    if (!storedSession() || m_listReading)
        return;
    // The flag stays set across all pages of one read, and pages collect in m_listPages so that
    // the shown list is not replaced by a partial one.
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
    // Later pages go to the front of the queue so that a read under way finishes first; the first
    // page joins at the back. If the queue is full, the read ends here and the pages gathered so
    // far are discarded.
    if (!paced(
            listBucket, {}, QStringLiteral("/api/conversations.list"), parameters,
            [this](const integrations::Answer& answer) { handleChannelList(answer); }, !pageCursor.isEmpty())) {
        m_listReading = false;
        m_listPages.clear();
    }
}

// Adds to `skipped` without resetting it. Of three entries, one without a name, one with is_member
// false and one with is_member true, the list gets the last and `skipped` grows by one: a channel
// the user has not joined is left out but is not unreadable.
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

void SlackManager::handleChannelList(const integrations::Answer& answer)
{
    const auto object = integrations::objectBody(answer.body);
    const auto channels = object ? integrations::arrayMember(*object, QStringLiteral("channels")) : std::nullopt;
    // Without a channel array the whole read has failed, and pages already gathered are dropped.
    // m_availableChannels is left alone, so the card keeps its earlier list.
    if (!channels) {
        m_listReading = false;
        m_listPages.clear();
        const auto error = object ? integrations::textMember(*object, QStringLiteral("error")) : std::nullopt;
        setListError(answer.status == 429 ? waitText(listBucket) : failureText(answer, error));
        // The pacer holds the list's bucket for the wait Slack asked for.
        if (answer.status == 429 && !std::exchange(m_listRetried, true))
            fetchChannels();
        return;
    }
    int skipped = 0;
    QList<SlackChannel> list = parseChannels(*channels, skipped);
    if (skipped)
        qCWarning(lcSlack) << "Skipped" << skipped << "unreadable channels of" << channels->size();
    // An empty page with nothing skipped is a valid answer and goes on below, since the user may
    // have joined none of its channels.
    if (list.isEmpty() && skipped > 0) {
        // Nothing readable: the list already shown stays.
        m_listReading = false;
        m_listPages.clear();
        setListError(integrations::listFailureMessage(answer, product));
        return;
    }
    m_listPages += list;
    // A missing or empty cursor marks the last page. Until then control goes back to
    // fetchChannelPage() and the shown list stays unchanged.
    const QJsonObject metadata = object->value(QStringLiteral("response_metadata")).toObject();
    const QString next = integrations::textMember(metadata, QStringLiteral("next_cursor")).value_or(QString());
    if (!next.isEmpty()) {
        fetchChannelPage(next);
        return;
    }
    m_listReading = false;
    m_listRetried = false;
    list = std::exchange(m_listPages, {});
    // Each page was sorted on its own, so the joined list needs sorting again: pages a, d and b, c
    // would otherwise show as a, d, b, c.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The poll that started with the session had no channel to ask yet.
    const bool firstList = m_availableChannels.isEmpty() && !list.isEmpty();
    m_availableChannels = list;
    if (!m_listError.isEmpty())
        qCInfo(lcSlack) << "The channel list loads again";
    m_listError.clear();
    // Channels that left the list are no longer watched.
    dropUnwatchedReads();
    changed();
    // With channels selected, the earlier poll did not depend on this list, so only an empty
    // selection needs a poll now.
    if (firstList && m_selectedChannelIDs.isEmpty() && isPolling())
        pollChannels();
}

void SlackManager::disconnect()
{
    // Polling stops and pending keyring reads are forgotten first, so that neither can bring the
    // session back while it is being cleared.
    stopPolling();
    forgetKeyringReads();
    const QString service = QString::fromLatin1(keychainService);
    m_keychain.remove(service, QString::fromLatin1(userTokenKeychainKey));
    m_keychain.remove(service, QString::fromLatin1(userCookieKeychainKey));
    // A sign-in still out is dropped with the session.
    ++m_generation;
    // The generation has already been raised, so a callback that fires because its request is
    // dropped is ignored.
    m_net->dropAll();
    m_isVerifying = false;
    for (const char* key : { userIDKey, userNameKey, workspaceNameKey, channelCursorsKey })
        m_settings.remove(QString::fromLatin1(key));
    m_userID.reset();
    m_userName.reset();
    m_workspaceName.reset();
    m_inFlight = 0;
    m_availableChannels.clear();
    m_lastPollTimestamps.clear();
    m_processedMessageTS.clear();
    clearPendingPosts();
    m_threadFetches.clear();
    // Queued jobs go, but the pacer keeps its start times and holds, so signing in again soon does
    // not exceed the limits Slack still counts.
    m_pacer->cancelAll();
    m_reads.clear();
    m_readsPending.clear();
    m_listPages.clear();
    m_listReading = false;
    m_listRetried = false;
    m_lastError.clear();
    m_listError.clear();
    clearThreadMap();
    // Clearing through the setter also overwrites the stored selection, so it does not return at
    // the next start.
    setSelectedChannelIDs({});
    setConnected(false);
    changed();
}

void SlackManager::restoreSession()
{
    // Only the token is checked here, as storedSession() reads the cookie itself for each request.
    // The follow-up runs only if the token was found, and posts left over from earlier are resent
    // before the list read and polling begin.
    readSession(false, [this] {
        resendPendingPosts();
        fetchChannels();
        startPolling();
    });
}
