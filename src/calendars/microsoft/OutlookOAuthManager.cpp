/*
 * Signs accounts in to Microsoft 365 through the browser, keeps their tokens and lists their
 * calendars over Microsoft Graph. A sign-in runs startSignIn, exchangeCode, fetchProfile,
 * completeSignIn, and ends with a first calendar fetch. Tokens live in the keyring with a copy in
 * m_accessTokens, while accounts, calendar lists and selections are JSON or arrays in the
 * defaults. Requests read the memory copy, load it from the keyring when it is missing, and go
 * through a refresh when the service answers unauthorized. Two counters, m_signInGeneration and
 * m_accountsEpoch, are captured before asynchronous work and compared when it returns, so that an
 * answer to an abandoned sign-in or from before a disconnect changes nothing.
 */
#include "calendars/microsoft/OutlookOAuthManager.h"

#include "calendars/ServiceAnswer.h"
#include "calendars/ics/CalendarFolder.h"
#include "calendars/microsoft/OutlookWire.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMetaObject>
#include <QNetworkReply>
#include <QUrlQuery>
#include <algorithm>

using outlookwire::later;
using outlookwire::serviceName;

namespace {
// Set by shared() and cleared by the destructor; ownership lies with the application object that
// shared() passes as parent.
OutlookOAuthManager* g_sharedOutlookOAuthManager = nullptr;

QString keyringService() { return QLatin1String(KeychainStore::service); }
// Each account has its own keyring item, the prefix followed by the account id. restore() cuts the
// prefix off again to find the id, so the two must stay in step.
QString accessAccount(const QString& id) { return QLatin1String(keychain_account::outlookAccessTokenPrefix) + id; }
QString refreshAccount(const QString& id) { return QLatin1String(keychain_account::outlookRefreshTokenPrefix) + id; }
} // namespace

// An optional field without a value is left out rather than written as null, so fromJson() reads
// it back as unset.
QJsonObject OutlookCalendar::toJson() const
{
    QJsonObject o { { QLatin1String("id"), id }, { QLatin1String("name"), name } };
    if (hexColor)
        o.insert(QLatin1String("hexColor"), *hexColor);
    if (isDefaultCalendar)
        o.insert(QLatin1String("isDefaultCalendar"), *isDefaultCalendar);
    return o;
}

// Reads both the service's answer and the cached list. A non-empty string id and a string name are
// required, though the name may be empty. A wrong type in an optional field leaves that field
// unset and does not reject the calendar.
std::optional<OutlookCalendar> OutlookCalendar::fromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!id.isString() || id.toString().isEmpty() || !name.isString())
        return std::nullopt;
    OutlookCalendar calendar { id.toString(), name.toString(), std::nullopt, std::nullopt };
    const QJsonValue color = o.value(QLatin1String("hexColor"));
    if (color.isString())
        calendar.hexColor = color.toString();
    const QJsonValue isDefault = o.value(QLatin1String("isDefaultCalendar"));
    if (isDefault.isBool())
        calendar.isDefaultCalendar = isDefault.toBool();
    return calendar;
}

OutlookOAuthManager::OutlookOAuthManager(QObject* parent)
    : OutlookOAuthManager(Defaults::standard(), Clock::shared(), KeychainStore::shared(), parent)
{
}

OutlookOAuthManager::OutlookOAuthManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_keychain(keychain)
{
}

OutlookOAuthManager::~OutlookOAuthManager()
{
    // Another instance, built through the public constructors, must not clear the shared pointer,
    // hence the comparison. Without the reset, shared() would hand out a destroyed object.
    if (g_sharedOutlookOAuthManager == this)
        g_sharedOutlookOAuthManager = nullptr;
}

OutlookOAuthManager& OutlookOAuthManager::shared()
{
    if (!g_sharedOutlookOAuthManager) {
        // The application object as parent destroys the manager along with itself. The pointer is
        // assigned before restore(), so a call to shared() made from within restore() finds this
        // instance and does not build a second one.
        g_sharedOutlookOAuthManager = new OutlookOAuthManager(QCoreApplication::instance());
        g_sharedOutlookOAuthManager->restore();
    }
    return *g_sharedOutlookOAuthManager;
}

