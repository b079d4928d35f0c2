#include "net/Client.h"

#include "net/Inflate.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonParseError>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <curl/curl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcNet, "quorent.net", QtWarningMsg)

namespace net {

namespace {

    using Steady = std::chrono::steady_clock;

    // How far the network thread reads ahead of a client that takes the body
    // piece by piece.
    constexpr qint64 kReadAhead = 1024 * 1024;
    // An answer this large leaves freed pages worth giving back.
    constexpr qint64 kTrimAfterBytes = 256 * 1024;
    // The most an answer's head may take (as browsers allow), and its fields.
    constexpr qint64 kHeadLimit = 256 * 1024;
    constexpr int kHeadFieldLimit = 1000;
    constexpr int kMaxRedirects = 10;
    // A whole body is kept in pieces of about this size.
    constexpr qsizetype kPieceBytes = 1024 * 1024;
    // The network thread's sleep with nothing to do: woken by any request.
    constexpr int kIdleWaitMs = 60 * 60 * 1000;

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

    QByteArray headerOf(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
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

    // The error Qt gave an answer with this status.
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

    // How one transfer ended, handed to the client's thread.
    struct Outcome {
        int status = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        // The core's own reason to end it, before curl's.
        Failure forced = Failure::none;
        CURLcode code = CURLE_OK;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorText;
        QList<QByteArray> pieces;
    };

    // One request's transfer, from its first byte sent to its last received,
    // redirects to the same address included. The client fills in the first
    // part before the network thread sees it; the network thread alone uses
    // the second; the third is shared under the mutex.
    struct Transfer {
        QUrl url;
        QByteArray verb;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 maxBytes = 0;
        int stallMs = 0;
        int deadlineMs = 0;
        bool streaming = false;
        bool wantsProgress = false;
        // Runs on the network thread: tells the client's thread to come and
        // take what arrived, and (ended) the outcome.
        std::function<void(bool ended)> post;
        std::atomic<bool> cancelled { false };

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

        QMutex mutex;
        QList<QByteArray> outbox;
        qint64 outboxBytes = 0;
        bool drainPosted = false;
        bool pausedForReader = false;
        qint64 progressReceived = 0;
        qint64 progressTotal = -1;
        // Set before the last post.
        Outcome outcome;

        ~Transfer() { curl_slist_free_all(headerList); }
    };

    // The one network thread: a curl multi handle that sleeps in
    // curl_multi_poll until a transfer needs it, a request comes or goes, or
    // a stall or deadline is due.
    class Engine {
    public:
        static Engine& shared()
        {
            // Never destroyed: clients may outlive any static; the thread
            // itself stops with the application (or the process's exit).
            static Engine* const engine = new Engine;
            return *engine;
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

        // Ends every transfer and the thread; a later request starts it again
        // unless the process is ending.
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
            std::lock_guard lock(m_mutex);
            curl_multi_cleanup(m_multi);
            m_multi = nullptr;
            m_running = false;
            m_adds.clear();
            m_removes.clear();
            m_resumes.clear();
        }

    private:
        Engine()
        {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            std::atexit([] { Engine::shared().stop(true); });
        }

        void startLocked()
        {
            m_multi = curl_multi_init();
            m_quit = false;
            m_running = true;
            m_thread = std::thread([this] { run(); });
            // The application's end ends the thread, before any static goes.
            qAddPostRoutine([] { Engine::shared().stop(false); });
        }

        void run();
        void begin(const std::shared_ptr<Transfer>& transfer);
        void detach(Transfer& transfer);
        // By value: it erases the transfer's own entry in m_active.
        void ended(std::shared_ptr<Transfer> transfer, CURLcode code);
        void endWith(const std::shared_ptr<Transfer>& transfer, Failure failure);

        static size_t onHeader(char* data, size_t size, size_t count, void* user);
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
        // Network thread only.
        std::unordered_map<Transfer*, std::shared_ptr<Transfer>> m_active;
    };

    void Engine::run()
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
                if (transfer->easy && transfer->paused && !transfer->cancelled) {
                    transfer->paused = false;
                    transfer->lastByte = Steady::now();
                    curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
                }

            int running = 0;
            curl_multi_perform(multi, &running);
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

            // The core's own bounds: no byte for the stall time, the whole past its deadline.
            const Steady::time_point now = Steady::now();
            qint64 waitMs = kIdleWaitMs;
            std::vector<std::shared_ptr<Transfer>> overdue;
            for (const auto& [raw, transfer] : m_active) {
                const qint64 sinceByte
                    = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->lastByte).count();
                const qint64 sinceStart
                    = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->started).count();
                if ((!transfer->paused && sinceByte >= transfer->stallMs) || sinceStart >= transfer->deadlineMs) {
                    overdue.push_back(transfer);
                    continue;
                }
                if (!transfer->paused)
                    waitMs = std::min<qint64>(waitMs, transfer->stallMs - sinceByte);
                waitMs = std::min<qint64>(waitMs, transfer->deadlineMs - sinceStart);
            }
            for (const std::shared_ptr<Transfer>& transfer : overdue)
                endWith(transfer, Failure::stalled);
            if (!overdue.empty())
                continue;
            curl_multi_poll(multi, nullptr, 0, int(std::max<qint64>(waitMs, 1)), nullptr);
        }
        for (auto& [raw, transfer] : m_active)
            detach(*transfer);
        m_active.clear();
    }

    void Engine::begin(const std::shared_ptr<Transfer>& t)
    {
        CURL* easy = curl_easy_init();
        if (!easy) {
            t->outcome.code = CURLE_OUT_OF_MEMORY;
            t->outcome.error = QNetworkReply::UnknownNetworkError;
            t->outcome.errorText = QString::fromLatin1(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
            t->post(true);
            return;
        }
        t->easy = easy;
        t->headBytes = 0;
        t->headFields = 0;
        t->headEnded = false;
        t->status = 0;
        t->answerHeaders.clear();
        t->contentLength = -1;
        t->received = 0;
        t->pieces.clear();
        t->redirectTo.reset();
        t->paused = false;
        t->uploaded = 0;
        t->errorBuffer[0] = 0;
        if (t->redirects == 0)
            t->started = Steady::now();
        t->lastByte = Steady::now();

        const QByteArray url = t->url.adjusted(QUrl::RemoveFragment).toEncoded();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A request dropped while its host's name is looked up does not wait for the lookup.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // Redirects are the core's (only to the same address).
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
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
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 64L * 1024);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Engine::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Engine::onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Engine::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        bool hasType = false;
        curl_slist_free_all(t->headerList);
        t->headerList = nullptr;
        bool hasEncoding = false;
        for (const auto& [name, value] : t->headers) {
            hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
            hasEncoding = hasEncoding || name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
            // "Name;" is curl's way to send a field without a value.
            const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
            t->headerList = curl_slist_append(t->headerList, line.constData());
        }
        // Compressed answers are asked for here (curl inflates none); a body
        // read piece by piece is asked for as it is.
        if (!hasEncoding)
            t->headerList = curl_slist_append(
                t->headerList, t->streaming ? "Accept-Encoding: identity" : "Accept-Encoding: gzip, deflate");
        // No waiting for a "100 Continue" the server may never send.
        t->headerList = curl_slist_append(t->headerList, "Expect:");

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
                    t->headerList = curl_slist_append(t->headerList, "Content-Type:");
            }
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);

        m_active.emplace(t.get(), t);
        curl_multi_add_handle(m_multi, easy);
    }

    void Engine::detach(Transfer& t)
    {
        if (!t.easy)
            return;
        curl_multi_remove_handle(m_multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void Engine::endWith(const std::shared_ptr<Transfer>& t, Failure failure)
    {
        t->forced = failure;
        ended(t, CURLE_ABORTED_BY_CALLBACK);
    }

    void Engine::ended(std::shared_ptr<Transfer> t, CURLcode code)
    {
        long osErrno = 0;
        if (t->easy)
            curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &osErrno);
        detach(*t);
        m_active.erase(t.get());
        if (t->cancelled)
            return;

        if (t->redirectTo && t->forced == Failure::none) {
            if (++t->redirects <= kMaxRedirects) {
                // See Other asks for the target with a GET, and browsers (and
                // Qt) do so for a POST moved; every other keeps verb and body.
                const bool toGet = (t->status == 303 && t->verb != "HEAD")
                    || ((t->status == 301 || t->status == 302) && t->verb == "POST");
                if (toGet) {
                    t->verb = "GET";
                    t->body.clear();
                    t->headers.removeIf([](const QPair<QByteArray, QByteArray>& header) {
                        return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0
                            || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
                    });
                }
                t->url = *t->redirectTo;
                begin(t);
                return;
            }
            code = CURLE_TOO_MANY_REDIRECTS;
        }

        Outcome& o = t->outcome;
        o.status = t->headEnded ? t->status : 0;
        o.headers = std::move(t->answerHeaders);
        o.forced = t->forced;
        o.code = code;
        if (t->forced != Failure::none) {
            o.error = QNetworkReply::OperationCanceledError;
            o.errorText = t->forced == Failure::stalled ? QStringLiteral("No answer in time")
                                                        : QStringLiteral("Operation canceled");
        } else if (code != CURLE_OK) {
            o.error = errorForCode(code, osErrno);
            o.errorText = QString::fromUtf8(t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code)).trimmed();
        } else {
            o.error = errorForStatus(o.status);
        }
        // A body cut short is of no use: let go of it here, not on the client's thread.
        if (t->forced == Failure::none && code == CURLE_OK)
            o.pieces = std::move(t->pieces);
        t->pieces.clear();
        t->post(true);
    }

    size_t Engine::onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (t->cancelled)
            return 0;
        t->lastByte = Steady::now();
        // Every head of the answer counts (interim ones, trailers): one
        // bound for all that is no body.
        t->headBytes += qint64(length);
        if (t->headBytes > kHeadLimit) {
            t->forced = Failure::tooLarge;
            return 0;
        }
        const QByteArray line = QByteArray(data, qsizetype(length));
        if (line.startsWith("HTTP/")) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            t->status = parts.value(1).toInt();
            t->answerHeaders.clear();
            t->contentLength = -1;
            t->headEnded = false;
            return length;
        }
        if (t->headEnded)
            return length;
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            if (++t->headFields > kHeadFieldLimit) {
                t->forced = Failure::tooLarge;
                return 0;
            }
            if ((line.startsWith(' ') || line.startsWith('\t')) && !t->answerHeaders.isEmpty()) {
                // A field folded onto the next line.
                t->answerHeaders.last().second += ' ' + trimmed;
                return length;
            }
            const qsizetype colon = trimmed.indexOf(':');
            if (colon <= 0)
                return length;
            const QByteArray name = trimmed.left(colon).trimmed();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            // Fields of one name are one, joined as Qt did.
            for (auto& [key, joinedValue] : t->answerHeaders)
                if (key.compare(name, Qt::CaseInsensitive) == 0) {
                    joinedValue += (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ") + value;
                    return length;
                }
            t->answerHeaders.append({ name, value });
            return length;
        }
        // The head's end; an interim answer's (1xx) is followed by another.
        if (t->status >= 100 && t->status < 200)
            return length;
        t->headEnded = true;
        bool known = false;
        const qint64 declared = headerOf(t->answerHeaders, "Content-Length").trimmed().toLongLong(&known);
        t->contentLength = known ? declared : -1;
        {
            QMutexLocker lock(&t->mutex);
            t->progressTotal = t->contentLength;
        }
        const int status = t->status;
        const QByteArray location = headerOf(t->answerHeaders, "Location");
        if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
            && !location.isEmpty()) {
            const QUrl target = t->url.resolved(QUrl(QString::fromUtf8(location)));
            if (sameOrigin(t->url, target)) {
                t->redirectTo = target;
            } else {
                qCWarning(lcNet).noquote()
                    << QStringLiteral("[Net] refused a redirect from %1 to another address").arg(t->url.host());
                t->forced = Failure::otherAddress;
            }
            // Its body is of no use.
            return 0;
        }
        if (t->verb != "HEAD" && t->contentLength > t->maxBytes && (status < 300 || status >= 400)) {
            t->forced = Failure::tooLarge;
            return 0;
        }
        // A body read piece by piece was asked for as it is: compressed, its
        // pieces would be of no use.
        if (t->streaming && !isIdentity(headerOf(t->answerHeaders, "Content-Encoding"))) {
            t->forced = Failure::unreadable;
            return 0;
        }
        return length;
    }

    size_t Engine::onWrite(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (t->cancelled)
            return 0;
        t->lastByte = Steady::now();
        if (t->streaming) {
            QMutexLocker lock(&t->mutex);
            if (t->outboxBytes >= kReadAhead) {
                // The client has not taken what came: wait for it in the socket.
                t->pausedForReader = true;
                t->paused = true;
                return CURL_WRITEFUNC_PAUSE;
            }
        }
        t->received += qint64(length);
        if (t->received > t->maxBytes) {
            t->forced = Failure::tooLarge;
            return 0;
        }
        bool post = false;
        if (t->streaming) {
            QMutexLocker lock(&t->mutex);
            t->outbox.append(QByteArray(data, qsizetype(length)));
            t->outboxBytes += qint64(length);
            t->progressReceived = t->received;
            post = !std::exchange(t->drainPosted, true);
        } else {
            // Pieces of about a mebibyte: a growing whole would be copied
            // at each doubling, many small ones cost a header each.
            if (t->pieces.isEmpty() || t->pieces.last().size() + qsizetype(length) > kPieceBytes)
                t->pieces.append(QByteArray());
            t->pieces.last().append(data, qsizetype(length));
            if (t->wantsProgress) {
                QMutexLocker lock(&t->mutex);
                t->progressReceived = t->received;
                post = !std::exchange(t->drainPosted, true);
            }
        }
        if (post)
            t->post(false);
        return length;
    }

    int Engine::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        auto* t = static_cast<Transfer*>(user);
        if (t->cancelled)
            return 1;
        // A body on its way is no stall.
        if (uploaded > t->uploaded) {
            t->uploaded = uploaded;
            t->lastByte = Steady::now();
        }
        return 0;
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
    QMutexLocker lock(&g_certificateMutex);
    g_certificateFile = QFile::encodeName(pemFile);
}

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
    start(pending);
    return pending->id;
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
    Engine::shared().add(std::move(transfer));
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
        Engine::shared().resume(transfer);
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
        Engine::shared().remove(std::move(transfer));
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
    if (outcome.forced != Failure::none) {
        result.failure = outcome.forced;
        if (result.failure == Failure::stalled)
            result.status = 0;
    } else if (outcome.code != CURLE_OK) {
        // Cut, refused or timed out mid-answer: no usable answer, whatever status came first.
        result.status = 0;
        result.failure = Failure::unreachable;
    } else {
        result.failure = failureForStatus(result.status, result.retryAfter);
    }
    if (result.status == 0 && result.failure == Failure::none)
        result.failure = Failure::unreachable;
    if (result.failure == Failure::unreachable || result.failure == Failure::stalled) {
        if (result.networkError == QNetworkReply::NoError)
            result.networkError = QNetworkReply::RemoteHostClosedError;
        result.transportError = outcome.errorText;
    }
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
