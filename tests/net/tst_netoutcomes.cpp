// What the request core tells of what happened on the way, and what it
// costs, against small servers of the test's own on 127.0.0.1: a proxy that
// refuses (HTTP's CONNECT with 407, 403 or another status, a SOCKS proxy
// that takes no one without a password) is told as the proxy's refusal, not
// the service's; a request sent once whose answer stalled after it went out
// may have been received; such a request keeps a connection that is open,
// and is still never sent twice; the guard thread sleeps while a server is
// silent; and memory is given back on the trim thread only while the main
// thread waits for work.
// The proxy is named as the product reads it: libcurl's https_proxy,
// http_proxy and no_proxy (loopback addresses go through the proxy unless
// no_proxy names them).

#include "net/Client.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <dlfcn.h>
#include <malloc.h>
#include <memory>
#include <optional>

using net::Failure;

Q_DECLARE_METATYPE(net::Failure)

namespace {

// The trims the core asks for, seen on their way to the C library's.
std::atomic<int> g_trims { 0 };
std::atomic<int> g_trimsWhileBusy { 0 };
std::atomic<int> g_trimsElsewhere { 0 };
// The main thread is kept busy without waiting for events.
std::atomic<bool> g_mainBusy { false };

QByteArray threadName()
{
    QFile comm(QStringLiteral("/proc/thread-self/comm"));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
}

} // namespace

extern "C" int malloc_trim(size_t pad)
{
    using Trim = int (*)(size_t);
    static const auto real = reinterpret_cast<Trim>(dlsym(RTLD_NEXT, "malloc_trim"));
    ++g_trims;
    if (g_mainBusy)
        ++g_trimsWhileBusy;
    if (threadName() != "quorent-trim")
        ++g_trimsElsewhere;
    return real ? real(pad) : 0;
}

namespace {

// A small HTTP/1.1 server: reads each request's head and body (by its
// Content-Length) and answers as told, keeping the connection open.
class Server : public QObject {
public:
    enum class Answer {
        // 200 with a small JSON list, or `bytes` of one.
        ok,
        // Reads the request whole and says nothing.
        silent,
        // Reads the request whole, sends a head and a first piece, then nothing.
        headThenSilent,
        // Reads the request whole and closes the connection without a word.
        closeUnanswered,
        // Takes the head and then nothing more: a large body never goes out whole.
        takesNoBody,
    };

    Answer answer = Answer::ok;
    qint64 bytes = 0;
    int connections = 0;
    QList<QByteArray> requests;

    Server()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                if (answer == Answer::takesNoBody)
                    socket->setReadBufferSize(16 * 1024);
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { read(socket, *buffer); });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base(const char* scheme = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(m_server.serverPort());
    }
    bool isListening() const { return m_server.isListening(); }

private:
    void read(QTcpSocket* socket, QByteArray& buffer)
    {
        if (answer == Answer::takesNoBody) {
            // Only what the small read buffer holds: the head, once.
            if (requests.isEmpty() && socket->bytesAvailable() > 0)
                requests.append(socket->peek(socket->bytesAvailable()).split('\n').value(0).trimmed());
            return;
        }
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            qint64 length = 0;
            for (const QByteArray& line : buffer.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer.size() < end + 4 + length)
                return;
            requests.append(buffer.left(buffer.indexOf('\r')));
            buffer.remove(0, end + 4 + length);
            respond(socket);
        }
    }
    void respond(QTcpSocket* socket)
    {
        switch (answer) {
        case Answer::ok: {
            const QByteArray body = bytes > 0 ? "[" + QByteArray(bytes - 2, ' ') + "]" : QByteArray("[]");
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            return;
        }
        case Answer::headThenSilent:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n[");
            return;
        case Answer::closeUnanswered:
            socket->abort();
            return;
        case Answer::silent:
        case Answer::takesNoBody:
            return;
        }
    }

    QTcpServer m_server;
};