// Rebuilds the accounts from the defaults, then asks the keyring for their access tokens. Missing
// or malformed JSON gives an empty array and so no accounts. The selection is not stored: the
// first account becomes selected.
void OutlookOAuthManager::restore()
{
    const QJsonDocument document = QJsonDocument::fromJson(m_defaults.data(QLatin1String(accountsKey)));
    QList<OutlookAccount> accounts;
    int skipped = 0;
    // An entry that is not an object turns into an empty one, fails the id check and is counted as
    // skipped. The stored data is not rewritten here, so skipped entries stay there until the next
    // saveAccounts().
    for (const QJsonValue& value : document.array()) {
        const QJsonObject o = value.toObject();
        const QJsonValue id = o.value(QLatin1String("id"));
        const QJsonValue email = o.value(QLatin1String("email"));
        if (id.isString() && !id.toString().isEmpty() && email.isString())
            accounts << OutlookAccount { id.toString(), email.toString() };
        else
            ++skipped;
    }
    if (skipped)
        qCWarning(lcCalendars) << "[OutlookOAuth] Skipped" << skipped << "stored account(s) that did not decode";
    setAccounts(accounts);
    m_selectedAccount = accounts.isEmpty() ? std::nullopt : std::optional<OutlookAccount>(accounts.first());
    // The access tokens now, without waiting: the card tells a keyring that
    // has not answered, or failed, from accounts that are signed in.
    QStringList stored;
    for (const OutlookAccount& account : std::as_const(accounts))
        stored << accessAccount(account.id);
    const quint64 epoch = m_accountsEpoch;
    readStoredSignIn(m_keychain, stored, [this, epoch](const QString& item, const KeychainResult& result) {
        // The result comes back under the item name, so the account id is what follows the prefix:
        // with a prefix of 5 characters, mid(5) of the item yields the id.
        const QString id = item.mid(qsizetype(qstrlen(keychain_account::outlookAccessTokenPrefix)));
        // A token that a sign-in or refresh has put in memory while this read was under way is
        // newer than the one read, so it is not overwritten. A changed epoch means an account was
        // disconnected meanwhile, and its token must not come back.
        if (epoch == m_accountsEpoch && result.ok() && !result.text().isEmpty() && !m_accessTokens.contains(id))
            m_accessTokens.insert(id, result.text());
    });
    emit stateChanged();
}

// Changes the list in memory and announces it, but does not store it; callers that need it kept
// call saveAccounts() afterwards. An equal list emits nothing.
void OutlookOAuthManager::setAccounts(const QList<OutlookAccount>& accounts)
{
    if (accounts == m_accounts)
        return;
    m_accounts = accounts;
    emit accountsChanged(m_accounts);
}

