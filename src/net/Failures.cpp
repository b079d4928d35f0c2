#include "net/Failures.h"

#include "net/Client.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace net {

QNetworkReply::NetworkError errorForStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        break;
    }
    if (status >= 400 && status < 500)
        return QNetworkReply::UnknownContentError;
    if (status >= 500 && status < 600)
        return QNetworkReply::UnknownServerError;
    return QNetworkReply::NoError;
}

namespace failuretext {
    QString noAnswerInTime() { return QStringLiteral("No answer in time"); }
    QString answerTooLarge() { return QStringLiteral("Answer too large"); }
    QString tooManyRedirects() { return QStringLiteral("Too many redirects"); }
    QString redirectElsewhereRefused() { return QStringLiteral("Redirect to another address refused"); }
    QString compressedStream() { return QStringLiteral("Compressed answer to a request read piece by piece"); }
    QString stopped() { return QStringLiteral("The network thread stopped"); }
    QString malformedAnswer() { return QStringLiteral("Malformed answer"); }
    QString answerLost()
    {
        //: A request that changes something (a message posted, a task sent to an AI) went out, and its connection
        //: closed before the answer came.
        return QCoreApplication::translate(
            "IntegrationAnswer", "The connection closed before the answer came. The request may have been received.");
    }
} // namespace failuretext

std::optional<int> retryAfterMs(const QByteArray& header)
{
    const QByteArray text = header.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (ok)
        return seconds > 0 ? std::optional<int>(int(std::min<qint64>(seconds, 86400) * 1000)) : std::nullopt;
    // An HTTP date: "Wed, 21 Oct 2015 07:28:00 GMT".
    QDateTime when
        = QLocale::c().toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    when.setTimeSpec(Qt::UTC);
    if (!when.isValid())
        return std::nullopt;
    const qint64 ms = when.toMSecsSinceEpoch() - Clock::shared().nowMs();
    if (ms <= 0)
        return std::nullopt;
    return int(std::min<qint64>(ms, 86400000));
}

Failure failureForStatus(int status, const QByteArray& retryAfter)
{
    if (status == 0)
        return Failure::unreachable;
    if (status >= 200 && status < 300)
        return Failure::none;
    if (status == 401 || status == 403)
        return Failure::signInRefused;
    if (status == 404)
        return Failure::notFound;
    if (status == 429 || (status == 503 && retryAfterMs(retryAfter)))
        return Failure::rateLimited;
    if (status >= 500 && status < 600)
        return Failure::serverError;
    return Failure::status;
}

QString failureMessage(const Result& result, const QString& product)
{
    Failure failure = result.failure;
    if (failure == Failure::none) {
        failure = failureForStatus(result.status, result.retryAfter);
        // A 2xx that the caller could not use.
        if (failure == Failure::none)
            failure = Failure::unreadable;
    }
    // The proxy's refusal says nothing of the service.
    if (result.proxyRefused) {
        if (result.proxyStatus == 407)
            //: The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and
            //: password. %1 is the service's product name.
            return QCoreApplication::translate(
                "IntegrationAnswer", "The proxy refused the connection to %1 (407: it asks for a password).")
                .arg(product);
        if (result.proxyStatus == 403)
            //: The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service's
            //: address. %1 is the service's product name.
            return QCoreApplication::translate(
                "IntegrationAnswer", "The proxy refused the connection to %1 (403: it blocks this address).")
                .arg(product);
        if (result.proxyStatus != 0)
            //: The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service's product
            //: name, %2 the HTTP status code the proxy answered with.
            return QCoreApplication::translate(
                "IntegrationAnswer", "The proxy refused the connection to %1 (status %2).")
                .arg(product)
                .arg(result.proxyStatus);
        //: The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the
        //: service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "The proxy refused the connection to %1.").arg(product);
    }
    switch (failure) {
    case Failure::unreachable:
        if (result.answerLost)
            //: A request that changes something (a message posted, a task sent to an AI) went out, and its
            //: connection closed before the answer came. %1 is the service's product name.
            return QCoreApplication::translate("IntegrationAnswer",
                "The connection to %1 closed before the answer came. %1 may have received the request.")
                .arg(product);
        [[fallthrough]];
    case Failure::none:
    case Failure::stalled:
        if (result.answerLost)
            //: A request that changes something (a message posted, a task sent to an AI) went out whole, and its
            //: answer did not come, or stopped coming, in time. %1 is the service's product name.
            return QCoreApplication::translate(
                "IntegrationAnswer", "%1 did not answer in time. %1 may have received the request.")
                .arg(product);
        //: Integration card: a list request got no answer. %1 is the service's product name.
        return QCoreApplication::translate(
            "IntegrationAnswer", "Could not reach %1. Check the connection and try again.")
            .arg(product);
    case Failure::otherAddress:
        //: A service answered with a redirect to another host, which is not followed. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 sent us to another address.").arg(product);
    case Failure::tooLarge:
        //: A service's answer was larger than the app reads. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 sent an answer too large to read.").arg(product);
    case Failure::signInRefused:
        //: Integration card: the stored token no longer works. %1 is the service's product name.
        return QCoreApplication::translate(
            "IntegrationAnswer", "%1 no longer accepts the token. Sign out and connect again.")
            .arg(product);
    case Failure::rateLimited:
        if (const std::optional<int> ms = retryAfterMs(result.retryAfter))
            //: Integration card: too many requests; %1 is the service's product name, %n the wait it asked for
            return QCoreApplication::translate(
                "IntegrationAnswer", "%1 asks to wait. Try again in %n second(s).", nullptr, (*ms + 999) / 1000)
                .arg(product);
        //: Integration card: too many requests, without a wait given. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 asks to wait. Try again in a moment.").arg(product);
    case Failure::unreadable:
        //: Integration card: an answer that was no list of items. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 sent an answer that could not be read.")
            .arg(product);
    case Failure::status:
        if (result.networkError == QNetworkReply::TooManyRedirectsError)
            //: Integration card: the service sent the request from address to address without end. %1 is the
            //: service's product name.
            return QCoreApplication::translate("IntegrationAnswer", "%1 redirected too many times.").arg(product);
        break;
    case Failure::notFound:
    case Failure::serverError:
        break;
    }
    //: Integration card: a list request failed. %1 is the service's product name, %2 the HTTP status code.
    return QCoreApplication::translate("IntegrationAnswer", "Could not load from %1 (status %2).")
        .arg(product)
        .arg(result.status);
}

} // namespace net
