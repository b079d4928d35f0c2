#include "net/CurlEngine.h"

#include "net/Failures.h"
#include "net/Inflate.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <curl/curl.h>
#include <linux/tcp.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcNet, "quorent.net", QtWarningMsg)

namespace net {

namespace {

    using Steady = std::chrono::steady_clock;

    // How far the network thread reads ahead of a client that takes the body
    // piece by piece.
    constexpr qint64 kReadAhead = 1024 * 1024;
    // The most an answer's head may take (as browsers allow), and its fields.
    constexpr qint64 kHeadLimit = 256 * 1024;
    constexpr int kHeadFieldLimit = 1000;
    // Bytes that reach neither head nor body (a chunk extension or trailer
    // line without end, frames the client ignores, TLS padding) are bounded
    // as a head is: this many in a row and the answer is too large.
    constexpr qint64 kUnseenLimit = kHeadLimit;
    constexpr int kMaxRedirects = 10;
    // How often a transfer whose connection libcurl is still reading is
    // looked at from outside the network thread.
    constexpr std::chrono::milliseconds kWatchEvery { 100 };
    // libcurl 7.88 hands an HTTP/2 head over in pieces of its buffer's size
    // and may wait for ever on a head longer than one: this buffer holds any
    // head it takes (128 KiB).
    constexpr long kReceiveBuffer = 512 * 1024;
    // A whole body is kept in pieces of about this size.
    constexpr qsizetype kPieceBytes = 1024 * 1024;
    // The network thread's sleep with nothing to do: woken by any request.
    constexpr int kIdleWaitMs = 60 * 60 * 1000;

    bool sameOrigin(const QUrl& a, const QUrl& b)
    {
        const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
        return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
            && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
    }

    QByteArray headerOf(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }

    // Methods whose request may be sent twice with the effect of once.
    bool repeatable(const QByteArray& verb)
    {
        return verb == "GET" || verb == "HEAD" || verb == "PUT" || verb == "DELETE" || verb == "OPTIONS";
    }

    // The bytes the connection on `s` has taken from the kernel so far:
    // received less those still waiting to be read. None where the kernel
    // does not tell (no TCP, an older kernel).
    std::optional<qint64> bytesReadFrom(curl_socket_t s)
    {
        tcp_info info {};
        socklen_t length = sizeof info;
        if (getsockopt(s, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
            || length < socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
            return std::nullopt;
        int unread = 0;
        if (ioctl(s, FIONREAD, &unread) != 0)
            return std::nullopt;
        return qint64(info.tcpi_bytes_received) - unread;
    }

    // An address as libcurl writes it (CURLINFO_PRIMARY_IP), and its port.
    std::optional<std::pair<QByteArray, long>> addressOf(const sockaddr_storage& address)
    {
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                return std::pair(QByteArray(text), long(ntohs(in->sin_port)));
        } else if (address.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
            if (inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text))
                return std::pair(QByteArray(text), long(ntohs(in->sin6_port)));
        }
        return std::nullopt;
    }

    // The text of an end the core itself gave a transfer.
    QString textOf(Failure forced)
    {
        switch (forced) {
        case Failure::stalled:
            return failuretext::noAnswerInTime();
        case Failure::tooLarge:
            return failuretext::answerTooLarge();
        case Failure::otherAddress:
            return failuretext::redirectElsewhereRefused();
        case Failure::unreadable:
            return failuretext::compressedStream();
        default:
            return failuretext::stopped();
        }
    }

    // A transfer's end in the nearest of Qt's terms, which callers tell apart.
    QNetworkReply::NetworkError errorForCode(CURLcode code, long osErrno)
    {
        switch (code) {
        case CURLE_OK:
            return QNetworkReply::NoError;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return QNetworkReply::ProtocolUnknownError;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QNetworkReply::ProxyNotFoundError;
        case CURLE_COULDNT_RESOLVE_HOST:
            return QNetworkReply::HostNotFoundError;
        case CURLE_COULDNT_CONNECT:
            if (osErrno == ETIMEDOUT)
                return QNetworkReply::TimeoutError;
            if (osErrno == ENETUNREACH || osErrno == ENETDOWN)
                return QNetworkReply::TemporaryNetworkFailureError;
            return QNetworkReply::ConnectionRefusedError;
        case CURLE_OPERATION_TIMEDOUT:
            return QNetworkReply::TimeoutError;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return QNetworkReply::SslHandshakeFailedError;
        case CURLE_TOO_MANY_REDIRECTS:
            return QNetworkReply::TooManyRedirectsError;
        case CURLE_PROXY:
            return QNetworkReply::UnknownProxyError;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
            return QNetworkReply::ProtocolFailure;
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_WRITE_ERROR:
            return QNetworkReply::OperationCanceledError;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return QNetworkReply::RemoteHostClosedError;
        default:
            return QNetworkReply::UnknownNetworkError;
        }
    }

