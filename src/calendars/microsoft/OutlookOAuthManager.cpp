#include "calendars/microsoft/OutlookOAuthManager.h"

#include "calendars/ServiceAnswer.h"
#include "calendars/apple/CalendarFolder.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>
#include <algorithm>

namespace {
OutlookOAuthManager* g_sharedOutlookOAuthManager = nullptr;

const QString serviceName() { return QStringLiteral("Microsoft 365"); }
QString keyringService() { return QLatin1String(KeychainStore::service); }
QString accessAccount(const QString& id) { return QLatin1String(keychain_account::outlookAccessTokenPrefix) + id; }
QString refreshAccount(const QString& id) { return QLatin1String(keychain_account::outlookRefreshTokenPrefix) + id; }

void later(QObject* receiver, std::function<void()> fn)
{
    QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

void sortByStart(QList<GoogleCalendarEvent>& events)
{
    std::stable_sort(events.begin(), events.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
}

// The zone a Graph "timeZone" names; invalid when it names none we know.
QTimeZone zoneNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name == QLatin1String("UTC") || name == QLatin1String("Etc/UTC"))
        return QTimeZone::utc();
    const QByteArray id = name.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana))
        return QTimeZone(iana);
    return {};
}
} // namespace

QJsonObject OutlookCalendar::toJson() const
{
    QJsonObject o { { QLatin1String("id"), id }, { QLatin1String("name"), name } };
    if (hexColor)
        o.insert(QLatin1String("hexColor"), *hexColor);
    if (isDefaultCalendar)
        o.insert(QLatin1String("isDefaultCalendar"), *isDefaultCalendar);
    return o;
}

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
    if (g_sharedOutlookOAuthManager == this)
        g_sharedOutlookOAuthManager = nullptr;
}

OutlookOAuthManager& OutlookOAuthManager::shared()
{
    if (!g_sharedOutlookOAuthManager) {
        g_sharedOutlookOAuthManager = new OutlookOAuthManager(QCoreApplication::instance());
        g_sharedOutlookOAuthManager->restore();
    }
    return *g_sharedOutlookOAuthManager;
}

void OutlookOAuthManager::restore()
{
    const QJsonDocument document = QJsonDocument::fromJson(m_defaults.data(QLatin1String(accountsKey)));
    QList<OutlookAccount> accounts;
    int skipped = 0;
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
    emit stateChanged();
}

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

QNetworkAccessManager& OutlookOAuthManager::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

QUrl OutlookOAuthManager::graphUrl(const QString& path) const
{
    const QUrl base = serviceurl::read(settings::microsoftGraphBaseUrl, m_defaults);
    return base.isEmpty() ? QUrl() : serviceurl::join(base, QStringLiteral("/v1.0") + path);
}

std::optional<QString> OutlookOAuthManager::accessToken(const QString& accountID)
{
    const auto cached = m_accessTokens.constFind(accountID);
    if (cached != m_accessTokens.cend())
        return *cached;
    const KeychainResult stored = m_keychain.loadString(keyringService(), accessAccount(accountID));
    if (!stored.ok() || stored.text().isEmpty())
        return std::nullopt;
    m_accessTokens.insert(accountID, stored.text());
    return stored.text();
}

// --- Sign-in ---

void OutlookOAuthManager::startSignIn()
{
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
    if (!m_signIn) {
        m_signIn = new LoopbackSignIn(this);
        if (m_opener)
            m_signIn->setBrowserOpener(m_opener);
        connect(m_signIn, &LoopbackSignIn::codeReceived, this, &OutlookOAuthManager::exchangeCode);
        connect(m_signIn, &LoopbackSignIn::failed, this,
            [this](const QString&) { failSignIn(tr("The sign-in to Microsoft 365 was not completed.")); });
    }
    if (!m_signIn->start(m_redirectPort)) {
        failSignIn(tr("The sign-in could not listen for the browser's answer: %1").arg(m_signIn->errorString()));
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), clientId);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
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

