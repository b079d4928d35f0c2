#include "chat/DiscordManager.h"

#include "chat/ChatCommandParser.h"
#include "chat/RequestPacer.h"
#include "integrations/common/FilterSelection.h"
#include "integrations/common/ServiceAnswer.h"
#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcDiscord, "quorent.discord", QtWarningMsg)

namespace {

DiscordManager* g_sharedDiscordManager = nullptr;

constexpr qint64 discordEpochMs = 1420070400000;

QString key(const char* name) { return QString::fromLatin1(name); }

QString encoded(const QString& segment) { return QString::fromLatin1(QUrl::toPercentEncoding(segment)); }

// Snowflakes are unsigned decimal numbers; longer means greater.
bool isSnowflake(const QString& id)
{
    return !id.isEmpty() && id.size() <= 20
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool snowflakeLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// Code points, neither the locale nor the case folding names together.
template <typename T> void sortByName(QList<T>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) {
        const QList<uint> left = a.name.toUcs4();
        const QList<uint> right = b.name.toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
}

// The array of a successful answer; nothing for a failed or unreadable one.
std::optional<QJsonArray> topList(int status, const QByteArray& body)
{
    if (status < 200 || status >= 300)
        return std::nullopt;
    return integrations::arrayBody(body);
}

bool isInteger(const QJsonValue& value, int expected) { return value.isDouble() && value.toDouble() == expected; }

// The entries of a server or channel list that carry a string id and name;
// `skipped` counts the others.
QList<QJsonObject> namedEntries(const QJsonArray& list, int& skipped)
{
    QList<QJsonObject> entries;
    skipped = 0;
    for (const QJsonValue& element : list) {
        const QJsonObject object = element.toObject();
        if (!element.isObject() || !object.value(QStringLiteral("id")).isString()
            || !object.value(QStringLiteral("name")).isString()) {
            ++skipped;
            continue;
        }
        entries.append(object);
    }
    return entries;
}

} // namespace

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : DiscordManager(defaults, store, KeychainStore::shared(), parent)
{
}

DiscordManager::DiscordManager(Defaults& defaults, TaskManager& store, KeychainStore& keychain, QObject* parent)
    : ChatThreadClient(
        Service { threadMapKey, "**", completionReaction, &Task::discordChannel, &Task::discordMessageID }, defaults,
        store, parent)
    , m_keychain(keychain)
    , m_tasks(store)
    , m_settings(defaults)
    , m_net(new net::Client(this))
    , m_pollTimer(new ClockTimer(store.clock(), this))
    , m_pacer(new RequestPacer(store.clock(), this))
{
    // Discord's global limit: 50 requests a second. Each route's own limit
    // comes with its answers (X-RateLimit-Remaining, X-RateLimit-Reset-After).
    m_pacer->setOverallLimit({ 50, 1000 });
    m_pacer->setQueueLimit(20000);
    const auto noteChange = [this](const QList<QUuid>& ids) {
        const qint64 now = m_tasks.clock().nowMs();
        for (const QUuid& id : ids)
            m_changedAt.insert(id, now);
    };
    connect(&store, &TaskManager::tasksAdded, this, noteChange);
    connect(&store, &TaskManager::tasksUpdated, this, noteChange);
    connect(m_pollTimer, &ClockTimer::timeout, this, &DiscordManager::pollChannels);
    m_userID = m_settings.string(key(userIDKey));
    m_userName = m_settings.string(key(userNameKey));
    m_discriminator = m_settings.string(key(discriminatorKey));
    m_selectedGuildID = m_settings.string(key(selectedGuildKey));
    m_selectedChannelIDs = filterselection::stored(m_settings, key(selectedChannelsKey));
    m_monitorNone = settings::discordMonitorNone.read(m_settings);
    const QVariantMap cursors = m_settings.map(key(channelCursorsKey));
    if (std::all_of(cursors.begin(), cursors.end(), [](const QVariant& v) { return v.typeId() == QMetaType::QString; }))
        for (auto it = cursors.begin(); it != cursors.end(); ++it)
            // A cursor that is no message id would be refused at every poll:
            // that channel starts afresh instead.
            if (isSnowflake(it.value().toString()))
                m_cursors.insert(it.key(), it.value().toString());
    setConnected(hasStoredToken());
    if (m_selectedGuildID)
        fetchChannels(*m_selectedGuildID);
}

DiscordManager::~DiscordManager()
{
    if (g_sharedDiscordManager == this)
        g_sharedDiscordManager = nullptr;
}

DiscordManager& DiscordManager::shared()
{
    if (!g_sharedDiscordManager)
        g_sharedDiscordManager
            = new DiscordManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedDiscordManager;
}

// --- Published state -----------------------------------------------------------

void DiscordManager::setStagedToken(const QString& token)
{
    if (token == m_stagedToken)
        return;
    m_stagedToken = token;
    emit stateChanged();
}

void DiscordManager::setSelectedGuildID(const std::optional<QString>& guildID)
{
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
        dropUnwatchedReads();
        emit stateChanged();
    }
}