    QMutex g_certificateMutex;
    QByteArray g_certificateFile;

} // namespace

struct Transfer::Wire {
    ~Wire() { curl_slist_free_all(headerList); }

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int redirects = 0;
    Steady::time_point started;
    Steady::time_point lastByte;
    curl_off_t uploaded = 0;
    qint64 headBytes = 0;
    int headFields = 0;
    bool headEnded = false;
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> answerHeaders;
    qint64 contentLength = -1;
    qint64 received = 0;
    QList<QByteArray> pieces;
    Failure forced = Failure::none;
    std::optional<QUrl> redirectTo;
    bool paused = false;
    // Asked again over HTTP/1.1 after an HTTP/2 head libcurl could not hold.
    bool http1Only = false;
    // Calls of the head and body callbacks so far, and where the count of
    // bytes that reached neither began: on which socket, after how many
    // calls, at how many bytes read from it.
    std::atomic<quint64> deliveries { 0 };
    curl_socket_t unseenSocket = CURL_SOCKET_BAD;
    quint64 unseenAfter = 0;
    qint64 unseenFrom = 0;
    // The watchdog cut the connection for what reached no callback.
    std::atomic<bool> flooded { false };
    // libcurl keeps the text of a transfer's first failure, also of an
    // attempt it then retried (a reused connection found closed). After
    // such a retry the texts of the attempt that answers are traced.
    bool tracing = false;
    QByteArray tracedTexts;
};

Transfer::Transfer()
    : wire(std::make_unique<Wire>())
{
}

Transfer::~Transfer() = default;

class CurlEngine::Loop {
public:
    Loop()
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    void add(std::shared_ptr<Transfer> transfer)
    {
        std::lock_guard lock(m_mutex);
        if (m_final)
            return;
        if (!m_running)
            startLocked();
        m_adds.push_back(std::move(transfer));
        curl_multi_wakeup(m_multi);
    }
    void remove(std::shared_ptr<Transfer> transfer)
    {
        transfer->cancelled = true;
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_removes.push_back(std::move(transfer));
        curl_multi_wakeup(m_multi);
    }
    void resume(std::shared_ptr<Transfer> transfer)
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_resumes.push_back(std::move(transfer));
        curl_multi_wakeup(m_multi);
    }

    void stop(bool final)
    {
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
            m_final = m_final || final;
            if (!m_running)
                return;
            m_quit = true;
            curl_multi_wakeup(m_multi);
            thread = std::move(m_thread);
        }
        if (thread.joinable())
            thread.join();
        {
            std::lock_guard watchLock(m_watchMutex);
            m_watchQuit = true;
        }
        m_watchWake.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
        std::lock_guard lock(m_mutex);
        curl_multi_cleanup(m_multi);
        m_multi = nullptr;
        m_running = false;
        m_removes.clear();
        m_resumes.clear();
        // A request that came while the thread was stopping was never begun:
        // a later one would start the thread again, so this one does.
        if (!m_final && !m_adds.empty()) {
            startLocked();
            curl_multi_wakeup(m_multi);
        } else {
            m_adds.clear();
        }
    }

    // The process's engine, whose thread the application's end stops.
    bool shared = false;