void OutlookOAuthManager::saveAccounts()
{
    QJsonArray list;
    for (const OutlookAccount& account : std::as_const(m_accounts))
        list << QJsonObject { { QLatin1String("id"), account.id }, { QLatin1String("email"), account.email } };
    m_defaults.set(QLatin1String(accountsKey), QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Gives an empty URL when no usable base address is configured. Callers must test for that before
// they add a query, since setQuery() would make the URL non-empty.
QUrl OutlookOAuthManager::graphUrl(const QString& path) const
{
    const QUrl base = serviceurl::read(settings::microsoftGraphBaseUrl, m_defaults);
    return base.isEmpty() ? QUrl() : serviceurl::join(base, QStringLiteral("/v1.0") + path);
}

// Looks in memory alone and never starts a keyring read; whenAccessTokenKnown() does that.
std::optional<QString> OutlookOAuthManager::accessToken(const QString& accountID)
{
    const auto cached = m_accessTokens.constFind(accountID);
    if (cached != m_accessTokens.cend())
        return *cached;
    return std::nullopt;
}

// Runs the callback at once when the token is in memory, otherwise after the keyring has answered.
// It runs after a failed or empty read too, so the callback has to check m_accessTokens again and
// must not assume a token.
void OutlookOAuthManager::whenAccessTokenKnown(const QString& accountID, std::function<void()> then)
{
    if (m_accessTokens.contains(accountID))
        return then();
    const quint64 epoch = m_accountsEpoch;
    m_keychain.loadStringAsync(
        keyringService(), accessAccount(accountID), this, [this, accountID, epoch, then](const KeychainResult& stored) {
            // A token of an account removed meanwhile is not kept.
            if (epoch == m_accountsEpoch && stored.ok() && !stored.text().isEmpty())
                m_accessTokens.insert(accountID, stored.text());
            then();
        });
}

// --- Sign-in ---

void OutlookOAuthManager::startSignIn()
{
    // Raised before any check that can fail, so replies still under way for an earlier attempt no
    // longer match and cannot complete or fail the new one.
    ++m_signInGeneration;
    m_signInError.reset();
    emit stateChanged();
    const QString clientId = settings::microsoftClientId.read(m_defaults);
    const QUrl login = serviceurl::read(settings::microsoftLoginBaseUrl, m_defaults);
    if (clientId.isEmpty()) {
        failSignIn(tr("No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to."));
        return;
    }
    if (login.isEmpty()) {
        failSignIn(ServiceAnswer::text(ServiceAnswer::Failure::unreachable, serviceName()));
        return;
    }
    // Created on the first sign-in and reused afterwards. The connections are made in this block
    // so that a second attempt does not connect twice and exchange the same code twice.
    if (!m_signIn) {
        m_signIn = new LoopbackSignIn(this);
        if (m_opener)
            m_signIn->setBrowserOpener(m_opener);
        connect(m_signIn, &LoopbackSignIn::codeReceived, this, &OutlookOAuthManager::exchangeCode);
        connect(m_signIn, &LoopbackSignIn::failed, this,
            [this](const QString&) { failSignIn(tr("The sign-in to Microsoft 365 was not completed.")); });
    }
    // The listener must be running before the consent address is built, because the redirect
    // address sent to the service has to point at it.
    if (!m_signIn->start(m_redirectPort)) {
        failSignIn(tr("The sign-in could not listen for the browser's answer: %1").arg(m_signIn->errorString()));
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), clientId);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // QUrlQuery takes values that may already be percent-encoded and leaves some reserved
    // characters as they are. Encoding the scopes beforehand keeps separators within them from
    // being read as part of the query's own syntax.
    query.addQueryItem(QStringLiteral("scope"), QString::fromLatin1(QUrl::toPercentEncoding(QLatin1String(scopes))));
    query.addQueryItem(QStringLiteral("response_mode"), QStringLiteral("query"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    const QUrl consent
        = m_signIn->authorizationUrl(serviceurl::join(login, QStringLiteral("/common/oauth2/v2.0/authorize")), query);
    if (!m_signIn->openBrowser(consent))
        failSignIn(tr("The browser could not be opened for the Microsoft 365 sign-in."));
}

void OutlookOAuthManager::stopSignIn()
{
    if (m_signIn)
        m_signIn->stop();
}

// Records the message and announces it without touching accounts or tokens, so a failed attempt
// leaves existing accounts signed in. The message stays until the next startSignIn() or a
// completed sign-in.
void OutlookOAuthManager::failSignIn(const QString& message)
{
    m_signInError = message;
    emit stateChanged();
}

// Trades the browser's code for tokens. The redirect address must equal the one in the consent
// request, and the code verifier must belong to the same attempt, so both are taken from m_signIn,
// which has to keep them until now.
void OutlookOAuthManager::exchangeCode(const QString& code)
{
    if (!m_signIn)
        return;
    const QUrl login = serviceurl::read(settings::microsoftLoginBaseUrl, m_defaults);
    if (login.isEmpty())
        return failSignIn(ServiceAnswer::text(ServiceAnswer::Failure::unreachable, serviceName()));
    net::Request request = serviceanswer::plain(
        serviceurl::join(login, QStringLiteral("/common/oauth2/v2.0/token")), m_timeoutMs, "POST");
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::microsoftClientId.read(m_defaults) },
        { QStringLiteral("code"), code },
        { QStringLiteral("redirect_uri"), m_signIn->redirectUri() },
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
        { QStringLiteral("scope"), QLatin1String(scopes) },
        { QStringLiteral("code_verifier"), QString::fromLatin1(m_signIn->codeVerifier()) },
    });
    const quint64 generation = m_signInGeneration;
    request.body = body;
    // The code is good for one exchange: a repeat would be refused.
    request.retry = false;
    // The account id is empty because no account is known before the profile has been read.
    send(std::move(request), QString(), [this, generation](const net::Result& reply) {
        if (generation != m_signInGeneration)
            return;
        const ServiceAnswer answer = ServiceAnswer::from(reply);
        const auto body = answer.object();
        const QJsonValue access = body ? body->value(QLatin1String("access_token")) : QJsonValue();
        // Success needs both a good answer and a non-empty access token. A good answer without a
        // token is reported as unreadable, while a refused one asks the user to try again.
        if (answer.failure() != ServiceAnswer::Failure::none || !access.isString() || access.toString().isEmpty()) {
            qCWarning(lcCalendars) << "[OutlookOAuth] The code exchange failed: HTTP" << answer.status;
            return failSignIn(answer.failure() == ServiceAnswer::Failure::none
                    ? ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName())
                    : tr("Microsoft 365 did not accept the sign-in. Try again."));
        }
        // The refresh token is optional: without it the sign-in still completes, but nothing new
        // is stored for refreshAccessToken() to use.
        const QJsonValue refresh = body->value(QLatin1String("refresh_token"));
        fetchProfile(access.toString(),
            refresh.isString() && !refresh.toString().isEmpty() ? std::optional<QString>(refresh.toString())
                                                                : std::nullopt);
    });
}