void OutlookOAuthManager::failSignIn(const QString& message)
{
    m_signInError = message;
    emit stateChanged();
}

void OutlookOAuthManager::exchangeCode(const QString& code)
{
    if (!m_signIn)
        return;
    const QUrl login = serviceurl::read(settings::microsoftLoginBaseUrl, m_defaults);
    if (login.isEmpty())
        return failSignIn(ServiceAnswer::text(ServiceAnswer::Failure::unreachable, serviceName()));
    QNetworkRequest request(serviceurl::join(login, QStringLiteral("/common/oauth2/v2.0/token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray body = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::microsoftClientId.read(m_defaults) },
        { QStringLiteral("code"), code },
        { QStringLiteral("redirect_uri"), m_signIn->redirectUri() },
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
        { QStringLiteral("scope"), QLatin1String(scopes) },
        { QStringLiteral("code_verifier"), QString::fromLatin1(m_signIn->codeVerifier()) },
    });
    const quint64 generation = m_signInGeneration;
    QNetworkReply* reply = network().post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        reply->deleteLater();
        if (generation != m_signInGeneration)
            return;
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        const auto body = answer.object();
        const QJsonValue access = body ? body->value(QLatin1String("access_token")) : QJsonValue();
        if (answer.failure() != ServiceAnswer::Failure::none || !access.isString() || access.toString().isEmpty()) {
            qCWarning(lcCalendars) << "[OutlookOAuth] The code exchange failed: HTTP" << answer.status;
            return failSignIn(answer.failure() == ServiceAnswer::Failure::none
                    ? ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName())
                    : tr("Microsoft 365 did not accept the sign-in. Try again."));
        }
        const QJsonValue refresh = body->value(QLatin1String("refresh_token"));
        fetchProfile(access.toString(),
            refresh.isString() && !refresh.toString().isEmpty() ? std::optional<QString>(refresh.toString())
                                                                : std::nullopt);
    });
}

