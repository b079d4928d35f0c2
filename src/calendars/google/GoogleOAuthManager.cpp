/*
 * Links Google accounts so their calendars can be read. startAuthorization opens the browser and
 * waits for the redirect; the returned code then passes through exchangeCode, fetchUserInfo and
 * completeSignIn, each step started by the answer to the one before. Tokens go to the keyring,
 * while the account list, calendar lists and calendar choices go to the defaults store, keyed by
 * account id where they belong to one account. State reaches the outside through setters that
 * signal only on a change. A generation number per account lets a refresh answer from before a
 * disconnect or a new sign-in be recognised and dropped.
 */
#include "calendars/google/GoogleOAuthManager.h"

#include "calendars/ServiceAnswer.h"
#include "calendars/google/GoogleWire.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSet>
#include <QUrlQuery>
#include <algorithm>
#include <memory>

// With the threshold at QtWarningMsg the qCWarning calls below are on by default, while debug and
// info output in this category needs a logging rule to appear.
Q_LOGGING_CATEGORY(lcGoogle, "quorent.calendars.google", QtWarningMsg)

using googlewire::accessAccount;
using googlewire::optionalString;
using googlewire::refreshAccount;

namespace {
// Set by shared() and cleared by the destructor. The object has the application object as its
// QObject parent, so this pointer does not own it.
GoogleOAuthManager* g_sharedGoogleOAuthManager = nullptr;

const QString kService = googlewire::keyringService();
// calendar.readonly grants no right to change events. The email and openid scopes are there for
// fetchUserInfo, which needs both the email and the sub of the account before a sign-in can be
// completed.
const QString kScopes = QStringLiteral("https://www.googleapis.com/auth/calendar.readonly email openid profile");
} // namespace

// ---------------------------------------------------------------------------
// GoogleCalendar

QJsonObject GoogleCalendar::toJson() const
{
    QJsonObject o { { QStringLiteral("id"), id } };
    // Unset fields are left out instead of being written as empty or false, so fromJson can tell
    // "not given" from "given as false". A calendar with nothing but the id "a" becomes
    // {"id":"a"}.
    if (summary)
        o.insert(QStringLiteral("summary"), *summary);
    if (primary)
        o.insert(QStringLiteral("primary"), *primary);
    if (backgroundColor)
        o.insert(QStringLiteral("backgroundColor"), *backgroundColor);
    return o;
}

// Only the id decides whether the entry counts: a value that is no object, or whose id is missing,
// not text or empty, gives nothing. A wrong type elsewhere costs just that field, so a primary
// stored as the text "true" leaves primary unset and the calendar is still returned.
std::optional<GoogleCalendar> GoogleCalendar::fromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    if (!value.isObject() || !o.value(QStringLiteral("id")).isString()
        || o.value(QStringLiteral("id")).toString().isEmpty())
        return std::nullopt;
    GoogleCalendar c;
    c.id = o.value(QStringLiteral("id")).toString();
    c.summary = optionalString(o, QStringLiteral("summary"));
    if (o.value(QStringLiteral("primary")).isBool())
        c.primary = o.value(QStringLiteral("primary")).toBool();
    c.backgroundColor = optionalString(o, QStringLiteral("backgroundColor"));
    return c;
}

// ---------------------------------------------------------------------------
// GoogleAccountsManager

GoogleAccountsManager::GoogleAccountsManager(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

// Takes over the stored list completely or not at all. Entries collect in a local list, and a
// single malformed one returns before m_accounts is touched, with no signal. A stored [] is a
// valid list: it replaces the accounts with none and does signal.
void GoogleAccountsManager::load()
{
    const QByteArray data = m_defaults.data(QLatin1String(userDefaultsKey));
    if (data.isEmpty())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (!doc.isArray())
        return;
    QList<GoogleAccount> loaded;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (!v.isObject() || !o.value(QStringLiteral("id")).isString() || !o.value(QStringLiteral("email")).isString())
            return;
        loaded << GoogleAccount { o.value(QStringLiteral("id")).toString(),
            o.value(QStringLiteral("email")).toString() };
    }
    m_accounts = loaded;
    emit accountsChanged(m_accounts);
}