void DiscordManager::setMonitorNone(bool none)
{
    const bool changed = none != m_monitorNone;
    m_monitorNone = none;
    settings::discordMonitorNone.write(m_settings, none);
    if (changed) {
        dropUnwatchedReads();
        emit stateChanged();
    }
}

bool DiscordManager::isPolling() const { return m_pollTimer->isActive(); }

std::optional<QString> DiscordManager::storedToken() const
{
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
    const QUrl base = serviceurl::read(settings::discordBaseUrl, m_settings);
    QUrl url = base.isEmpty() ? QUrl() : serviceurl::join(base, mark < 0 ? path : path.left(mark));
    if (!url.isEmpty() && mark >= 0)
        url.setQuery(path.mid(mark + 1), QUrl::StrictMode);
    const quint64 generation = m_generation;
    ++m_inFlight;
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
    if (verb != "PUT")
        r.request.setRawHeader("Content-Type", "application/json");
    r.body = verb == "POST" ? body : QByteArray();
    r.stallMs = m_timeoutMs;
    // A wait Discord asks for is the pacer's to keep, for the route or for all.
    r.retry = false;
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
        if (answer.status != 0)
            answer.body = result.body;
        answer.retryAfter = result.retryAfter;
        bool ok = false;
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

bool DiscordManager::paced(const QString& bucket, const QString& tag, const QByteArray& verb, const QString& path,
    const QByteArray& body, Handler handle, bool first, const std::optional<QString>& token)
{
    const quint64 generation = m_generation;
    return m_pacer->enqueue(
        bucket, tag,
        [this, bucket, verb, path, body, generation, token, handle = std::move(handle)]() mutable {
            if (generation != m_generation)
                return;
            send(verb, path, token ? token : storedToken(), body,
                [this, bucket, handle = std::move(handle)](const Answer& answer) {
                    const qint64 now = m_tasks.clock().nowMs();
                    // Seconds, capped at an hour so a wild value cannot stop the client.
                    const auto later
                        = [now](double seconds) { return now + qint64(std::ceil(std::min(seconds, 3600.0) * 1000)); };
                    if (answer.remaining == 0 && answer.resetAfter > 0)
                        m_pacer->holdUntil(bucket, later(answer.resetAfter));
                    if (answer.status == 429) {
                        bool ok = false;
                        double seconds = answer.retryAfter.trimmed().toDouble(&ok);
                        const QJsonObject limited = QJsonDocument::fromJson(answer.body).object();
                        if (!ok || seconds <= 0)
                            seconds = limited.value(QStringLiteral("retry_after")).toDouble();
                        if (!std::isfinite(seconds) || seconds <= 0)
                            seconds = 1;
                        const bool global = answer.global || limited.value(QStringLiteral("global")).toBool();
                        m_pacer->holdUntil(global ? QString() : bucket, later(seconds));
                    }
                    handle(answer);
                });
        },
        first);
}

QStringList DiscordManager::watchedChannels() const
{
    if (m_monitorNone)
        return {};
    QStringList ids;
    if (!m_selectedChannelIDs.isEmpty()) {
        ids = QStringList(m_selectedChannelIDs.begin(), m_selectedChannelIDs.end());
        ids.sort();
    } else {
        for (const DiscordChannel& channel : std::as_const(m_channels))
            ids << channel.id;
    }
    return ids;
}

void DiscordManager::dropUnwatchedReads()
{
    const QStringList watched = watchedChannels();
    const QSet<QString> keep(watched.cbegin(), watched.cend());
    m_pacer->cancel({}, [&](const QString& channel) {
        if (channel.isEmpty() || keep.contains(channel))
            return false;
        m_channelsInFlight.remove(channel);
        return true;
    });
}

void DiscordManager::clearError()
{
    if (!m_lastError)
        return;
    m_lastError.reset();
    emit stateChanged();
}

void DiscordManager::noteFailure(const Answer& answer, bool polling)
{
    qCWarning(lcDiscord).noquote() << QStringLiteral("[DiscordManager] request failed, status %1").arg(answer.status);
    const int status = answer.status;
    if (status == 0) {
        //: Discord card: a request got no answer. "Discord" is a product name.
        m_lastError = tr("Could not reach Discord. Check the connection and try again.");
    } else if (status == 401) {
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
        bool ok = false;
        double seconds = answer.retryAfter.trimmed().toDouble(&ok);
        if (!ok || seconds <= 0) {
            const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
            seconds = body.value(QStringLiteral("retry_after")).toDouble();
        }
        const int wait = seconds > 0 ? int(std::ceil(std::min(seconds, 3600.0))) : 0;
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

// --- Sign-in, servers and channels -----------------------------------------------------

QString DiscordManager::errorMessage(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue message = document.isObject() ? document.object().value(QStringLiteral("message")) : QJsonValue();
    if (message.isString()) {
        const QString text = message.toString();
        const QString lower = text.toLower();
        if (lower.contains(QLatin1String("401")) || lower.contains(QLatin1String("unauthorized")))
            //: Discord sign-in: the pasted token was refused
            return tr("Invalid token — check that you copied the Authorization header correctly");
        return text;
    }
    //: Discord sign-in: no usable answer. "Discord" is a product name.
    return tr("Could not reach Discord");
}

void DiscordManager::verify(const QString& token)
{
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty())
        return;
    m_isVerifying = true;
    m_verifyError.reset();
    emit stateChanged();
    paced(
        QStringLiteral("me"), {}, "GET", QStringLiteral("/api/v10/users/@me"), {},
        [this, trimmed](const Answer& answer) { finishVerify(trimmed, answer); }, false, trimmed);
}

void DiscordManager::finishVerify(const QString& token, const Answer& answer)
{
    m_isVerifying = false;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonObject user = document.object();
    const QJsonValue id = user.value(QStringLiteral("id"));
    const QJsonValue name = user.value(QStringLiteral("username"));
    const bool good
        = answer.status >= 200 && answer.status < 300 && document.isObject() && id.isString() && name.isString();
    if (!good) {
        qCWarning(lcDiscord).noquote()
            << QStringLiteral("[DiscordManager] sign-in failed, status %1").arg(answer.status);
        m_verifyError = answer.status == 0 ? tr("Could not reach Discord") : errorMessage(answer.body);
        emit stateChanged();
        return;
    }
    const KeychainResult saved = m_keychain.saveString(key(keychainService), key(tokenKeychainKey), token);
    if (!saved.ok()) {
        // Connected without a stored token would send nothing and lose the
        // account at the next launch.
        //: Discord sign-in: the desktop keyring did not take the token. %1 is the keyring's reason.
        m_verifyError = tr("The token could not be saved in the keyring: %1").arg(saved.error);
        emit stateChanged();
        return;
    }
    std::optional<QString> discriminator;
    if (user.value(QStringLiteral("discriminator")).isString())
        discriminator = user.value(QStringLiteral("discriminator")).toString();
    m_settings.set(key(userIDKey), id.toString());
    m_settings.set(key(userNameKey), name.toString());
    if (discriminator)
        m_settings.set(key(discriminatorKey), *discriminator);
    m_userID = id.toString();
    m_userName = name.toString();
    m_discriminator = discriminator;
    m_verifyError.reset();
    m_tokenExpired = false;
    m_stagedToken.clear();
    m_lastError.reset();
    m_holdUntilMs = 0;
    setConnected(true);
    emit stateChanged();
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("discord") } });
    fetchGuilds();
    startPolling();
}

