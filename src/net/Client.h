#pragma once

// The one path every client of an outside service sends through.
//
//     net::Client m_net{this};                         // one per manager
//     net::Request r(url);                             // GET, JSON list limit
//     r.request.setRawHeader("Authorization", "Bearer " + token);
//     r.expect = net::Expect::json;                    // parsed off the main thread
//     r.slot = int(Kind::tasks);                       // a newer send of this slot drops this answer
//     m_net.send(std::move(r), [this](const net::Result& result) {
//         if (!result.ok()) { showFailure(net::failureMessage(result, "Todoist")); return; }
//         useList(result.json.array());                 // result.body holds the bytes
//     });
//     m_net.dropAll();                                 // on disconnect: nothing sent so far answers
//
// What it takes care of, so no client repeats it:
// - redirects are followed only to the same scheme, host and port; any other
//   ends the request as Failure::otherAddress before a byte goes there, so no
//   Authorization, Cookie, key header or body ever reaches another host;
// - an answer longer than Request::maxBytes is aborted (Failure::tooLarge); no
//   byte for Request::stallMs ends it as Failure::stalled, and so does
//   Request::deadlineMs for the whole transfer;
// - a 429, or a 503 with Retry-After, is handed to `done` with retryInMs set and
//   sent once more after the wait asked (capped; a back-off without one);
//   `done` then runs again with the retry's result;
// - answers to requests sent before dropAll(), or overtaken by a newer send
//   with the same slot, never reach `done`.
// - compressed answers are asked for (not for a body read piece by piece) and
//   inflated off the main thread, the inflated bytes counted against the limit;
// - an answer's head past 256 KiB (or 1,000 fields) ends as Failure::tooLarge,
//   and so do 256 KiB in a row of what is neither head nor body (a chunk
//   extension or trailers without end, frames the client ignores);
// - a request that may not be repeated (POST or PATCH unless marked
//   Request::readsOnly, or one marked Request::sendOnce) is sent once:
//   never again by the transport once it went out (libcurl would send it
//   again on a new connection when a kept one dies before the answer); a
//   lost answer, or one that stalled after the request went out whole,
//   says the service may have received it (Result::answerLost). The one
//   retry after a request to wait (above) follows an answer, never a lost one;
// - a proxy that refuses the request (CONNECT answered 407 or 403, a SOCKS
//   proxy that turns it away) is told as the proxy's refusal
//   (Result::proxyRefused), never as the service's answer;
// - HTTP/2 is spoken where the server offers it, one transfer to a
//   connection; a head past the 128 KiB libcurl holds over HTTP/2 is asked
//   for again over HTTP/1.1 when the request may be repeated (GET, HEAD,
//   PUT, DELETE, OPTIONS), else it is too large;
// - an answer libcurl could not follow (bytes where the status line
//   belongs, broken chunk framing) is Failure::unreadable;
// - a redirect loop ends after 10 as Failure::status with the last 3xx;
// - every request names the program and its version (userAgent()) and asks
//   for answers in the interface language (setInterfaceLanguage()), unless it
//   sets its own User-Agent or Accept-Language.
// - a request sent from the callback of an answer over 256 KiB goes out
//   once that callback returns and the answer is let go (or as an event
//   loop the callback runs first waits), so two large bodies do not hold
//   memory side by side.
// `done` always runs later on the client's thread, never inside send(). A
// client may live on any thread. The transfers themselves run on one network
// thread of the process (libcurl): no cookies are kept, TLS is checked against
// the system's certificate store, proxies come from http_proxy, https_proxy,
// all_proxy and no_proxy (a loopback address too goes through the proxy
// unless no_proxy names it). Dropping a request or a client never waits on
// that thread.

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace net {

// Answer size limits, by what is asked for.
namespace limit {
    // A page of a JSON list or one object.
    inline constexpr qint64 json = 8 * 1024 * 1024;
    // A streamed AI answer.
    inline constexpr qint64 stream = 16 * 1024 * 1024;
    // A file: a WebDAV record or asset, an update package.
    inline constexpr qint64 file = 512 * 1024 * 1024;
} // namespace limit

enum class Failure {
    none,
    // No connection, refused, cut mid-way or a TLS failure.
    unreachable,
    // No byte for the stall time, or the whole transfer past its deadline.
    stalled,
    // A redirect to another scheme, host or port.
    otherAddress,
    // The answer grew past the request's limit.
    tooLarge,
    // 401 or 403.
    signInRefused,
    notFound,
    // 429, or 503 with Retry-After.
    rateLimited,
    // Any other 5xx.
    serverError,
    // A 2xx answer that is not what was expected: HTML, JSON that does not
    // parse, text that is no UTF-8; or an answer that is no HTTP at all
    // (bytes where the status line belongs, broken chunk framing), whose
    // status is then 0 when no head came.
    unreadable,
    // Any other status outside 2xx (and 3xx that is not followed).
    status,
};

// What the body must be for a 2xx answer to count as one.
enum class Expect { any, text, json };

struct Request {
    Request() = default;
    explicit Request(const QUrl& url, const QByteArray& verb = "GET")
        : request(url)
        , verb(verb)
    {
    }

    // Address and raw headers (attributes are not read); redirects and time
    // bounds are the core's.
    QNetworkRequest request;
    QByteArray verb = "GET";
    QByteArray body;
    Expect expect = Expect::any;
    qint64 maxBytes = limit::json;
    // How long the transfer may go without a byte.
    int stallMs = 60000;
    // How long the whole transfer may take.
    int deadlineMs = 5 * 60000;
    // Requests of one slot replace each other: only the newest one's answer
    // arrives. 0 is no slot.
    int slot = 0;
    // One more try after a 429 (or a 503 with Retry-After).
    bool retry = true;
    // Sent at most once by the transport, whatever the verb (POST and PATCH
    // always are): never again once it went out. When the connection ends
    // before any answer, or the answer stalls after it went out whole,
    // Result::answerLost says so and what happens next is the caller's to decide.
    bool sendOnce = false;
    // The request only reads, whatever its verb (a search or query sent as a
    // POST: a GraphQL query, Notion's database query, Jira's search, most of
    // Slack's methods): it may go again as a GET may, and no answer is no
    // more than that. Never with sendOnce.
    bool readsOnly = false;
    // When set, the body goes here piece by piece as it arrives and is not
    // kept in Result::body (a stream, a download).
    std::function<void(const QByteArray&)> onData;
    // Bytes received so far and the total announced (-1 when none).
    std::function<void(qint64 received, qint64 total)> onProgress;
};

struct Result {
    // 0 when no usable HTTP answer came.
    int status = 0;
    QByteArray body;
    // Parsed when Request::expect is json and a 2xx body parsed.
    QJsonDocument json;
    QByteArray retryAfter;
    QList<QPair<QByteArray, QByteArray>> headers;
    Failure failure = Failure::none;
    // The wait before the one retry, when one is scheduled: `done` runs again.
    std::optional<int> retryInMs;
    // The error in Qt's terms (also for a status), and a readable text for a
    // failure the transfer itself ended in (no answer, too large, a redirect
    // loop): for logs and callers with texts of their own.
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString transportError;
    // A request sent once only (Request::sendOnce, POST, PATCH) went out and
    // its connection ended before any answer came (the failure is
    // unreachable), or it went out whole and its answer stalled (stalled):
    // the service may have acted on it.
    bool answerLost = false;
    // The proxy on the way (https_proxy, http_proxy, all_proxy) refused to
    // carry the request, which never reached the service: its status (407
    // asks for a password, 403 refuses the address), 0 for a proxy that
    // tells none (SOCKS). The failure is unreachable; networkError is Qt's
    // ProxyAuthenticationRequiredError for 407, else ProxyConnectionRefusedError.
    bool proxyRefused = false;
    int proxyStatus = 0;

    bool ok() const { return failure == Failure::none; }
    // A response header by name, any case; empty when absent.
    QByteArray header(const QByteArray& name) const;
};

// The failure an answer with `status` is, before its body is looked at.
Failure failureForStatus(int status, const QByteArray& retryAfter);

// The wait a Retry-After header asks for: whole seconds or an HTTP date; none
// when absent, unreadable or not in the future.
std::optional<int> retryAfterMs(const QByteArray& header);

// What a request names itself by when it sets no User-Agent of its own:
// "Quorent/1.2.0", the version as built.
QByteArray userAgent();

// The Accept-Language a request carries for an interface language tag
// ("fr", "pt-BR"), as browsers send it: "fr,en,*"; English needs no
// fallback ("en-GB,*"), and an empty or "C" tag is English itself ("en,*").
QByteArray acceptLanguage(const QString& tag);

// The user's message for a failed request, `product` being the service's name
// as the user knows it ("Notion"). Decided by the failure, or by the status
// for a result that has none set.
QString failureMessage(const Result& result, const QString& product);

class Client : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const Result&)>;

    explicit Client(QObject* parent = nullptr);
    ~Client() override;

    // Sends the request; `done` runs on the client's thread with its result unless
    // dropped (see above). Returns an id for cancel().
    quint64 send(Request request, Done done);
    // Ends one request; its `done` never runs.
    void cancel(quint64 id);
    // Drops every request sent so far: in-flight ones are aborted, retries
    // forgotten, no answer arrives. For a disconnect.
    void dropAll();
    // Requests in flight or waiting for their retry.
    int pending() const { return int(m_pending.size()); }

    // The longest wait a Retry-After is honoured for (60 s), and the wait
    // when none is given (5 s).
    void setRetryWaits(int capMs, int backoffMs);

    // The interface language every request asks answers in, as a language
    // tag ("fr", "pt-BR"); until set (or set empty), the system's. Any thread.
    static void setInterfaceLanguage(const QString& tag);

    // Tests only: TLS peers are checked against the certificate authorities
    // in this PEM file instead of the system's; empty goes back to those.
    static void setCertificateAuthorityForTests(const QString& pemFile);

private:
    struct Pending;
    void start(const std::shared_ptr<Pending>& pending);
    void drain(const std::shared_ptr<Pending>& pending);
    void finish(const std::shared_ptr<Pending>& pending);
    void deliver(const std::shared_ptr<Pending>& pending, Result result);
    bool current(const Pending& pending) const;
    void settle(const std::shared_ptr<Pending>& pending, Result result);
    void startHeld();

    QHash<quint64, std::shared_ptr<Pending>> m_pending;
    // While a large answer's callback runs, what it sends waits here.
    bool m_holdingSends = false;
    QList<std::shared_ptr<Pending>> m_held;
    QMetaObject::Connection m_heldWatch;
    QHash<int, quint64> m_latest;
    quint64 m_nextId = 0;
    quint64 m_generation = 0;
    int m_retryCapMs = 60000;
    int m_backoffMs = 5000;
    // Shared with parses off the main thread, so they hand back only while this lives.
    struct Handoff;
    std::shared_ptr<Handoff> m_handoff;
};

} // namespace net
