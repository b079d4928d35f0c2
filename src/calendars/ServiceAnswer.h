#pragma once

#include "net/Client.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QString>
#include <optional>

// What a calendar service answered, read off the request core's result:
// enough to decode the body and to tell the user in one sentence what went wrong.
struct ServiceAnswer {
    enum class Failure {
        none,
        unreachable,
        timedOut,
        cut,
        unauthorized,
        forbidden,
        notFound,
        rateLimited,
        server,
        otherStatus,
        unreadable,
        // A redirect to another address: nothing was sent there.
        otherAddress,
        tooLarge
    };

    int status = 0;
    QByteArray body;
    Failure transport = Failure::none;
    // Seconds from the Retry-After of a 429 or 503; 0 when absent or unreadable.
    int retryAfterSeconds = 0;

    static ServiceAnswer from(const net::Result& result);

    // The body as a JSON object; nothing for an empty, HTML or other body.
    std::optional<QJsonObject> object() const;
    // Why this answer cannot be used, judging by transport and status only;
    // none for a 2xx that arrived whole.
    Failure failure() const;
    // The sentence shown in the provider's card for `failure`, naming the service.
    static QString text(Failure failure, const QString& service, int status = 0, int retryAfterSeconds = 0);
    QString failureText(const QString& service) const { return text(failure(), service, status, retryAfterSeconds); }
    // The sentence shown while a request waits `waitMs` to be sent once more.
    static QString waitingText(const QString& service, int waitMs);
};

namespace serviceanswer {
// An address with a bearer token; the request core sets timeouts and redirects.
QNetworkRequest bearerRequest(const QUrl& url, const QString& token);
// The same for the request core: `timeoutMs` without a byte ends it. A 429
// (or a 503 with Retry-After) is sent once more after the wait asked.
net::Request bearer(const QUrl& url, const QString& token, int timeoutMs);
// A request of the core without a token (a sign-in form); one that must not
// be sent twice turns `retry` off.
net::Request plain(const QUrl& url, int timeoutMs, const QByteArray& verb = "GET");
} // namespace serviceanswer