// A proxy that refuses everyone: an HTTP proxy answers CONNECT (or a
// request for a plain-HTTP address) with `status`, keeping the connection
// open as a proxy that waits for a password does; a SOCKS5 proxy takes no
// one without a password (no method it accepts).
class RefusingProxy : public QObject {
public:
    explicit RefusingProxy(int status, bool socks = false)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this, status, socks] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, status, socks] {
                    *buffer += socket->readAll();
                    if (socks) {
                        // Version 5, then the methods offered; 0xFF: none of them.
                        if (buffer->size() >= 2 && buffer->size() >= 2 + quint8(buffer->at(1))) {
                            requests.append(QByteArray("SOCKS5"));
                            buffer->clear();
                            socket->write(QByteArray("\x05\xff", 2));
                        }
                        return;
                    }
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    requests.append(buffer->left(buffer->indexOf('\r')));
                    buffer->clear();
                    const QByteArray page = "<html><body>Access denied</body></html>";
                    socket->write("HTTP/1.1 " + QByteArray::number(status)
                        + " Refused\r\nProxy-Authenticate: Basic realm=\"office\"\r\nContent-Type: "
                          "text/html\r\nContent-Length: "
                        + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QByteArray address(const char* scheme = "http") const
    {
        return QByteArray(scheme) + "://127.0.0.1:" + QByteArray::number(m_server.serverPort());
    }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
};

// The proxy settings libcurl reads, as the row sets them, put back after.
class ProxyEnvironment {
public:
    ProxyEnvironment()
    {
        for (const char* name : kNames) {
            const QByteArray value = qgetenv(name);
            m_saved.append({ name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(value) : std::nullopt });
            qunsetenv(name);
        }
    }
    ~ProxyEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    void set(const char* name, const QByteArray& value) { qputenv(name, value); }

private:
    static constexpr const char* kNames[]
        = { "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY" };
    QList<QPair<const char*, std::optional<QByteArray>>> m_saved;
};

struct Outcome {
    QList<net::Result> results;
    net::Client::Done done()
    {
        return [this](const net::Result& result) { results.append(result); };
    }
};

// The times a thread of this process named `name` has gone to sleep (each
// time after it was woken) so far; none when it is not there.
std::optional<qint64> wakeupsOf(const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Not its nonvoluntary switches: a loaded machine taking its core away.
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        return std::nullopt;
    }
    return std::nullopt;
}

const QString kLost = QStringLiteral("Todoist did not answer in time. Todoist may have received the request.");
const QString kUnreached = QStringLiteral("Could not reach Todoist. Check the connection and try again.");

} // namespace