void DiscordManager::fetchGuilds()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    const quint64 id = ++m_nextRequest;
    m_latestGuilds = id;
    paced(QStringLiteral("guilds"), {}, "GET", QStringLiteral("/api/v10/users/@me/guilds"), {},
        [this, id](const Answer& answer) {
            if (id == m_latestGuilds)
                finishGuilds(answer);
        });
}

std::optional<QList<DiscordGuild>> DiscordManager::parseGuilds(int status, const QByteArray& body, int& skipped)
{
    const std::optional<QJsonArray> list = topList(status, body);
    if (!list)
        return std::nullopt;
    QList<DiscordGuild> guilds;
    for (const QJsonObject& object : namedEntries(*list, skipped)) {
        const QJsonValue icon = object.value(QStringLiteral("icon"));
        guilds.append({ object.value(QStringLiteral("id")).toString(), object.value(QStringLiteral("name")).toString(),
            icon.isString() ? std::optional(icon.toString()) : std::nullopt });
    }
    sortByName(guilds);
    return guilds;
}

std::optional<QList<DiscordChannel>> DiscordManager::parseChannels(
    int status, const QByteArray& body, const QString& guildID, int& skipped)
{
    const std::optional<QJsonArray> list = topList(status, body);
    if (!list)
        return std::nullopt;
    QList<DiscordChannel> channels;
    for (const QJsonObject& object : namedEntries(*list, skipped)) {
        // Text channels only; voice channels and categories are no place for commands.
        if (isInteger(object.value(QStringLiteral("type")), 0))
            channels.append({ object.value(QStringLiteral("id")).toString(),
                object.value(QStringLiteral("name")).toString(), guildID });
    }
    sortByName(channels);
    return channels;
}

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