// Rewrites the whole list in its current order. The order matters, because init selects the first
// stored account at the next start.
void GoogleAccountsManager::save()
{
    QJsonArray array;
    for (const GoogleAccount& a : std::as_const(m_accounts))
        array.append(QJsonObject { { QStringLiteral("id"), a.id }, { QStringLiteral("email"), a.email } });
    m_defaults.set(QLatin1String(userDefaultsKey), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// An account that is already listed changes nothing, so signing in to it again adds no second
// entry and sends no signal. The list is stored before the signal goes out, so a slot that reads
// the defaults finds the new account there.
void GoogleAccountsManager::addAccount(const QString& id, const QString& email)
{
    const GoogleAccount account { id, email };
    if (m_accounts.contains(account))
        return;
    m_accounts << account;
    save();
    emit accountsChanged(m_accounts);
}

// False means no equal account was listed; nothing is stored or signalled then.
bool GoogleAccountsManager::removeAccount(const GoogleAccount& account)
{
    const qsizetype at = m_accounts.indexOf(account);
    if (at < 0)
        return false;
    m_accounts.removeAt(at);
    save();
    emit accountsChanged(m_accounts);
    return true;
}

// ---------------------------------------------------------------------------
// GoogleOAuthManager

GoogleOAuthManager::GoogleOAuthManager(QObject* parent)
    : CalendarProvider(parent)
{
    init();
}

// The store must be in place before init() runs, because init already reads the accounts and the
// calendar choice through defaults().
GoogleOAuthManager::GoogleOAuthManager(Defaults& defaults, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(&defaults)
{
    init();
}

GoogleOAuthManager::GoogleOAuthManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(&defaults)
    , m_clock(&clock)
    , m_keychain(&keychain)
{
    init();
}

// Clearing the pointer lets a later shared() build a new manager instead of returning a destroyed
// one. The comparison keeps the end of a separately constructed manager from clearing the shared
// one.
GoogleOAuthManager::~GoogleOAuthManager()
{
    if (g_sharedGoogleOAuthManager == this)
        g_sharedGoogleOAuthManager = nullptr;
}

// Only this path calls restoreTokens; a manager built directly through a constructor does not read
// the keyring while it is being set up.
GoogleOAuthManager& GoogleOAuthManager::shared()
{
    if (!g_sharedGoogleOAuthManager) {
        g_sharedGoogleOAuthManager = new GoogleOAuthManager(QCoreApplication::instance());
        g_sharedGoogleOAuthManager->restoreTokens();
    }
    return *g_sharedGoogleOAuthManager;
}

// Looks up the stored access token of each listed account, so it relies on init having loaded the
// accounts.
void GoogleOAuthManager::restoreTokens()
{
    QStringList stored;
    for (const GoogleAccount& account : m_accounts->accounts())
        stored << accessAccount(account.id);
    // Only whether they could be read counts here: every request reads its token afresh.
    readStoredSignIn(keychain(), stored, [](const QString&, const KeychainResult&) {});
}

// Common tail of the constructors. The accounts have to be loaded before the block at the end
// picks one, and the sign-in signals are connected here once, so startAuthorization can run
// repeatedly without connecting them again.
void GoogleOAuthManager::init()
{
    m_accounts = new GoogleAccountsManager(defaults(), this);
    m_accounts->load();
    m_signIn = new LoopbackSignIn(this);
    connect(m_signIn, &LoopbackSignIn::codeReceived, this, &GoogleOAuthManager::exchangeCode);
    connect(m_signIn, &LoopbackSignIn::failed, this, [this] {
        fail(tr("The Google sign-in did not finish. Try again."));
        setSigningIn(false);
    });
    // A refused redirect is only logged: the signing-in state and the error message stay as they
    // are, unlike on failed.
    connect(m_signIn, &LoopbackSignIn::refused, this,
        [](const QString& reason) { qCWarning(lcGoogle) << "[Google OAuth] Refused a redirect:" << reason; });
    // The members are set directly, without their setters, since nobody can be connected to this
    // object during construction. Authorized means here only that an account is stored; no token
    // has been checked at this point.
    if (!m_accounts->accounts().isEmpty()) {
        const GoogleAccount first = m_accounts->accounts().constFirst();
        m_selectedAccount = first;
        m_isAuthorized = true;
        m_selectedCalendarIDs = chosenCalendarIDs(first.id, cachedCalendars(first.id));
    }
}

// A null pointer stands for the process-wide object. Objects handed to a constructor are kept by
// address and not deleted here, so they must outlive this manager.
Defaults& GoogleOAuthManager::defaults() const { return m_defaults ? *m_defaults : Defaults::standard(); }
KeychainStore& GoogleOAuthManager::keychain() const { return m_keychain ? *m_keychain : KeychainStore::shared(); }

// The form decides the method: a null one makes a GET, any other a POST, even if it is empty but
// not null. Only Retry::once allows the request to be repeated. The callback is captured by value
// because the answer arrives after this call has returned.
void GoogleOAuthManager::ask(
    const QNetworkRequest& request, const QByteArray& form, const QString& account, Retry retry, Read done)
{
    net::Request r(request.url(), form.isNull() ? "GET" : "POST");
    r.request = request;
    r.body = form;
    r.stallMs = m_timeoutMs;
    r.retry = retry == Retry::once;
    if (!form.isNull())
        r.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    send(std::move(r), account, [done](const net::Result& result) { done(ServiceAnswer::from(result)); });
}

// Like the setters that follow, this returns early on an equal value and assigns before it emits.
// A slot that reads the state back therefore sees the new value, and one that sets the same value
// again starts no endless round.
void GoogleOAuthManager::setSelectedAccount(const std::optional<GoogleAccount>& account)
{
    if (account == m_selectedAccount)
        return;
    m_selectedAccount = account;
    emit selectedAccountChanged(m_selectedAccount);
}

void GoogleOAuthManager::setCalendars(const QList<GoogleCalendar>& calendars)
{
    if (calendars == m_calendars)
        return;
    m_calendars = calendars;
    emit calendarsChanged(m_calendars);
}

void GoogleOAuthManager::setSelectedCalendarIDs(const QSet<QString>& ids)
{
    if (ids == m_selectedCalendarIDs)
        return;
    m_selectedCalendarIDs = ids;
    emit selectedCalendarIDsChanged(m_selectedCalendarIDs);
}

void GoogleOAuthManager::setAuthorized(bool authorized)
{
    if (authorized == m_isAuthorized)
        return;
    m_isAuthorized = authorized;
    emit authorizedChanged(authorized);
}

void GoogleOAuthManager::setNeedsReauth(bool needsReauth)
{
    if (needsReauth == m_needsReauth)
        return;
    m_needsReauth = needsReauth;
    emit needsReauthChanged(needsReauth);
}

void GoogleOAuthManager::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged(m_errorMessage);
}

void GoogleOAuthManager::setSigningIn(bool signingIn)
{
    if (signingIn == m_signingIn)
        return;
    m_signingIn = signingIn;
    emit signingInChanged(signingIn);
}

// The count rises even when the text stays the same, where setErrorMessage would signal nothing.
// Calling startAuthorization twice without a client id gives one errorMessageChanged but raises
// m_failures by 2.
void GoogleOAuthManager::fail(const QString& message)
{
    ++m_failures;
    setErrorMessage(message);
}

namespace {
// The texts of a stored list; nothing when it is no list or holds anything else.
std::optional<QSet<QString>> storedTexts(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QSet<QString> ids;
    for (const QVariant& v : stored.toList()) {
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        ids.insert(v.toString());
    }
    return ids;
}
} // namespace

// Nothing means no choice was ever recorded, while an empty set means the user wants no calendars;
// callers must keep the two apart. A map holding an empty list gives the empty set, a bare empty
// list gives nothing, a bare list with "a" gives {"a"}, and a key that was never written gives
// nothing, as its value is no list.
std::optional<QSet<QString>> GoogleOAuthManager::storedCalendarChoice(const QString& accountID) const
{
    const QVariant stored = defaults().value(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID);
    // The form written now records that a choice was made, so none chosen stays none.
    if (stored.typeId() == QMetaType::QVariantMap)
        return storedTexts(stored.toMap().value(QLatin1String(calendarChoiceIDsKey)));
    // A bare list is an earlier build's, which also stored an empty one when
    // the calendar list could not be had: empty, it says no choice was made.
    std::optional<QSet<QString>> ids = storedTexts(stored);
    if (ids && ids->isEmpty())
        return std::nullopt;
    return ids;
}

// Folds "no choice recorded" and "none chosen" into the same empty set. Where the difference
// counts, chosenCalendarIDs is the one to use.
QSet<QString> GoogleOAuthManager::selectedCalendarIDs(const QString& accountID) const
{
    return storedCalendarChoice(accountID).value_or(QSet<QString>());
}

// Without a recorded choice every calendar passed in counts as chosen. With calendars a and b, no
// record gives {a, b}, a recorded empty choice gives the empty set, and a recorded {a} gives {a}.
// A recorded choice is returned as it stands, even if it names ids that are not in the list.
QSet<QString> GoogleOAuthManager::chosenCalendarIDs(
    const QString& accountID, const QList<GoogleCalendar>& calendars) const
{
    if (std::optional<QSet<QString>> stored = storedCalendarChoice(accountID))
        return *stored;
    QSet<QString> ids;
    for (const GoogleCalendar& calendar : calendars)
        ids.insert(calendar.id);
    return ids;
}

// A QSet has no dependable order, so the ids are sorted to make equal choices store equal values.
// The map around the list is what lets storedCalendarChoice recognise an empty choice as a real
// one.
void GoogleOAuthManager::saveSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    QVariantList stored;
    for (const QString& id : std::as_const(sorted))
        stored << id;
    defaults().set(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID,
        QVariantMap { { QLatin1String(calendarChoiceIDsKey), stored } });
}

void GoogleOAuthManager::cacheCalendars(const QList<GoogleCalendar>& calendars, const QString& accountID)
{
    QJsonArray array;
    for (const GoogleCalendar& c : calendars)
        array.append(c.toJson());
    defaults().set(
        QLatin1String(calendarListKeyPrefix) + accountID, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Missing or unreadable data parses to a document whose array is empty, so the result is an empty
// list and not an error. Bad entries are skipped one by one, unlike in
// GoogleAccountsManager::load, where one spoils the whole list.
QList<GoogleCalendar> GoogleOAuthManager::cachedCalendars(const QString& accountID) const
{
    const QJsonDocument doc
        = QJsonDocument::fromJson(defaults().data(QLatin1String(calendarListKeyPrefix) + accountID));
    QList<GoogleCalendar> list;
    for (const QJsonValue& v : doc.array())
        if (const std::optional<GoogleCalendar> c = GoogleCalendar::fromJson(v))
            list << *c;
    return list;
}

// A failed read and an empty entry both reach the callback as nothing, so it can't tell them
// apart. The token is handed over as stored, with no check of whether it has expired.
void GoogleOAuthManager::withAccessToken(const GoogleAccount& account, QObject* context, TokenCompletion use) const
{
    keychain().loadStringAsync(kService, accessAccount(account.id), context, [use](const KeychainResult& r) {
        use(r.ok() && !r.data.isEmpty() ? std::optional<QString>(r.text()) : std::nullopt);
    });
}

// ---------------------------------------------------------------------------
// Sign-in

bool GoogleOAuthManager::startAuthorization()
{
    // Returning true means only that the browser was opened. Whether the sign-in succeeds shows
    // later, through the signals of LoopbackSignIn and the steps they start.
    const QString clientId = settings::googleOAuthClientId.read(defaults());
    if (clientId.isEmpty()) {
        fail(tr("Google sign-in is not set up: no client id is configured."));
        return false;
    }
    const QUrl base = serviceurl::read(settings::googleAccountsBaseUrl, defaults());
    if (base.isEmpty()) {
        fail(tr("The address of the Google sign-in is not valid."));
        return false;
    }
    // The listener has to be up before the browser opens, or a quick redirect would find nobody
    // waiting. On failure the signing-in state is cleared too, since an earlier attempt may have
    // left it set.
    if (!m_signIn->start(m_listeningPort)) {
        fail(tr("Quorent could not wait for the Google sign-in on port %1: %2")
                 .arg(m_listeningPort)
                 .arg(m_signIn->errorString()));
        setSigningIn(false);
        return false;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), clientId);
    query.addQueryItem(QStringLiteral("scope"), kScopes);
    // Offline access makes Google issue a refresh token, and the forced consent makes it do so
    // again for an account that agreed before. Without them a repeated sign-in could bring an
    // access token alone, with nothing to renew it later.
    query.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    const QUrl url = m_signIn->authorizationUrl(serviceurl::join(base, QStringLiteral("/o/oauth2/v2/auth")), query);
    // The old error is cleared only once the listener runs, and before the browser is tried, so
    // that the message from a failed openBrowser below is not wiped.
    setErrorMessage(std::nullopt);
    setSigningIn(true);
    if (!m_signIn->openBrowser(url)) {
        m_signIn->stop();
        setSigningIn(false);
        fail(tr("The web browser could not be opened for the Google sign-in."));
        return false;
    }
    return true;
}

void GoogleOAuthManager::stopAuthorization()
{
    m_signIn->stop();
    setSigningIn(false);
}

// Second step of the sign-in, run when the listener reports a code. The redirect address and the
// code verifier must belong to the same attempt as the authorization request, because Google
// compares them, so both are taken from m_signIn. Each way out that fails also ends the signing-in
// state.
void GoogleOAuthManager::exchangeCode(const QString& code)
{
    const QUrl base = serviceurl::read(settings::googleOAuthBaseUrl, defaults());
    if (base.isEmpty()) {
        fail(tr("The address of the Google sign-in is not valid."));
        setSigningIn(false);
        return;
    }
    const QByteArray form = oauth::formUrlEncoded({
        { QStringLiteral("code"), code },
        { QStringLiteral("client_id"), settings::googleOAuthClientId.read(defaults()) },
        { QStringLiteral("client_secret"), settings::googleOAuthClientSecret.read(defaults()) },
        { QStringLiteral("redirect_uri"), m_signIn->redirectUri() },
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
        { QStringLiteral("code_verifier"), QString::fromLatin1(m_signIn->codeVerifier()) },
    });
    // The code is good for one exchange: a repeat would be refused.
    const QNetworkRequest request(serviceurl::join(base, QStringLiteral("/token")));
    // The account is an empty string because its id is not known until fetchUserInfo has answered.
    ask(request, form, QString(), Retry::never, [this](const ServiceAnswer& answer) {
        const std::optional<QJsonObject> body = answer.object();
        const QJsonValue access = body ? body->value(QStringLiteral("access_token")) : QJsonValue();
        // Three cases get different texts. Status 400 or 401 means Google turned the code down;
        // another failure is described by the answer itself; and an answer without a failure but
        // also without a usable access_token, such as {}, is reported as unreadable.
        if (answer.failure() != ServiceAnswer::Failure::none || !access.isString() || access.toString().isEmpty()) {
            qCWarning(lcGoogle) << "[Google OAuth] Token exchange failed, status:" << answer.status;
            fail(answer.status == 400 || answer.status == 401
                    ? tr("Google refused the sign-in. Try again.")
                    : (answer.failure() != ServiceAnswer::Failure::none
                            ? answer.failureText(QStringLiteral("Google"))
                            : ServiceAnswer::text(ServiceAnswer::Failure::unreadable, QStringLiteral("Google"))));
            setSigningIn(false);
            return;
        }
        // A missing refresh token is no error here: completeSignIn then writes only the access
        // token and leaves a refresh token stored earlier for the same account in place.
        const std::optional<QString> refresh = optionalString(*body, QStringLiteral("refresh_token"));
        const QString accessToken = access.toString();
        // The tokens can't be stored before this answer, because the sub it brings is the id their
        // keyring entries are named by.
        fetchUserInfo(
            accessToken, [this, accessToken, refresh](std::optional<QString> email, std::optional<QString> sub) {
                if (!email || !sub) {
                    qCWarning(lcGoogle) << "[Google OAuth] Could not retrieve email or sub from Google userinfo.";
                    fail(tr("Google did not say which account signed in. Try again."));
                    setSigningIn(false);
                    return;
                }
                completeSignIn(*email, *sub, accessToken, refresh);
            });
    });
}

// Calls back with both values or with neither, so a missing address, a failed request, an
// unreadable body and an empty email or sub all look the same to the caller. With no usable
// address the callback runs before this method returns.
void GoogleOAuthManager::fetchUserInfo(
    const QString& accessToken, std::function<void(std::optional<QString>, std::optional<QString>)> done)
{
    const QUrl base = serviceurl::read(settings::googleUserInfoBaseUrl, defaults());
    if (base.isEmpty()) {
        done(std::nullopt, std::nullopt);
        return;
    }
    const QUrl url = serviceurl::join(base, QStringLiteral("/v1/userinfo"));
    ask(serviceanswer::bearerRequest(url, accessToken), QString(), [done](const ServiceAnswer& answer) {
        const std::optional<QJsonObject> body = answer.object();
        if (answer.failure() != ServiceAnswer::Failure::none || !body) {
            done(std::nullopt, std::nullopt);
            return;
        }
        const std::optional<QString> email = optionalString(*body, QStringLiteral("email"));
        const std::optional<QString> sub = optionalString(*body, QStringLiteral("sub"));
        if (!email || !sub || email->isEmpty() || sub->isEmpty())
            done(std::nullopt, std::nullopt);
        else
            done(email, sub);
    });
}

// Last step of the sign-in. The tokens are saved first, and waited for, because an account must
// not be listed when its tokens could not be kept. If the access token can't be saved the refresh
// token is not tried, and the message carries the error of the save that failed.
void GoogleOAuthManager::completeSignIn(
    const QString& email, const QString& sub, const QString& accessToken, const std::optional<QString>& refreshToken)
{
    const KeychainResult savedAccess = keychain().saveString(kService, accessAccount(sub), accessToken);
    KeychainResult savedRefresh = KeychainResult::success();
    if (savedAccess.ok() && refreshToken)
        savedRefresh = keychain().saveString(kService, refreshAccount(sub), *refreshToken);
    if (!savedAccess.ok() || !savedRefresh.ok()) {
        const QString why = savedAccess.ok() ? savedRefresh.error : savedAccess.error;
        fail(tr("The Google sign-in could not be kept in the keyring: %1").arg(why));
        setSigningIn(false);
        return;
    }
    const GoogleAccount account { sub, email };
    forgetKeyringRead();
    // Makes refreshes still under way for this account outdated, so their answers can't replace
    // the token just saved.
    m_generations[sub] += 1;
    dropRetries(sub);
    m_accounts->addAccount(sub, email);
    setSelectedAccount(account);
    setAuthorized(true);
    setErrorMessage(std::nullopt);
    setSigningIn(false);
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("google_calendar") } });
    emit signedIn(account);
    // The account is already selected and announced at this point; its calendars follow later, and
    // accountConnected waits for them.
    fetchCalendars(account, [this, account](QList<GoogleCalendar> calendars) {
        // The user may have disconnected or switched accounts while the list was loading. Its
        // calendars must then not be shown under another account.
        if (m_selectedAccount != account)
            return;
        setCalendars(calendars);
        // Every calendar of a newly linked account starts chosen.
        QSet<QString> ids;
        for (const GoogleCalendar& c : std::as_const(calendars))
            ids.insert(c.id);
        setSelectedCalendarIDs(ids);
        emit accountConnected();
    });
}

