#include "net/Client.h"

#include "net/CurlEngine.h"
#include "net/Failures.h"
#include "net/Inflate.h"
#include "net/MemoryGiveBack.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QJsonParseError>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace net {

namespace {

    // An answer this large leaves freed pages worth giving back, and is let
    // go before what its callback sends goes out.
    constexpr qint64 kTrimAfterBytes = 256 * 1024;

    // Methods whose request may be sent twice with the effect of once.
    bool repeatable(const QByteArray& verb)
    {
        return verb == "GET" || verb == "HEAD" || verb == "PUT" || verb == "DELETE" || verb == "OPTIONS";
    }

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

    bool validUtf8(const QByteArray& bytes)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        Q_UNUSED(text);
        return !decoder.hasError();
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
            if (inflated.outcome == Inflated::Outcome::tooLarge) {
                result.failure = Failure::tooLarge;
                result.transportError = failuretext::answerTooLarge();
            } else if (inflated.outcome == Inflated::Outcome::unreadable && result.failure == Failure::none)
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

    QMutex g_languageMutex;
    QString g_interfaceLanguage;

    // What every request asks answers in: the language set, else the system's.
    QByteArray currentAcceptLanguage()
    {
        {
            QMutexLocker lock(&g_languageMutex);
            if (!g_interfaceLanguage.isEmpty())
                return acceptLanguage(g_interfaceLanguage);
        }
        return acceptLanguage(QLocale::system().name());
    }

