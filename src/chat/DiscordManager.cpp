/*
 * Restores a Discord session from settings and keyring, keeps the choice of server and channels,
 * and carries requests to the service. A request enters through paced(), waits in the pacer under
 * its bucket, goes out through send() and comes back as an Answer; the rate-limit holds are set
 * from it before the caller's handler runs. Both steps remember m_generation and drop work that
 * belongs to an earlier connection. The setters write to settings and emit stateChanged on a
 * change, and noteFailure() turns a failed Answer into the text shown to the user.
 */
#include "chat/DiscordManager.h"

#include "chat/ChatThreadMap.h"
#include "chat/DiscordWire.h"
#include "chat/RequestPacer.h"
#include "integrations/common/FilterSelection.h"
#include "model/TaskManager.h"
#include "net/Client.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <cmath>

Q_LOGGING_CATEGORY(lcDiscord, "quorent.discord", QtWarningMsg)

namespace {

// Not an owner: the instance belongs to the application object given as its parent in shared().
DiscordManager* g_sharedDiscordManager = nullptr;

} // namespace

using namespace discordwire;

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : DiscordManager(defaults, store, KeychainStore::shared(), parent)
{
}

// The member pointers handed to the base class name the task fields that hold this service's
// channel and message. Settings are restored before the keyring is asked, because the answer to
// that read acts on them.
DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent)
    : ChatThreadClient(Service { threadMapKey, "**", completionReaction, &Task::discordChannel, &Task::discordMessageID,
                           confirmationReaction, noteReaction, lcDiscord, pendingPostsKey },
        defaults, store, parent)
    , m_keychain(keychain)
    , m_tasks(store)
    , m_settings(defaults)
    , m_net(new net::Client(this))
    , m_pollTimer(new ClockTimer(store.clock(), this))
    , m_pacer(new RequestPacer(store.clock(), this))
{
    // Discord's global limit: 50 requests a second, planned with room below
    // it as Discord counts them when they arrive. Each route's own limit
    // comes only with its answers (X-RateLimit-Remaining,
    // X-RateLimit-Reset-After), so a route sends its next request once the
    // answer before it has told what is left.
    m_pacer->setOverallLimit(RequestPacer::plannedBelow(50, 1000));
    // A bucket's next request waits until paced() reports the one before it with finished().
    m_pacer->setOneAtATime(true);
    m_pacer->setQueueLimit(20000);
    connect(m_pollTimer, &ClockTimer::timeout, this, &DiscordManager::pollChannels);
    m_userID = m_settings.string(key(userIDKey));
    m_userName = m_settings.string(key(userNameKey));
    m_discriminator = m_settings.string(key(discriminatorKey));
    m_selectedGuildID = m_settings.string(key(selectedGuildKey));
    m_selectedChannelIDs = filterselection::stored(m_settings, key(selectedChannelsKey));
    m_monitorNone = settings::discordMonitorNone.read(m_settings);
    // If one stored cursor is not text the load returns none, and m_cursors starts empty for all
    // channels.
    if (const auto cursors = chatthreadmap::loadChannelCursors(m_settings, key(channelCursorsKey)))
        for (auto it = cursors->cbegin(); it != cursors->cend(); ++it)
            // A cursor that is no message id would be refused at every poll:
            // that channel starts afresh instead.
            if (isSnowflake(it.value()))
                m_cursors.insert(it.key(), it.value());
    // Stays last: the callback needs the server choice restored above, and it runs only if a token
    // was found.
    readToken([this] {
        if (m_selectedGuildID)
            fetchChannels(*m_selectedGuildID);
    });
}

DiscordManager::~DiscordManager()
{
    // Instances can also be built directly, so destroying one of those must not clear the pointer
    // to the shared one.
    if (g_sharedDiscordManager == this)
        g_sharedDiscordManager = nullptr;
}

DiscordManager& DiscordManager::shared()
{
    // The application object must exist by the first call; without it the new instance would have
    // no parent to delete it.
    if (!g_sharedDiscordManager)
        g_sharedDiscordManager
            = new DiscordManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedDiscordManager;
}

// --- Published state -----------------------------------------------------------

void DiscordManager::setStagedToken(const QString& token)
{
    // A listener that sets the same text again in answer to stateChanged ends here instead of
    // looping. The staged token is held in memory and not written to settings by this method.
    if (token == m_stagedToken)
        return;
    m_stagedToken = token;
    emit stateChanged();
}

