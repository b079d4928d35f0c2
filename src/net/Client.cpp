#include "net/Client.h"

#include "net/HeadWatch.h"
#include "net/Inflate.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonParseError>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcNet, "quorent.net", QtWarningMsg)

namespace net {

namespace {

    // How far the network thread reads ahead of the client.
    constexpr qint64 kReadAhead = 1024 * 1024;
    // An answer this large leaves freed pages worth giving back.
    constexpr qint64 kTrimAfterBytes = 256 * 1024;

    QByteArray joined(QList<QByteArray> pieces)
    {
        if (pieces.size() == 1)
            return std::move(pieces.first());
        qsizetype size = 0;
        for (const QByteArray& piece : pieces)
            size += piece.size();
        QByteArray whole;
        whole.reserve(size);
        // Each piece is let go once copied, so a large answer is not held twice.
        for (QByteArray& piece : pieces)
            whole.append(std::exchange(piece, QByteArray()));
        return whole;
    }

    bool sameOrigin(const QUrl& a, const QUrl& b)
    {
        const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
        return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
            && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
    }

    bool validUtf8(const QByteArray& bytes)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        Q_UNUSED(text);
        return !decoder.hasError();
    }

    // Set on a manager once one of its requests ended while its head was
    // still coming: its network thread may be reading a head without end.
    constexpr char kMayReadHead[] = "quorentMayReadHead";

    // One manager per thread, shared by its clients. Destroying a manager waits
    // on its network thread (Qt gives it up to five seconds), which may be
    // busy with an answer no one wants any more: the application thread's
    // lives as long as the process, and a worker thread's goes with the thread
    // unless a request of it is still in flight or its network thread may
    // still be reading a head (then it is left, and the process's end ends
    // that thread).
    QNetworkAccessManager& threadManager()
    {
        static thread_local QNetworkAccessManager* t_manager = nullptr;
        if (t_manager)
            return *t_manager;
        t_manager = new QNetworkAccessManager;
        QThread* thread = QThread::currentThread();
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || thread != app->thread())
            QObject::connect(
                thread, &QThread::finished, t_manager,
                [manager = t_manager] {
                    t_manager = nullptr;
                    // The thread's clients may go only after this, their
                    // requests still in flight.
                    const QList<QNetworkReply*> replies = manager->findChildren<QNetworkReply*>();
                    const bool busy = std::any_of(replies.begin(), replies.end(),
                        [](const QNetworkReply* reply) { return !reply->isFinished(); });
                    if (!busy && !manager->property(kMayReadHead).toBool())
                        delete manager;
                },
                Qt::DirectConnection);
        return *t_manager;
    }

    // What the pieces of an answer come to, off the main thread: inflated
    // under the answer's limit, checked as text or parsed as JSON.
    void settleBody(
        Result& result, QList<QByteArray> pieces, const QByteArray& encoding, qint64 maxBytes, Expect expect)
    {
        if (isIdentity(encoding) || pieces.isEmpty()) {
            result.body = joined(std::move(pieces));
        } else {
            Inflated inflated = inflate(pieces, encoding, maxBytes);
            pieces.clear();
            if (inflated.outcome == Inflated::Outcome::tooLarge)
                result.failure = Failure::tooLarge;
            else if (inflated.outcome == Inflated::Outcome::unreadable && result.failure == Failure::none)
                result.failure = Failure::unreadable;
            else
                result.body = std::move(inflated.bytes);
        }
        if (result.failure != Failure::none)
            return;
        if (expect == Expect::text && !validUtf8(result.body))
            result.failure = Failure::unreadable;
        if (expect == Expect::json) {
            QJsonParseError error;
            result.json = QJsonDocument::fromJson(result.body, &error);
            if (error.error != QJsonParseError::NoError || result.json.isNull())
                result.failure = Failure::unreadable;
        }
    }

} // namespace

QByteArray Result::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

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
    switch (failure) {
    case Failure::none:
    case Failure::unreachable:
    case Failure::stalled:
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
    case Failure::notFound:
    case Failure::serverError:
    case Failure::status:
        break;
    }
    //: Integration card: a list request failed. %1 is the service's product name, %2 the HTTP status code.
    return QCoreApplication::translate("IntegrationAnswer", "Could not load from %1 (status %2).")
        .arg(product)
        .arg(result.status);
}