void DiscordManager::finishGuilds(const Answer& answer)
{
    int skipped = 0;
    const std::optional<QList<DiscordGuild>> guilds = parseGuilds(answer.status, answer.body, skipped);
    if (!guilds) {
        noteFailure(answer, false);
        return;
    }
    if (!keepList(answer, !guilds->isEmpty(), skipped, "server(s)"))
        return;
    m_guilds = *guilds;
    m_lastError.reset();
    emit stateChanged();
    if (m_selectedGuildID && std::any_of(m_guilds.begin(), m_guilds.end(), [&](const DiscordGuild& g) {
            return g.id == *m_selectedGuildID;
        }))
        fetchChannels(*m_selectedGuildID);
}

void DiscordManager::fetchChannels(const QString& guildID)
{
    const std::optional<QString> token = storedToken();
    if (!token || guildID.isEmpty())
        return;
    const quint64 id = ++m_nextRequest;
    m_latestChannels = id;
    paced(QStringLiteral("channels:") + guildID, {}, "GET",
        QStringLiteral("/api/v10/guilds/%1/channels").arg(encoded(guildID)), {},
        [this, id, guildID](const Answer& answer) {
            // A list for an older request or another server than the chosen one is dropped.
            if (id == m_latestChannels && m_selectedGuildID == guildID)
                finishChannels(guildID, answer);
        });
}