void OutlookOAuthManager::fetchProfile(const QString& token, std::optional<QString> refreshToken)
{
    QUrl url = graphUrl(QStringLiteral("/me"));
    if (url.isEmpty())
        return failSignIn(ServiceAnswer::text(ServiceAnswer::Failure::unreachable, serviceName()));
    url.setQuery(QStringLiteral("$select=id,mail,userPrincipalName"));
    const quint64 generation = m_signInGeneration;
    QNetworkReply* reply = network().get(serviceanswer::bearerRequest(url, token, m_timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation, token, refreshToken] {
        reply->deleteLater();
        if (generation != m_signInGeneration)
            return;
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        const auto body = answer.object();
        const QJsonValue id = body ? body->value(QLatin1String("id")) : QJsonValue();
        if (answer.failure() != ServiceAnswer::Failure::none || !id.isString() || id.toString().isEmpty()) {
            qCWarning(lcCalendars) << "[OutlookOAuth] Reading the profile failed: HTTP" << answer.status;
            return failSignIn(answer.failure() == ServiceAnswer::Failure::none
                    ? ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName())
                    : answer.failureText(serviceName()));
        }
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

void OutlookOAuthManager::completeSignIn(
    const OutlookAccount& account, const QString& token, const std::optional<QString>& refreshToken)
{
    // The tokens first: an account listed without them could never fetch.
    const KeychainResult saved = m_keychain.saveString(keyringService(), accessAccount(account.id), token);
    if (!saved.ok())
        return failSignIn(tr("The sign-in could not be kept in the keyring: %1").arg(saved.error));
    if (refreshToken)
        m_keychain.saveString(keyringService(), refreshAccount(account.id), *refreshToken);
    m_accessTokens.insert(account.id, token);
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
    QPointer<OutlookOAuthManager> self(this);
    fetchCalendars(account, [self](QList<OutlookCalendar>) {
        if (self)
            emit self->accountConnected();
    });
}

void OutlookOAuthManager::refreshAccessToken(
    const OutlookAccount& account, std::function<void(std::optional<QString>)> completion)
{
    auto& waiting = m_pendingRefreshes[account.id];
    waiting << std::move(completion);
    if (waiting.size() > 1)
        return;
    const auto finish = [this, id = account.id](std::optional<QString> token) {
        const auto completions = m_pendingRefreshes.take(id);
        for (const auto& fn : completions)
            fn(token);
    };
    const KeychainResult stored = m_keychain.loadString(keyringService(), refreshAccount(account.id));
    const QUrl login = serviceurl::read(settings::microsoftLoginBaseUrl, m_defaults);
    if (!stored.ok() || stored.text().isEmpty() || login.isEmpty()) {
        later(this, [finish] { finish(std::nullopt); });
        return;
    }
    QNetworkRequest request(serviceurl::join(login, QStringLiteral("/common/oauth2/v2.0/token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray body = oauth::formUrlEncoded({
        { QStringLiteral("client_id"), settings::microsoftClientId.read(m_defaults) },
        { QStringLiteral("refresh_token"), stored.text() },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
        { QStringLiteral("scope"), QLatin1String(scopes) },
    });
    const quint64 epoch = m_accountsEpoch;
    QNetworkReply* reply = network().post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, epoch, finish, id = account.id] {
        reply->deleteLater();
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        const auto body = answer.object();
        const QJsonValue access = body ? body->value(QLatin1String("access_token")) : QJsonValue();
        if (epoch != m_accountsEpoch || answer.failure() != ServiceAnswer::Failure::none || !access.isString()
            || access.toString().isEmpty()) {
            if (epoch == m_accountsEpoch)
                qCWarning(lcCalendars) << "[OutlookOAuth] The token refresh failed: HTTP" << answer.status;
            return finish(std::nullopt);
        }
        m_keychain.saveString(keyringService(), accessAccount(id), access.toString());
        m_accessTokens.insert(id, access.toString());
        // The identity platform may hand out a new refresh token; the old one
        // may stop working, so the new one is kept.
        const QJsonValue refresh = body->value(QLatin1String("refresh_token"));
        if (refresh.isString() && !refresh.toString().isEmpty())
            m_keychain.saveString(keyringService(), refreshAccount(id), refresh.toString());
        finish(access.toString());
    });
}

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

void OutlookOAuthManager::disconnectAccount(const QString& accountID)
{
    ++m_accountsEpoch;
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
    if (m_selectedAccount && m_selectedAccount->id == accountID)
        m_selectedAccount = m_accounts.isEmpty() ? std::nullopt : std::optional<OutlookAccount>(m_accounts.first());
    // With no account left nothing can have failed, and nothing is shown.
    if (m_accounts.isEmpty()) {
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
    sorted.sort();
    m_defaults.set(QLatin1String(selectedCalendarsPrefix) + accountID, QVariant(sorted).toList());
}

void OutlookOAuthManager::fetchCalendars(
    const OutlookAccount& account, std::function<void(QList<OutlookCalendar>)> completion)
{
    fetchCalendarsOnce(account, false, std::move(completion));
}

void OutlookOAuthManager::fetchCalendarsOnce(
    const OutlookAccount& account, bool retried, std::function<void(QList<OutlookCalendar>)> completion)
{
    const auto token = accessToken(account.id);
    QUrl url = graphUrl(QStringLiteral("/me/calendars"));
    if (!token || url.isEmpty()) {
        later(this, [completion] { completion({}); });
        return;
    }
    url.setQuery(QStringLiteral("$select=id,name,hexColor,isDefaultCalendar&$top=50"));
    const quint64 epoch = m_accountsEpoch;
    QNetworkReply* reply = network().get(serviceanswer::bearerRequest(url, *token, m_timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [this, reply, epoch, account, retried, completion] {
        reply->deleteLater();
        if (epoch != m_accountsEpoch)
            return completion({});
        const ServiceAnswer answer = ServiceAnswer::read(reply);
        if (answer.failure() == ServiceAnswer::Failure::unauthorized && !retried) {
            refreshAccessToken(account, [this, account, completion](std::optional<QString> token) {
                if (token)
                    fetchCalendarsOnce(account, true, completion);
                else
                    completion({});
            });
            return;
        }
        const auto body = answer.object();
        const QJsonValue value = body ? body->value(QLatin1String("value")) : QJsonValue();
        if (answer.failure() != ServiceAnswer::Failure::none || !value.isArray()) {
            qCWarning(lcCalendars) << "[OutlookOAuth] Listing calendars failed: HTTP" << answer.status;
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
        if (calendars.isEmpty() && skipped)
            return completion({});
        cacheCalendars(calendars, account.id);
        completion(calendars);
    });
}

// --- Events ---

std::optional<QDateTime> OutlookOAuthManager::parseDateTime(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const QJsonValue text = o.value(QLatin1String("dateTime"));
    if (!text.isString())
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,9}))?)?(Z|[+-]\\d{2}:\\d{2})?$"));
    const auto m = form.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    QString fraction = m.captured(7).left(3);
    while (!fraction.isEmpty() && fraction.size() < 3)
        fraction.append(u'0');
    const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt(),
        fraction.isEmpty() ? 0 : fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString offset = m.captured(8);
    if (!offset.isEmpty()) {
        if (offset == QLatin1String("Z"))
            return QDateTime(date, time, QTimeZone::utc());
        const int sign = offset.at(0) == u'-' ? -1 : 1;
        const int hours = offset.mid(1, 2).toInt();
        const int minutes = offset.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        return QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60))).toUTC();
    }
    const QJsonValue zoneName = o.value(QLatin1String("timeZone"));
    const QTimeZone zone = zoneNamed(zoneName.isString() ? zoneName.toString().trimmed() : QString());
    if (!zone.isValid())
        return std::nullopt;
    const QDateTime local(date, time, zone);
    if (!local.isValid())
        return std::nullopt;
    return local.toUTC();
}