private:
    void startLocked()
    {
        m_multi = curl_multi_init();
        // A connection carries one transfer at a time, also over HTTP/2: a
        // hostile answer, and libcurl giving up on it, ends that transfer's
        // connection and no other's.
        curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
        m_quit = false;
        m_running = true;
        m_watchQuit = false;
        m_watchActive = false;
        m_performing = false;
        m_thread = std::thread([this] { run(); });
        m_watchdog = std::thread([this] { watch(); });
        // The application's end ends the thread, before any static goes.
        if (shared)
            qAddPostRoutine([] { CurlEngine::shared().stop(false); });
    }

    void run();
    void begin(const std::shared_ptr<Transfer>& transfer);
    void detach(Transfer& transfer);
    // By value: it erases the transfer's own entry in m_active.
    void ended(std::shared_ptr<Transfer> transfer, CURLcode code);
    void endWith(const std::shared_ptr<Transfer>& transfer, Failure failure);

    // Whether the transfer's connection has read more than kUnseenLimit
    // bytes since its last head or body callback.
    bool flooded(Transfer& transfer);
    // The watchdog's thread: libcurl may read a connection for as long as
    // its server keeps up (over HTTP/2, frames it ignores), never returning
    // to the loop's own check meanwhile. Every kWatchEvery while a
    // curl_multi_perform runs as long, it cuts the connection of a transfer
    // that has read past kUnseenLimit with no callback.
    void watch();
    // Before and after each curl_multi_perform, on the network thread.
    void performing(bool begins);
    curl_socket_t socketOf(CURL* easy);

    static curl_socket_t onOpenSocket(void* loop, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* loop, curl_socket_t socket);
    static Transfer* arrived(void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user);
    static size_t onWrite(char* data, size_t size, size_t count, void* user);
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

    std::mutex m_mutex;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
    bool m_running = false;
    bool m_quit = false;
    bool m_final = false;
    std::vector<std::shared_ptr<Transfer>> m_adds;
    std::vector<std::shared_ptr<Transfer>> m_removes;
    std::vector<std::shared_ptr<Transfer>> m_resumes;
    // Network thread only (and stop(), once the thread has ended).
    std::unordered_map<Transfer*, std::shared_ptr<Transfer>> m_active;
    // The sockets libcurl has open, with their addresses once connected.
    struct Socket {
        bool known = false;
        QByteArray localIp;
        long localPort = 0;
        QByteArray peerIp;
        long peerPort = 0;
    };
    std::unordered_map<curl_socket_t, Socket> m_sockets;

    // What the watchdog looks at, under its mutex: the transfers of the
    // perform under way, with their sockets and where their counts began.
    struct Watched {
        curl_socket_t socket;
        Transfer::Wire* wire;
        qint64 from;
        quint64 after;
    };
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    std::thread m_watchdog;
    bool m_watchQuit = false;
    // Transfers are under way: the watchdog looks in every kWatchEvery.
    bool m_watchActive = false;
    bool m_performing = false;
    quint64 m_performs = 0;
    std::vector<Watched> m_watched;
};

void CurlEngine::Loop::run()
{
    // Named, so a look at the process tells it from Qt's threads.
    pthread_setname_np(pthread_self(), "quorent-net");
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_mutex);
        multi = m_multi;
    }
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> adds, removes, resumes;
        {
            std::lock_guard lock(m_mutex);
            if (m_quit)
                break;
            adds.swap(m_adds);
            removes.swap(m_removes);
            resumes.swap(m_resumes);
        }
        for (const std::shared_ptr<Transfer>& transfer : removes)
            if (m_active.count(transfer.get())) {
                detach(*transfer);
                m_active.erase(transfer.get());
            }
        for (const std::shared_ptr<Transfer>& transfer : adds)
            if (!transfer->cancelled)
                begin(transfer);
        for (const std::shared_ptr<Transfer>& transfer : resumes)
            if (transfer->wire->easy && transfer->wire->paused && !transfer->cancelled) {
                transfer->wire->paused = false;
                transfer->wire->lastByte = Steady::now();
                curl_easy_pause(transfer->wire->easy, CURLPAUSE_CONT);
            }

        int running = 0;
        performing(true);
        curl_multi_perform(multi, &running);
        performing(false);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            const auto it = m_active.find(raw);
            if (it != m_active.end())
                ended(it->second, message->data.result);
        }

        std::vector<std::shared_ptr<Transfer>> flooding;
        for (const auto& [raw, transfer] : m_active)
            if (flooded(*transfer))
                flooding.push_back(transfer);
        for (const std::shared_ptr<Transfer>& transfer : flooding)
            endWith(transfer, Failure::tooLarge);

        // The core's own bounds: no byte for the stall time, the whole past its deadline.
        const Steady::time_point now = Steady::now();
        qint64 waitMs = kIdleWaitMs;
        std::vector<std::shared_ptr<Transfer>> overdue;
        for (const auto& [raw, transfer] : m_active) {
            const qint64 sinceByte
                = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->wire->lastByte).count();
            const qint64 sinceStart
                = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->wire->started).count();
            if ((!transfer->wire->paused && sinceByte >= transfer->stallMs) || sinceStart >= transfer->deadlineMs) {
                overdue.push_back(transfer);
                continue;
            }
            if (!transfer->wire->paused)
                waitMs = std::min<qint64>(waitMs, transfer->stallMs - sinceByte);
            waitMs = std::min<qint64>(waitMs, transfer->deadlineMs - sinceStart);
        }
        for (const std::shared_ptr<Transfer>& transfer : overdue)
            endWith(transfer, Failure::stalled);
        if (!overdue.empty())
            continue;
        {
            // With nothing under way the watchdog sleeps too.
            std::lock_guard lock(m_watchMutex);
            m_watchActive = !m_active.empty();
        }
        curl_multi_poll(multi, nullptr, 0, int(std::max<qint64>(waitMs, 1)), nullptr);
    }
    bool final = false;
    {
        std::lock_guard lock(m_mutex);
        final = m_final;
    }
    // Each transfer under way hears that it ended, unless the process is
    // ending and no one is left to hear.
    std::vector<std::shared_ptr<Transfer>> cut;
    for (auto& [raw, transfer] : m_active)
        cut.push_back(transfer);
    for (const std::shared_ptr<Transfer>& transfer : cut) {
        if (final) {
            detach(*transfer);
            m_active.erase(transfer.get());
        } else {
            endWith(transfer, Failure::unreachable);
        }
    }
}