struct Client::Pending {
    quint64 id = 0;
    quint64 generation = 0;
    Request request;
    Done done;
    QNetworkReply* reply = nullptr;
    // The manager the reply came from.
    QNetworkAccessManager* manager = nullptr;
    // The watch on its head (HeadWatch); 0 when none.
    quint64 headToken = 0;
    bool headSeen = false;
    QTimer* stall = nullptr;
    QTimer* deadline = nullptr;
    // The answer so far, as it came: a growing whole would be copied into
    // fresh memory at each doubling, in one long step on the main thread.
    QList<QByteArray> pieces;
    qint64 received = 0;
    Failure forced = Failure::none;
    int attempt = 0;
    // The reply has ended (or was never started): finish() ran.
    bool finished = false;
    bool cancelled = false;
    Clock::Token retryToken = 0;
};

struct Client::Handoff {
    QMutex mutex;
    Client* client = nullptr;
};

Client::Client(QObject* parent)
    : QObject(parent)
    , m_handoff(std::make_shared<Handoff>())
{
    m_handoff->client = this;
}

Client::~Client()
{
    {
        QMutexLocker lock(&m_handoff->mutex);
        m_handoff->client = nullptr;
    }
    dropAll();
}

void Client::setRetryWaits(int capMs, int backoffMs)
{
    m_retryCapMs = capMs;
    m_backoffMs = backoffMs;
}

bool Client::current(const Pending& pending) const
{
    if (pending.cancelled || pending.generation != m_generation)
        return false;
    return pending.request.slot == 0 || m_latest.value(pending.request.slot) == pending.id;
}

quint64 Client::send(Request request, Done done)
{
    auto pending = std::make_shared<Pending>();
    pending->id = ++m_nextId;
    pending->generation = m_generation;
    pending->request = std::move(request);
    pending->done = std::move(done);
    if (const int slot = pending->request.slot) {
        // The older request of this slot is not wanted any more.
        if (const quint64 older = m_latest.value(slot))
            cancel(older);
        m_latest.insert(slot, pending->id);
    }
    m_pending.insert(pending->id, pending);
    start(pending);
    return pending->id;
}

