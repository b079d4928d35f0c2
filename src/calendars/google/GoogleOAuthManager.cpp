#include "calendars/google/GoogleOAuthManager.h"

#include "calendars/ServiceAnswer.h"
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcGoogle, "quorent.calendars.google", QtWarningMsg)

namespace {
GoogleOAuthManager* g_sharedGoogleOAuthManager = nullptr;

const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kScopes = QStringLiteral("https://www.googleapis.com/auth/calendar.readonly email openid profile");

QString accessAccount(const QString& id) { return QLatin1String(keychain_account::googleAccessTokenPrefix) + id; }
QString refreshAccount(const QString& id) { return QLatin1String(keychain_account::googleRefreshTokenPrefix) + id; }

std::optional<QString> optionalString(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// An event time: an internet date-time with seconds and a zone ("Z" or an
// offset), or an all-day date, which starts at local midnight.
std::optional<QDateTime> parseEventDate(const QString& value)
{
    static const QRegularExpression dateTime(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,9})?(Z|[+-]\d{2}:\d{2})$)"));
    static const QRegularExpression dateOnly(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    if (dateTime.match(value).hasMatch()) {
        const QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed.toLocalTime();
        return std::nullopt;
    }
    if (dateOnly.match(value).hasMatch()) {
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (date.isValid())
            return date.startOfDay();
    }
    return std::nullopt;
}

std::optional<QString> eventTimeText(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    if (o.value(QStringLiteral("dateTime")).isString())
        return o.value(QStringLiteral("dateTime")).toString();
    if (o.value(QStringLiteral("date")).isString())
        return o.value(QStringLiteral("date")).toString();
    return std::nullopt;
}

// Google's events page unless asked otherwise.
constexpr qsizetype kEventsPage = 250;

// The window bound as the events query wants it, offset sign encoded.
QByteArray windowBound(const QDateTime& at)
{
    return QUrl::toPercentEncoding(at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate), ":");
}

void sortByStart(QList<GoogleCalendarEvent>& events)
{
    std::stable_sort(events.begin(), events.end(), [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) {
        return a.start.toMSecsSinceEpoch() < b.start.toMSecsSinceEpoch();
    });
}
} // namespace

// ---------------------------------------------------------------------------
// GoogleCalendar

QJsonObject GoogleCalendar::toJson() const
{
    QJsonObject o { { QStringLiteral("id"), id } };
    if (summary)
        o.insert(QStringLiteral("summary"), *summary);
    if (primary)
        o.insert(QStringLiteral("primary"), *primary);
    if (backgroundColor)
        o.insert(QStringLiteral("backgroundColor"), *backgroundColor);
    return o;
}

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

void GoogleAccountsManager::save()
{
    QJsonArray array;
    for (const GoogleAccount& a : std::as_const(m_accounts))
        array.append(QJsonObject { { QStringLiteral("id"), a.id }, { QStringLiteral("email"), a.email } });
    m_defaults.set(QLatin1String(userDefaultsKey), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void GoogleAccountsManager::addAccount(const QString& id, const QString& email)
{
    const GoogleAccount account { id, email };
    if (m_accounts.contains(account))
        return;
    m_accounts << account;
    save();
    emit accountsChanged(m_accounts);
}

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

GoogleOAuthManager::~GoogleOAuthManager()
{
    if (g_sharedGoogleOAuthManager == this)
        g_sharedGoogleOAuthManager = nullptr;
}

GoogleOAuthManager& GoogleOAuthManager::shared()
{
    if (!g_sharedGoogleOAuthManager)
        g_sharedGoogleOAuthManager = new GoogleOAuthManager(QCoreApplication::instance());
    return *g_sharedGoogleOAuthManager;
}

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
    connect(m_signIn, &LoopbackSignIn::refused, this,
        [](const QString& reason) { qCWarning(lcGoogle) << "[Google OAuth] Refused a redirect:" << reason; });
    if (!m_accounts->accounts().isEmpty()) {
        const GoogleAccount first = m_accounts->accounts().constFirst();
        m_selectedAccount = first;
        m_isAuthorized = true;
        m_selectedCalendarIDs = selectedCalendarIDs(first.id);
    }
}

Defaults& GoogleOAuthManager::defaults() const { return m_defaults ? *m_defaults : Defaults::standard(); }
KeychainStore& GoogleOAuthManager::keychain() const { return m_keychain ? *m_keychain : KeychainStore::shared(); }

QNetworkAccessManager& GoogleOAuthManager::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

QNetworkReply* GoogleOAuthManager::send(const QNetworkRequest& request, const QByteArray& form)
{
    QNetworkRequest r(request);
    r.setTransferTimeout(m_timeoutMs);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (form.isNull())
        return network().get(r);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    return network().post(r, form);
}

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

void GoogleOAuthManager::fail(const QString& message)
{
    ++m_failures;
    setErrorMessage(message);
}

QSet<QString> GoogleOAuthManager::selectedCalendarIDs(const QString& accountID) const
{
    QSet<QString> ids;
    for (const QVariant& v : defaults().array(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID)) {
        if (v.typeId() != QMetaType::QString)
            return {};
        ids.insert(v.toString());
    }
    return ids;
}

void GoogleOAuthManager::saveSelectedCalendarIDs(const QSet<QString>& ids, const QString& accountID)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    QVariantList stored;
    for (const QString& id : std::as_const(sorted))
        stored << id;
    defaults().set(QLatin1String(selectedCalendarIDsKeyPrefix) + accountID, stored);
}