curl_socket_t CurlEngine::Loop::socketOf(CURL* easy)
{
    long localPort = 0;
    long peerPort = 0;
    char* localIp = nullptr;
    char* peerIp = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_LOCAL_PORT, &localPort) != CURLE_OK || !localPort
        || curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &peerPort) != CURLE_OK
        || curl_easy_getinfo(easy, CURLINFO_LOCAL_IP, &localIp) != CURLE_OK || !localIp
        || curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &peerIp) != CURLE_OK || !peerIp)
        return CURL_SOCKET_BAD;
    for (auto& [s, socket] : m_sockets) {
        if (!socket.known) {
            sockaddr_storage local {};
            sockaddr_storage peer {};
            socklen_t localLength = sizeof local;
            socklen_t peerLength = sizeof peer;
            if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) != 0
                || getpeername(s, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
                continue; // not connected yet
            const auto localAddress = addressOf(local);
            const auto peerAddress = addressOf(peer);
            if (!localAddress || !peerAddress)
                continue;
            socket
                = Socket { true, localAddress->first, localAddress->second, peerAddress->first, peerAddress->second };
        }
        if (socket.localPort == localPort && socket.peerPort == peerPort && socket.localIp == localIp
            && socket.peerIp == peerIp)
            return s;
    }
    return CURL_SOCKET_BAD;
}

bool CurlEngine::Loop::flooded(Transfer& t)
{
    Transfer::Wire& w = *t.wire;
    if (!w.easy || w.paused) {
        // Read nothing while paused; the count begins again after.
        w.unseenSocket = CURL_SOCKET_BAD;
        return false;
    }
    const curl_socket_t s = socketOf(w.easy);
    const std::optional<qint64> read = s == CURL_SOCKET_BAD ? std::nullopt : bytesReadFrom(s);
    if (!read)
        return false;
    if (s != w.unseenSocket || w.deliveries != w.unseenAfter) {
        w.unseenSocket = s;
        w.unseenAfter = w.deliveries;
        w.unseenFrom = *read;
        return false;
    }
    return *read - w.unseenFrom > kUnseenLimit;
}

curl_socket_t CurlEngine::Loop::onOpenSocket(void* loop, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t s = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s != CURL_SOCKET_BAD)
        static_cast<Loop*>(loop)->m_sockets.emplace(s, Socket {});
    return s;
}

int CurlEngine::Loop::onCloseSocket(void* loop, curl_socket_t s)
{
    Loop* self = static_cast<Loop*>(loop);
    {
        // Never cut later by number, when another socket may have it.
        std::lock_guard lock(self->m_watchMutex);
        std::erase_if(self->m_watched, [s](const Watched& watched) { return watched.socket == s; });
    }
    self->m_sockets.erase(s);
    return close(s);
}