QList<GoogleCalendarEvent> OutlookOAuthManager::parseEvents(const QJsonArray& events,
    const std::optional<QString>& calendarID, const std::optional<QString>& calendarName,
    const std::optional<QString>& calendarColor, int* skipped)
{
    QList<GoogleCalendarEvent> records;
    int bad = 0;
    for (const QJsonValue& value : events) {
        const QJsonObject o = value.toObject();
        const QJsonValue id = o.value(QLatin1String("id"));
        const auto start = parseDateTime(o.value(QLatin1String("start")));
        const auto end = parseDateTime(o.value(QLatin1String("end")));
        if (!id.isString() || id.toString().isEmpty() || !start || !end) {
            ++bad;
            continue;
        }
        GoogleCalendarEvent record;
        record.id = QStringLiteral("outlook-") + id.toString();
        const QJsonValue subject = o.value(QLatin1String("subject"));
        if (subject.isString())
            record.summary = subject.toString();
        record.start = *start;
        record.end = *end;
        record.calendarId = calendarID.value_or(QStringLiteral("outlook-default"));
        record.calendarName = calendarID ? calendarName : std::nullopt;
        record.calendarColor = calendarID ? calendarColor : std::nullopt;
        records << record;
    }
    if (skipped)
        *skipped = bad;
    return records;
}