void DiscordManager::setSelectedGuildID(const std::optional<QString>& guildID)
{
    // Compared before the assignment below. Choosing the same server again emits nothing but still
    // reloads its channels.
    const bool changed = guildID != m_selectedGuildID;
    m_selectedGuildID = guildID;
    if (guildID)
        m_settings.set(key(selectedGuildKey), *guildID);
    else
        m_settings.remove(key(selectedGuildKey));
    if (changed)
        emit stateChanged();
    if (changed)
        dropUnwatchedReads();
    if (guildID)
        fetchChannels(*guildID);
}

void DiscordManager::setSelectedChannelIDs(const QSet<QString>& ids)
{
    const bool changed = ids != m_selectedChannelIDs;
    m_selectedChannelIDs = ids;
    filterselection::store(m_settings, key(selectedChannelsKey), ids);
    if (changed) {
        // Runs before the signal, so listeners that look at pacer() see the queue already trimmed.
        dropUnwatchedReads();
        emit stateChanged();
    }
}

void DiscordManager::setMonitorNone(bool none)
{
    // The set of chosen channels is left alone, so turning this off brings the earlier choice
    // back.
    const bool changed = none != m_monitorNone;
    m_monitorNone = none;
    settings::discordMonitorNone.write(m_settings, none);
    if (changed) {
        dropUnwatchedReads();
        emit stateChanged();
    }
}

bool DiscordManager::isPolling() const { return m_pollTimer->isActive(); }

// Asks the keyring without blocking and connects if it holds a token. The number from
// beginKeyringRead() ties the answer to this read; endKeyringRead() returns false for an answer
// that no longer counts, and that one is ignored.
void DiscordManager::readToken(std::function<void()> restored)
{
    const quint64 read = beginKeyringRead();
    m_keychain.loadStringAsync(
        key(keychainService), key(tokenKeychainKey), this, [this, read, restored](const KeychainResult& result) {
            if (!endKeyringRead(read))
                return;
            if (result.failed())
                m_verifyError = KeychainStore::readFailureText(result);
            // Tested apart from failed(): a result that is neither leaves the client unconnected
            // and sets no error text.
            if (result.ok())
                setConnected(true);
            emit stateChanged();
            // Runs after setConnected() and the signal, so requests started by the callback find
            // the connection already marked.
            if (result.ok() && restored)
                restored();
        });
    // Announces the waiting state. If the callback has already run during the call above, it has
    // emitted its own signal and this one is not needed.
    if (isAwaitingKeyring())
        emit stateChanged();
}

std::optional<QString> DiscordManager::storedToken() const
{
    // loadString() blocks, so it is not tried until an earlier asynchronous read has answered.
    // Callers get none meanwhile, and send() treats that as a request it cannot make.
    if (!hasKeyringAnswered())
        return std::nullopt;
    const KeychainResult result = m_keychain.loadString(key(keychainService), key(tokenKeychainKey));
    if (!result.ok())
        return std::nullopt;
    return result.text();
}

bool DiscordManager::hasStoredToken() const { return storedToken().has_value(); }

// --- Requests ----------------------------------------------------------------------

