/*
 * Signs the user in and out and keeps the server and channel lists. A pasted token is tried
 * against the account endpoint first; only a good answer puts it in the keyring, fills the account
 * fields and starts the server list and the polling. Requests go out through paced() and come back
 * in callbacks, where request numbers drop answers that a newer list request has overtaken. Both
 * lists pass through keepList(), so a failed read leaves the shown list in place. Signing out
 * clears the same state again, and a restored session starts from the stored token without a new
 * sign-in.
 */
#include "chat/DiscordManager.h"
#include "chat/DiscordWire.h"
#include "chat/RequestPacer.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

// The Discord client's session: sign-in, the server and channel lists, and
// sign-out.

namespace {

// Code points, neither the locale nor the case folding names together.
template <typename T> void sortByName(QList<T>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) {
        // Compared as whole code points: plain UTF-16 order would put characters above U+FFFF,
        // stored as surrogates, before those from U+E000 on. "Zeta" (Z is 90) comes before "alpha"
        // (a is 97), and equal names keep the order of the answer.
        const QList<uint> left = a.name.toUcs4();
        const QList<uint> right = b.name.toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
}

// The entries of a server or channel list that carry a string id and name;
// `skipped` counts the others.
QList<QJsonObject> namedEntries(const QJsonArray& list, int& skipped)
{
    QList<QJsonObject> entries;
    // Set to zero here, so the count covers this list alone; when the answer holds no list this is
    // not reached and the caller's own zero stands.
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

using namespace discordwire;

// --- Sign-in, servers and channels -----------------------------------------------------

QString DiscordManager::errorMessage(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not JSON parses to a null document, so it ends at the general text at the
    // bottom.
    const QJsonValue message = document.isObject() ? document.object().value(QStringLiteral("message")) : QJsonValue();
    if (message.isString()) {
        const QString text = message.toString();
        const QString lower = text.toLower();
        // Matched in lower case: "401: Unauthorized" becomes the hint about the token, while a
        // text such as "Missing Access" is returned as it came.
        if (lower.contains(QLatin1String("401")) || lower.contains(QLatin1String("unauthorized")))
            //: Discord sign-in: the pasted token was refused
            return tr("Invalid token — check that you copied the Authorization header correctly");
        return text;
    }
    //: Discord sign-in: no usable answer. "Discord" is a product name.
    return tr("Could not reach Discord");
}

// Blank input returns before any state changes, so an earlier error stays on show. The token
// travels with the request itself, since it is not in the keyring until finishVerify() has seen a
// good answer.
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

// Nothing of the account is changed until the answer is good and the keyring has taken the token;
// both failures return with only the error and the verifying flag altered.
void DiscordManager::finishVerify(const QString& token, const Answer& answer)
{
    m_isVerifying = false;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    // For anything but a JSON object this is empty, so the id and name below are not strings and
    // the sign-in fails.
    const QJsonObject user = document.object();
    const QJsonValue id = user.value(QStringLiteral("id"));
    const QJsonValue name = user.value(QStringLiteral("username"));
    const bool good
        = answer.status >= 200 && answer.status < 300 && document.isObject() && id.isString() && name.isString();
    if (!good) {
        qCWarning(lcDiscord).noquote()
            << QStringLiteral("[DiscordManager] sign-in failed, status %1").arg(answer.status);
        // Status 0 means no answer came: the reason for the refusal is shown if there is one,
        // otherwise the general text. With any other status the body decides.
        m_verifyError = answer.status != 0 ? errorMessage(answer.body)
            : answer.refusedWhy.isEmpty()  ? tr("Could not reach Discord")
                                           : answer.refusedWhy;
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
    // The user id must be set before startPolling(), which polls at once: pollChannels() returns
    // without one.
    m_userID = id.toString();
    m_userName = name.toString();
    m_discriminator = discriminator;
    m_verifyError.reset();
    m_tokenExpired = false;
    m_stagedToken.clear();
    m_lastError.reset();
    // A wait left from before would make pollChannels() skip its cycles until it ran out.
    m_holdUntilMs = 0;
    setConnected(true);
    emit stateChanged();
    recordConnected(QStringLiteral("discord"));
    fetchGuilds();
    startPolling();
}

void DiscordManager::fetchGuilds()
{
    const std::optional<QString> token = storedToken();
    if (!token)
        return;
    // The newest number wins: with requests 4 and 5 both under way, the answer to 4 is dropped
    // whichever comes first.
    const quint64 id = ++m_nextRequest;
    m_latestGuilds = id;
    requestGuilds(id, false);
}

// A 429 asks once more, queued behind the wait the pacer now keeps, so the
// card's "Trying again" comes true.
void DiscordManager::requestGuilds(quint64 id, bool afterWait)
{
    // The second try keeps the number of the first, so a newer fetchGuilds() overtakes it too, and
    // a second 429 is not followed by a third try.
    paced(QStringLiteral("guilds"), {}, "GET", QStringLiteral("/api/v10/users/@me/guilds"), {},
        [this, id, afterWait](const Answer& answer) {
            if (id != m_latestGuilds)
                return;
            finishGuilds(answer);
            if (answer.status == 429 && !afterWait)
                requestGuilds(id, true);
        });
}

// No value means the answer held no list; an empty list is a proper result, for an account without
// servers. An icon that is null or absent does not cost the server its place.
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

// Entries of another type are left out without being counted as skipped: a text channel, a voice
// channel and an entry without a name give one channel and a skipped count of 1.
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

void DiscordManager::finishGuilds(const Answer& answer)
{
    int skipped = 0;
    const std::optional<QList<DiscordGuild>> guilds = parseGuilds(answer.status, answer.body, skipped);
    // Past this check the list is known to hold a value, so it can be dereferenced below.
    if (!keepList(answer, guilds.has_value(), guilds && !guilds->isEmpty(), skipped, "server(s)"))
        return;
    m_guilds = *guilds;
    // Asked before the error is cleared, so the line is logged only when a load follows a failure.
    if (m_lastError)
        qCInfo(lcDiscord).noquote() << "[DiscordManager] servers load again";
    m_lastError.reset();
    emit stateChanged();
    // The channels are read only when the new list still has the selected server; after a restart
    // this is how the channel list gets loaded.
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

// Decides whether a new list may replace the shown one. Five read and two skipped: a warning, and
// the list is taken. None read and three skipped: a failure. None read and none skipped: the empty
// list is taken.
bool DiscordManager::keepList(const Answer& answer, bool read, bool anyRead, int skipped, const char* what)
{
    if (!read) {
        noteFailure(answer, false);
        return false;
    }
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
    if (!keepList(answer, channels.has_value(), channels && !channels->isEmpty(), skipped, "channel(s)"))
        return;
    m_channels = *channels;
    m_lastError.reset();
    // Channels that left the list are no longer watched.
    dropUnwatchedReads();
    emit stateChanged();
}

// Polling stops first, so no new cycle starts while the state is taken down. The stored token and
// settings go as well as the members, so the next launch finds no account.
void DiscordManager::disconnect()
{
    stopPolling();
    forgetKeyringReads();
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
    // Dropped answers never take their entries out of these two sets, and an entry left behind
    // would keep fetchMessages() or fetchThreadReplies() from asking for that channel or task
    // again.
    m_repliesInFlight.clear();
    m_channelsInFlight.clear();
    m_pacer->cancelAll();
    m_retiredCursors.clear();
    clearPendingPosts();
    clearThreadMap();
    m_lastError.reset();
    m_holdUntilMs = 0;
    // Answers in flight are dropped and never end their request.
    m_isVerifying = false;
    setConnected(false);
    emit stateChanged();
}

// Everything waits for the keyring: without a stored token fetchGuilds() returns and
// pollChannels() does nothing. Posts left over from the last run are taken up before the new reads
// are queued.
void DiscordManager::restoreSession()
{
    readToken([this] {
        resendPendingPosts();
        fetchGuilds();
        startPolling();
    });
}