// Asks who the token belongs to. Keyring items are named by account id, so nothing can be stored
// before this reply; until then both tokens travel as arguments and captures, and a failure here
// leaves nothing behind.
void OutlookOAuthManager::fetchProfile(const QString& token, std::optional<QString> refreshToken)
{
    QUrl url = graphUrl(QStringLiteral("/me"));
    if (url.isEmpty())
        return failSignIn(ServiceAnswer::text(ServiceAnswer::Failure::unreachable, serviceName()));
    url.setQuery(QStringLiteral("$select=id,mail,userPrincipalName"));
    const quint64 generation = m_signInGeneration;
    send(serviceanswer::bearer(url, token, m_timeoutMs), QString(),
        [this, generation, token, refreshToken](const net::Result& reply) {
            if (generation != m_signInGeneration)
                return;
            const ServiceAnswer answer = ServiceAnswer::from(reply);
            const auto body = answer.object();
            const QJsonValue id = body ? body->value(QLatin1String("id")) : QJsonValue();
            if (answer.failure() != ServiceAnswer::Failure::none || !id.isString() || id.toString().isEmpty()) {
                qCWarning(lcCalendars) << "[OutlookOAuth] Reading the profile failed: HTTP" << answer.status;
                return failSignIn(answer.failure() == ServiceAnswer::Failure::none
                        ? ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName())
                        : answer.failureText(serviceName()));
            }
            // The id is the last resort, so the account is never shown with an empty label. With
            // id "7", a null mail and userPrincipalName "ann", the loop passes over mail and the
            // email becomes "ann"; with both missing it stays "7".
            QString email = id.toString();
            for (const char* field : { "mail", "userPrincipalName" }) {
                const QJsonValue value = body->value(QLatin1String(field));
                if (value.isString() && !value.toString().isEmpty()) {
                    email = value.toString();
                    break;
                }
            }
            completeSignIn(OutlookAccount { id.toString(), email }, token, refreshToken);
        });
}

// Makes the sign-in permanent. The access token is saved with a blocking call because its result
// decides whether the account may be listed at all; the token refresh, whose account is listed
// already, saves without waiting.
void OutlookOAuthManager::completeSignIn(
    const OutlookAccount& account, const QString& token, const std::optional<QString>& refreshToken)
{
    // The tokens first: an account listed without them could never fetch.
    const KeychainResult saved = m_keychain.saveString(keyringService(), accessAccount(account.id), token);
    if (!saved.ok())
        return failSignIn(tr("The sign-in could not be kept in the keyring: %1").arg(saved.error));
    if (refreshToken)
        m_keychain.saveString(keyringService(), refreshAccount(account.id), *refreshToken);
    forgetKeyringRead();
    m_accessTokens.insert(account.id, token);
    // Signing in again to an account already listed renews its tokens without adding a second
    // entry or rewriting the stored list.
    if (!m_accounts.contains(account)) {
        QList<OutlookAccount> accounts = m_accounts;
        accounts << account;
        setAccounts(accounts);
        saveAccounts();
    }
    m_selectedAccount = account;
    m_signInError.reset();
    if (m_signIn)
        m_signIn->cancel();
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("outlook") } });
    emit stateChanged();
    // The guarded pointer keeps the callback from emitting on a manager destroyed before the list
    // arrives. A failed listing arrives here as an empty list, so accountConnected says that the
    // account is signed in, not that calendars were found.
    QPointer<OutlookOAuthManager> self(this);
    fetchCalendars(account, [self](QList<OutlookCalendar>) {
        if (self)
            emit self->accountConnected();
    });
}

