#include "calendars/ServiceAnswer.h"
#include "calendars/ics/CalendarFolder.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/microsoft/OutlookWire.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <memory>

// The Microsoft 365 client's events: Graph's calendar view of a day, per
// chosen calendar and account, joined and published.

using outlookwire::later;
using outlookwire::serviceName;

namespace {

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
    net::Request request = serviceanswer::bearer(url, *token, m_timeoutMs);
    request.request.setRawHeader("Prefer", "outlook.timezone=\"UTC\"");
    const quint64 epoch = m_accountsEpoch;
    send(std::move(request), account.id,
        [this, epoch, account, calendar, askedID, startText, endText, retried, done, calendarID, failedKey](
            const net::Result& reply) {
            if (epoch != m_accountsEpoch)
                return done({});
            const ServiceAnswer answer = ServiceAnswer::from(reply);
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
                                       << reply.networkError;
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
    if (!m_accessTokens.contains(account.id))
        return whenAccessTokenKnown(account.id, [this, account, date, done] {
            if (!m_accessTokens.contains(account.id))
                return later(this, [done] { done({}); });
            fetchAccount(account, date, done);
        });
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
    // A calendar list that could not be had is asked for again first: the
    // day's failure lasts only as long as the list's.
    QList<OutlookAccount> relist;
    for (const OutlookAccount& account : std::as_const(m_accounts))
        if (m_listFailures.contains(account.id))
            relist << account;
    if (!relist.isEmpty()) {
        auto left = std::make_shared<qsizetype>(relist.size());
        for (const OutlookAccount& account : std::as_const(relist))
            fetchCalendars(account, [self, generation, left](QList<OutlookCalendar>) {
                if (--*left == 0 && self && generation == self->m_todayGeneration)
                    self->fetchToday(generation);
            });
        return;
    }
    fetchToday(generation);
}

void OutlookOAuthManager::fetchToday(quint64 generation)
{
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
        // Any calendar left out is a failure of the whole fetch for the user;
        // so is a calendar list that could not be had, also when the
        // calendars asked answered.
        self->m_fetchErrorFromList = !result.error && !self->m_listFailures.isEmpty();
        if (self->m_fetchErrorFromList)
            result.error = self->m_listFailures.cbegin().value();
        if (self->fetchError() != result.error) {
            self->setFetchError(result.error);
            emit self->stateChanged();
        }
        self->setTodaysEvents(std::move(result.events));
        emit self->todayFetchFinished(result.error.value_or(QString()));
    });
}