void CurlEngine::Loop::performing(bool begins)
{
    std::lock_guard lock(m_watchMutex);
    m_performing = begins;
    m_watched.clear();
    if (!begins)
        return;
    ++m_performs;
    for (const auto& [raw, transfer] : m_active) {
        Transfer::Wire& w = *transfer->wire;
        if (w.easy && !w.paused && w.unseenSocket != CURL_SOCKET_BAD)
            m_watched.push_back(Watched { w.unseenSocket, &w, w.unseenFrom, w.unseenAfter });
    }
    if (m_watchActive != !m_active.empty()) {
        m_watchActive = !m_active.empty();
        m_watchWake.notify_all();
    }
}

void CurlEngine::Loop::watch()
{
    pthread_setname_np(pthread_self(), "quorent-netwatch");
    std::unique_lock lock(m_watchMutex);
    quint64 seen = 0;
    while (!m_watchQuit) {
        if (!m_watchActive) {
            // Nothing under way: asleep until something is.
            m_watchWake.wait(lock, [this] { return m_watchQuit || m_watchActive; });
            seen = m_performs;
            continue;
        }
        m_watchWake.wait_for(lock, kWatchEvery, [this] { return m_watchQuit; });
        // The same perform still runs a whole round later.
        if (m_performing && m_performs == seen) {
            for (Watched& watched : m_watched) {
                const std::optional<qint64> read = bytesReadFrom(watched.socket);
                if (!read)
                    continue;
                const quint64 deliveries = watched.wire->deliveries.load();
                if (deliveries != watched.after) {
                    watched.after = deliveries;
                    watched.from = *read;
                } else if (*read - watched.from > kUnseenLimit && !watched.wire->flooded.exchange(true)) {
                    // libcurl's next read fails, and the transfer ends as too large.
                    shutdown(watched.socket, SHUT_RDWR);
                }
            }
        }
        seen = m_performs;
    }
}

void CurlEngine::Loop::begin(const std::shared_ptr<Transfer>& t)
{
    Transfer::Wire& w = *t->wire;
    CURL* easy = curl_easy_init();
    if (!easy) {
        t->outcome.failure = Failure::unreachable;
        t->outcome.error = QNetworkReply::UnknownNetworkError;
        t->outcome.errorText = QString::fromLatin1(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        t->post(true);
        return;
    }
    w.easy = easy;
    w.headBytes = 0;
    w.headFields = 0;
    w.headEnded = false;
    w.status = 0;
    w.answerHeaders.clear();
    w.contentLength = -1;
    w.received = 0;
    w.pieces.clear();
    w.redirectTo.reset();
    w.paused = false;
    w.uploaded = 0;
    w.errorBuffer[0] = 0;
    w.tracing = false;
    w.tracedTexts.clear();
    w.unseenSocket = CURL_SOCKET_BAD;
    w.flooded = false;
    if (w.started == Steady::time_point())
        w.started = Steady::now();
    w.lastByte = Steady::now();

    const QByteArray url = t->url.adjusted(QUrl::RemoveFragment).toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A request dropped while its host's name is looked up does not wait for the lookup.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // Redirects are the core's (only to the same address).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(w.http1Only ? CURL_HTTP_VERSION_1_1 : CURL_HTTP_VERSION_2TLS));
    // Bodies come as sent: the core inflates them under its own limit.
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    {
        QMutexLocker lock(&g_certificateMutex);
        if (!g_certificateFile.isEmpty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, g_certificateFile.constData());
        } else {
            // Another store where the environment names one, as for
            // OpenSSL's own tools (a company's authority, say).
            const QByteArray file = qgetenv("SSL_CERT_FILE");
            const QByteArray folder = qgetenv("SSL_CERT_DIR");
            if (!file.isEmpty())
                curl_easy_setopt(easy, CURLOPT_CAINFO, file.constData());
            if (!folder.isEmpty())
                curl_easy_setopt(easy, CURLOPT_CAPATH, folder.constData());
        }
    }
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    // The sockets are known by number, for what their connections read.
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlEngine::Loop::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlEngine::Loop::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, w.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlEngine::Loop::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlEngine::Loop::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlEngine::Loop::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    bool hasType = false;
    curl_slist_free_all(w.headerList);
    w.headerList = nullptr;
    bool hasEncoding = false;
    for (const auto& [name, value] : t->headers) {
        hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        hasEncoding = hasEncoding || name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
        // "Name;" is curl's way to send a field without a value.
        const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
        w.headerList = curl_slist_append(w.headerList, line.constData());
    }
    // Compressed answers are asked for here (curl inflates none); a body
    // read piece by piece is asked for as it is.
    if (!hasEncoding)
        w.headerList = curl_slist_append(
            w.headerList, t->streaming ? "Accept-Encoding: identity" : "Accept-Encoding: gzip, deflate");
    // No waiting for a "100 Continue" the server may never send.
    w.headerList = curl_slist_append(w.headerList, "Expect:");

    if (t->verb == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (t->verb == "GET" && t->body.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t->verb.constData());
        if (!t->body.isEmpty() || t->verb == "POST" || t->verb == "PUT" || t->verb == "PATCH") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.constData());
            // curl would name a form as the body's type.
            if (!hasType)
                w.headerList = curl_slist_append(w.headerList, "Content-Type:");
        }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, w.headerList);

    m_active.emplace(t.get(), t);
    curl_multi_add_handle(m_multi, easy);
}