    bool hasHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
    {
        return std::any_of(headers.begin(), headers.end(),
            [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    }

} // namespace

QByteArray userAgent() { return "Quorent/" + buildinfo::version().toLatin1(); }

QByteArray acceptLanguage(const QString& tag)
{
    QString language = tag.trimmed();
    language.replace(QLatin1Char('_'), QLatin1Char('-'));
    if (language.isEmpty() || language == QLatin1String("C"))
        return "en,*";
    if (language == QLatin1String("en") || language.startsWith(QLatin1String("en-")))
        return language.toLatin1() + ",*";
    return language.toLatin1() + ",en,*";
}

void Client::setInterfaceLanguage(const QString& tag)
{
    QMutexLocker lock(&g_languageMutex);
    g_interfaceLanguage = tag;
}

void Client::setCertificateAuthorityForTests(const QString& pemFile)
{
    CurlEngine::setCertificateAuthority(QFile::encodeName(pemFile));
}

QByteArray Result::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

struct Client::Pending {
    quint64 id = 0;
    quint64 generation = 0;
    Request request;
    Done done;
    // The transfer under way; none once it ended, before it began and while a retry waits.
    std::shared_ptr<Transfer> transfer;
    int attempt = 0;
    // The transfer has ended (or was never started): finish() ran.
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
    QAbstractEventDispatcher* dispatcher = m_holdingSends ? QAbstractEventDispatcher::instance(thread()) : nullptr;
    if (dispatcher) {
        // Sent from the callback of a large answer: it goes out once that
        // answer is let go, so its body does not take new pages beside the
        // old one. A callback that waits in an event loop of its own (a
        // dialog) sends it as that loop first waits.
        m_held.append(pending);
        if (m_held.size() == 1)
            m_heldWatch = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Client::startHeld);
    } else {
        start(pending);
    }
    return pending->id;
}

void Client::startHeld()
{
    disconnect(std::exchange(m_heldWatch, {}));
    const QList<std::shared_ptr<Pending>> held = std::exchange(m_held, {});
    for (const std::shared_ptr<Pending>& pending : held)
        if (!pending->cancelled)
            start(pending);
}

void Client::start(const std::shared_ptr<Pending>& pending)
{
    pending->finished = false;
    const Request& r = pending->request;
    const QUrl url = r.request.url();
    if (!url.isValid() || url.isEmpty() || url.host().isEmpty()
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
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->verb = r.verb;
    transfer->body = r.body;
    for (const QByteArray& name : r.request.rawHeaderList())
        transfer->headers.append({ name, r.request.rawHeader(name) });
    // A service may ask for a form of its own (Discord does): a caller's wins.
    if (!hasHeader(transfer->headers, "User-Agent"))
        transfer->headers.append({ "User-Agent", userAgent() });
    if (!hasHeader(transfer->headers, "Accept-Language"))
        transfer->headers.append({ "Accept-Language", currentAcceptLanguage() });
    transfer->maxBytes = r.maxBytes;
    transfer->stallMs = std::max(1, r.stallMs);
    transfer->deadlineMs = std::max(1, r.deadlineMs);
    transfer->sendOnce = r.sendOnce || (!repeatable(r.verb) && !r.readsOnly);
    transfer->streaming = bool(r.onData);
    transfer->wantsProgress = bool(r.onProgress);
    // The network thread hands over through the client while it lives; a
    // later transfer of the same request (a retry) takes no earlier one's.
    transfer->post = [handoff = m_handoff, weakPending = std::weak_ptr<Pending>(pending),
                         weakTransfer = std::weak_ptr<Transfer>(transfer)](bool ended) {
        QMutexLocker lock(&handoff->mutex);
        Client* client = handoff->client;
        if (!client)
            return;
        QMetaObject::invokeMethod(
            client,
            [client, weakPending, weakTransfer, ended] {
                const std::shared_ptr<Pending> pending = weakPending.lock();
                const std::shared_ptr<Transfer> transfer = weakTransfer.lock();
                if (!pending || !transfer || pending->transfer != transfer || pending->cancelled)
                    return;
                client->drain(pending);
                if (ended && pending->transfer == transfer && !pending->cancelled)
                    client->finish(pending);
            },
            Qt::QueuedConnection);
    };
    pending->transfer = transfer;
    CurlEngine::shared().add(std::move(transfer));
}

void Client::drain(const std::shared_ptr<Pending>& pending)
{
    const std::shared_ptr<Transfer> transfer = pending->transfer;
    QList<QByteArray> pieces;
    bool resume = false;
    qint64 received = 0;
    qint64 total = -1;
    {
        QMutexLocker lock(&transfer->mutex);
        pieces.swap(transfer->outbox);
        transfer->outboxBytes = 0;
        transfer->drainPosted = false;
        resume = std::exchange(transfer->pausedForReader, false);
        received = transfer->progressReceived;
        total = transfer->progressTotal;
    }
    // A client's callback may drop the request (or the client) on the way.
    const auto wanted = [&] { return !pending->cancelled && pending->transfer == transfer; };
    for (const QByteArray& piece : std::as_const(pieces)) {
        if (!wanted())
            return;
        if (pending->request.onData)
            pending->request.onData(piece);
    }
    if (wanted() && pending->request.onProgress && (received > 0 || !pieces.isEmpty()))
        pending->request.onProgress(received, total);
    // The network thread read no further while the client had not taken
    // this; it goes on only once it has.
    if (resume && wanted())
        CurlEngine::shared().resume(transfer);
}

void Client::cancel(quint64 id)
{
    const std::shared_ptr<Pending> pending = m_pending.take(id);
    if (!pending)
        return;
    pending->cancelled = true;
    if (pending->retryToken)
        Clock::shared().cancel(pending->retryToken);
    pending->finished = true;
    if (std::shared_ptr<Transfer> transfer = std::exchange(pending->transfer, nullptr))
        CurlEngine::shared().remove(std::move(transfer));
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
    if (pending->finished || !pending->transfer)
        return;
    pending->finished = true;
    const std::shared_ptr<Transfer> transfer = std::exchange(pending->transfer, nullptr);
    Outcome outcome = std::move(transfer->outcome);

    Result result;
    result.status = outcome.status;
    result.headers = std::move(outcome.headers);
    result.retryAfter = result.header("Retry-After");
    result.networkError = outcome.error;
    result.answerLost = outcome.answerLost;
    result.proxyRefused = outcome.proxyRefused;
    result.proxyStatus = outcome.proxyStatus;
    if (outcome.failure != Failure::none) {
        result.failure = outcome.failure;
        // Cut, refused or timed out mid-answer: no usable answer, whatever status came first.
        if (result.failure == Failure::unreachable || result.failure == Failure::stalled)
            result.status = 0;
    } else {
        result.failure = failureForStatus(result.status, result.retryAfter);
    }
    if (result.status == 0 && result.failure == Failure::none)
        result.failure = Failure::unreachable;
    if (result.failure == Failure::unreachable || result.failure == Failure::stalled) {
        if (result.networkError == QNetworkReply::NoError)
            result.networkError = QNetworkReply::RemoteHostClosedError;
    }
    // What ended the transfer itself, not its status.
    if (outcome.failure != Failure::none || result.status == 0)
        result.transportError = outcome.errorText;
    // A body cut at its limit is of no use to anyone.
    QList<QByteArray> pieces = std::move(outcome.pieces);
    if (result.status == 0 || result.failure == Failure::tooLarge)
        pieces.clear();
    if (pending->cancelled || !current(*pending)) {
        m_pending.remove(pending->id);
        return;
    }

    // A compressed body is inflated, text checked and JSON joined and parsed
    // off the main thread; the answer arrives when that is done.
    const QByteArray encoding = result.header("Content-Encoding");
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
    // The outermost large answer holds what its callback sends (see send()).
    const bool holding = large && !m_holdingSends;
    if (holding)
        m_holdingSends = true;
    const QPointer<Client> alive(this);
    if (done)
        done(result);
    if (large) {
        result = Result();
        memory::giveBackSoon();
    }
    // The callback may have dropped the client.
    if (!alive || !holding)
        return;
    m_holdingSends = false;
    startHeld();
}

} // namespace net