void Client::start(const std::shared_ptr<Pending>& pending)
{
    pending->finished = false;
    pending->forced = Failure::none;
    pending->pieces.clear();
    pending->received = 0;
    const Request& r = pending->request;
    const QUrl url = r.request.url();
    if (!url.isValid() || url.isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        // A refused address sends nothing; it ends like a lost connection.
        pending->finished = true;
        QMetaObject::invokeMethod(
            this,
            [this, pending] {
                Result result;
                result.failure = Failure::unreachable;
                result.networkError = QNetworkReply::ProtocolUnknownError;
                deliver(pending, result);
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request = r.request;
    // Compressed answers are asked for here, so Qt hands them over as they
    // came instead of inflating them on the main thread without a limit of
    // ours; a body read piece by piece is asked for as it is.
    if (!request.hasRawHeader("Accept-Encoding"))
        request.setRawHeader("Accept-Encoding", r.onData ? "identity" : "gzip, deflate");
    // The manager is shared: one service's cookies never go to another.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    // Qt's pool of connections to an address whose answers the watch has cut
    // can be left holding requests it never sends: a plain request goes to a
    // fresh pool then (the name is part of the pool's key and checks nothing
    // without TLS).
    if (url.scheme() == QLatin1String("http"))
        if (const int cuts = HeadWatch::shared().cutsOf(url))
            request.setPeerVerifyName(url.host() + QStringLiteral(".cut") + QString::number(cuts));
    // The stall timer below covers it, with a failure of its own.
    request.setTransferTimeout(0);
    // HEAD through its own call: as a custom verb the reply would wait for a body.
    QNetworkAccessManager& network = threadManager();
    QNetworkReply* reply = r.verb == "HEAD"   ? network.head(request)
        : r.verb == "GET" && r.body.isEmpty() ? network.get(request)
                                              : network.sendCustomRequest(request, r.verb, r.body);
    pending->reply = reply;
    pending->manager = &network;
    pending->headSeen = false;
    pending->headToken
        = HeadWatch::shared().awaitHead(url, this, [this, pending] { abortWith(pending, Failure::tooLarge); });
    // The network thread reads no further ahead than this, so a flood of
    // bytes waits in the socket rather than in memory.
    reply->setReadBufferSize(kReadAhead);
    // A request with a body is handed to the network thread only on the next
    // turn of the loop, and the limit said before that never reaches it: said
    // again then, it arrives before the answer does.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(kReadAhead); }, Qt::QueuedConnection);

    pending->stall = new QTimer(this);
    pending->stall->setSingleShot(true);
    pending->stall->setInterval(std::max(1, r.stallMs));
    connect(pending->stall, &QTimer::timeout, this, [this, pending] { abortWith(pending, Failure::stalled); });
    pending->stall->start();
    pending->deadline = new QTimer(this);
    pending->deadline->setSingleShot(true);
    connect(pending->deadline, &QTimer::timeout, this, [this, pending] { abortWith(pending, Failure::stalled); });
    pending->deadline->start(std::max(1, r.deadlineMs));

    connect(reply, &QNetworkReply::redirected, this, [this, pending](const QUrl& target) {
        // The reply's own address may already be the target here.
        const QUrl from = pending->request.request.url();
        if (sameOrigin(from, from.resolved(target))) {
            HeadWatch::shared().awaitHeadAgain(pending->headToken);
            emit pending->reply->redirectAllowed();
            return;
        }
        qCWarning(lcNet).noquote()
            << QStringLiteral("[Net] refused a redirect from %1 to another address").arg(from.host());
        abortWith(pending, Failure::otherAddress);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [pending] {
        pending->stall->start();
        // A request with a body starts before the limit reaches the network
        // thread: told again once the body is on its way, before an answer.
        if (!pending->finished)
            pending->reply->setReadBufferSize(kReadAhead);
    });
    if (r.onProgress)
        connect(reply, &QNetworkReply::downloadProgress, this, [pending](qint64 received, qint64 total) {
            if (!pending->finished && pending->request.onProgress)
                pending->request.onProgress(received, total);
        });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, pending] {
        pending->headSeen = true;
        HeadWatch::shared().headArrived(pending->headToken);
        pending->stall->start();
        // Told again: a request with a body may have started before the first
        // telling reached the network thread.
        pending->reply->setReadBufferSize(kReadAhead);
        const QVariant length = pending->reply->header(QNetworkRequest::ContentLengthHeader);
        const int status = pending->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (length.isValid() && length.toLongLong() > pending->request.maxBytes && (status < 300 || status >= 400))
            abortWith(pending, Failure::tooLarge);
        // A body read piece by piece was asked for as it is: compressed, its
        // pieces would be of no use.
        else if (pending->request.onData && !isIdentity(pending->reply->rawHeader("Content-Encoding")))
            abortWith(pending, Failure::unreadable);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, pending] {
        if (pending->finished)
            return;
        pending->stall->start();
        const QByteArray chunk = pending->reply->readAll();
        pending->received += chunk.size();
        if (pending->received > pending->request.maxBytes) {
            abortWith(pending, Failure::tooLarge);
            return;
        }
        if (pending->request.onData)
            pending->request.onData(chunk);
        else
            pending->pieces.append(chunk);
    });
    connect(reply, &QNetworkReply::finished, this, [this, pending] { finish(pending); });
}

void Client::abortWith(const std::shared_ptr<Pending>& pending, Failure failure)
{
    if (pending->finished || !pending->reply)
        return;
    pending->forced = failure;
    pending->reply->abort();
    finish(pending);
}

void Client::endHeadWatch(Pending& pending)
{
    if (!pending.headToken)
        return;
    HeadWatch::shared().ended(pending.headToken, !pending.headSeen);
    if (!pending.headSeen && pending.manager)
        pending.manager->setProperty(kMayReadHead, true);
    pending.headToken = 0;
}

void Client::cancel(quint64 id)
{
    const std::shared_ptr<Pending> pending = m_pending.take(id);
    if (!pending)
        return;
    pending->cancelled = true;
    if (pending->retryToken)
        Clock::shared().cancel(pending->retryToken);
    if (pending->reply && !pending->finished) {
        pending->finished = true;
        endHeadWatch(*pending);
        pending->reply->disconnect(this);
        pending->reply->abort();
        pending->reply->deleteLater();
        pending->reply = nullptr;
    }
    delete pending->stall;
    delete pending->deadline;
    pending->stall = pending->deadline = nullptr;
}

void Client::dropAll()
{
    ++m_generation;
    const QList<quint64> ids = m_pending.keys();
    for (const quint64 id : ids)
        cancel(id);
    m_latest.clear();
}

void Client::finish(const std::shared_ptr<Pending>& pending)
{
    if (pending->finished || !pending->reply)
        return;
    pending->finished = true;
    endHeadWatch(*pending);
    delete pending->stall;
    delete pending->deadline;
    pending->stall = pending->deadline = nullptr;
    QNetworkReply* reply = pending->reply;
    pending->reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    Result result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    result.retryAfter = reply->rawHeader("Retry-After");
    for (const auto& pair : reply->rawHeaderPairs())
        result.headers.append({ pair.first, pair.second });
    const QNetworkReply::NetworkError error = reply->error();
    if (pending->forced != Failure::none) {
        result.failure = pending->forced;
        if (result.failure == Failure::stalled)
            result.status = 0;
    } else if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) {
        // Cut or timed out mid-answer: no usable answer, whatever status came first.
        result.status = 0;
        result.failure = Failure::unreachable;
    } else {
        result.failure = failureForStatus(result.status, result.retryAfter);
        const QByteArray rest = reply->readAll();
        pending->received += rest.size();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (pending->received > pending->request.maxBytes)
            result.failure = Failure::tooLarge;
        else if (length.isValid() && pending->received < length.toLongLong() && pending->request.verb != "HEAD") {
            // The connection closed before the length it promised: cut mid-way.
            result.status = 0;
            result.failure = Failure::unreachable;
        } else if (pending->request.onData && !rest.isEmpty())
            pending->request.onData(rest);
        else if (!rest.isEmpty())
            pending->pieces.append(rest);
    }
    if (result.status == 0 && result.failure == Failure::none)
        result.failure = Failure::unreachable;
    result.networkError = error;
    if (result.failure == Failure::unreachable || result.failure == Failure::stalled) {
        // A body shorter than promised came without an error of Qt's.
        if (error == QNetworkReply::NoError)
            result.networkError = QNetworkReply::RemoteHostClosedError;
        result.transportError = reply->errorString();
    }
    // A body cut at its limit is of no use to anyone, and reading it would
    // cost the main thread as much as a whole answer of that size.
    QList<QByteArray> pieces = std::exchange(pending->pieces, {});
    if (result.status == 0 || result.failure == Failure::tooLarge)
        pieces.clear();
    if (pending->cancelled || !current(*pending)) {
        m_pending.remove(pending->id);
        return;
    }

    // A compressed body is inflated, text checked and JSON joined and parsed
    // off the main thread; the answer arrives when that is done.
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    const Request& r = pending->request;
    const bool inflating = !isIdentity(encoding) && !pieces.isEmpty();
    const bool checking = result.failure == Failure::none && r.expect != Expect::any;
    if (r.onData || (!inflating && !checking)) {
        result.body = joined(std::move(pieces));
        settle(pending, std::move(result));
        return;
    }
    std::shared_ptr<Handoff> handoff = m_handoff;
    QThreadPool::globalInstance()->start([handoff, pending, pieces = std::move(pieces), encoding, maxBytes = r.maxBytes,
                                             expect = r.expect, result = std::move(result)]() mutable {
        settleBody(result, std::move(pieces), encoding, maxBytes, expect);
        QMutexLocker lock(&handoff->mutex);
        if (Client* client = handoff->client)
            QMetaObject::invokeMethod(
                client,
                [client, pending, result = std::move(result)]() mutable { client->settle(pending, std::move(result)); },
                Qt::QueuedConnection);
    });
}

void Client::settle(const std::shared_ptr<Pending>& pending, Result result)
{
    if (pending->cancelled || !current(*pending)) {
        m_pending.remove(pending->id);
        return;
    }
    if (result.failure == Failure::rateLimited && pending->request.retry && pending->attempt == 0) {
        const int wait = std::min(retryAfterMs(result.retryAfter).value_or(m_backoffMs), m_retryCapMs);
        result.retryInMs = wait;
        pending->attempt = 1;
        auto again = [this, pending] {
            pending->retryToken = 0;
            if (!m_pending.contains(pending->id) || !current(*pending)) {
                m_pending.remove(pending->id);
                return;
            }
            start(pending);
        };
        // The shared clock (which tests set) lives on the main thread; a client
        // on another thread waits with a timer of its own, that a cancel makes do nothing.
        if (thread() == Clock::shared().thread())
            pending->retryToken = Clock::shared().callAfter(wait, this, std::move(again));
        else
            QTimer::singleShot(wait, this, [pending, again = std::move(again)] {
                if (!pending->cancelled)
                    again();
            });
    }
    deliver(pending, std::move(result));
}

void Client::deliver(const std::shared_ptr<Pending>& pending, Result result)
{
    if (!current(*pending)) {
        if (!result.retryInMs)
            m_pending.remove(pending->id);
        return;
    }
    if (!result.retryInMs)
        m_pending.remove(pending->id);
    const Done done = pending->done;
    const bool large = result.body.size() > kTrimAfterBytes;
    if (done)
        done(result);
#ifdef __GLIBC__
    if (large) {
        // A large answer was parsed on a pool thread, whose allocator arena
        // keeps the freed pages; give them back, or each refresh adds a step.
        result = Result();
        malloc_trim(0);
    }
#else
    Q_UNUSED(large);
#endif
}

} // namespace net