bool DiscordManager::keepList(const Answer& answer, bool anyRead, int skipped, const char* what)
{
    if (skipped > 0)
        qCWarning(lcDiscord).noquote() << QStringLiteral("[DiscordManager] skipped %1 %2 that could not be read")
                                              .arg(skipped)
                                              .arg(QLatin1String(what));
    if (!anyRead && skipped > 0) {
        // Not one readable entry: the list shown stays.
        noteFailure(answer, false);
        return false;
    }
    return true;
}

void DiscordManager::finishChannels(const QString& guildID, const Answer& answer)
{
    int skipped = 0;
    const std::optional<QList<DiscordChannel>> channels = parseChannels(answer.status, answer.body, guildID, skipped);
    if (!channels) {
        noteFailure(answer, false);
        return;
    }
    if (!keepList(answer, !channels->isEmpty(), skipped, "channel(s)"))
        return;
    m_channels = *channels;
    m_lastError.reset();
    // Channels that left the list are no longer watched.
    dropUnwatchedReads();
    emit stateChanged();
}

void DiscordManager::disconnect()
{
    stopPolling();
    m_keychain.remove(key(keychainService), key(tokenKeychainKey));
    ++m_generation;
    m_net->dropAll();
    m_inFlight = 0;
    for (const char* name : { userIDKey, userNameKey, discriminatorKey, selectedGuildKey, channelCursorsKey })
        m_settings.remove(key(name));
    m_userID.reset();
    m_userName.reset();
    m_discriminator.reset();
    m_guilds.clear();
    m_selectedGuildID.reset();
    m_channels.clear();
    setSelectedChannelIDs({});
    m_cursors.clear();
    m_processed.clear();
    m_repliesInFlight.clear();
    m_channelsInFlight.clear();
    m_pacer->cancelAll();
    m_retiredCursors.clear();
    clearThreadMap();
    m_lastError.reset();
    m_holdUntilMs = 0;
    // Answers in flight are dropped and never end their request.
    m_isVerifying = false;
    setConnected(false);
    emit stateChanged();
}

void DiscordManager::restoreSession()
{
    if (!hasStoredToken())
        return;
    setConnected(true);
    fetchGuilds();
    startPolling();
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
    for (const QString& id : watchedChannels())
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
    // Only what made a task or an answer is written at once; a cursor that
    // passed plain chatter is kept with the next ordinary write.
    bool saved = true;
    if (m_tasks.hasUnsavedChanges() || hasHeldPosts()) {
        m_tasks.saveNow();
        saved = m_settings.flush() && !m_tasks.hasUnsavedChanges();
        if (!saved)
            qCWarning(lcDiscord) << "The tasks of chat commands could not be saved; their answers are not sent";
    }
    releasePosts(saved);
    // A full page: more may wait after it.
    if (messages.size() >= pollLimit && m_userID) {
        fetchMessages(channelID, *m_userID, true);
        return;
    }
    m_channelsInFlight.remove(channelID);
}

void DiscordManager::saveChannelCursors()
{
    QVariantMap map;
    for (auto it = m_cursors.begin(); it != m_cursors.end(); ++it)
        map.insert(it.key(), it.value());
    m_settings.set(key(channelCursorsKey), map);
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
    if (keepWhileHeld(
            [this, channelID, content, replyToMessageID] { postMessage(channelID, content, replyToMessageID); }))
        return;
    QJsonObject body { { QStringLiteral("content"), content } };
    if (!replyToMessageID.isEmpty())
        body.insert(
            QStringLiteral("message_reference"), QJsonObject { { QStringLiteral("message_id"), replyToMessageID } });
    pacedWrite(QStringLiteral("post:") + channelID, "POST",
        QStringLiteral("/api/v10/channels/%1/messages").arg(encoded(channelID)),
        QJsonDocument(body).toJson(QJsonDocument::Compact), 3);
}

