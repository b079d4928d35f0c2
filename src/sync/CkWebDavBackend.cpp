/*
 * Runs the backend's calls one at a time and turns their HTTP exchanges into answers and errors. A
 * call enters through enqueue(), runNext() starts it from the event loop, and the queue moves on
 * only when the step calls its Finished. Inside a step, send() makes the single requests,
 * propfind() and makeCollections() build on it, and forEach() spreads work over several parallel
 * requests.
 */
#include "net/Client.h"
#include "platform/Log.h"
#include "sync/CkWebDavParts.h"

#include <QHostAddress>
#include <QNetworkRequest>

using namespace ckwebdav;

// --- Set-up ------------------------------------------------------------------------------

CkWebDavBackend::CkWebDavBackend(Options options, QObject* parent)
    : CkBackend(parent)
    , m_options(std::move(options))
    , m_network(new net::Client(this))
{
    // An empty URL is left alone, so placeIdentity() can still tell that no server is set. The
    // path is read decoded and set as decoded, which keeps a literal percent sign in a folder name
    // from being taken for an escape.
    if (!m_options.baseUrl.isEmpty())
        m_options.baseUrl.setPath(withSlash(m_options.baseUrl.path(QUrl::FullyDecoded)), QUrl::DecodedMode);
    // Name and password are joined with a colon and encoded: "a" and "b" give "Basic YTpi". With
    // both empty, send() adds no Authorization header.
    if (!m_options.userName.isEmpty() || !m_options.password.isEmpty())
        m_authorization = "Basic " + (m_options.userName.toUtf8() + ':' + m_options.password.toUtf8()).toBase64();
    m_cacheTimer.setSingleShot(true);
    m_cacheTimer.setInterval(1000);
    connect(&m_cacheTimer, &QTimer::timeout, this, &CkWebDavBackend::writeCache);
    if (m_options.pollIntervalMs > 0) {
        m_pollTimer.setInterval(m_options.pollIntervalMs);
        connect(&m_pollTimer, &QTimer::timeout, this, &CkWebDavBackend::poll);
        m_pollTimer.start();
    }
}

CkWebDavBackend::~CkWebDavBackend()
{
    // Answers that come after this are dropped: nothing may reach a gone backend.
    m_network->dropAll();
    // An active timer means a cache write is still due; it would be lost with the timer, so it is
    // done now.
    if (m_cacheTimer.isActive())
        writeCache();
}

bool CkWebDavBackend::isAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain http only to this machine, so the password never crosses a network in clear.
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QString CkWebDavBackend::placeIdentity() const
{
    if (m_options.baseUrl.isEmpty())
        return {};
    // Another user on the same server is another place, but a new password is not.
    return QStringLiteral("webdav:") + m_options.userName + u'\n' + containerUrl().toString(QUrl::FullyEncoded);
}

QUrl CkWebDavBackend::containerUrl() const { return childUrl(m_options.baseUrl, m_options.containerIdentifier, true); }

QUrl CkWebDavBackend::zoneUrl(const CkRecordZoneID& zone) const
{
    // Zones sit at zones/<zoneName> below the container, and recordUrl() puts <recordName>.json in
    // them.
    return childUrl(childUrl(containerUrl(), QStringLiteral("zones"), true), zone.zoneName, true);
}

QUrl CkWebDavBackend::recordUrl(const CkRecordID& recordID) const
{
    return childUrl(zoneUrl(recordID.zoneID), recordID.recordName + QStringLiteral(".json"));
}

// --- Calls, one after another --------------------------------------------------------------

void CkWebDavBackend::enqueue(Step step)
{
    m_queue.append(std::move(step));
    // The step starts after enqueue() has returned, never inside it. Two calls in a row may post
    // runNext() twice; the second run finds a step running or the queue empty and returns.
    if (!m_running)
        QMetaObject::invokeMethod(this, &CkWebDavBackend::runNext, Qt::QueuedConnection);
}

void CkWebDavBackend::runNext()
{
    if (m_running || m_queue.isEmpty())
        return;
    m_running = true;
    // The step is only a local here and is gone when runNext() returns, so one that waits for an
    // answer must copy what it needs into its handlers. m_running stays set until Finished is
    // called; a step that never calls it holds up the whole queue.
    const Step step = m_queue.takeFirst();
    step([this] {
        m_running = false;
        if (!m_queue.isEmpty())
            QMetaObject::invokeMethod(this, &CkWebDavBackend::runNext, Qt::QueuedConnection);
    });
}

