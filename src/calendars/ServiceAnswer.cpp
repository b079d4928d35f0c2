#include "calendars/ServiceAnswer.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <algorithm>

ServiceAnswer ServiceAnswer::from(const net::Result& result)
{
    ServiceAnswer answer;
    answer.status = result.status;
    answer.body = result.body;
    switch (result.failure) {
    case net::Failure::unreachable:
        // Headers came but the body was cut short, or nothing came at all.
        answer.transport = result.headers.isEmpty() ? Failure::unreachable : Failure::cut;
        break;
    case net::Failure::stalled:
        answer.transport = Failure::timedOut;
        break;
    case net::Failure::otherAddress:
        answer.transport = Failure::otherAddress;
        break;
    case net::Failure::tooLarge:
        answer.transport = Failure::tooLarge;
        break;
    case net::Failure::rateLimited:
        // A 503 with Retry-After asks to wait as a 429 does.
        answer.transport = Failure::rateLimited;
        break;
    case net::Failure::unreadable:
        // No HTTP at all (bytes where the status line belongs): no status tells it.
        if (result.status == 0)
            answer.transport = Failure::unreadable;
        break;
    default:
        // The status tells the rest apart.
        break;
    }
    if (answer.status == 429 || answer.status == 503) {
        const std::optional<int> ms = net::retryAfterMs(result.retryAfter);
        answer.retryAfterSeconds = ms ? (*ms + 999) / 1000 : 0;
    }
    return answer;
}

std::optional<QJsonObject> ServiceAnswer::object() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

ServiceAnswer::Failure ServiceAnswer::failure() const
{
    if (transport != Failure::none)
        return transport;
    switch (status) {
    case 401:
        return Failure::unauthorized;
    case 403:
        return Failure::forbidden;
    case 404:
        return Failure::notFound;
    case 429:
        return Failure::rateLimited;
    default:
        break;
    }
    if (status >= 500)
        return Failure::server;
    if (status < 200 || status >= 300)
        return Failure::otherStatus;
    return Failure::none;
}

QString ServiceAnswer::text(Failure failure, const QString& service, int status, int retryAfterSeconds)
{
    switch (failure) {
    case Failure::none:
        return {};
    case Failure::unreachable:
        return QCoreApplication::translate(
            "CalendarService", "%1 could not be reached. Check the connection and try again.")
            .arg(service);
    case Failure::timedOut:
        return QCoreApplication::translate("CalendarService", "%1 did not answer in time. Try again later.")
            .arg(service);
    case Failure::cut:
        return QCoreApplication::translate("CalendarService", "The connection to %1 broke off. Try again.")
            .arg(service);
    case Failure::unauthorized:
        return QCoreApplication::translate(
            "CalendarService", "%1 no longer accepts the sign-in. Connect the account again.")
            .arg(service);
    case Failure::forbidden:
        return QCoreApplication::translate("CalendarService", "%1 refused access to the calendar.").arg(service);
    case Failure::notFound:
        return QCoreApplication::translate("CalendarService", "%1 could not find the calendar.").arg(service);
    case Failure::rateLimited:
        if (retryAfterSeconds > 0)
            return QCoreApplication::translate(
                "CalendarService", "%1 is busy. Try again in %n second(s).", nullptr, retryAfterSeconds)
                .arg(service);
        return QCoreApplication::translate("CalendarService", "%1 is busy. Try again later.").arg(service);
    case Failure::server:
    case Failure::otherStatus:
        return QCoreApplication::translate("CalendarService", "%1 answered with error %2. Try again later.")
            .arg(service)
            .arg(status);
    case Failure::unreadable:
        return QCoreApplication::translate("CalendarService", "%1 sent an answer that could not be read.").arg(service);
    case Failure::otherAddress:
        return QCoreApplication::translate("CalendarService", "%1 sent us to another address.").arg(service);
    case Failure::tooLarge:
        return QCoreApplication::translate("CalendarService", "%1 sent an answer too large to read.").arg(service);
    }
    return {};
}

QString ServiceAnswer::waitingText(const QString& service, int waitMs)
{
    const int seconds = std::max(1, (waitMs + 999) / 1000);
    //: A calendar service asked to wait; the request is sent again by itself. %1 is the service's name.
    return QCoreApplication::translate("CalendarService", "%1 is busy. Trying again in %n second(s).", nullptr, seconds)
        .arg(service);
}

namespace serviceanswer {

QNetworkRequest bearerRequest(const QUrl& url, const QString& token)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

net::Request plain(const QUrl& url, int timeoutMs, const QByteArray& verb)
{
    net::Request request(url, verb);
    request.stallMs = timeoutMs;
    return request;
}

net::Request bearer(const QUrl& url, const QString& token, int timeoutMs)
{
    net::Request request = plain(url, timeoutMs);
    request.request = bearerRequest(url, token);
    return request;
}

} // namespace serviceanswer