// Gets a new access token, with one request shared by all callers that ask for the same account
// meanwhile. With three calls in a row, the first makes the queue 1 long and goes on to the
// keyring, the second and third make it 2 and 3 and return, and all three completions get the one
// result. A null result means that no new token was obtained.
void OutlookOAuthManager::refreshAccessToken(
    const OutlookAccount& account, std::function<void(std::optional<QString>)> completion)
{
    auto& waiting = m_pendingRefreshes[account.id];
    waiting << std::move(completion);
    if (waiting.size() > 1)
        return;
    const auto finish = [this, id = account.id](std::optional<QString> token) {
        // The queue is taken out of the map before the completions run. One that asks for another
        // refresh then finds an empty queue and starts a new request, and the list being walked
        // does not change under the loop.
        const auto completions = m_pendingRefreshes.take(id);
        for (const auto& fn : completions)
            fn(token);
    };
    const quint64 epoch = m_accountsEpoch;
    m_keychain.loadStringAsync(keyringService(), refreshAccount(account.id), this,
        [this, epoch, finish, id = account.id](const KeychainResult& stored) {
            if (epoch != m_accountsEpoch || !stored.ok() || stored.text().isEmpty())
                return later(this, [finish] { finish(std::nullopt); });
            sendRefresh(id, stored.text(), finish);
        });
}

// Sends the refresh request. Each path has to end in finish: it is what empties the account's
// queue, and a queue left behind would make later refreshAccessToken() calls join it and wait
// without a request.
void OutlookOAuthManager::sendRefresh(
    const QString& accountID, const QString& refreshToken, const std::function<void(std::optional<QString>)>& finish)
{
    const QUrl login = serviceurl::read(settings::microsoftLoginBaseUrl, m_defaults);
    if (login.isEmpty()) {
        later(this, [finish] { finish(std::nullopt); });
        return;
    }
    net::Request request = serviceanswer::plain(
        serviceurl::join(login, QStringLiteral("/common/oauth2/v2.0/token")), m_timeoutMs, "POST");
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::microsoftClientId.read(m_defaults) },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
        { QStringLiteral("scope"), QLatin1String(scopes) },
    });
    const quint64 epoch = m_accountsEpoch;
    request.body = body;
    // A refresh may be sent again: it changes nothing the first one did not.
    send(std::move(request), accountID, [this, epoch, finish, id = accountID](const net::Result& reply) {
        const ServiceAnswer answer = ServiceAnswer::from(reply);
        const auto body = answer.object();
        const QJsonValue access = body ? body->value(QLatin1String("access_token")) : QJsonValue();
        // A disconnect while the request was under way also ends in a null token. Storing the
        // answer then could put back the keyring items that disconnectAccount() has removed. The
        // warning is left out in that case, as the service has not failed.
        if (epoch != m_accountsEpoch || answer.failure() != ServiceAnswer::Failure::none || !access.isString()
            || access.toString().isEmpty()) {
            if (epoch == m_accountsEpoch)
                qCWarning(lcCalendars) << "[OutlookOAuth] The token refresh failed: HTTP" << answer.status;
            return finish(std::nullopt);
        }
        // Kept without waiting for the keyring; a failed save is logged by the store.
        const auto kept = [](const KeychainResult&) {};
        m_keychain.saveStringAsync(keyringService(), accessAccount(id), access.toString(), this, kept);
        // The memory copy has to be replaced before finish runs: fetchCalendarsOnce() takes the
        // token for its second attempt from there, not from the value passed to its completion,
        // and would otherwise send the old one again.
        m_accessTokens.insert(id, access.toString());
        // The identity platform may hand out a new refresh token; the old one
        // may stop working, so the new one is kept.
        const QJsonValue refresh = body->value(QLatin1String("refresh_token"));
        if (refresh.isString() && !refresh.toString().isEmpty())
            m_keychain.saveStringAsync(keyringService(), refreshAccount(id), refresh.toString(), this, kept);
        finish(access.toString());
    });
}

// Finds the email of the account an event belongs to, by looking up the event's calendar in the
// cached lists. If no list holds it, a sole account is taken as the owner. With two accounts and
// an unknown calendar the answer is null, as either could be the owner.
std::optional<QString> OutlookOAuthManager::accountOf(const GoogleCalendarEvent& event) const
{
    if (!event.id.startsWith(QLatin1String("outlook-")))
        return std::nullopt;
    for (const OutlookAccount& account : m_accounts)
        for (const OutlookCalendar& calendar : cachedCalendars(account.id))
            if (calendar.id == event.calendarId)
                return account.email;
    if (m_accounts.size() == 1)
        return m_accounts.first().email;
    return std::nullopt;
}