void CurlEngine::Loop::detach(Transfer& t)
{
    Transfer::Wire& w = *t.wire;
    if (!w.easy)
        return;
    curl_multi_remove_handle(m_multi, w.easy);
    curl_easy_cleanup(w.easy);
    w.easy = nullptr;
}

void CurlEngine::Loop::endWith(const std::shared_ptr<Transfer>& t, Failure failure)
{
    t->wire->forced = failure;
    ended(t, CURLE_ABORTED_BY_CALLBACK);
}

void CurlEngine::Loop::ended(std::shared_ptr<Transfer> t, CURLcode code)
{
    Transfer::Wire& w = *t->wire;
    long osErrno = 0;
    if (w.easy) {
        curl_easy_getinfo(w.easy, CURLINFO_OS_ERRNO, &osErrno);
        // The connection of a transfer that failed is not kept: its answer
        // may still be coming (a head without end). libcurl keeps some
        // (one it gave up on over HTTP/2, say); without a reader, the
        // server's stream would stay open.
        if (code != CURLE_OK || w.forced != Failure::none)
            if (const curl_socket_t s = socketOf(w.easy); s != CURL_SOCKET_BAD)
                shutdown(s, SHUT_RDWR);
    }
    detach(*t);
    m_active.erase(t.get());
    if (t->cancelled)
        return;
    if (w.flooded && w.forced == Failure::none)
        w.forced = Failure::tooLarge;

    if (w.redirectTo && w.forced == Failure::none) {
        if (++w.redirects <= kMaxRedirects) {
            // See Other asks for the target with a GET, and browsers (and
            // Qt) do so for a POST moved; every other keeps verb and body.
            const bool toGet
                = (w.status == 303 && t->verb != "HEAD") || ((w.status == 301 || w.status == 302) && t->verb == "POST");
            if (toGet) {
                t->verb = "GET";
                t->body.clear();
                t->headers.removeIf([](const QPair<QByteArray, QByteArray>& header) {
                    return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0
                        || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
                });
            }
            t->url = *w.redirectTo;
            begin(t);
            return;
        }
        // The last redirect is the answer: a 3xx not followed.
        Outcome& o = t->outcome;
        o.status = w.status;
        o.headers = std::move(w.answerHeaders);
        o.failure = Failure::status;
        o.error = QNetworkReply::TooManyRedirectsError;
        o.errorText = failuretext::tooManyRedirects();
        w.pieces.clear();
        t->post(true);
        return;
    }

    // After a retry the stored text is the retried attempt's; what the
    // answering attempt met is among the traced texts.
    const QByteArray curlText = w.tracing ? w.tracedTexts
        : w.errorBuffer[0]                ? QByteArray(w.errorBuffer)
                                          : QByteArray(curl_easy_strerror(code));
    if (w.forced == Failure::none && code != CURLE_OK && w.headBytes == 0) {
        // libcurl 7.88 holds at most 128 KiB of an HTTP/2 head and gives
        // the connection up past it (its callback fails, -902). A request
        // that may be repeated is asked again over HTTP/1.1, where the
        // core's own bound (256 KiB) decides; one that may not is refused.
        const bool h2Failed = (code == CURLE_RECV_ERROR || code == CURLE_HTTP2 || code == CURLE_HTTP2_STREAM)
            && (curlText.contains("nghttp2") || curlText.contains("HTTP/2"));
        if (h2Failed && !w.http1Only && repeatable(t->verb)) {
            w.http1Only = true;
            begin(t);
            return;
        }
        if (h2Failed && curlText.contains("-902"))
            w.forced = Failure::tooLarge;
    }
    // libcurl 7.88 tells a header line past 100 KiB, and a trailer line
    // past 4 KiB, as memory run out.
    if (w.forced == Failure::none
        && (code == CURLE_OUT_OF_MEMORY || (code == CURLE_RECV_ERROR && curlText.contains("Out of memory"))))
        w.forced = Failure::tooLarge;

    Outcome& o = t->outcome;
    o.status = w.headEnded ? w.status : 0;
    o.headers = std::move(w.answerHeaders);
    o.failure = w.forced != Failure::none ? w.forced : code != CURLE_OK ? Failure::unreachable : Failure::none;
    if (w.forced != Failure::none) {
        o.error = QNetworkReply::OperationCanceledError;
        o.errorText = textOf(w.forced);
    } else if (code != CURLE_OK) {
        o.error = errorForCode(code, osErrno);
        o.errorText = QString::fromUtf8(w.tracing ? QByteArray(curl_easy_strerror(code)) : curlText).trimmed();
    } else {
        o.error = errorForStatus(o.status);
    }
    // A body cut short is of no use: let go of it here, not on the client's thread.
    if (w.forced == Failure::none && code == CURLE_OK)
        o.pieces = std::move(w.pieces);
    w.pieces.clear();
    t->post(true);
}