void OutlookOAuthManager::fetchCalendarView(const OutlookAccount& account,
    const std::optional<OutlookCalendar>& calendar, const QString& askedID, const QString& startText,
    const QString& endText, bool retried, DayDone done)
{
    const std::optional<QString> calendarID = askedID.isEmpty() ? std::nullopt : std::optional<QString>(askedID);
    const QString failedKey = calendarID.value_or(QStringLiteral("outlook-default"));
    const auto token = accessToken(account.id);
    // The id is one path segment: every reserved character is escaped.
    QUrl url = graphUrl(calendarID ? QStringLiteral("/me/calendars/")
                + QString::fromLatin1(QUrl::toPercentEncoding(*calendarID)) + QStringLiteral("/calendarView")
                                   : QStringLiteral("/me/calendarView"));
    if (!token || url.isEmpty()) {
        later(this, [done] { done({}); });
        return;
    }
    url.setQuery(QStringLiteral("startDateTime=%1&endDateTime=%2&$select=id,subject,start,end&$top=%3")
                     .arg(startText, endText)
                     .arg(pageSize));
    QNetworkRequest request = serviceanswer::bearerRequest(url, *token, m_timeoutMs);
    request.setRawHeader("Prefer", "outlook.timezone=\"UTC\"");
    const quint64 epoch = m_accountsEpoch;
    QNetworkReply* reply = network().get(request);
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, epoch, account, calendar, askedID, startText, endText, retried, done, calendarID, failedKey] {
            reply->deleteLater();
            if (epoch != m_accountsEpoch)
                return done({});
            const ServiceAnswer answer = ServiceAnswer::read(reply);
            // One new token and one repeat per request: a token the service
            // keeps refusing must not loop.
            if (answer.failure() == ServiceAnswer::Failure::unauthorized && !retried) {
                refreshAccessToken(account,
                    [this, account, calendar, askedID, startText, endText, done, answer, failedKey](
                        std::optional<QString> token) {
                        if (token)
                            return fetchCalendarView(account, calendar, askedID, startText, endText, true, done);
                        done({ {}, { failedKey }, answer.failureText(serviceName()) });
                    });
                return;
            }
            if (answer.failure() != ServiceAnswer::Failure::none) {
                qCWarning(lcCalendars) << "[OutlookOAuth] Reading a calendar failed: HTTP" << answer.status
                                       << reply->error();
                return done({ {}, { failedKey }, answer.failureText(serviceName()) });
            }
            const auto body = answer.object();
            const QJsonValue value = body ? body->value(QLatin1String("value")) : QJsonValue();
            if (!value.isArray()) {
                qCWarning(lcCalendars) << "[OutlookOAuth] A calendar's events did not decode";
                return done(
                    { {}, { failedKey }, ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName()) });
            }
            QJsonArray items = value.toArray();
            if (items.size() > pageSize) {
                qCWarning(lcCalendars) << "[OutlookOAuth] The answer held" << items.size() << "events; kept"
                                       << pageSize;
                while (items.size() > pageSize)
                    items.removeLast();
            }
            int skipped = 0;
            DayResult result;
            result.events
                = parseEvents(items, calendarID, calendar ? std::optional<QString>(calendar->name) : std::nullopt,
                    calendar ? calendar->hexColor : std::nullopt, &skipped);
            if (skipped)
                qCWarning(lcCalendars) << "[OutlookOAuth] Skipped" << skipped << "event(s) that did not decode";
            if (result.events.isEmpty() && skipped) {
                result.failedCalendars << failedKey;
                result.error = ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName());
            }
            done(std::move(result));
        });
}

namespace {
// Joins the answers of several requests: the last one to arrive hands the
// whole on.
struct Gather {
    int outstanding = 0;
    QList<GoogleCalendarEvent> events;
    QSet<QString> failed;
    std::optional<QString> error;
    std::function<void(QList<GoogleCalendarEvent>, QSet<QString>, std::optional<QString>)> done;

    void add(QList<GoogleCalendarEvent> more, const QSet<QString>& failedMore, const std::optional<QString>& why)
    {
        events << more;
        failed.unite(failedMore);
        if (!error && why)
            error = why;
        if (--outstanding == 0)
            done(std::move(events), std::move(failed), std::move(error));
    }
};
} // namespace