// Removes an account with its tokens, cached list and selection.
void OutlookOAuthManager::disconnectAccount(const QString& accountID)
{
    // Raised first, so that replies to requests already sent are recognised as outdated. The
    // counter is shared by all accounts, so work under way for the others is dropped as well: a
    // calendar listing then completes with an empty list and leaves their caches alone.
    ++m_accountsEpoch;
    dropRetries(accountID);
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("outlook") } });
    QList<OutlookAccount> accounts = m_accounts;
    accounts.removeIf([&accountID](const OutlookAccount& a) { return a.id == accountID; });
    setAccounts(accounts);
    saveAccounts();
    m_keychain.remove(keyringService(), accessAccount(accountID));
    m_keychain.remove(keyringService(), refreshAccount(accountID));
    m_accessTokens.remove(accountID);
    m_defaults.remove(QLatin1String(calendarListPrefix) + accountID);
    m_defaults.remove(QLatin1String(selectedCalendarsPrefix) + accountID);
    // Nothing was loaded here: the call takes this account's listing failure away and, if that was
    // the message shown, replaces it with one from another account or clears it.
    listLoaded(accountID);
    // Works on m_accounts, which no longer holds the removed account, so the selection moves to
    // the first one left or becomes empty.
    if (m_selectedAccount && m_selectedAccount->id == accountID)
        m_selectedAccount = m_accounts.isEmpty() ? std::nullopt : std::optional<OutlookAccount>(m_accounts.first());
    // With no account left nothing can have failed, and nothing is shown.
    if (m_accounts.isEmpty()) {
        forgetKeyringRead();
        m_listFailures.clear();
        m_fetchErrorFromList = false;
        setFetchError(std::nullopt);
        refreshTodaysEvents();
    }
    emit stateChanged();
}

// --- Calendars ---

QList<OutlookCalendar> OutlookOAuthManager::cachedCalendars(const QString& accountID) const
{
    const QJsonDocument document
        = QJsonDocument::fromJson(m_defaults.data(QLatin1String(calendarListPrefix) + accountID));
    QList<OutlookCalendar> calendars;
    for (const QJsonValue& value : document.array()) {
        if (const auto calendar = OutlookCalendar::fromJson(value))
            calendars << *calendar;
    }
    return calendars;
}

