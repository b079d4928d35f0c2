#include "calendars/calendly/CalendlyManager.h"

#include "calendars/ServiceAnswer.h"
#include "calendars/ics/CalendarFolder.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMetaObject>
#include <QUrlQuery>

namespace {
CalendlyManager* g_sharedCalendlyManager = nullptr;

const QString serviceName() { return QStringLiteral("Calendly"); }

std::optional<QDateTime> parseCalendlyTime(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (auto date = isoFractionalFormatter().parse(text))
        return date;
    return isoInternetFormatter().parse(text);
}

std::optional<QString> storedText(const Defaults& defaults, const Setting<QString>& setting)
{
    auto text = setting.stored(defaults);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// Runs `fn` on a later turn of the receiver's thread.
void later(QObject* receiver, std::function<void()> fn)
{
    QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}
} // namespace

CalendlyManager::CalendlyManager(QObject* parent)
    : CalendlyManager(Defaults::standard(), Clock::shared(), KeychainStore::shared(), parent)
{
}

CalendlyManager::CalendlyManager(Defaults& defaults, Clock& clock, KeychainStore& keychain, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_keychain(keychain)
{
}

CalendlyManager::~CalendlyManager()
{
    if (g_sharedCalendlyManager == this)
        g_sharedCalendlyManager = nullptr;
}

CalendlyManager& CalendlyManager::shared()
{
    if (!g_sharedCalendlyManager) {
        g_sharedCalendlyManager = new CalendlyManager(QCoreApplication::instance());
        g_sharedCalendlyManager->restore();
    }
    return *g_sharedCalendlyManager;
}

void CalendlyManager::restore()
{
    m_userName = storedText(m_defaults, settings::calendlyUserName);
    m_userEmail = storedText(m_defaults, settings::calendlyUserEmail);
    // A check or a disconnect drops the answer (forgetKeyringRead()).
    readStoredSignIn(m_keychain, { QString::fromLatin1(keychain_account::calendlyPat) },
        [this](const QString&, const KeychainResult& stored) {
            m_token = stored.ok() && !stored.text().isEmpty() ? std::optional<QString>(stored.text()) : std::nullopt;
            m_isConnected = m_token.has_value();
            emit stateChanged();
            if (m_isConnected)
                fetchTodaysEvents();
        });
    if (isAwaitingKeyring())
        emit stateChanged();
}

bool CalendlyManager::hasStoredAccount() const { return storedText(m_defaults, settings::calendlyUserUri).has_value(); }

void CalendlyManager::setVerifying(bool verifying)
{
    if (m_isVerifying == verifying)
        return;
    m_isVerifying = verifying;
    emit stateChanged();
}

void CalendlyManager::connectAccount(const QString& pasted)
{
    const QString token = pasted.trimmed();
    if (token.isEmpty())
        return;
    const quint64 generation = ++m_checkGeneration;
    forgetKeyringRead();
    m_isVerifying = true;
    m_verifyError.reset();
    emit stateChanged();

    const QUrl base = serviceurl::read(settings::calendlyBaseUrl, m_defaults);
    if (base.isEmpty()) {
        finishCheck(generation, token, nullptr);
        return;
    }
    net::Request request
        = serviceanswer::bearer(serviceurl::join(base, QStringLiteral("/users/me")), token, m_timeoutMs);
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A token check is asked again by the user, not retried behind the card.
    request.retry = false;
    send(std::move(request), QString(), [this, generation, token](const net::Result& result) {
        const ServiceAnswer answer = ServiceAnswer::from(result);
        finishCheck(generation, token, &answer);
    });
}

void CalendlyManager::finishCheck(quint64 generation, const QString& token, const ServiceAnswer* reply)
{
    // A later check, or a disconnect, has taken over.
    if (generation != m_checkGeneration)
        return;
    m_isVerifying = false;
    const ServiceAnswer answer = reply ? *reply : ServiceAnswer {};
    const auto body = reply ? answer.object() : std::nullopt;
    const QJsonObject resource = body ? body->value(QLatin1String("resource")).toObject() : QJsonObject();
    const QJsonValue uri = resource.value(QLatin1String("uri"));
    const QJsonValue name = resource.value(QLatin1String("name"));
    const QJsonValue email = resource.value(QLatin1String("email"));
    const bool good = reply && answer.failure() == ServiceAnswer::Failure::none && uri.isString()
        && !uri.toString().isEmpty() && name.isString() && email.isString();
    if (!good) {
        // The service's own words ("invalid credentials") are not shown: they
        // read as a fault of the app. Only a missing scope gets its advice.
        QString message;
        const QJsonValue said = body ? body->value(QLatin1String("message")) : QJsonValue();
        if (reply && answer.failure() != ServiceAnswer::Failure::none
            && answer.failure() != ServiceAnswer::Failure::unauthorized
            && answer.failure() != ServiceAnswer::Failure::forbidden)
            // Nothing to do with the token: the service or the way to it failed.
            message = answer.failureText(serviceName());
        else
            message = tr("Could not connect to Calendly. Check your token.");
        if (said.isString() && said.toString().contains(QLatin1String("required_scopes")))
            message = tr("Token is missing required scopes. Regenerate your token at Calendly → Integrations → API & "
                         "Webhooks and make sure to select the \"Default\" scope (or all read scopes).");
        m_verifyError = message;
        emit stateChanged();
        return;
    }

    const KeychainResult saved = m_keychain.saveString(
        QLatin1String(KeychainStore::service), QLatin1String(keychain_account::calendlyPat), token);
    if (!saved.ok()) {
        m_verifyError = tr("The token could not be kept in the keyring: %1").arg(saved.error);
        emit stateChanged();
        return;
    }
    m_token = token;
    settings::calendlyUserUri.write(m_defaults, uri.toString());
    settings::calendlyUserName.write(m_defaults, name.toString());
    settings::calendlyUserEmail.write(m_defaults, email.toString());
    // The organization belongs to this account: one left from an earlier
    // account is not kept as this one's.
    const QJsonValue organization = resource.value(QLatin1String("current_organization"));
    if (organization.isString() && !organization.toString().isEmpty())
        settings::calendlyOrgUri.write(m_defaults, organization.toString());
    else
        settings::calendlyOrgUri.reset(m_defaults);
    m_userName = name.toString();
    m_userEmail = email.toString();
    m_isConnected = true;
    m_verifyError.reset();
    ++m_accountGeneration;
    dropRetries(QString());
    emit stateChanged();
    fetchTodaysEvents();
    emit accountConnected();
}

void CalendlyManager::disconnectAccount()
{
    ++m_checkGeneration;
    forgetKeyringRead();
    ++m_todayGeneration;
    ++m_accountGeneration;
    dropRetries(QString());
    m_keychain.remove(QLatin1String(KeychainStore::service), QLatin1String(keychain_account::calendlyPat));
    for (const Setting<QString>* setting : { &settings::calendlyUserUri, &settings::calendlyUserName,
             &settings::calendlyUserEmail, &settings::calendlyOrgUri })
        setting->reset(m_defaults);
    m_token.reset();
    m_isConnected = false;
    m_isVerifying = false;
    m_userName.reset();
    m_userEmail.reset();
    setFetchError(std::nullopt);
    emit stateChanged();
    setTodaysEvents({});
}

std::optional<GoogleCalendarEvent> CalendlyManager::parseEvent(const QJsonObject& event)
{
    const QJsonValue name = event.value(QLatin1String("name"));
    const QJsonValue uri = event.value(QLatin1String("uri"));
    if (!name.isString() || !uri.isString())
        return std::nullopt;
    const auto start = parseCalendlyTime(event.value(QLatin1String("start_time")));
    const auto end = parseCalendlyTime(event.value(QLatin1String("end_time")));
    if (!start || !end)
        return std::nullopt;
    // The last non-empty segment: a trailing "/" must not leave every such
    // meeting with the same bare prefix.
    const QStringList segments = uri.toString().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    GoogleCalendarEvent record;
    record.id = QStringLiteral("calendly-") + segments.last();
    record.summary = name.toString();
    record.start = *start;
    record.end = *end;
    record.calendarId = QStringLiteral("calendly");
    record.calendarName = QStringLiteral("Calendly");
    record.calendarColor = QStringLiteral("#0069FF");
    return record;
}

void CalendlyManager::fetchDay(const QDateTime& date, std::function<void(Result)> done)
{
    const auto userUri = storedText(m_defaults, settings::calendlyUserUri);
    const QDate day = date.isValid() ? date.toLocalTime().date() : QDate();
    const QDateTime start = day.startOfDay();
    const QDateTime end = day.addDays(1).startOfDay();
    const QUrl base = serviceurl::read(settings::calendlyBaseUrl, m_defaults);
    if (!m_token || !userUri || !start.isValid() || !end.isValid() || base.isEmpty()) {
        later(this, [done] { done({}); });
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("user"), *userUri);
    query.addQueryItem(QStringLiteral("min_start_time"), isoUTCFormatter().format(start));
    query.addQueryItem(QStringLiteral("max_start_time"), isoUTCFormatter().format(end));
    query.addQueryItem(QStringLiteral("status"), QStringLiteral("active"));
    query.addQueryItem(QStringLiteral("count"), QString::number(pageSize));
    query.addQueryItem(QStringLiteral("sort"), QStringLiteral("start_time:asc"));
    // The user alone: Calendly refuses "organization" to a member without
    // admin rights, and lists one's own meetings of every organization anyway.
    QUrl url = serviceurl::join(base, QStringLiteral("/scheduled_events"));
    url.setQuery(query);

    const quint64 account = m_accountGeneration;
    send(serviceanswer::bearer(url, *m_token, m_timeoutMs), QString(), [this, account, done](const net::Result& reply) {
        // Asked for an account that has since been disconnected or replaced.
        if (account != m_accountGeneration) {
            done({});
            return;
        }
        const ServiceAnswer answer = ServiceAnswer::from(reply);
        if (answer.failure() != ServiceAnswer::Failure::none) {
            qCWarning(lcCalendars) << "[CalendlyManager] Listing meetings failed: HTTP" << answer.status
                                   << reply.networkError;
            done({ {}, answer.failureText(serviceName()) });
            return;
        }
        const auto body = answer.object();
        const QJsonValue collection = body ? body->value(QLatin1String("collection")) : QJsonValue();
        if (!collection.isArray()) {
            qCWarning(lcCalendars) << "[CalendlyManager] The meeting list did not decode";
            done({ {}, ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName()) });
            return;
        }
        const QJsonArray items = collection.toArray();
        Result result;
        int skipped = 0;
        for (qsizetype i = 0; i < items.size() && result.events.size() < pageSize; ++i) {
            if (const auto event = parseEvent(items.at(i).toObject()))
                result.events << *event;
            else
                ++skipped;
        }
        if (skipped)
            qCWarning(lcCalendars) << "[CalendlyManager] Skipped" << skipped << "meeting(s) that did not decode";
        // Meetings there were, but not one could be read: say so rather than
        // show a free day.
        if (result.events.isEmpty() && skipped) {
            done({ {}, ServiceAnswer::text(ServiceAnswer::Failure::unreadable, serviceName()) });
            return;
        }
        if (items.size() > pageSize)
            qCWarning(lcCalendars) << "[CalendlyManager] The answer held" << items.size() << "meetings; kept"
                                   << pageSize;
        done(std::move(result));
    });
}

void CalendlyManager::fetchEvents(const QDateTime& date, Completion completion)
{
    fetchDay(date, [completion](Result result) { completion(std::move(result.events)); });
}

void CalendlyManager::fetchTodaysEvents()
{
    const quint64 generation = ++m_todayGeneration;
    QPointer<CalendlyManager> self(this);
    fetchDay(m_clock.now(), [self, generation](Result result) {
        if (!self || generation != self->m_todayGeneration)
            return;
        if (result.error) {
            // A failed fetch is no empty day: the meetings last seen stay.
            self->setFetchError(result.error);
            emit self->stateChanged();
            emit self->todayFetchFinished(*result.error);
            return;
        }
        if (self->fetchError()) {
            self->setFetchError(std::nullopt);
            emit self->stateChanged();
        }
        qCDebug(lcCalendars) << "[CalendlyManager] Fetched" << result.events.size() << "event(s) for today.";
        self->setTodaysEvents(std::move(result.events));
        emit self->todayFetchFinished(QString());
    });
}