void OutlookOAuthManager::fetchAccount(const OutlookAccount& account, const QDateTime& date, DayDone done)
{
    const QDate day = date.isValid() ? date.toLocalTime().date() : QDate();
    const QDateTime start = day.startOfDay();
    const QDateTime end = day.addDays(1).startOfDay();
    if (!start.isValid() || !end.isValid() || !accessToken(account.id)) {
        later(this, [done] { done({}); });
        return;
    }
    const QString startText = isoUTCFormatter().format(start);
    const QString endText = isoUTCFormatter().format(end);

    const QList<OutlookCalendar> cached = cachedCalendars(account.id);
    QHash<QString, OutlookCalendar> byID;
    QStringList ids;
    for (const OutlookCalendar& calendar : cached) {
        if (byID.contains(calendar.id))
            continue;
        byID.insert(calendar.id, calendar);
        ids << calendar.id;
    }
    const QSet<QString> selected = selectedCalendarIDs(account.id);
    if (!selected.isEmpty()) {
        ids = QStringList(selected.cbegin(), selected.cend());
        ids.sort();
    }
    if (ids.isEmpty()) {
        fetchCalendarView(account, std::nullopt, QString(), startText, endText, false, std::move(done));
        return;
    }
    auto gather = std::make_shared<Gather>();
    gather->outstanding = int(ids.size());
    gather->done = [done](QList<GoogleCalendarEvent> events, QSet<QString> failed, std::optional<QString> error) {
        sortByStart(events);
        done({ std::move(events), std::move(failed), std::move(error) });
    };
    for (const QString& id : std::as_const(ids)) {
        const auto it = byID.constFind(id);
        fetchCalendarView(account, it == byID.cend() ? std::nullopt : std::optional<OutlookCalendar>(*it), id,
            startText, endText, false,
            [gather](DayResult r) { gather->add(std::move(r.events), r.failedCalendars, r.error); });
    }
}

void OutlookOAuthManager::fetchAllAccounts(const QDateTime& date, DayDone done)
{
    if (m_accounts.isEmpty()) {
        later(this, [done] { done({}); });
        return;
    }
    auto gather = std::make_shared<Gather>();
    gather->outstanding = int(m_accounts.size());
    gather->done = [done](QList<GoogleCalendarEvent> events, QSet<QString> failed, std::optional<QString> error) {
        sortByStart(events);
        done({ std::move(events), std::move(failed), std::move(error) });
    };
    const QList<OutlookAccount> accounts = m_accounts;
    for (const OutlookAccount& account : accounts)
        fetchAccount(
            account, date, [gather](DayResult r) { gather->add(std::move(r.events), r.failedCalendars, r.error); });
}

void OutlookOAuthManager::fetchEvents(const QDateTime& date, Completion completion)
{
    fetchAllAccounts(date, [completion](DayResult result) { completion(std::move(result.events)); });
}

void OutlookOAuthManager::refreshTodaysEvents()
{
    if (m_accounts.isEmpty()) {
        ++m_todayGeneration;
        setTodaysEvents({});
        emit todayFetchFinished(QString());
        return;
    }
    const quint64 generation = ++m_todayGeneration;
    QPointer<OutlookOAuthManager> self(this);
    fetchAllAccounts(m_clock.now(), [self, generation](DayResult result) {
        if (!self || generation != self->m_todayGeneration)
            return;
        // A calendar that could not be read keeps the events last seen of it.
        if (!result.failedCalendars.isEmpty()) {
            for (const GoogleCalendarEvent& event : self->todaysEvents()) {
                if (result.failedCalendars.contains(event.calendarId))
                    result.events << event;
            }
            sortByStart(result.events);
        }
        // Any calendar left out is a failure of the whole fetch for the user.
        if (self->fetchError() != result.error) {
            self->setFetchError(result.error);
            emit self->stateChanged();
        }
        self->setTodaysEvents(std::move(result.events));
        emit self->todayFetchFinished(result.error.value_or(QString()));
    });
}
