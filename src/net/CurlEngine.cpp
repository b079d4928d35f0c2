#include "net/CurlEngine.h"

#include "net/CurlCodes.h"
#include "net/CurlLimits.h"
#include "net/Failures.h"
#include "net/Inflate.h"
#include "net/UnseenGuard.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/eventfd.h>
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
    constexpr int kMaxRedirects = 10;
    // A whole body is kept in pieces of about this size; one whose length
    // the head gave, up to the second bound, in one piece of that length.
    constexpr qsizetype kPieceBytes = 1024 * 1024;
    constexpr qint64 kWholeBodyBytes = 64 * 1024 * 1024;
    // The first room a piece of unknown length gets; it doubles as it fills.
    constexpr qsizetype kFirstPieceRoom = 64 * 1024;
    // What libcurl reads from a connection at a time where no HTTP/2 may be
    // spoken: four times its own 16 KiB, so a large answer takes a quarter
    // of the reads (and of the polls libcurl makes after each).
    constexpr long kReceiveBuffer = 64 * 1024;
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

    // The text of an end the engine itself gave a transfer.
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

    // Appends to a piece of the body, its room doubling as it fills: Qt
    // 6.4's QByteArray grows only by what is appended, copying the whole
    // each time.
    void appendGrowing(QByteArray& piece, const char* data, qsizetype length, qint64 expected, qsizetype bound)
    {
        if (piece.capacity() - piece.size() < length) {
            const qsizetype first = expected > 0 ? qsizetype(std::min<qint64>(expected, bound)) : kFirstPieceRoom;
            piece.reserve(std::max({ piece.size() + length, std::min(2 * piece.capacity(), bound), first }));
        }
        piece.append(data, length);
    }

    QMutex g_certificateMutex;
    QByteArray g_certificateFile;

} // namespace

struct Transfer::Wire {
    ~Wire() { curl_slist_free_all(headerList); }

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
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
    // The body of a request sent once, as libcurl has read it so far.
    qint64 bodyRead = 0;
    // This attempt's request went out (libcurl began to send it).
    bool requestWent = false;
    // libcurl went to send a request sent once again, and was refused.
    bool resendRefused = false;
    // The system's error libcurl kept when the transfer's latest attempt
    // began (a connection opened, or one kept taken): a later attempt
    // (libcurl tries again on another connection) may leave an earlier
    // attempt's in place.
    long errnoBeforeAttempt = 0;
    // The bytes that reach no callback, and the guard that counts them.
    UnseenCount unseen;
    UnseenGuard* guard = nullptr;
};

namespace {

    // HTTP/2 is asked for over TLS (and offered by the server or not),
    // unless the transfer was asked again over HTTP/1.1.
    bool mayBeHttp2(const Transfer& t)
    {
        return !t.wire->http1Only && t.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    }

} // namespace

Transfer::Transfer()
    : wire(std::make_unique<Wire>())
{
}

Transfer::~Transfer() = default;

class CurlEngine::Loop {
public:
    Loop()
        : m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    ~Loop()
    {
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }

    void add(std::shared_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_final)
                return;
            if (!m_running)
                startLocked();
            m_adds.push_back(std::move(transfer));
        }
        wake();
    }
    void remove(std::shared_ptr<Transfer> transfer)
    {
        transfer->cancelled = true;
        {
            std::lock_guard lock(m_mutex);
            if (!m_running)
                return;
            m_removes.push_back(std::move(transfer));
        }
        wake();
    }
    void resume(std::shared_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_running)
                return;
            m_resumes.push_back(std::move(transfer));
        }
        wake();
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
            thread = std::move(m_thread);
        }
        wake();
        if (thread.joinable())
            thread.join();
        m_guard.stop();
        bool restarted = false;
        {
            std::lock_guard lock(m_mutex);
            curl_multi_cleanup(m_multi);
            m_multi = nullptr;
            m_running = false;
            m_removes.clear();
            m_resumes.clear();
            // A request that came while the thread was stopping was never
            // begun: a later one would start the thread again, so this one does.
            restarted = !m_final && !m_adds.empty();
            if (restarted)
                startLocked();
            else
                m_adds.clear();
        }
        if (restarted)
            wake();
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
        m_guard.start();
        m_thread = std::thread([this] { run(); });
        // The application's end ends the thread, before any static goes.
        if (shared)
            qAddPostRoutine([] { CurlEngine::shared().stop(false); });
    }

    // Wakes the network thread from its poll. Outside m_mutex: a thread
    // woken while the waker holds it would at once sleep again on it.
    void wake()
    {
        if (m_wakeFd >= 0) {
            const quint64 one = 1;
            if (::write(m_wakeFd, &one, sizeof one) < 0 && errno != EAGAIN)
                qCWarning(lcNet) << "[Net] could not wake the network thread:" << std::strerror(errno);
            return;
        }
        // No descriptor of its own (none was left when the loop was made):
        // libcurl's wake, under the lock that keeps its handle.
        std::lock_guard lock(m_mutex);
        if (m_multi)
            curl_multi_wakeup(m_multi);
    }

    void run();
    void begin(const std::shared_ptr<Transfer>& transfer);
    void setBody(const std::shared_ptr<Transfer>& transfer);
    void detach(Transfer& transfer);
    // By value: it erases the transfer's own entry in m_active.
    void ended(std::shared_ptr<Transfer> transfer, CURLcode code);
    void endWith(const std::shared_ptr<Transfer>& transfer, Failure failure);
    // The counts of the transfers under way and reading.
    std::vector<UnseenCount*> reading();

    static curl_socket_t onOpenSocket(void* transfer, curlsocktype purpose, curl_sockaddr* address);
    static int onRequestBegins(void* transfer, char*, char*, int, int);
    static int onCloseSocket(void* guard, curl_socket_t socket);
    static Transfer* arrived(void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static size_t onWrite(char* data, size_t size, size_t count, void* user);
    static size_t onRead(char* data, size_t size, size_t count, void* user);
    static int onSeek(void* user, curl_off_t offset, int origin);
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

    // Lives as long as the loop, so a wake never needs m_mutex.
    const int m_wakeFd;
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
    UnseenGuard m_guard;
};

std::vector<UnseenCount*> CurlEngine::Loop::reading()
{
    std::vector<UnseenCount*> counts;
    for (const auto& [raw, transfer] : m_active)
        if (transfer->wire->easy && !transfer->wire->paused)
            counts.push_back(&transfer->wire->unseen);
    return counts;
}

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
        m_guard.performing(true, reading());
        curl_multi_perform(multi, &running);
        m_guard.performing(false, {});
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
            if (m_guard.flooded(transfer->wire->unseen, transfer->wire->easy, transfer->wire->paused))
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
        curl_waitfd woken { m_wakeFd, CURL_WAIT_POLLIN, 0 };
        curl_multi_poll(multi, &woken, m_wakeFd >= 0 ? 1 : 0, int(std::max<qint64>(waitMs, 1)), nullptr);
        if (woken.revents & CURL_WAIT_POLLIN) {
            quint64 count = 0;
            // Read before the queues are looked at, so no later wake is lost.
            if (::read(m_wakeFd, &count, sizeof count) < 0 && errno != EAGAIN)
                qCWarning(lcNet) << "[Net] could not read the network thread's wake:" << std::strerror(errno);
        }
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

curl_socket_t CurlEngine::Loop::onOpenSocket(void* transfer, curlsocktype, curl_sockaddr* address)
{
    Transfer::Wire& w = *static_cast<Transfer*>(transfer)->wire;
    // A connection of the transfer's begins: what the system's error says
    // from now on is this attempt's.
    curl_easy_getinfo(w.easy, CURLINFO_OS_ERRNO, &w.errnoBeforeAttempt);
    return w.guard->open(address->family, address->socktype, address->protocol);
}