class TestNetOutcomes : public QObject {
    Q_OBJECT
private slots:
    // Every verb's request through a proxy that refuses says so, with the
    // proxy's status, is sent to the proxy once (not asked again over
    // HTTP/1.1, nor read as an answer too large) and never reaches the service.
    void proxyRefusal_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("socks");
        QTest::addColumn<QByteArray>("scheme");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        const QString password
            = QStringLiteral("The proxy refused the connection to Todoist (407: it asks for a password).");
        const QString blocked
            = QStringLiteral("The proxy refused the connection to Todoist (403: it blocks this address).");
        for (const char* verb : { "GET", "POST", "PATCH" }) {
            QTest::addRow("407 to a %s", verb) << QByteArray(verb) << 407 << false << QByteArray("https") << password
                                               << QNetworkReply::ProxyAuthenticationRequiredError;
            QTest::addRow("403 to a %s", verb) << QByteArray(verb) << 403 << false << QByteArray("https") << blocked
                                               << QNetworkReply::ProxyConnectionRefusedError;
        }
        QTest::newRow("502 to a POST") << QByteArray("POST") << 502 << false << QByteArray("https")
                                       << QStringLiteral("The proxy refused the connection to Todoist (status 502).")
                                       << QNetworkReply::ProxyConnectionRefusedError;
        // No CONNECT: the proxy answers the request itself.
        QTest::newRow("407 to a plain-HTTP GET") << QByteArray("GET") << 407 << false << QByteArray("http") << password
                                                 << QNetworkReply::ProxyAuthenticationRequiredError;
        QTest::newRow("a SOCKS proxy that wants a password, to a POST")
            << QByteArray("POST") << 0 << true << QByteArray("https")
            << QStringLiteral("The proxy refused the connection to Todoist.")
            << QNetworkReply::ProxyConnectionRefusedError;
    }
    void proxyRefusal()
    {
        QFETCH(QByteArray, verb);
        QFETCH(int, status);
        QFETCH(bool, socks);
        QFETCH(QByteArray, scheme);
        QFETCH(QString, message);
        QFETCH(QNetworkReply::NetworkError, error);
        Server service;
        RefusingProxy proxy(status, socks);
        ProxyEnvironment environment;
        const QByteArray address = proxy.address(socks ? "socks5h" : "http");
        environment.set("https_proxy", address);
        environment.set("http_proxy", address);

        net::Client client;
        Outcome outcome;
        net::Request r(QUrl(service.base(scheme.constData()) + QStringLiteral("/api/v1/tasks")), verb);
        if (verb != "GET")
            r.body = R"({"content":"Buy milk"})";
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        const net::Result& result = outcome.results.first();
        QCOMPARE(net::failureMessage(result, QStringLiteral("Todoist")), message);
        QCOMPARE(result.failure, Failure::unreachable);
        QCOMPARE(result.networkError, error);
        QVERIFY(!result.answerLost);
        QCOMPARE(proxy.requests.size(), 1);
        if (!socks)
            QVERIFY2(proxy.requests.first().startsWith(scheme == "https" ? "CONNECT 127.0.0.1:" : verb.constData()),
                proxy.requests.first().constData());
        QCOMPARE(service.connections, 0);
    }

    // A loopback address goes straight to the service only where no_proxy names it.
    void noProxyNamesTheService()
    {
        Server service;
        RefusingProxy proxy(407);
        ProxyEnvironment environment;
        environment.set("http_proxy", proxy.address());
        environment.set("no_proxy", "localhost,127.0.0.1");
        net::Client client;
        Outcome outcome;
        client.send(net::Request(QUrl(service.base() + QStringLiteral("/api/v1/tasks"))), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QVERIFY2(outcome.results.first().ok(), qPrintable(net::failureMessage(outcome.results.first(), "Todoist")));
        QCOMPARE(proxy.requests.size(), 0);
        QCOMPARE(service.requests.size(), 1);
    }

    // A request sent once whose answer stalls after the request went out
    // whole may have been received; one that never went out whole, that may
    // be sent again, or that only reads could not reach the service.
    void stallAfterTheRequestWentOut_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("readsOnly");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<QString>("message");
        const int silent = int(Server::Answer::silent);
        QTest::newRow("POST, no answer") << QByteArray("POST") << false << false << silent << 30 << kLost;
        QTest::newRow("PATCH, no answer") << QByteArray("PATCH") << false << false << silent << 30 << kLost;
        QTest::newRow("POST without a body, no answer") << QByteArray("POST") << false << false << silent << 0 << kLost;
        QTest::newRow("a PUT marked to go once, no answer")
            << QByteArray("PUT") << true << false << silent << 30 << kLost;
        QTest::newRow("POST, a head and then nothing")
            << QByteArray("POST") << false << false << int(Server::Answer::headThenSilent) << 30 << kLost;
        QTest::newRow("GET, no answer") << QByteArray("GET") << false << false << silent << 0 << kUnreached;
        QTest::newRow("a POST that only reads, no answer")
            << QByteArray("POST") << false << true << silent << 30 << kUnreached;
        // More than the sockets' buffers hold on the way.
        QTest::newRow("POST whose body the service never takes")
            << QByteArray("POST") << false << false << int(Server::Answer::takesNoBody) << 64 * 1024 * 1024
            << kUnreached;
    }
    void stallAfterTheRequestWentOut()
    {
        QFETCH(QByteArray, verb);
        QFETCH(bool, marked);
        QFETCH(bool, readsOnly);
        QFETCH(int, answer);
        QFETCH(int, bodyBytes);
        QFETCH(QString, message);
        Server service;
        service.answer = Server::Answer(answer);
        ProxyEnvironment direct;
        net::Client client;
        Outcome outcome;
        net::Request r(QUrl(service.base() + QStringLiteral("/api/v1/tasks")), verb);
        r.body = QByteArray(bodyBytes, 'x');
        r.sendOnce = marked;
        r.readsOnly = readsOnly;
        r.stallMs = 300;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        const net::Result& result = outcome.results.first();
        QCOMPARE(result.failure, Failure::stalled);
        QCOMPARE(net::failureMessage(result, QStringLiteral("Todoist")), message);
        QCOMPARE(result.answerLost, message == kLost);
        QCOMPARE(service.requests.size(), 1);
    }

    // Requests sent once take the connection a request before kept open,
    // one after another, instead of a new one each.
    void requestsSentOnceKeepTheConnection()
    {
        Server service;
        ProxyEnvironment direct;
        net::Client client;
        Outcome outcome;
        client.send(net::Request(QUrl(service.base() + QStringLiteral("/api/v1/tasks"))), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        for (int i = 0; i < 5; ++i) {
            net::Request r(QUrl(service.base() + QStringLiteral("/api/v1/tasks")), i % 2 ? "PATCH" : "POST");
            r.body = R"({"content":"Buy milk"})";
            client.send(std::move(r), outcome.done());
            QTRY_COMPARE(outcome.results.size(), i + 2);
            QVERIFY(outcome.results.last().ok());
        }
        QCOMPARE(service.requests.size(), 6);
        QCOMPARE(service.connections, 1);
    }

    // A request sent once without a body (nothing to go back to, so
    // libcurl would send it again as it is) on a connection that was kept
    // and is closed unanswered reaches the service once, and may have been
    // received.
    void requestWithoutABodyOnAKeptConnectionGoesOnce_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("marked");
        QTest::newRow("POST without a body") << QByteArray("POST") << false;
        QTest::newRow("a DELETE marked to go once") << QByteArray("DELETE") << true;
    }
    void requestWithoutABodyOnAKeptConnectionGoesOnce()
    {
        QFETCH(QByteArray, verb);
        QFETCH(bool, marked);
        Server service;
        ProxyEnvironment direct;
        net::Client client;
        Outcome opened, outcome;
        client.send(net::Request(QUrl(service.base() + QStringLiteral("/api/v1/tasks"))), opened.done());
        QTRY_COMPARE(opened.results.size(), 1);
        service.answer = Server::Answer::closeUnanswered;
        net::Request r(QUrl(service.base() + QStringLiteral("/api/v1/tasks/1")), verb);
        r.sendOnce = marked;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(outcome.results.size(), 1);
        QCOMPARE(service.requests.size(), 2);
        const net::Result& result = outcome.results.first();
        QCOMPARE(result.failure, Failure::unreachable);
        QVERIFY(result.answerLost);
        QCOMPARE(net::failureMessage(result, QStringLiteral("Todoist")),
            QStringLiteral("The connection to Todoist closed before the answer came. Todoist may have received the "
                           "request."));
        // Nothing sends it later either.
        QTest::qWait(200);
        QCOMPARE(service.requests.size(), 2);
    }

    // While a request waits on a silent service, no byte flows that could
    // escape the callbacks: the guard's thread sleeps.
    void guardSleepsWhileTheServiceIsSilent()
    {
        Server service;
        service.answer = Server::Answer::silent;
        ProxyEnvironment direct;
        net::Client client;
        Outcome outcome;
        net::Request r(QUrl(service.base() + QStringLiteral("/api/v1/updates")));
        r.stallMs = 60000;
        client.send(std::move(r), outcome.done());
        QTRY_COMPARE(service.requests.size(), 1);
        // The request has gone out and the network thread waits; the guard
        // has looked a round after its last perform.
        const auto settled = [] {
            const std::optional<qint64> first = wakeupsOf("quorent-guard");
            QTest::qWait(300);
            return first && first == wakeupsOf("quorent-guard");
        };
        for (int tries = 0; tries < 10 && !settled(); ++tries) { }
        const std::optional<qint64> before = wakeupsOf("quorent-guard");
        QEventLoop idle;
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
        const std::optional<qint64> after = wakeupsOf("quorent-guard");
        QVERIFY(before && after);
        QVERIFY2(*after - *before <= 1,
            qPrintable(QStringLiteral("the guard woke %1 times in a second").arg(*after - *before)));
        QCOMPARE(outcome.results.size(), 0);
        client.dropAll();
    }

    // The pages a large answer leaves are given back on the trim thread, not
    // while the main thread is busy (the give-back holds the allocator's
    // locks the main thread's allocations wait on), but once it waits for work.
    void memoryGivenBackOnlyWhileTheMainThreadWaits()
    {
        Server service;
        service.bytes = 1024 * 1024;
        ProxyEnvironment direct;
        g_trims = 0;
        g_trimsWhileBusy = 0;
        g_trimsElsewhere = 0;
        net::Client client;
        Outcome outcome;
        // Busy from the answer on, for longer than any wait for the answers to pause.
        g_mainBusy = true;
        client.send(net::Request(QUrl(service.base() + QStringLiteral("/api/v1/tasks"))), outcome.done());
        QElapsedTimer busy;
        busy.start();
        while (outcome.results.isEmpty() && busy.elapsed() < 30000)
            QCoreApplication::processEvents();
        busy.restart();
        while (busy.elapsed() < 800)
            QCoreApplication::processEvents();
        g_mainBusy = false;
        QCOMPARE(outcome.results.size(), 1);
        QVERIFY(outcome.results.first().ok());
        QCOMPARE(g_trimsWhileBusy.load(), 0);

        QEventLoop waiting;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &waiting, [&] {
            if (g_trims > 0)
                waiting.quit();
        });
        check.start(50);
        QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
        waiting.exec();
        QCOMPARE(g_trims.load(), 1);
        QCOMPARE(g_trimsElsewhere.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetOutcomes)
#include "tst_netoutcomes.moc"