void DiscordManager::send(const QByteArray& verb, const QString& path, const std::optional<QString>& token,
    const QByteArray& body, Handler handle)
{
    // The query rides in `path` after "?", already encoded.
    const qsizetype mark = path.indexOf(QLatin1Char('?'));
    // Path and query are split so that only the path is joined to the base.
    // "/channels/1/messages?limit=20" has its mark at 20, giving the path "/channels/1/messages"
    // and the query "limit=20".
    const QUrl base = serviceurl::read(settings::discordBaseUrl, m_settings);
    QUrl url = base.isEmpty() ? QUrl() : serviceurl::join(base, mark < 0 ? path : path.left(mark));
    // StrictMode takes the encoding as given and does not repair it; a malformed query makes the
    // URL invalid, which the test below catches.
    if (!url.isEmpty() && mark >= 0)
        url.setQuery(path.mid(mark + 1), QUrl::StrictMode);
    const quint64 generation = m_generation;
    // Counted before the token and address are tested, so a request that cannot be sent also shows
    // as in flight until its queued handler runs.
    ++m_inFlight;
    // The handler is queued, so it does not run inside the caller's own send(). The empty Answer
    // has status 0, which noteFailure() reports as Discord being out of reach.
    if (!token || !url.isValid() || url.isEmpty()) {
        // Nothing is sent; it ends like a lost connection, later.
        QMetaObject::invokeMethod(
            this,
            [this, handle = std::move(handle), generation] {
                if (generation != m_generation)
                    return; // signed out since: the count started afresh
                --m_inFlight;
                handle(Answer {});
            },
            Qt::QueuedConnection);
        return;
    }
    net::Request r(url, verb);
    r.request.setRawHeader("Authorization", token->toUtf8()); // a user token goes bare, without a scheme word
    // The form Discord asks of its API's clients: the program's address and version.
    r.request.setRawHeader("User-Agent", "DiscordBot (https://quorent.app/, " + buildinfo::version().toLatin1() + ')');
    // A PUT goes out without a body, so it names no content type.
    if (verb != "PUT")
        r.request.setRawHeader("Content-Type", "application/json");
    // Only POST carries the body; one passed with another verb is dropped here.
    r.body = verb == "POST" ? body : QByteArray();
    r.stallMs = m_timeoutMs;
    // A wait Discord asks for is the pacer's to keep, for the route or for all.
    r.retry = false;
    // The answer may come after this object is destroyed, so the callback tests the guarded
    // pointer before it touches a member.
    QPointer<DiscordManager> self(this);
    m_net->send(std::move(r), [self, handle = std::move(handle), generation](const net::Result& result) {
        if (self)
            --self->m_inFlight;
        if (!self || generation != self->m_generation)
            return; // signed out since
        Answer answer;
        // A connection lost, cut or timed out mid-answer brought no usable answer.
        const bool noAnswer = result.failure == net::Failure::unreachable || result.failure == net::Failure::stalled
            || result.failure == net::Failure::otherAddress || result.failure == net::Failure::tooLarge;
        answer.status = noAnswer ? 0 : result.status;
        // These two failures also get status 0, so the reason is kept apart; otherwise
        // noteFailure() would blame the connection.
        if (result.failure == net::Failure::otherAddress || result.failure == net::Failure::tooLarge)
            answer.refusedWhy = net::failureMessage(result, QStringLiteral("Discord"));
        // With status 0 the body stays empty, so handlers do not parse part of an answer.
        if (answer.status != 0)
            answer.body = result.body;
        answer.retryAfter = result.retryAfter;
        bool ok = false;
        // toInt() returns 0 for a missing or unreadable header, which would look like a spent
        // bucket. Testing `ok` leaves the field at -1 instead.
        const int remaining = result.header("X-RateLimit-Remaining").trimmed().toInt(&ok);
        if (ok)
            answer.remaining = remaining;
        const double resetAfter = result.header("X-RateLimit-Reset-After").trimmed().toDouble(&ok);
        if (ok && std::isfinite(resetAfter))
            answer.resetAfter = resetAfter;
        answer.global = result.header("X-RateLimit-Global").trimmed().toLower() == "true";
        handle(answer);
    });
}

// The work is queued as a closure, and the stored token is read when the request starts, not when
// it is queued. A token passed in takes precedence, which allows a request with one that is not
// stored yet.
bool DiscordManager::paced(const QString& bucket, const QString& tag, const QByteArray& verb, const QString& path,
    const QByteArray& body, Handler handle, bool first, const std::optional<QString>& token)
{
    const quint64 generation = m_generation;
    return m_pacer->enqueue(
        bucket, tag,
        [this, bucket, verb, path, body, generation, token, handle = std::move(handle)]() mutable {
            // A request queued before a sign-out must not go out with the token of the next
            // account.
            if (generation != m_generation)
                return;
            send(verb, path, token ? token : storedToken(), body,
                [this, bucket, handle = std::move(handle)](const Answer& answer) {
                    const qint64 now = m_tasks.clock().nowMs();
                    // Capped, so a wild value cannot stop the client.
                    const auto later = [now](double seconds) {
                        // The cap is applied before the cast, as a double too large for qint64 has
                        // no defined result. Part milliseconds round up: 1.2345 s becomes 1235 ms,
                        // so the wait does not end early.
                        return now + qint64(std::ceil(std::min(seconds * 1000, double(longestWaitMs))));
                    };
                    // Absent headers leave both values at -1 and set no hold. With 0 remaining and
                    // a reset after 1.5 s, the bucket rests for 1500 ms.
                    if (answer.remaining == 0 && answer.resetAfter > 0)
                        m_pacer->holdUntil(bucket, later(answer.resetAfter));
                    if (answer.status == 429) {
                        bool ok = false;
                        double seconds = answer.retryAfter.trimmed().toDouble(&ok);
                        const QJsonObject limited = QJsonDocument::fromJson(answer.body).object();
                        // The wait comes from the header, else from the body, else it is one
                        // second. With no header and a body of {"retry_after": 0.5} the hold is
                        // 500 ms; a body that is not JSON gives 0 and so falls through to 1 s.
                        if (!ok || seconds <= 0)
                            seconds = limited.value(QStringLiteral("retry_after")).toDouble();
                        if (!std::isfinite(seconds) || seconds <= 0)
                            seconds = 1;
                        const bool global = answer.global || limited.value(QStringLiteral("global")).toBool();
                        // The empty name holds all buckets, for a limit that counts for the whole
                        // account.
                        m_pacer->holdUntil(global ? QString() : bucket, later(seconds));
                    }
                    // The holds come first, since freeing the bucket earlier could let its next
                    // request start before the wait is known. The handler comes last, so whatever
                    // it queues meets the new holds and a free bucket.
                    m_pacer->finished(bucket);
                    handle(answer);
                });
        },
        first);
}