int CurlEngine::Loop::onRequestBegins(void* transfer, char*, char*, int, int)
{
    // Connected or reused, the request about to go: libcurl may have tried
    // and dropped another connection before (one it kept that had died).
    auto* t = static_cast<Transfer*>(transfer);
    Transfer::Wire& w = *t->wire;
    curl_easy_getinfo(w.easy, CURLINFO_OS_ERRNO, &w.errnoBeforeAttempt);
    // That is libcurl sending the request again by itself: one that goes
    // once may have been received already. Refused here whatever its body
    // (the seek callback refuses only one with a body read), so it may take
    // a kept connection like any other.
    if (t->sendOnce && std::exchange(w.requestWent, true)) {
        // What the first attempt's connection read unseen tells why
        // libcurl gave it up (see curllimits::resentAfterHeadPastH2Limit).
        w.guard->endAttempt(w.unseen);
        w.resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    if (t->sendOnce)
        w.guard->beginAttempt(w.unseen, w.easy);
    return CURL_PREREQFUNC_OK;
}

int CurlEngine::Loop::onCloseSocket(void* guard, curl_socket_t s) { return static_cast<UnseenGuard*>(guard)->close(s); }

void CurlEngine::Loop::begin(const std::shared_ptr<Transfer>& t)
{
    Transfer::Wire& w = *t->wire;
    CURL* easy = curl_easy_init();
    if (!easy) {
        t->outcome.failure = Failure::unreachable;
        t->outcome.error = QNetworkReply::UnknownNetworkError;
        t->outcome.errorText = curlcodes::textOf(CURLE_OUT_OF_MEMORY, 0);
        t->post(true);
        return;
    }
    w.easy = easy;
    w.guard = &m_guard;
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
    w.bodyRead = 0;
    w.requestWent = false;
    w.resendRefused = false;
    w.errnoBeforeAttempt = 0;
    w.unseen.reset();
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
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, mayBeHttp2(*t) ? curllimits::http2ReceiveBuffer : kReceiveBuffer);
    // The sockets are known by number, for what their connections read.
    // libcurl keeps a connection's close callback past the transfer that
    // opened it: it goes to the guard, which outlives them all.
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlEngine::Loop::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlEngine::Loop::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &m_guard);
    // An attempt on a kept connection opens no socket.
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CurlEngine::Loop::onRequestBegins);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, t.get());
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
            setBody(t);
            // curl would name a form as the body's type.
            if (!hasType)
                w.headerList = curl_slist_append(w.headerList, "Content-Type:");
        }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, w.headerList);

    m_active.emplace(t.get(), t);
    curl_multi_add_handle(m_multi, easy);
}

void CurlEngine::Loop::setBody(const std::shared_ptr<Transfer>& t)
{
    CURL* easy = t->wire->easy;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
    if (!t->sendOnce) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.constData());
        return;
    }
    // Read through a callback that cannot go back: libcurl rewinds a body
    // it sent before it sends it again (its documented use of the seek
    // callback), and the refusal ends the transfer instead.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &CurlEngine::Loop::onRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &CurlEngine::Loop::onSeek);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, t.get());
}