void OutlookOAuthManager::cacheCalendars(const QList<OutlookCalendar>& calendars, const QString& accountID)
{
    QJsonArray list;
    for (const OutlookCalendar& calendar : calendars)
        list << calendar.toJson();
    m_defaults.set(QLatin1String(calendarListPrefix) + accountID, QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// One entry that is not a string discards the whole selection, not just itself: a stored array of
// "a" and 5 gives an empty set. An empty result therefore also stands for nothing stored or
// nothing usable.
QSet<QString> OutlookOAuthManager::selectedCalendarIDs(const QString& accountID) const
{
    QSet<QString> ids;
    for (const QVariant& value : m_defaults.array(QLatin1String(selectedCalendarsPrefix) + accountID)) {
        if (value.typeId() != QMetaType::QString)
            return {};
        ids << value.toString();
    }
    return ids;
}

void OutlookOAuthManager::setSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    // A QSet has no fixed order, so sorting makes equal selections store the same array: "b" and
    // "a" are written as "a", "b" each time.
    sorted.sort();
    m_defaults.set(QLatin1String(selectedCalendarsPrefix) + accountID, QVariant(sorted).toList());
}

void OutlookOAuthManager::fetchCalendars(
    const OutlookAccount& account, std::function<void(QList<OutlookCalendar>)> completion)
{
    fetchCalendarsOnce(account, false, std::move(completion));
}

// Remembers the failure per account and shows it if no error is showing or the one showing came
// from a listing too. An error from another source keeps its place, and the flag stays false so
// that listLoaded() will not clear it.
void OutlookOAuthManager::listFailed(const QString& accountID, const QString& message)
{
    m_listFailures.insert(accountID, message);
    if (!lastFetchError() || m_fetchErrorFromList) {
        m_fetchErrorFromList = true;
        if (fetchError() != message) {
            setFetchError(message);
            emit stateChanged();
        }
    }
}

// Counterpart of listFailed(). If accounts A and B have both failed and A now loads, B's message
// is shown and the flag stays true; once B loads as well, the error is cleared. When the error
// shown is not from a listing, only the stored failure goes.
void OutlookOAuthManager::listLoaded(const QString& accountID)
{
    m_listFailures.remove(accountID);
    if (!m_fetchErrorFromList)
        return;
    const std::optional<QString> left
        = m_listFailures.isEmpty() ? std::nullopt : std::optional<QString>(m_listFailures.cbegin().value());
    m_fetchErrorFromList = left.has_value();
    if (fetchError() != left) {
        setFetchError(left);
        emit stateChanged();
    }
}

// Lists an account's calendars and caches them. The completion gets an empty list on failure, so a
// caller cannot tell that from an account without calendars by the argument alone; the reason is
// kept by listFailed().
void OutlookOAuthManager::fetchCalendarsOnce(
    const OutlookAccount& account, bool retried, std::function<void(QList<OutlookCalendar>)> completion)
{
    if (!m_accessTokens.contains(account.id))
        return whenAccessTokenKnown(account.id, [this, account, retried, completion] {
            // The second look is what ends the recursion: calling fetchCalendarsOnce() again
            // without a token would start another keyring read, over and over.
            if (!m_accessTokens.contains(account.id))
                return later(this, [completion] { completion({}); });
            fetchCalendarsOnce(account, retried, completion);
        });
    const auto token = accessToken(account.id);
    QUrl url = graphUrl(QStringLiteral("/me/calendars"));
    if (!token || url.isEmpty()) {
        later(this, [completion] { completion({}); });
        return;
    }
    url.setQuery(QStringLiteral("$select=id,name,hexColor,isDefaultCalendar&$top=50"));
    const quint64 epoch = m_accountsEpoch;
    send(serviceanswer::bearer(url, *token, m_timeoutMs), account.id,
        [this, epoch, account, retried, completion](const net::Result& reply) {
            // Returns before anything is cached, because the account may be the one that was
            // removed and its list would reappear in the defaults.
            if (epoch != m_accountsEpoch)
                return completion({});
            const ServiceAnswer answer = ServiceAnswer::from(reply);
            // A first unauthorized answer leads to a refresh and one more attempt with retried set
            // to true. If that attempt is unauthorized too, this test is false and the answer is
            // handled below as an ordinary failure, so refresh and request cannot alternate
            // without end.
            if (answer.failure() == ServiceAnswer::Failure::unauthorized && !retried) {
                refreshAccessToken(account, [this, account, completion, answer](std::optional<QString> token) {
                    if (token) {
                        fetchCalendarsOnce(account, true, completion);
                        return;
                    }
                    // The message comes from the unauthorized answer that started the refresh, as
                    // the completion learns only that no token came back.
                    listFailed(account.id, answer.failureText(serviceName()));
                    completion({});
                });
                return;
            }
            const auto body = answer.object();
            const QJsonValue value = body ? body->value(QLatin1String("value")) : QJsonValue();
            if (answer.failure() != ServiceAnswer::Failure::none || !value.isArray()) {
                qCWarning(lcCalendars) << "[OutlookOAuth] Listing calendars failed: HTTP" << answer.status;
                listFailed(account.id,
                    answer.failure() != ServiceAnswer::Failure::none
                        ? answer.failureText(serviceName())
                        : ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName()));
                return completion({});
            }
            QList<OutlookCalendar> calendars;
            QSet<QString> seen;
            int skipped = 0;
            for (const QJsonValue& item : value.toArray()) {
                const auto calendar = OutlookCalendar::fromJson(item);
                if (!calendar) {
                    ++skipped;
                    continue;
                }
                // A calendar listed twice is asked once.
                if (seen.contains(calendar->id) || calendars.size() >= pageSize)
                    continue;
                seen << calendar->id;
                calendars << *calendar;
            }
            if (skipped)
                qCWarning(lcCalendars) << "[OutlookOAuth] Skipped" << skipped << "calendar(s) that did not decode";
            // Not one calendar could be read: the list cached before stays.
            if (calendars.isEmpty() && skipped) {
                listFailed(account.id, ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName()));
                return completion({});
            }
            // The old failure is cleared and the cache written before the completion runs, so a
            // caller that reads either from there sees the new state.
            listLoaded(account.id);
            cacheCalendars(calendars, account.id);
            completion(calendars);
        });
}