void GoogleOAuthManager::cacheCalendars(const QList<GoogleCalendar>& calendars, const QString& accountID)
{
    QJsonArray array;
    for (const GoogleCalendar& c : calendars)
        array.append(c.toJson());
    defaults().set(
        QLatin1String(calendarListKeyPrefix) + accountID, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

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

std::optional<QString> GoogleOAuthManager::accessToken(const GoogleAccount& account) const
{
    const KeychainResult r = keychain().loadString(kService, accessAccount(account.id));
    if (!r.ok() || r.data.isEmpty())
        return std::nullopt;
    return r.text();
}

// ---------------------------------------------------------------------------
// Sign-in

bool GoogleOAuthManager::startAuthorization()
{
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
    query.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    const QUrl url = m_signIn->authorizationUrl(serviceurl::join(base, QStringLiteral("/o/oauth2/v2/auth")), query);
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
    QNetworkReply* reply = send(QNetworkRequest(serviceurl::join(base, QStringLiteral("/token"))), form);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        const std::optional<QJsonObject> body = answer.object();
        const QJsonValue access = body ? body->value(QStringLiteral("access_token")) : QJsonValue();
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
        const std::optional<QString> refresh = optionalString(*body, QStringLiteral("refresh_token"));
        const QString accessToken = access.toString();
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

void GoogleOAuthManager::fetchUserInfo(
    const QString& accessToken, std::function<void(std::optional<QString>, std::optional<QString>)> done)
{
    const QUrl base = serviceurl::read(settings::googleUserInfoBaseUrl, defaults());
    if (base.isEmpty()) {
        done(std::nullopt, std::nullopt);
        return;
    }
    QNetworkReply* reply = send(
        serviceanswer::bearerRequest(serviceurl::join(base, QStringLiteral("/v1/userinfo")), accessToken, m_timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        const ServiceAnswer answer = ServiceAnswer::read(reply);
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
    m_generations[sub] += 1;
    m_accounts->addAccount(sub, email);
    setSelectedAccount(account);
    setAuthorized(true);
    setErrorMessage(std::nullopt);
    setSigningIn(false);
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("google_calendar") } });
    emit signedIn(account);
    fetchCalendars(account, [this, account](QList<GoogleCalendar> calendars) {
        if (m_selectedAccount != account)
            return;
        setCalendars(calendars);
        QSet<QString> ids;
        for (const GoogleCalendar& c : std::as_const(calendars))
            ids.insert(c.id);
        setSelectedCalendarIDs(ids);
    });
}

// ---------------------------------------------------------------------------
// Token refresh and disconnect

void GoogleOAuthManager::refreshAccessToken(const GoogleAccount& account, TokenCompletion completion)
{
    const KeychainResult stored = keychain().loadString(kService, refreshAccount(account.id));
    const QUrl base = serviceurl::read(settings::googleOAuthBaseUrl, defaults());
    if (!stored.ok() || stored.data.isEmpty() || base.isEmpty()) {
        qCWarning(lcGoogle) << "[Google OAuth] No refresh token in keychain for account" << account.id;
        completion(std::nullopt);
        return;
    }
    const QByteArray form = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::googleOAuthClientId.read(defaults()) },
        { QStringLiteral("client_secret"), settings::googleOAuthClientSecret.read(defaults()) },
        { QStringLiteral("refresh_token"), stored.text() },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
    });
    const quint64 generation = generationOf(account.id);
    QNetworkReply* reply = send(QNetworkRequest(serviceurl::join(base, QStringLiteral("/token"))), form);
    connect(reply, &QNetworkReply::finished, this, [this, reply, account, generation, completion] {
        reply->deleteLater();
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        const std::optional<QJsonObject> body = answer.object();
        const QJsonValue access = body ? body->value(QStringLiteral("access_token")) : QJsonValue();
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
        keychain().saveString(kService, accessAccount(account.id), access.toString());
        completion(access.toString());
    });
}