// Bytes of the answer reached a callback, so the stall clock sees them; null
// for a cancelled transfer, which takes nothing more.
Transfer* CurlEngine::Loop::arrived(void* user)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->cancelled)
        return nullptr;
    t->wire->lastByte = Steady::now();
    ++t->wire->deliveries;
    return t;
}

size_t CurlEngine::Loop::onHeader(char* data, size_t size, size_t count, void* user)
{
    Transfer* t = arrived(user);
    if (!t)
        return 0;
    Transfer::Wire& w = *t->wire;
    const size_t length = size * count;
    // Every head of the answer counts (interim ones, trailers): one
    // bound for all that is no body.
    w.headBytes += qint64(length);
    if (w.headBytes > kHeadLimit) {
        w.forced = Failure::tooLarge;
        return 0;
    }
    const QByteArray line = QByteArray(data, qsizetype(length));
    if (line.startsWith("HTTP/")) {
        if (w.errorBuffer[0] && !w.tracing) {
            // An answer after a failure: libcurl retried, and its error
            // buffer keeps the failed attempt's text.
            w.tracing = true;
            curl_easy_setopt(w.easy, CURLOPT_DEBUGFUNCTION, &CurlEngine::Loop::onTrace);
            curl_easy_setopt(w.easy, CURLOPT_DEBUGDATA, t);
            curl_easy_setopt(w.easy, CURLOPT_VERBOSE, 1L);
        }
        const QList<QByteArray> parts = line.simplified().split(' ');
        w.status = parts.value(1).toInt();
        w.answerHeaders.clear();
        w.contentLength = -1;
        w.headEnded = false;
        return length;
    }
    if (w.headEnded)
        return length;
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.isEmpty()) {
        if (++w.headFields > kHeadFieldLimit) {
            w.forced = Failure::tooLarge;
            return 0;
        }
        if ((line.startsWith(' ') || line.startsWith('\t')) && !w.answerHeaders.isEmpty()) {
            // A field folded onto the next line.
            w.answerHeaders.last().second += ' ' + trimmed;
            return length;
        }
        const qsizetype colon = trimmed.indexOf(':');
        if (colon <= 0)
            return length;
        const QByteArray name = trimmed.left(colon).trimmed();
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        // Fields of one name are one, joined as Qt did.
        for (auto& [key, joinedValue] : w.answerHeaders)
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                joinedValue += (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ") + value;
                return length;
            }
        w.answerHeaders.append({ name, value });
        return length;
    }
    // The head's end; an interim answer's (1xx) is followed by another.
    if (w.status >= 100 && w.status < 200)
        return length;
    w.headEnded = true;
    bool known = false;
    const qint64 declared = headerOf(w.answerHeaders, "Content-Length").trimmed().toLongLong(&known);
    w.contentLength = known ? declared : -1;
    {
        QMutexLocker lock(&t->mutex);
        t->progressTotal = w.contentLength;
    }
    const int status = w.status;
    const QByteArray location = headerOf(w.answerHeaders, "Location");
    if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && !location.isEmpty()) {
        const QUrl target = t->url.resolved(QUrl(QString::fromUtf8(location)));
        if (sameOrigin(t->url, target)) {
            w.redirectTo = target;
        } else {
            qCWarning(lcNet).noquote()
                << QStringLiteral("[Net] refused a redirect from %1 to another address").arg(t->url.host());
            w.forced = Failure::otherAddress;
        }
        // Its body is of no use.
        return 0;
    }
    if (t->verb != "HEAD" && w.contentLength > t->maxBytes && (status < 300 || status >= 400)) {
        w.forced = Failure::tooLarge;
        return 0;
    }
    // A body read piece by piece was asked for as it is: compressed, its
    // pieces would be of no use.
    if (t->streaming && !isIdentity(headerOf(w.answerHeaders, "Content-Encoding"))) {
        w.forced = Failure::unreadable;
        return 0;
    }
    return length;
}