void DiscordManager::pacedWrite(
    const QString& bucket, const QByteArray& verb, const QString& path, const QByteArray& body, int attempts)
{
    paced(bucket, {}, verb, path, body, [this, bucket, verb, path, body, attempts](const Answer& answer) {
        // The route is held for the wait asked; the post then goes again.
        if (answer.status == 429 && attempts > 1) {
            pacedWrite(bucket, verb, path, body, attempts - 1);
            return;
        }
        if (answer.status < 200 || answer.status >= 300)
            noteFailure(answer, false);
    });
}

void DiscordManager::addReaction(const QString& emoji, const QString& channelID, const QString& messageID)
{
    const std::optional<QString> token = storedToken();
    if (!token || channelID.isEmpty() || messageID.isEmpty() || emoji.isEmpty())
        return;
    if (keepWhileHeld([this, emoji, channelID, messageID] { addReaction(emoji, channelID, messageID); }))
        return;
    const QString path = QStringLiteral("/api/v10/channels/%1/messages/%2/reactions/%3/@me")
                             .arg(encoded(channelID), encoded(messageID), encoded(emoji));
    pacedWrite(QStringLiteral("reactions:") + channelID, "PUT", path, {}, 3);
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
    const qint64 now = m_tasks.clock().nowMs();
    m_changedAt.removeIf([&](const auto& entry) { return entry.value() <= now - recentChangeMs; });
    // Old open tasks are not read; the rest take turns, at most
    // notesPerCycle a cycle.
    const QList<QUuid> candidates = notesCandidates();
    const qsizetype resume = candidates.indexOf(m_notesResumeAfter) + 1;
    int sent = 0;
    for (qsizetype i = 0; i < candidates.size() && sent < notesPerCycle; ++i) {
        const QUuid id = candidates.at((resume + i) % candidates.size());
        const Task* task = m_tasks.task(id);
        if (!task || m_repliesInFlight.contains(id))
            continue;
        m_notesResumeAfter = id;
        ++sent;
        fetchThreadReplies(id, *task->discordChannel, *task->discordMessageID);
    }
}

QList<QUuid> DiscordManager::notesCandidates() const
{
    const qint64 now = m_tasks.clock().nowMs();
    const QDateTime today = QDateTime(m_tasks.clock().now().toLocalTime().date(), QTime(0, 0));
    QList<QUuid> ids;
    for (const Task& task : m_tasks.tasks()) {
        // A completed task is no longer read: its replies were taken up to its
        // completion, and reading them again would add them twice.
        if (task.isCompleted || !task.discordChannel || !task.discordMessageID)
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
    static const QRegularExpression prefix(
        QStringLiteral("^notes?\\s*:\\s*"), QRegularExpression::CaseInsensitiveOption);
    for (const QJsonObject& message : *messages) {
        const QJsonValue content = message.value(QStringLiteral("content"));
        const QJsonValue reference = message.value(QStringLiteral("message_reference"));
        if (!content.isString() || !reference.isObject()
            || reference.toObject().value(QStringLiteral("message_id")) != QJsonValue(messageID))
            continue;
        const QRegularExpressionMatch match = prefix.match(content.toString());
        if (!match.hasMatch())
            continue;
        const QString note = content.toString().mid(match.capturedEnd()).trimmed();
        if (!note.isEmpty())
            applyThreadNote(taskID, note, channelID, message.value(QStringLiteral("id")).toString());
    }
    if (newest != cursorSent)
        setThreadCursor(taskID, newest);
}

void DiscordManager::applyThreadNote(
    const QUuid& taskID, const QString& note, const QString& channelID, const QString& replyID)
{
    if (const Task* task = m_tasks.task(taskID)) {
        const QString old = task->notes ? *task->notes : QString();
        m_tasks.updateNotes(taskID, old.isEmpty() ? note : old + QLatin1Char('\n') + note);
    }
    addReaction(QString::fromUtf8(confirmationReaction), channelID, replyID);
    addReaction(QString::fromUtf8(noteReaction), channelID, replyID);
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