// ---------------------------------------------------------------------------
// Token refresh and disconnect

void GoogleOAuthManager::refreshAccessToken(const GoogleAccount& account, TokenCompletion completion)
{
    // Reads the refresh token first and lets sendRefresh do the exchange. Failures on this path
    // are logged and passed on as nothing; they don't go through fail(), so the sign-in error
    // message stays untouched.
    keychain().loadStringAsync(
        kService, refreshAccount(account.id), this, [this, account, completion](const KeychainResult& stored) {
            if (!stored.ok() || stored.data.isEmpty()) {
                qCWarning(lcGoogle) << "[Google OAuth] No refresh token in keychain for account" << account.id;
                return completion(std::nullopt);
            }
            sendRefresh(account, stored.text(), completion);
        });
}

void GoogleOAuthManager::sendRefresh(
    const GoogleAccount& account, const QString& refreshToken, TokenCompletion completion)
{
    const QUrl base = serviceurl::read(settings::googleOAuthBaseUrl, defaults());
    if (base.isEmpty()) {
        qCWarning(lcGoogle) << "[Google OAuth] No refresh token in keychain for account" << account.id;
        completion(std::nullopt);
        return;
    }
    const QByteArray form = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::googleOAuthClientId.read(defaults()) },
        { QStringLiteral("client_secret"), settings::googleOAuthClientSecret.read(defaults()) },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
    });
    // Remembered before the request leaves and compared when the answer comes. If it was 3 and a
    // disconnect raises it to 4 meanwhile, the answer is dropped.
    const quint64 generation = generationOf(account.id);
    const QNetworkRequest request(serviceurl::join(base, QStringLiteral("/token")));
    // A refresh may be sent again: it changes nothing the first one did not.
    ask(request, form, account.id, Retry::once, [this, account, generation, completion](const ServiceAnswer& answer) {
        const std::optional<QJsonObject> body = answer.object();
        const QJsonValue access = body ? body->value(QStringLiteral("access_token")) : QJsonValue();
        // This check must come before the save below. Otherwise a late answer could put an access
        // token back into the keyring after disconnect removed it, or overwrite the one from a
        // newer sign-in.
        if (generation != generationOf(account.id)) {
            completion(std::nullopt);
            return;
        }
        if (answer.failure() != ServiceAnswer::Failure::none || !access.isString() || access.toString().isEmpty()) {
            qCWarning(lcGoogle) << "[Google OAuth] Failed to refresh access token, status:" << answer.status;
            completion(std::nullopt);
            return;
        }
        // A new refresh token in the answer is not kept: the stored one stays valid.
        // Kept without waiting for the keyring; a failed save is logged by the store.
        keychain().saveStringAsync(
            kService, accessAccount(account.id), access.toString(), this, [](const KeychainResult&) {});
        // The caller gets the token from the answer itself, since the save has only been started
        // and reading the keyring now could still give the old one.
        completion(access.toString());
    });
}

