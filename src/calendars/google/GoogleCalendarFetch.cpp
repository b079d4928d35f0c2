#include "calendars/ServiceAnswer.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/google/GoogleWire.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>

// The Google client's reading side: each account's calendar list and the
// events of a day.

using googlewire::accessAccount;
using googlewire::optionalString;

namespace {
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
// Calendar list

void GoogleOAuthManager::fetchCalendars(const GoogleAccount& account, CalendarsCompletion completion)
{
    fetchCalendarsOnce(account, false, std::move(completion));
}

void GoogleOAuthManager::fetchCalendarsOnce(const GoogleAccount& account, bool isRetry, CalendarsCompletion completion)
{
    withAccessToken(account, this, [this, account, isRetry, completion](const std::optional<QString>& token) {
        fetchCalendarsWith(account, token, isRetry, completion);
    });
}

void GoogleOAuthManager::failList(const GoogleAccount& account, const QString& message)
{
    fail(message);
    m_listFailures.insert(account.id, message);
    // Today's events cannot be right without the list: the failure shows
    // where the events' own would, unless one of those shows already.
    if (!lastFetchError() || m_fetchErrorFromList) {
        m_fetchErrorFromList = true;
        setFetchError(message);
    }
}

void GoogleOAuthManager::listLoaded(const QString& accountID)
{
    m_listFailures.remove(accountID);
    if (!m_fetchErrorFromList)
        return;
    if (m_listFailures.isEmpty()) {
        m_fetchErrorFromList = false;
        setFetchError(std::nullopt);
    } else {
        setFetchError(m_listFailures.cbegin().value());
    }
}

void GoogleOAuthManager::fetchCalendarsWith(
    const GoogleAccount& account, const std::optional<QString>& token, bool isRetry, CalendarsCompletion completion)
{
    auto deliverLater = [this, completion] {
        QMetaObject::invokeMethod(
            this, [completion] { completion({}); }, Qt::QueuedConnection);
    };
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
    const QNetworkRequest request = serviceanswer::bearerRequest(
        serviceurl::join(base, QStringLiteral("/calendar/v3/users/me/calendarList")), *token);
    ask(request, account.id, [this, account, isRetry, generation, completion](const ServiceAnswer& answer) {
        if (generation != generationOf(account.id)) {
            completion({});
            return;
        }
        qCInfo(lcGoogle) << "[Google] Calendar API status:" << answer.status;
        if (answer.status == 401) {
            if (isRetry) {
                failList(account, answer.failureText(QStringLiteral("Google Calendar")));
                completion({});
                return;
            }
            refreshAccessToken(account, [this, account, generation, completion](std::optional<QString> fresh) {
                if (fresh && generation == generationOf(account.id)) {
                    fetchCalendarsOnce(account, true, completion);
                    return;
                }
                failList(account,
                    ServiceAnswer::text(ServiceAnswer::Failure::unauthorized, QStringLiteral("Google Calendar")));
                completion({});
            });
            return;
        }
        if (answer.status == 403) {
            qCWarning(lcGoogle) << "[Google] 403 insufficient scopes for account" << account.id
                                << "— clearing token, re-auth required";
            keychain().removeAsync(
                googlewire::keyringService(), accessAccount(account.id), this, [](const KeychainResult&) {});
            setNeedsReauth(true);
            setAuthorized(false);
            failList(account, tr("Google needs you to sign in to %1 again to read its calendars.").arg(account.email));
            completion({});
            return;
        }
        if (answer.failure() != ServiceAnswer::Failure::none) {
            failList(account, answer.failureText(QStringLiteral("Google Calendar")));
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
            failList(
                account, ServiceAnswer::text(ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar")));
            completion({});
            return;
        }
        setNeedsReauth(false);
        setErrorMessage(std::nullopt);
        listLoaded(account.id);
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
    DayCompletion completion;
    QStringList ids;
    QSet<QString> failed;
    quint64 generation = 0;
    QList<QList<GoogleCalendarEvent>> parts;
    int outstanding = 0;
    bool unauthorized = false;
    std::optional<QString> failure;
};

void GoogleOAuthManager::fetchEvents(
    const GoogleAccount& account, const QDateTime& date, bool isRetry, Completion completion)
{
    fetchAccountDay(account, date, isRetry,
        [completion](QList<GoogleCalendarEvent> events, QSet<QString>) { completion(std::move(events)); });
}

void GoogleOAuthManager::fetchAccountDay(
    const GoogleAccount& account, const QDateTime& date, bool isRetry, DayCompletion completion)
{
    withAccessToken(account, this, [this, account, date, isRetry, completion](const std::optional<QString>& token) {
        fetchAccountDayWith(account, token, date, isRetry, completion);
    });
}

void GoogleOAuthManager::fetchAccountDayWith(const GoogleAccount& account, const std::optional<QString>& token,
    const QDateTime& date, bool isRetry, DayCompletion completion)
{
    auto deliverLater = [this, completion] {
        QMetaObject::invokeMethod(
            this, [completion] { completion({}, {}); }, Qt::QueuedConnection);
    };
    const QUrl base = serviceurl::read(settings::googleCalendarBaseUrl, defaults());
    if (!token || base.isEmpty()) {
        if (!token)
            qCInfo(lcGoogle) << "[Google] No access token in keychain for account" << account.id;
        deliverLater();
        return;
    }
    const QList<GoogleCalendar> cached = cachedCalendars(account.id);
    // Every cached calendar while no choice is stored; an empty choice asks none.
    const QSet<QString> selection = chosenCalendarIDs(account.id, cached);
    // Chosen calendars in the cached list's order, then chosen ones it lacks.
    QStringList ids;
    for (const GoogleCalendar& c : cached)
        if (selection.contains(c.id) && !ids.contains(c.id))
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
    fetch->ids = ids;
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
        QNetworkRequest request = serviceanswer::bearerRequest(url, *token);
        request.setRawHeader("Accept", "application/json");
        const std::optional<GoogleCalendar> calendar
            = byId.contains(calendarId) ? std::optional<GoogleCalendar>(byId.value(calendarId)) : std::nullopt;
        ask(request, account.id, [this, fetch, i, calendarId, calendar](const ServiceAnswer& answer) {
            if (answer.status == 401) {
                qCInfo(lcGoogle) << "[Google] 401 fetching events for a calendar of account" << fetch->account.id;
                fetch->unauthorized = true;
                fetch->failed.insert(calendarId);
            } else if (answer.failure() != ServiceAnswer::Failure::none) {
                fetch->failure = answer.failureText(QStringLiteral("Google Calendar"));
                fetch->failed.insert(calendarId);
            } else {
                const std::optional<QJsonObject> body = answer.object();
                const QJsonValue items = body ? body->value(QStringLiteral("items")) : QJsonValue();
                if (!items.isArray()) {
                    fetch->failure
                        = ServiceAnswer::text(ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar"));
                    fetch->failed.insert(calendarId);
                }
                int skipped = 0;
                const QList<GoogleCalendarEvent> events = parseEvents(items.toArray(), calendarId, calendar, &skipped);
                if (skipped > 0) {
                    qCWarning(lcGoogle) << "[Google] Skipped" << skipped << "events that could not be read";
                    if (events.isEmpty()) {
                        fetch->failure = ServiceAnswer::text(
                            ServiceAnswer::Failure::unreadable, QStringLiteral("Google Calendar"));
                        fetch->failed.insert(calendarId);
                    }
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
        fetch->completion({}, {});
        return;
    }
    if (fetch->unauthorized && !fetch->isRetry) {
        qCInfo(lcGoogle) << "[Google] Refreshing token and retrying event fetch for account" << fetch->account.id;
        refreshAccessToken(fetch->account, [this, fetch](std::optional<QString> fresh) {
            if (fresh && fetch->generation == generationOf(fetch->account.id)) {
                fetchAccountDay(fetch->account, fetch->date, true, fetch->completion);
                return;
            }
            fail(ServiceAnswer::text(ServiceAnswer::Failure::unauthorized, QStringLiteral("Google Calendar")));
            // Not one calendar of the account could be read.
            fetch->completion({}, QSet<QString>(fetch->ids.cbegin(), fetch->ids.cend()));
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
    fetch->completion(events, fetch->failed);
}

void GoogleOAuthManager::fetchEvents(const QDateTime& date, Completion completion)
{
    fetchDay(date, [completion](QList<GoogleCalendarEvent> events, QSet<QString>) { completion(std::move(events)); });
}

void GoogleOAuthManager::fetchDay(const QDateTime& date, DayCompletion completion)
{
    const QList<GoogleAccount> accounts = m_accounts->accounts();
    if (accounts.isEmpty()) {
        completion({}, {});
        return;
    }
    struct Join {
        QList<GoogleCalendarEvent> events;
        QSet<QString> ids;
        QSet<QString> failed;
        int outstanding = 0;
        DayCompletion completion;
    };
    auto join = std::make_shared<Join>();
    join->outstanding = int(accounts.size());
    join->completion = std::move(completion);
    for (const GoogleAccount& account : accounts) {
        fetchAccountDay(account, date, false, [join](QList<GoogleCalendarEvent> events, QSet<QString> failed) {
            join->failed.unite(failed);
            // A calendar shared by two accounts: its events once.
            for (GoogleCalendarEvent& event : events)
                if (!join->ids.contains(event.id)) {
                    join->ids.insert(event.id);
                    join->events << std::move(event);
                }
            if (--join->outstanding == 0) {
                sortByStart(join->events);
                join->completion(join->events, join->failed);
            }
        });
    }
}

void GoogleOAuthManager::refreshTodaysEvents()
{
    const quint64 generation = ++m_todayGeneration;
    const QList<GoogleAccount> accounts = m_accounts->accounts();
    if (accounts.isEmpty()) {
        setFetchError(std::nullopt);
        setTodaysEvents({});
        emit todayFetchFinished(QString());
        return;
    }
    const QDateTime now = m_clock ? m_clock->now() : Clock::shared().now();
    const quint64 failuresBefore = m_failures;
    fetchDay(now, [this, generation, failuresBefore](QList<GoogleCalendarEvent> events, QSet<QString> failed) {
        if (generation != m_todayGeneration)
            return;
        // A calendar that could not be read keeps the events last seen of it.
        if (!failed.isEmpty()) {
            for (const GoogleCalendarEvent& event : todaysEvents())
                if (failed.contains(event.calendarId))
                    events << event;
            sortByStart(events);
        }
        const bool failedNow = m_failures != failuresBefore || !failed.isEmpty();
        // A calendar list that could not be had leaves the day unknown, also
        // when the calendars chosen answered (or none is chosen).
        const bool listFailed = !failedNow && !m_listFailures.isEmpty();
        const QString error = failedNow
            ? m_errorMessage.value_or(ServiceAnswer::text(ServiceAnswer::Failure::unreadable, providerName()))
            : listFailed ? m_listFailures.cbegin().value()
                         : QString();
        // A fetch that works clears the card's message of one that failed.
        if (!failedNow && !listFailed && lastFetchError() && m_errorMessage == lastFetchError())
            setErrorMessage(std::nullopt);
        m_fetchErrorFromList = listFailed;
        setFetchError(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
        setTodaysEvents(std::move(events));
        emit todayFetchFinished(error);
    });
}