void CkWebDavBackend::send(const QByteArray& verb, const QUrl& url,
    const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body, Handler handler, qint64 maxBytes)
{
    net::Request request(url, verb);
    request.body = body;
    request.stallMs = m_options.transferTimeoutMs;
    // Without a limit from the caller the verb decides, as folder listings have a limit of their
    // own.
    request.maxBytes = maxBytes > 0 ? maxBytes : verb == "PROPFIND" ? listingAnswerLimit : fileAnswerLimit;
    // A large asset on a slow line may take long; the stall time still ends a dead one.
    request.deadlineMs = 60 * 60000;
    // The engine waits and tries again on its own terms.
    request.retry = false;
    if (!m_authorization.isEmpty())
        request.request.setRawHeader("Authorization", m_authorization);
    for (const auto& [name, value] : headers)
        request.request.setRawHeader(name, value);
    // The verb and URL are captured by value because the references may be gone when the result
    // comes.
    m_network->send(std::move(request), [verb, url, handler = std::move(handler)](const net::Result& result) {
        Answer answer;
        answer.status = result.status;
        answer.etag = result.header("ETag");
        answer.contentType = result.header("Content-Type");
        // A redirect elsewhere keeps its status: the caller reads it as one.
        if (result.status == 0 || result.failure == net::Failure::tooLarge) {
            // Reached without any HTTP status, or with a body over the limit whatever its status.
            // Errors not named here, such as RemoteHostClosedError, count as a lost connection.
            switch (result.networkError) {
            case QNetworkReply::ConnectionRefusedError:
            case QNetworkReply::HostNotFoundError:
            case QNetworkReply::TemporaryNetworkFailureError:
            case QNetworkReply::NetworkSessionFailedError:
            case QNetworkReply::UnknownNetworkError:
                answer.error = unreachable();
                break;
            case QNetworkReply::SslHandshakeFailedError:
                answer.error = untrusted();
                break;
            default:
                answer.error = connectionLost();
                break;
            }
            qCDebug(lcSyncArea).noquote() << "[CkWebDavBackend]" << verb << url.path()
                                          << "failed:" << int(result.networkError) << int(result.failure);
        } else {
            answer.body = result.body;
            // Of the HTTP statuses only 401 becomes an error here. The others go to the handler,
            // as their meaning depends on the request: a 404 can simply mean that nothing has been
            // written yet.
            if (answer.status == 401)
                answer.error = notSignedIn(refusalReason(answer.body, answer.contentType));
            qCDebug(lcSyncArea).noquote() << "[CkWebDavBackend]" << verb << url.path() << answer.status;
        }
        handler(answer);
    });
}

void CkWebDavBackend::propfind(const QUrl& url, std::function<void(CkResult<QList<Listed>>)> done)
{
    static const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                   "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/></d:prop>"
                                   "</d:propfind>";
    send("PROPFIND", url, { { "Depth", "1" }, { "Content-Type", "application/xml; charset=utf-8" } }, body,
        [url, done = std::move(done)](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status == 404)
                return done(CkError(CkErrorCode::unknownItem));
            // A listing must come as 207. A plain 200 means the server answered without speaking
            // WebDAV, while a 503 is reported as the status it is.
            if (a.status != 207)
                return done(a.status >= 200 && a.status < 300 ? notWebDav() : statusError(a.status));
            auto listed = parseMultiStatus(a.body, url);
            if (!listed)
                return done(notWebDav());
            done(*listed);
        });
}

// Works through the list from the front, so parents must come before their children: MKCOL does
// not make missing folders above its own. The first error ends the run, and folders made until
// then stay.
void CkWebDavBackend::makeCollections(QList<QUrl> urls, std::function<void(std::optional<CkError>)> done)
{
    if (urls.isEmpty())
        return done(std::nullopt);
    const QUrl url = urls.takeFirst();
    // The server's root exists already and cannot be made.
    if (url.path() == QLatin1String("/"))
        return makeCollections(urls, std::move(done));
    send("MKCOL", url, {}, {}, [this, url, urls, done = std::move(done)](const Answer& a) {
        if (a.error)
            return done(a.error);
        // 405: it is there already.
        if (a.status == 405 || (a.status >= 200 && a.status < 300))
            return makeCollections(urls, done);
        if (a.status == 401 || a.status == 507 || a.status >= 500)
            return done(statusError(a.status));
        // Servers refuse to make what another machine made a moment ago in
        // several ways (403, 409): there it is all the same.
        send("PROPFIND", url, { { "Depth", "0" } }, {}, [this, urls, status = a.status, done](const Answer& p) {
            if (p.error)
                return done(p.error);
            // The lookup only decides whether the folder exists. If it does not, the error tells
            // of the MKCOL: a 403 followed by a 404 is reported as 403.
            if (p.status == 207)
                return makeCollections(urls, done);
            done(status == 409 ? folderMissing() : statusError(status));
        });
    });
}

// Calls work for 0 to count - 1 with a limited number under way, then done once. With a count of 5
// and a limit of 2, items 0 and 1 start at once, each finish starts the next, and the fifth finish
// calls done. Each item must call its Finished exactly once; errors do not pass through here, so
// the caller has to collect them itself.
void CkWebDavBackend::forEach(int count, std::function<void(int, Finished)> work, Finished done)
{
    // With no items there is no last finish to call done, so it is called right away.
    if (count == 0)
        return done();
    struct State {
        int next = 0;
        int running = 0;
        int finished = 0;
    };
    auto state = std::make_shared<State>();
    const int limit = std::max(1, m_options.parallelRequests);
    auto pump = std::make_shared<std::function<void()>>();
    // The function holds only a weak pointer to itself, as a shared one would keep it alive
    // forever. The Finished callbacks hold the shared pointer, so it lives as long as items are
    // under way.
    std::weak_ptr<std::function<void()>> weakPump = pump;
    *pump = [state, count, limit, work = std::move(work), done = std::move(done), weakPump] {
        const auto self = weakPump.lock();
        while (state->running < limit && state->next < count) {
            // The index is taken before work runs: an item that finishes at once re-enters this
            // loop, and no index may be handed out twice.
            const int i = state->next++;
            ++state->running;
            work(i, [state, count, done, self] {
                --state->running;
                if (++state->finished == count)
                    done();
                else
                    (*self)();
            });
        }
    };
    (*pump)();
}