QStringList DiscordManager::channelsToPoll() const
{
    return watchedChannels(m_monitorNone, m_selectedChannelIDs, m_channels);
}

void DiscordManager::dropUnwatchedReads()
{
    const QStringList watched = channelsToPoll();
    const QSet<QString> keep(watched.cbegin(), watched.cend());
    // Returning true cancels the request. An empty tag marks one that is not tied to a watched
    // channel, and it stays queued.
    m_pacer->cancel({}, [&](const QString& channel) {
        if (channel.isEmpty() || keep.contains(channel))
            return false;
        // A cancelled read gets no answer to clear this mark; left in place, the channel would
        // still count as being read when it is watched again.
        m_channelsInFlight.remove(channel);
        return true;
    });
}

void DiscordManager::clearError()
{
    // Without an error there is nothing to announce, so a run of successful requests does not emit
    // a signal each time.
    if (!m_lastError)
        return;
    m_lastError.reset();
    emit stateChanged();
}

// Chooses the text for lastError() by status and emits once at the end. `polling` matters for a
// 401 alone. A 2xx status arrives here when the request worked but its body could not be used.
void DiscordManager::noteFailure(const Answer& answer, bool polling)
{
    qCWarning(lcDiscord).noquote() << QStringLiteral("[DiscordManager] request failed, status %1").arg(answer.status);
    const int status = answer.status;
    // Has to precede the plain status 0 case, which would hide the more exact reason.
    if (status == 0 && !answer.refusedWhy.isEmpty()) {
        m_lastError = answer.refusedWhy;
    } else if (status == 0) {
        //: Discord card: a request got no answer. "Discord" is a product name.
        m_lastError = tr("Could not reach Discord. Check the connection and try again.");
    } else if (status == 401) {
        // A refusal while polling marks the token as expired, whereas one while loading a list
        // only shows a text. The message is set after markTokenExpired(), so it is the one that
        // stays.
        if (polling) {
            markTokenExpired();
            //: Discord card: the stored sign-in was refused while reading messages
            m_lastError = tr("Discord no longer accepts the sign-in. Sign in again.");
        } else {
            //: Discord card: the stored sign-in was refused while loading a list
            m_lastError = tr("Discord did not accept the sign-in. Sign in again if this persists.");
        }
    } else if (status == 403) {
        //: Discord card: the account may not read or write there
        m_lastError = tr("Discord refused access to a server or channel. Check your permissions there.");
    } else if (status == 404) {
        //: Discord card: a server, channel or message is gone
        m_lastError = tr("Discord could not find a server, channel or message. It may have been deleted.");
    } else if (status == 429) {
        // paced() has already held the bucket by now; this works out the pause for polling as a
        // whole and the number shown.
        bool ok = false;
        double seconds = answer.retryAfter.trimmed().toDouble(&ok);
        if (!ok || seconds <= 0) {
            const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
            seconds = body.value(QStringLiteral("retry_after")).toDouble();
        }
        // Whole seconds, rounded up, so text and hold agree: 1.2 s shows as 2 and holds for 2000
        // ms. The cap keeps the value within int, and a NaN fails the comparison and gives 0,
        // meaning no hold and the text without a number.
        const int wait = seconds > 0 ? int(std::ceil(std::min(seconds, longestWaitMs / 1000.0))) : 0;
        // The later moment wins, so a short wait from one route does not cut a longer one already
        // set.
        if (wait > 0)
            m_holdUntilMs = std::max(m_holdUntilMs, m_tasks.clock().nowMs() + qint64(wait) * 1000);
        m_lastError = wait > 0
            //: Discord card: too many requests; %n is the wait Discord asked for
            ? tr("Discord asks to wait. Trying again in %n second(s).", nullptr, wait)
            //: Discord card: too many requests, without a wait given
            : tr("Discord asks to wait. Trying again shortly.");
    } else if (status >= 200 && status < 300) {
        //: Discord card: an answer that could not be read
        m_lastError = tr("Discord sent an answer that could not be read.");
    } else {
        //: Discord card: a request failed. %1 is the HTTP status code.
        m_lastError = tr("Discord answered with an error (status %1). Trying again later.").arg(status);
    }
    emit stateChanged();
}