// Finds the email of the account an event belongs to, first by looking for its calendar in the
// cached lists. If two accounts share a calendar, the one listed first wins.
std::optional<QString> GoogleOAuthManager::accountOf(const GoogleCalendarEvent& event) const
{
    const QList<GoogleAccount> accounts = m_accounts->accounts();
    for (const GoogleAccount& account : accounts)
        for (const GoogleCalendar& calendar : cachedCalendars(account.id))
            if (calendar.id == event.calendarId)
                return account.email;
    // No cached list knows the calendar, so the event counts as Google's only if its id is among
    // today's events. It is then put down to the selected account, or to the first listed one when
    // none is selected; an event found nowhere gives nothing.
    const QList<GoogleCalendarEvent> todays = todaysEvents();
    const bool ours = std::any_of(
        todays.cbegin(), todays.cend(), [&event](const GoogleCalendarEvent& e) { return e.id == event.id; });
    if (!ours)
        return std::nullopt;
    if (m_selectedAccount)
        return m_selectedAccount->email;
    return accounts.isEmpty() ? std::nullopt : std::optional<QString>(accounts.first().email);
}

// This name hides QObject::disconnect inside the class, so cutting a signal connection here needs
// the qualified name.
void GoogleOAuthManager::disconnect(const GoogleAccount& account)
{
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("integration_disconnected"),
            { { QStringLiteral("type"), QStringLiteral("google_calendar") } });
    // Raised before the tokens are removed, so that the answer to a refresh already sent fails the
    // comparison in sendRefresh and stores nothing.
    m_generations[account.id] += 1;
    dropRetries(account.id);
    m_accounts->removeAccount(account);
    listLoaded(account.id);
    keychain().remove(kService, accessAccount(account.id));
    keychain().remove(kService, refreshAccount(account.id));
    // Compared by id alone, so a changed email does not keep the account selected. No other
    // account moves up in its place, even if some remain.
    if (m_selectedAccount && m_selectedAccount->id == account.id) {
        setSelectedAccount(std::nullopt);
        setAuthorized(false);
        setCalendars({});
    }
    // This state is not tied to the account being removed, so it is reset only when the last one
    // goes; while others remain, their failures must stay visible.
    if (m_accounts->accounts().isEmpty()) {
        forgetKeyringRead();
        m_listFailures.clear();
        m_fetchErrorFromList = false;
        setFetchError(std::nullopt);
    }
}