int CurlEngine::Loop::onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // Only libcurl's own texts; the last few KiB are enough to tell a failure.
    if (type != CURLINFO_TEXT)
        return 0;
    QByteArray& texts = static_cast<Transfer*>(user)->wire->tracedTexts;
    texts.append(data, qsizetype(size));
    if (texts.size() > 4096)
        texts.remove(0, texts.size() - 4096);
    return 0;
}

size_t CurlEngine::Loop::onWrite(char* data, size_t size, size_t count, void* user)
{
    Transfer* t = arrived(user);
    if (!t)
        return 0;
    Transfer::Wire& w = *t->wire;
    const size_t length = size * count;
    if (t->streaming) {
        QMutexLocker lock(&t->mutex);
        if (t->outboxBytes >= kReadAhead) {
            // The client has not taken what came: wait for it in the socket.
            t->pausedForReader = true;
            w.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
    }
    w.received += qint64(length);
    if (w.received > t->maxBytes) {
        w.forced = Failure::tooLarge;
        return 0;
    }
    bool post = false;
    if (t->streaming) {
        QMutexLocker lock(&t->mutex);
        t->outbox.append(QByteArray(data, qsizetype(length)));
        t->outboxBytes += qint64(length);
        t->progressReceived = w.received;
        post = !std::exchange(t->drainPosted, true);
    } else {
        // Pieces of about a mebibyte: a growing whole would be copied
        // at each doubling, many small ones cost a header each.
        if (w.pieces.isEmpty() || w.pieces.last().size() + qsizetype(length) > kPieceBytes)
            w.pieces.append(QByteArray());
        w.pieces.last().append(data, qsizetype(length));
        if (t->wantsProgress) {
            QMutexLocker lock(&t->mutex);
            t->progressReceived = w.received;
            post = !std::exchange(t->drainPosted, true);
        }
    }
    if (post)
        t->post(false);
    return length;
}

int CurlEngine::Loop::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto* t = static_cast<Transfer*>(user);
    Transfer::Wire& w = *t->wire;
    if (t->cancelled)
        return 1;
    // A body on its way is no stall.
    if (uploaded > w.uploaded) {
        w.uploaded = uploaded;
        w.lastByte = Steady::now();
    }
    return 0;
}

CurlEngine& CurlEngine::shared()
{
    static CurlEngine* const engine = [] {
        auto* made = new CurlEngine;
        made->m_loop->shared = true;
        std::atexit([] { CurlEngine::shared().stop(true); });
        return made;
    }();
    return *engine;
}

CurlEngine::CurlEngine()
    : m_loop(std::make_unique<Loop>())
{
}

CurlEngine::~CurlEngine() { stop(true); }

void CurlEngine::add(std::shared_ptr<Transfer> transfer) { m_loop->add(std::move(transfer)); }
void CurlEngine::remove(std::shared_ptr<Transfer> transfer) { m_loop->remove(std::move(transfer)); }
void CurlEngine::resume(std::shared_ptr<Transfer> transfer) { m_loop->resume(std::move(transfer)); }
void CurlEngine::stop(bool final) { m_loop->stop(final); }

void CurlEngine::setCertificateAuthority(const QByteArray& pemFile)
{
    QMutexLocker lock(&g_certificateMutex);
    g_certificateFile = pemFile;
}

} // namespace net
