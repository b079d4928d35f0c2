#pragma once

// The request core's transfers (net::Client's; no other caller): one network
// thread for the process, a curl multi handle that sleeps in curl_multi_poll
// until a transfer needs it, a request comes or goes, or a stall or deadline
// is due. It keeps the core's bounds on the wire: redirects only to the same
// address, an answer's head and body within their limits, no byte for the
// stall time or the whole past its deadline. What arrives goes to the client
// through Transfer::post; the client turns the Outcome into a Result.

#include "net/Client.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

namespace net {

// How one transfer ended, handed to the client's thread.
struct Outcome {
    // 0 when no head of an answer came.
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Why no usable answer came; none when a whole answer arrived, whatever its status.
    Failure failure = Failure::none;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    // The body as it came, in pieces; none when the transfer failed.
    QList<QByteArray> pieces;
    // A request sent once only went out, and its connection ended before
    // any answer came, or its answer stalled: the service may have acted on it.
    bool answerLost = false;
    // The proxy on the way refused to carry the request, with its status
    // (0 when it tells none).
    bool proxyRefused = false;
    int proxyStatus = 0;
};

// One request's transfer, from its first byte sent to its last received,
// redirects to the same address included. The client fills in the first
// part before the engine sees it; the third is shared under the mutex; the
// engine alone uses the rest.
struct Transfer {
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    QUrl url;
    QByteArray verb;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 maxBytes = 0;
    int stallMs = 0;
    int deadlineMs = 0;
    bool streaming = false;
    bool wantsProgress = false;
    // Sent at most once: never again after it went out (libcurl sends a
    // request again by itself, on a new connection, when a kept one dies
    // before the answer).
    bool sendOnce = false;
    // Runs on the network thread: tells the client's thread to come and
    // take what arrived, and (ended) the outcome.
    std::function<void(bool ended)> post;
    std::atomic<bool> cancelled { false };

    QMutex mutex;
    QList<QByteArray> outbox;
    qint64 outboxBytes = 0;
    bool drainPosted = false;
    bool pausedForReader = false;
    qint64 progressReceived = 0;
    qint64 progressTotal = -1;
    // Set before the last post.
    Outcome outcome;

    // The network thread's own state of the transfer.
    struct Wire;
    std::unique_ptr<Wire> wire;
};

class CurlEngine {
public:
    // The process's one engine. Never destroyed: clients may outlive any
    // static; its thread stops with the application (or the process's exit).
    static CurlEngine& shared();

    // An engine of its own, for a test; stopped as it goes.
    CurlEngine();
    ~CurlEngine();
    CurlEngine(const CurlEngine&) = delete;
    CurlEngine& operator=(const CurlEngine&) = delete;

    // Starts the transfer (and the thread, if it is not running). Any thread.
    void add(std::shared_ptr<Transfer> transfer);
    // Ends the transfer; nothing more is posted for it. Any thread.
    void remove(std::shared_ptr<Transfer> transfer);
    // Reads on for a transfer that waited for its client to take what came.
    void resume(std::shared_ptr<Transfer> transfer);
    // Ends every transfer and the thread; a later request starts it again
    // unless the process is ending (final).
    void stop(bool final);

    // TLS peers are checked against the certificate authorities in this PEM
    // file instead of the system's; empty goes back to those.
    static void setCertificateAuthority(const QByteArray& pemFile);

private:
    class Loop;
    std::unique_ptr<Loop> m_loop;
};

} // namespace net