void GoogleOAuthManager::disconnect(const GoogleAccount& account)
{
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("integration_disconnected"),
            { { QStringLiteral("type"), QStringLiteral("google_calendar") } });
    m_generations[account.id] += 1;
    m_accounts->removeAccount(account);
    keychain().remove(kService, accessAccount(account.id));
    keychain().remove(kService, refreshAccount(account.id));
    if (m_selectedAccount && m_selectedAccount->id == account.id) {
        setSelectedAccount(std::nullopt);
        setAuthorized(false);
        setCalendars({});
    }
}

// ---------------------------------------------------------------------------
// Calendar list

void GoogleOAuthManager::fetchCalendars(const GoogleAccount& account, CalendarsCompletion completion)
{
    fetchCalendarsOnce(account, false, std::move(completion));
}

void GoogleOAuthManager::fetchCalendarsOnce(const GoogleAccount& account, bool isRetry, CalendarsCompletion completion)
{
    auto deliverLater = [this, completion] {
        QMetaObject::invokeMethod(
            this, [completion] { completion({}); }, Qt::QueuedConnection);
    };
    const std::optional<QString> token = accessToken(account);
    if (!token) {
        qCInfo(lcGoogle) << "[Google] No access token in keychain for account" << account.id;
        deliverLater();
        return;
    }
    const QUrl base = serviceurl::read(settings::googleCalendarBaseUrl, defaults());
    if (base.isEmpty()) {
        deliverLater();
        return;
    }
    const quint64 generation = generationOf(account.id);
    QNetworkReply* reply = send(serviceanswer::bearerRequest(
        serviceurl::join(base, QStringLiteral("/calendar/v3/users/me/calendarList")), *token, m_timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [this, reply, account, isRetry, generation, completion] {
        reply->deleteLater();
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        if (generation != generationOf(account.id)) {
            completion({});
            return;
        }
        qCInfo(lcGoogle) << "[Google] Calendar API status:" << answer.status;
        if (answer.status == 401) {
            if (isRetry) {
                fail(answer.failureText(QStringLiteral("Google Calendar")));
                completion({});
                return;
            }
            refreshAccessToken(account, [this, account, generation, completion](std::optional<QString> fresh) {
                if (fresh && generation == generationOf(account.id)) {
                    fetchCalendarsOnce(account, true, completion);
                    return;
                }
                fail(ServiceAnswer::text(ServiceAnswer::Failure::unauthorized, QStringLiteral("Google Calendar")));
                completion({});
            });
            return;
        }
        if (answer.status == 403) {
            qCWarning(lcGoogle) << "[Google] 403 insufficient scopes for account" << account.id
                                << "— clearing token, re-auth required";
            keychain().remove(kService, accessAccount(account.id));
            setNeedsReauth(true);
            setAuthorized(false);
            fail(tr("Google needs you to sign in to %1 again to read its calendars.").arg(account.email));
            completion({});
            return;
        }
        if (answer.failure() != ServiceAnswer::Failure::none) {
            fail(answer.failureText(QStringLiteral("Google Calendar")));
            completion({});
            return;
        }
        const std::optional<QJsonObject> body = answer.object();
        const QJsonValue items = body ? body->value(QStringLiteral("items")) : QJsonValue();
        QList<GoogleCalendar> calendars;
        int skipped = 0;
        for (const QJsonValue& v : items.toArray()) {
            if (const std::optional<GoogleCalendar> c = GoogleCalendar::fromJson(v))
                calendars << *c;
            else
                ++skipped;
        }
        if (skipped > 0)
            qCWarning(lcGoogle) << "[Google] Skipped" << skipped << "calendars that could not be read";
        if (!items.isArray() || (calendars.isEmpty() && skipped > 0)) {
            qCWarning(lcGoogle) << "[Google] Failed to decode calendars (empty/invalid or bad token/scopes)";
            fail(ServiceAnswer::text(ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar")));
            completion({});
            return;
        }
        setNeedsReauth(false);
        setErrorMessage(std::nullopt);
        cacheCalendars(calendars, account.id);
        qCInfo(lcGoogle) << "[Google] Decoded calendars:" << calendars.size();
        completion(calendars);
    });
}

// ---------------------------------------------------------------------------
// Events

struct GoogleOAuthManager::EventFetch {
    GoogleAccount account;
    QDateTime date;
    bool isRetry = false;
    Completion completion;
    quint64 generation = 0;
    QList<QList<GoogleCalendarEvent>> parts;
    int outstanding = 0;
    bool unauthorized = false;
    std::optional<QString> failure;
};

void GoogleOAuthManager::fetchEvents(
    const GoogleAccount& account, const QDateTime& date, bool isRetry, Completion completion)
{
    auto deliverLater = [this, completion] {
        QMetaObject::invokeMethod(
            this, [completion] { completion({}); }, Qt::QueuedConnection);
    };
    const std::optional<QString> token = accessToken(account);
    const QUrl base = serviceurl::read(settings::googleCalendarBaseUrl, defaults());
    if (!token || base.isEmpty()) {
        if (!token)
            qCInfo(lcGoogle) << "[Google] No access token in keychain for account" << account.id;
        deliverLater();
        return;
    }
    const QList<GoogleCalendar> cached = cachedCalendars(account.id);
    const QSet<QString> selection = selectedCalendarIDs(account.id);
    // Chosen calendars in the cached list's order, then chosen ones it lacks.
    QStringList ids;
    for (const GoogleCalendar& c : cached)
        if ((selection.isEmpty() || selection.contains(c.id)) && !ids.contains(c.id))
            ids << c.id;
    QStringList missing;
    for (const QString& id : selection)
        if (!ids.contains(id) && !id.isEmpty())
            missing << id;
    std::sort(missing.begin(), missing.end());
    ids << missing;
    if (ids.isEmpty()) {
        deliverLater();
        return;
    }
    QHash<QString, GoogleCalendar> byId;
    for (const GoogleCalendar& c : cached)
        if (!byId.contains(c.id))
            byId.insert(c.id, c);

    const QDate day = date.toLocalTime().date();
    const QByteArray timeMin = windowBound(day.startOfDay());
    const QByteArray timeMax = windowBound(day.addDays(1).startOfDay());

    auto fetch = std::make_shared<EventFetch>();
    fetch->account = account;
    fetch->date = date;
    fetch->isRetry = isRetry;
    fetch->completion = std::move(completion);
    fetch->generation = generationOf(account.id);
    fetch->parts.resize(ids.size());
    fetch->outstanding = int(ids.size());

    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString calendarId = ids.at(i);
        QUrl url = serviceurl::join(base,
            QStringLiteral("/calendar/v3/calendars/") + QString::fromLatin1(QUrl::toPercentEncoding(calendarId))
                + QStringLiteral("/events"));
        url.setQuery(QStringLiteral("singleEvents=true&orderBy=startTime&timeMin=%1&timeMax=%2")
                         .arg(QString::fromLatin1(timeMin), QString::fromLatin1(timeMax)),
            QUrl::StrictMode);
        QNetworkRequest request = serviceanswer::bearerRequest(url, *token, m_timeoutMs);
        request.setRawHeader("Accept", "application/json");
        QNetworkReply* reply = send(request);
        const std::optional<GoogleCalendar> calendar
            = byId.contains(calendarId) ? std::optional<GoogleCalendar>(byId.value(calendarId)) : std::nullopt;
        connect(reply, &QNetworkReply::finished, this, [this, reply, fetch, i, calendarId, calendar] {
            reply->deleteLater();
            const ServiceAnswer answer = ServiceAnswer::read(reply);
            if (answer.status == 401) {
                qCInfo(lcGoogle) << "[Google] 401 fetching events for a calendar of account" << fetch->account.id;
                fetch->unauthorized = true;
            } else if (answer.failure() != ServiceAnswer::Failure::none) {
                fetch->failure = answer.failureText(QStringLiteral("Google Calendar"));
            } else {
                const std::optional<QJsonObject> body = answer.object();
                const QJsonValue items = body ? body->value(QStringLiteral("items")) : QJsonValue();
                if (!items.isArray())
                    fetch->failure
                        = ServiceAnswer::text(ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar"));
                int skipped = 0;
                const QList<GoogleCalendarEvent> events = parseEvents(items.toArray(), calendarId, calendar, &skipped);
                if (skipped > 0) {
                    qCWarning(lcGoogle) << "[Google] Skipped" << skipped << "events that could not be read";
                    if (events.isEmpty())
                        fetch->failure = ServiceAnswer::text(
                            ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar"));
                }
                fetch->parts[i] = events;
            }
            if (--fetch->outstanding == 0)
                finishEventFetch(fetch);
        });
    }
}

QList<GoogleCalendarEvent> GoogleOAuthManager::parseEvents(
    const QJsonArray& items, const QString& calendarId, const std::optional<GoogleCalendar>& calendar, int* skipped)
{
    QList<GoogleCalendarEvent> events;
    QSet<QString> seen;
    int dropped = 0;
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        const QJsonValue id = item.value(QStringLiteral("id"));
        const std::optional<QString> startText = eventTimeText(item.value(QStringLiteral("start")));
        const std::optional<QString> endText = eventTimeText(item.value(QStringLiteral("end")));
        const std::optional<QDateTime> start = startText ? parseEventDate(*startText) : std::nullopt;
        const std::optional<QDateTime> end = endText ? parseEventDate(*endText) : std::nullopt;
        if (!v.isObject() || !id.isString() || id.toString().isEmpty() || !start || !end) {
            if (skipped)
                ++*skipped;
            continue;
        }
        // An event is told apart by its id: a repeated one is shown once.
        const QString eventId = calendarId + QLatin1Char(':') + id.toString();
        if (seen.contains(eventId))
            continue;
        // One page was asked for; more is left out.
        if (events.size() == kEventsPage) {
            ++dropped;
            continue;
        }
        seen.insert(eventId);
        GoogleCalendarEvent e;
        e.id = eventId;
        e.summary = optionalString(item, QStringLiteral("summary"));
        e.start = *start;
        e.end = *end;
        e.calendarId = calendarId;
        if (calendar) {
            e.calendarName = calendar->summary;
            e.calendarColor = calendar->backgroundColor;
        }
        events << e;
    }
    if (dropped > 0)
        qCWarning(lcGoogle) << "[Google]" << dropped << "events beyond the page asked for left out";
    return events;
}

void GoogleOAuthManager::finishEventFetch(const std::shared_ptr<EventFetch>& fetch)
{
    if (fetch->generation != generationOf(fetch->account.id)) {
        fetch->completion({});
        return;
    }
    if (fetch->unauthorized && !fetch->isRetry) {
        qCInfo(lcGoogle) << "[Google] Refreshing token and retrying event fetch for account" << fetch->account.id;
        refreshAccessToken(fetch->account, [this, fetch](std::optional<QString> fresh) {
            if (fresh && fetch->generation == generationOf(fetch->account.id)) {
                fetchEvents(fetch->account, fetch->date, true, fetch->completion);
                return;
            }
            fail(ServiceAnswer::text(ServiceAnswer::Failure::unauthorized, QStringLiteral("Google Calendar")));
            fetch->completion({});
        });
        return;
    }
    QList<GoogleCalendarEvent> events;
    for (const QList<GoogleCalendarEvent>& part : std::as_const(fetch->parts))
        events << part;
    sortByStart(events);
    if (fetch->failure)
        fail(*fetch->failure);
    else if (fetch->unauthorized)
        fail(ServiceAnswer::text(ServiceAnswer::Failure::unauthorized, QStringLiteral("Google Calendar")));
    fetch->completion(events);
}

void GoogleOAuthManager::fetchEvents(const QDateTime& date, Completion completion)
{
    const QList<GoogleAccount> accounts = m_accounts->accounts();
    if (accounts.isEmpty()) {
        completion({});
        return;
    }
    struct Join {
        QList<GoogleCalendarEvent> events;
        QSet<QString> ids;
        int outstanding = 0;
        Completion completion;
    };
    auto join = std::make_shared<Join>();
    join->outstanding = int(accounts.size());
    join->completion = std::move(completion);
    for (const GoogleAccount& account : accounts) {
        fetchEvents(account, date, false, [join](QList<GoogleCalendarEvent> events) {
            // A calendar shared by two accounts: its events once.
            for (GoogleCalendarEvent& event : events)
                if (!join->ids.contains(event.id)) {
                    join->ids.insert(event.id);
                    join->events << std::move(event);
                }
            if (--join->outstanding == 0) {
                sortByStart(join->events);
                join->completion(join->events);
            }
        });
    }
}

void GoogleOAuthManager::refreshTodaysEvents()
{
    const quint64 generation = ++m_todayGeneration;
    const QList<GoogleAccount> accounts = m_accounts->accounts();
    if (accounts.isEmpty()) {
        setTodaysEvents({});
        emit todayFetchFinished(QString());
        return;
    }
    const QDateTime now = m_clock ? m_clock->now() : Clock::shared().now();
    const quint64 failuresBefore = m_failures;
    fetchEvents(now, [this, generation, failuresBefore](QList<GoogleCalendarEvent> events) {
        if (generation == m_todayGeneration) {
            setTodaysEvents(std::move(events));
            emit todayFetchFinished(m_failures != failuresBefore ? m_errorMessage.value_or(QString()) : QString());
        }
    });
}