void CurlEngine::Loop::detach(Transfer& t)
{
    Transfer::Wire& w = *t.wire;
    m_guard.forget(w.unseen);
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
    long requestBytes = 0;
    curl_off_t bodySent = 0;
    std::optional<curlcodes::ProxyRefusal> refused;
    if (w.easy) {
        curl_easy_getinfo(w.easy, CURLINFO_OS_ERRNO, &osErrno);
        // Left by an earlier attempt, not this one's.
        if (osErrno == w.errnoBeforeAttempt)
            osErrno = 0;
        curl_easy_getinfo(w.easy, CURLINFO_REQUEST_SIZE, &requestBytes);
        curl_easy_getinfo(w.easy, CURLINFO_SIZE_UPLOAD_T, &bodySent);
        if (w.forced == Failure::none)
            refused = curlcodes::proxyRefusal(w.easy, code);
        // The connection of a transfer that failed is not kept: its answer
        // may still be coming (a head without end). libcurl keeps some
        // (one it gave up on over HTTP/2, say); without a reader, the
        // server's stream would stay open.
        if (code != CURLE_OK || w.forced != Failure::none)
            if (const curl_socket_t s = m_guard.socketOf(w.easy); s != CURL_SOCKET_BAD)
                shutdown(s, SHUT_RDWR);
    }
    detach(*t);
    m_active.erase(t.get());
    if (t->cancelled)
        return;
    if (w.unseen.cut && w.forced == Failure::none)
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

    // A proxy answers a request for a plain-HTTP address itself: 407 is
    // only ever a proxy's, asking for its password.
    if (!refused && w.forced == Failure::none && code == CURLE_OK && w.headEnded && w.status == 407)
        refused = curlcodes::ProxyRefusal { 407 };

    // The kind of the end: a proxy's refusal, which tells nothing of the
    // service, before anything else; the engine's own (its bounds, what its
    // callbacks cut); else libcurl's code with the system's error and what came.
    Failure failure = w.forced;
    bool answerLost = false;
    if (refused) {
        failure = Failure::unreachable;
    } else if (failure == Failure::none && code != CURLE_OK) {
        const bool headCame = w.headBytes > 0;
        if (w.resendRefused) {
            failure = curllimits::resentAfterHeadPastH2Limit(w.unseen.unseenOfAttempt, mayBeHttp2(*t))
                ? Failure::tooLarge
                : Failure::unreachable;
        } else if (curllimits::lineTooLong(code)) {
            failure = Failure::tooLarge;
        } else if (curllimits::headPastH2Limit(code, osErrno != 0, headCame, mayBeHttp2(*t))) {
            if (curllimits::whenHeadPastH2Limit(t->sendOnce) == curllimits::PastH2Head::askOverHttp1) {
                w.http1Only = true;
                begin(t);
                return;
            }
            failure = Failure::tooLarge;
        } else if (curlcodes::malformed(code, osErrno)) {
            failure = Failure::unreadable;
        } else {
            failure = Failure::unreachable;
        }
        // It went out, and no answer came: the service may have acted on it.
        answerLost
            = failure == Failure::unreachable && t->sendOnce && (w.resendRefused || (requestBytes > 0 && !headCame));
    } else if (failure == Failure::stalled) {
        // It went out whole and its answer stalled: the service may have
        // acted on it. One whose body never went out whole could not.
        answerLost = t->sendOnce && requestBytes > 0 && bodySent >= curl_off_t(t->body.size());
    }

    Outcome& o = t->outcome;
    o.status = w.headEnded && !refused ? w.status : 0;
    o.headers = std::move(w.answerHeaders);
    o.failure = failure;
    o.answerLost = answerLost;
    if (refused) {
        o.proxyRefused = true;
        o.proxyStatus = refused->status;
        o.error = curlcodes::refusalError(*refused);
        o.errorText = curlcodes::refusalText(*refused);
    } else if (failure == Failure::none) {
        o.error = errorForStatus(o.status);
    } else if (w.forced != Failure::none) {
        o.error = QNetworkReply::OperationCanceledError;
        o.errorText = textOf(w.forced);
    } else {
        o.error = curlcodes::errorForCode(code, osErrno);
        o.errorText = failure == Failure::tooLarge ? failuretext::answerTooLarge()
            : failure == Failure::unreadable       ? failuretext::malformedAnswer()
            : answerLost                           ? failuretext::answerLost()
                                                   : curlcodes::textOf(code, osErrno);
    }
    // A body cut short is of no use: let go of it here, not on the client's thread.
    if (failure == Failure::none)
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
    t->wire->unseen.delivered();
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
        // at each doubling, many small ones cost a header each. A body of
        // a length told comes in one, which needs no joining.
        const qsizetype bound = w.contentLength > 0 && w.contentLength <= kWholeBodyBytes
            ? std::max(qsizetype(w.contentLength), kPieceBytes)
            : kPieceBytes;
        if (w.pieces.isEmpty() || w.pieces.last().size() + qsizetype(length) > bound)
            w.pieces.append(QByteArray());
        const qint64 rest = w.contentLength >= 0 ? w.contentLength - (w.received - qint64(length)) : -1;
        appendGrowing(w.pieces.last(), data, qsizetype(length), rest, bound);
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

size_t CurlEngine::Loop::onRead(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    Transfer::Wire& w = *t->wire;
    const qint64 length = std::min<qint64>(qint64(size * count), t->body.size() - w.bodyRead);
    std::memcpy(data, t->body.constData() + w.bodyRead, size_t(length));
    w.bodyRead += length;
    return size_t(length);
}

int CurlEngine::Loop::onSeek(void* user, curl_off_t offset, int origin)
{
    Transfer::Wire& w = *static_cast<Transfer*>(user)->wire;
    // Nothing went out yet: the body is where it begins.
    if (origin == SEEK_SET && offset == 0 && w.bodyRead == 0)
        return CURL_SEEKFUNC_OK;
    // libcurl goes to send it again: what the attempt's connection read
    // unseen tells why it gave that one up.
    w.guard->endAttempt(w.unseen);
    w.resendRefused = true;
    return CURL_SEEKFUNC_FAIL;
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
