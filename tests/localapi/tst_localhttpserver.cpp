// The HTTP layer of the local task API under hostile load: bodies refused
// at the request head whatever their size (RSS watched while the test
// streams them), chunked bodies counted as they come, idle and trickling
// connections, the cap on open connections, and malformed heads.

#include "localapi/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray goodToken = "Bearer 0123456789abcdef0123456789abcdef";

qint64 rssBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// A server whose handler counts the requests it was handed and echoes the body size.
struct Served {
    int handled = 0;
    qsizetype lastBodySize = -1;
    LocalHttpServer server { [this](const LocalApiRequest& r) {
        ++handled;
        lastBodySize = r.body.size();
        return LocalApiResponse { 200, "{\"size\":" + QByteArray::number(r.body.size()) + "}" };
    } };

    explicit Served(const LocalHttpServer::Limits& limits = {})
    {
        server.setLimits(limits);
        server.setAuthorizer([](const LocalApiRequest& head) { return head.authorization == goodToken; });
        // One route open without the token, answered from its head.
        server.setHeadAnswer([](const LocalApiRequest& head) -> std::optional<LocalApiResponse> {
            if (head.path != QLatin1String("/open"))
                return std::nullopt;
            return LocalApiResponse { 200, "{\"open\":true}" };
        });
        QString why;
        if (!server.listenOnLoopback(0, &why))
            qFatal("listen: %s", qPrintable(why));
    }
    quint16 port() const { return server.listeningPort(); }
};

struct Answer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Parses one answer at the front of `buffer`; nullopt while it is incomplete.
std::optional<Answer> takeAnswer(QByteArray& buffer)
{
    // An interim 100 Continue comes before the answer.
    while (buffer.startsWith("HTTP/1.1 100")) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        buffer.remove(0, end + 4);
    }
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    Answer a;
    a.head = buffer.left(end);
    a.status = a.head.mid(9, 3).toInt();
    qsizetype length = 0;
    for (const QByteArray& line : a.head.split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (buffer.size() < end + 4 + length)
        return std::nullopt;
    a.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return a;
}

// Sends `head`, then streams `bodyBytes` of body (as chunks when `chunked`)
// from one reused block, never holding more than a little of it, until an
// answer arrives or all is sent.
struct Upload {
    int status = 0;
    qint64 sentBeforeAnswer = 0;
    qint64 peakRssGrowth = 0;
    qint64 elapsedMs = 0;
};

Upload upload(quint16 port, const QByteArray& head, qint64 bodyBytes, bool chunked)
{
    Upload result;
    const qint64 baseline = rssBytes();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return result;
    QElapsedTimer timer;
    timer.start();
    socket.write(head);
    const QByteArray block(64 * 1024, 'x');
    QByteArray received;
    qint64 sent = 0;
    bool finalChunkSent = !chunked;
    while (timer.elapsed() < 120000) {
        if (const auto answer = takeAnswer(received)) {
            result.status = answer->status;
            break;
        }
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        if (sent < bodyBytes && socket.bytesToWrite() < 256 * 1024) {
            const qint64 n = std::min<qint64>(block.size(), bodyBytes - sent);
            if (chunked)
                socket.write(QByteArray::number(n, 16) + "\r\n" + block.left(n) + "\r\n");
            else
                socket.write(block.constData(), n);
            sent += n;
        } else if (sent >= bodyBytes && !finalChunkSent) {
            socket.write("0\r\n\r\n");
            finalChunkSent = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.waitForReadyRead(0);
        received += socket.readAll();
        result.peakRssGrowth = std::max(result.peakRssGrowth, rssBytes() - baseline);
    }
    result.sentBeforeAnswer = sent;
    result.elapsedMs = timer.elapsed();
    return result;
}

// Sends raw bytes and waits for one answer.
Answer exchange(quint16 port, const QByteArray& bytes, int timeoutMs = 20000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write(bytes);
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.waitForReadyRead(0);
        received += socket.readAll();
        if (const auto answer = takeAnswer(received))
            return *answer;
        if (socket.state() == QAbstractSocket::UnconnectedState)
            break;
    }
    return {};
}

// Raises the open-file limit to its ceiling; returns what it is then.
qint64 raiseFileLimit()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    return qint64(std::min<rlim_t>(limit.rlim_cur, 1 << 30));
}

} // namespace

class TestLocalHttpServer : public QObject {
    Q_OBJECT
private slots:
    void refusedAtTheHead_data();
    void refusedAtTheHead();
    void bodiesWithinTheLimitArrive_data();
    void bodiesWithinTheLimitArrive();
    void malformedHeads_data();
    void malformedHeads();
    void idleConnectionsAreClosed();
    void openConnectionsAreCapped();
    void aHeadMustComeWholeByItsDeadline_data();
    void aHeadMustComeWholeByItsDeadline();
    void slowConnectionsKeepNoClientOut_data();
    void slowConnectionsKeepNoClientOut();
    void aTrickledRequestDelaysNoOther();
    void keepAliveServesManyRequests();
    void aWholeHeadIsNeverEvicted_data();
    void aWholeHeadIsNeverEvicted();
};

void TestLocalHttpServer::refusedAtTheHead_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<int>("status");

    constexpr qint64 mb200 = 200LL * 1000 * 1000;
    constexpr qint64 mib512 = 512LL * 1024 * 1024;
    QTest::newRow("200 MB, no token") << QByteArray("/tasks") << QByteArray() << mb200 << false << 401;
    QTest::newRow("200 MB, wrong token") << QByteArray("/tasks") << QByteArray("Bearer wrong") << mb200 << false << 401;
    QTest::newRow("512 MiB, no token") << QByteArray("/tasks") << QByteArray() << mib512 << false << 401;
    QTest::newRow("512 MiB, wrong token")
        << QByteArray("/tasks") << QByteArray("Bearer wrong") << mib512 << false << 401;
    QTest::newRow("200 MB, good token") << QByteArray("/tasks") << goodToken << mb200 << false << 413;
    QTest::newRow("512 MiB, good token") << QByteArray("/tasks") << goodToken << mib512 << false << 413;
    QTest::newRow("just over the limit") << QByteArray("/tasks") << goodToken << qint64(LocalTaskApi::maxBodyBytes + 1)
                                         << false << 413;
    QTest::newRow("200 MB chunked, no token") << QByteArray("/tasks") << QByteArray() << mb200 << true << 401;
    QTest::newRow("200 MB chunked, good token") << QByteArray("/tasks") << goodToken << mb200 << true << 413;
    QTest::newRow("512 MiB chunked, good token") << QByteArray("/tasks") << goodToken << mib512 << true << 413;
    // Answered from the head whatever follows it, the token or none.
    QTest::newRow("200 MB to a route answered at the head, no token")
        << QByteArray("/open") << QByteArray() << mb200 << false << 200;
    QTest::newRow("200 MB chunked to a route answered at the head, good token")
        << QByteArray("/open") << goodToken << mb200 << true << 200;
}

void TestLocalHttpServer::refusedAtTheHead()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, authorization);
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, chunked);
    QFETCH(int, status);

    Served s;
    QByteArray head = "POST " + target + " HTTP/1.1\r\nhost: 127.0.0.1\r\ncontent-type: application/json\r\n";
    if (!authorization.isEmpty())
        head += "authorization: " + authorization + "\r\n";
    head += chunked ? QByteArray("transfer-encoding: chunked\r\n")
                    : "content-length: " + QByteArray::number(bodyBytes) + "\r\n";
    head += "\r\n";
    const Upload u = upload(s.port(), head, bodyBytes, chunked);
    QCOMPARE(u.status, status);
    QCOMPARE(s.handled, 0);
    // Answered at the head (or, chunked, once the limit was passed): what
    // was sent by then is what the socket buffers held, far from the whole.
    const qint64 bound = chunked && status == 413 ? LocalTaskApi::maxBodyBytes + 16 * 1024 * 1024 : 16 * 1024 * 1024;
    QVERIFY2(u.sentBeforeAnswer < bound, qPrintable(QString::number(u.sentBeforeAnswer)));
    QVERIFY2(u.peakRssGrowth < 10 * 1024 * 1024, qPrintable(QString::number(u.peakRssGrowth)));
    QVERIFY2(u.elapsedMs < 10000, qPrintable(QString::number(u.elapsedMs)));
    // The server serves on.
    const Answer next = exchange(s.port(), "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n");
    QCOMPARE(next.status, 200);
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), 0, 10000);
}

void TestLocalHttpServer::bodiesWithinTheLimitArrive_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<qsizetype>("bodySize");

    const QByteArray auth = "authorization: " + goodToken + "\r\n";
    const QByteArray full(LocalTaskApi::maxBodyBytes, 'a');
    QTest::newRow("exactly the limit") << "POST /tasks HTTP/1.1\r\n" + auth
            + "content-length: " + QByteArray::number(full.size()) + "\r\n\r\n"
            + full << 200 << full.size();
    QTest::newRow("chunked with extension and trailer") << "POST /tasks HTTP/1.1\r\n" + auth
            + "transfer-encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nx-trailer: 1\r\n\r\n"
                                                        << 200 << qsizetype(11);
    QTest::newRow("expect 100-continue") << "POST /tasks HTTP/1.1\r\n" + auth
            + "expect: 100-continue\r\ncontent-length: 2\r\n\r\n{}"
                                         << 200 << qsizetype(2);
    QTest::newRow("a route answered at the head, no body")
        << QByteArray("GET /open HTTP/1.1\r\n\r\n") << 200 << qsizetype(-1);
    QTest::newRow("wrong token, no body")
        << QByteArray("GET /tasks HTTP/1.1\r\nauthorization: Bearer x\r\n\r\n") << 401 << qsizetype(-1);
    QTest::newRow("chunked over the limit by one") << "POST /tasks HTTP/1.1\r\n" + auth
            + "transfer-encoding: chunked\r\n\r\n" + QByteArray::number(LocalTaskApi::maxBodyBytes, 16) + "\r\n" + full
            + "\r\n1\r\nb\r\n0\r\n\r\n" << 413 << qsizetype(-1);
}

void TestLocalHttpServer::bodiesWithinTheLimitArrive()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(qsizetype, bodySize);

    Served s;
    const Answer a = exchange(s.port(), request);
    QCOMPARE(a.status, status);
    QCOMPARE(s.lastBodySize, bodySize);
    QVERIFY(a.head.contains("Content-Type: application/json"));
    QVERIFY(a.body.startsWith('{'));
}

void TestLocalHttpServer::malformedHeads_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    const QByteArray auth = "authorization: " + goodToken + "\r\n";
    QTest::newRow("length and chunked") << "POST /tasks HTTP/1.1\r\n" + auth
            + "content-length: 5\r\ntransfer-encoding: chunked\r\n\r\n0\r\n\r\n"
                                        << 400;
    QTest::newRow("two lengths") << "POST /tasks HTTP/1.1\r\n" + auth
            + "content-length: 2\r\ncontent-length: 3\r\n\r\n{}"
                                 << 400;
    QTest::newRow("signed length") << "POST /tasks HTTP/1.1\r\n" + auth + "content-length: +2\r\n\r\n{}" << 400;
    QTest::newRow("gzip coding") << "POST /tasks HTTP/1.1\r\n" + auth + "transfer-encoding: gzip\r\n\r\n" << 501;
    QTest::newRow("bad chunk size") << "POST /tasks HTTP/1.1\r\n" + auth + "transfer-encoding: chunked\r\n\r\nzz\r\n"
                                    << 400;
    QTest::newRow("folded header") << "GET /tasks HTTP/1.1\r\n" + auth + " folded: yes\r\n\r\n" << 400;
    QTest::newRow("no version") << QByteArray("GET /tasks\r\n\r\n") << 400;
    QTest::newRow("HTTP/2") << "GET /tasks HTTP/2.0\r\n" + auth + "\r\n" << 505;
    QTest::newRow("absolute target") << "GET http://x/tasks HTTP/1.1\r\n" + auth + "\r\n" << 400;
    QTest::newRow("head too large") << "GET /tasks HTTP/1.1\r\n" + auth + "x-big: " + QByteArray(64 * 1024, 'b')
            + "\r\n\r\n" << 431;
    QTest::newRow("unknown expectation") << "POST /tasks HTTP/1.1\r\n" + auth
            + "expect: magic\r\ncontent-length: 2\r\n\r\n{}"
                                         << 417;
}

void TestLocalHttpServer::malformedHeads()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);

    Served s;
    const Answer a = exchange(s.port(), request);
    QCOMPARE(a.status, status);
    QCOMPARE(s.handled, 0);
    QVERIFY(a.body.contains("\"error\""));
}

void TestLocalHttpServer::idleConnectionsAreClosed()
{
    // Each connection is two descriptors here, the client's and the server's.
    const int count = int(std::min<qint64>(3000, (raiseFileLimit() - 200) / 2));
    if (count < 3000)
        qWarning("the open-file limit allows %d idle connections, not 3000", count);
    LocalHttpServer::Limits limits;
    limits.headTimeoutMs = 1500;
    limits.maxConnections = 4000;
    Served s(limits);
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    int connected = 0;
    int closed = 0;
    // How long the shortest-lived connection stayed open: closed for sending
    // no whole head, never before its deadline (however slowly a loaded
    // machine opens the rest).
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> openedAt(size_t(count), -1);
    qint64 shortestLife = std::numeric_limits<qint64>::max();
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QObject::connect(socket.get(), &QTcpSocket::connected, [&connected] { ++connected; });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, [&, i] {
            ++closed;
            if (openedAt[size_t(i)] >= 0)
                shortestLife = std::min(shortestLife, clock.elapsed() - openedAt[size_t(i)]);
        });
        // Before the server can have accepted it, so the life measured is no shorter than the server's.
        openedAt[size_t(i)] = clock.elapsed();
        socket->connectToHost(QHostAddress::LocalHost, s.port());
        clients.push_back(std::move(socket));
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(connected, count, 60000);
    // Some of them began a request and stopped.
    for (int i = 0; i < count; i += 3)
        clients[size_t(i)]->write("GET /tasks HTTP/1.1\r\nauthor");
    QTRY_COMPARE_WITH_TIMEOUT(closed, count, 60000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(shortestLife >= limits.headTimeoutMs * 94 / 100, qPrintable(QString::number(shortestLife)));
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), 0, 10000);
    QCOMPARE(s.handled, 0);
    const Answer next = exchange(s.port(), "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n");
    QCOMPARE(next.status, 200);
}

void TestLocalHttpServer::openConnectionsAreCapped()
{
    LocalHttpServer::Limits limits;
    limits.maxConnections = 5;
    Served s(limits);
    // Every connection has a request under way: its body is coming.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < limits.maxConnections; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(held.back()->waitForConnected(10000));
        held.back()->write("POST /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\ncontent-length: 100\r\n\r\n{");
    }
    // Their heads read: a connection still waiting for its head would make room.
    QTRY_COMPARE_WITH_TIMEOUT(s.server.requestsUnderWay(), limits.maxConnections, 10000);
    const Answer refused = exchange(s.port(), "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n");
    QCOMPARE(refused.status, 503);
    QCOMPARE(s.handled, 0);
    QCOMPARE(s.server.connectionCount(), limits.maxConnections);
    held.pop_back();
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), limits.maxConnections - 1, 10000);
    QCOMPARE(exchange(s.port(), "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n").status, 200);
    // The bodies under way were never cut off.
    for (const auto& socket : held)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

void TestLocalHttpServer::aHeadMustComeWholeByItsDeadline_data()
{
    // Sent at once: a request answered first on the same connection.
    QTest::addColumn<bool>("answeredFirst");
    // Sent at once of the head, then the rest a byte every 50 ms (none: nothing more).
    QTest::addColumn<QByteArray>("begun");
    QTest::addColumn<bool>("trickles");

    QTest::newRow("nothing sent") << false << QByteArray() << false;
    QTest::newRow("half a head, then nothing") << false << QByteArray("GET /tasks HTTP/1.1\r\nauthoriz") << false;
    QTest::newRow("a byte at a time") << false << QByteArray() << true;
    QTest::newRow("kept open after an answer, then a byte at a time") << true << QByteArray() << true;
    QTest::newRow("kept open after an answer, then half a head")
        << true << QByteArray("GET /tasks HTTP/1.1\r\nx") << false;
}

void TestLocalHttpServer::aHeadMustComeWholeByItsDeadline()
{
    QFETCH(bool, answeredFirst);
    QFETCH(QByteArray, begun);
    QFETCH(bool, trickles);
    LocalHttpServer::Limits limits;
    limits.headTimeoutMs = 300;
    // Far beyond the test's length: only the head's deadline can close it.
    limits.idleTimeoutMs = 600000;
    Served s(limits);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, s.port());
    QVERIFY(socket.waitForConnected(10000));
    const QByteArray request = "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n";
    if (answeredFirst) {
        socket.write(request);
        QByteArray received;
        std::optional<Answer> answer;
        QTRY_VERIFY_WITH_TIMEOUT(
            (received += socket.readAll(), answer = answer ? answer : takeAnswer(received)), 10000);
        QCOMPARE(answer->status, 200);
    }
    socket.write(begun);
    // A head that would take minutes to send whole, each byte in time for the one before.
    const QByteArray slow = "GET /tasks HTTP/1.1\r\nx-pad: " + QByteArray(20000, 'p') + "\r\n\r\n";
    qsizetype sent = 0;
    QTimer drip;
    drip.setInterval(50);
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (socket.state() == QAbstractSocket::ConnectedState)
            socket.write(slow.mid(sent++, 1));
    });
    if (trickles)
        drip.start();

    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 20000);
    QCOMPARE(s.handled, answeredFirst ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), 0, 10000);
}

void TestLocalHttpServer::slowConnectionsKeepNoClientOut_data()
{
    QTest::addColumn<int>("trickling");
    QTest::addColumn<int>("idle");
    QTest::newRow("130 sending their heads a byte at a time") << 130 << 0;
    QTest::newRow("130 idle") << 0 << 130;
    QTest::newRow("65 of each") << 65 << 65;
}

void TestLocalHttpServer::slowConnectionsKeepNoClientOut()
{
    QFETCH(int, trickling);
    QFETCH(int, idle);
    LocalHttpServer::Limits limits;
    // Far beyond the test's length: no slow connection is closed for its time.
    limits.headTimeoutMs = 600000;
    limits.idleTimeoutMs = 600000;
    Served s(limits);
    QVERIFY(trickling + idle > limits.maxConnections);
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    int connected = 0;
    for (int i = 0; i < trickling + idle; ++i) {
        slow.push_back(std::make_unique<QTcpSocket>());
        QObject::connect(slow.back().get(), &QTcpSocket::connected, [&connected] { ++connected; });
        slow.back()->connectToHost(QHostAddress::LocalHost, s.port());
    }
    QTRY_COMPARE_WITH_TIMEOUT(connected, trickling + idle, 30000);
    // A head that would take minutes to send whole.
    const QByteArray head
        = "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\nx-pad: " + QByteArray(20000, 'p') + "\r\n\r\n";
    qsizetype sent = 0;
    QTimer drip;
    drip.setInterval(50);
    QObject::connect(&drip, &QTimer::timeout, [&] {
        for (int i = 0; i < trickling; ++i)
            slow[size_t(i)]->write(head.mid(sent, 1));
        ++sent;
    });
    drip.start();
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), limits.maxConnections, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(sent >= 3, 10000);

    const QByteArray request = "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n";
    for (int i = 0; i < 3; ++i)
        QCOMPARE(exchange(s.port(), request).status, 200);
    drip.stop();
    QCOMPARE(s.handled, 3);
    QVERIFY(s.server.connectionCount() <= limits.maxConnections);
}

void TestLocalHttpServer::aTrickledRequestDelaysNoOther()
{
    LocalHttpServer::Limits limits;
    limits.idleTimeoutMs = 4000;
    Served s(limits);
    // One client sends its head a byte at a time, another its body.
    const QByteArray slowHead
        = "POST /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\ncontent-length: 400\r\n\r\n";
    QTcpSocket headTrickle;
    QTcpSocket bodyTrickle;
    headTrickle.connectToHost(QHostAddress::LocalHost, s.port());
    bodyTrickle.connectToHost(QHostAddress::LocalHost, s.port());
    QVERIFY(headTrickle.waitForConnected(10000));
    QVERIFY(bodyTrickle.waitForConnected(10000));
    bodyTrickle.write(slowHead);
    qsizetype headAt = 0;
    QTimer drip;
    drip.setInterval(20);
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (headAt < slowHead.size())
            headTrickle.write(slowHead.mid(headAt++, 1));
        bodyTrickle.write("x");
    });
    drip.start();

    QElapsedTimer timer;
    qint64 worst = 0;
    for (int i = 0; i < 40; ++i) {
        timer.start();
        const Answer a = exchange(s.port(), "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n");
        worst = std::max(worst, timer.elapsed());
        QCOMPARE(a.status, 200);
        QTest::qWait(20);
    }
    drip.stop();
    QVERIFY2(worst < 1000, qPrintable(QString::number(worst)));
    QCOMPARE(s.handled, 40);
    // The head that took longer than the idle time was cut off.
    QTRY_COMPARE_WITH_TIMEOUT(headTrickle.state(), QAbstractSocket::UnconnectedState, 20000);
}

void TestLocalHttpServer::keepAliveServesManyRequests()
{
    Served s;
    QByteArray pipelined;
    for (int i = 0; i < 20; ++i)
        pipelined += "POST /tasks HTTP/1.1\r\nauthorization: " + goodToken
            + "\r\ncontent-length: " + QByteArray::number(i) + "\r\n\r\n" + QByteArray(i, 'p');
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, s.port());
    QVERIFY(socket.waitForConnected(10000));
    socket.write(pipelined);
    QByteArray received;
    QList<QByteArray> bodies;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            received += socket.readAll();
            while (const auto a = takeAnswer(received))
                bodies << a->body;
            return bodies.size() == 20;
        }(),
        20000);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(bodies[i], "{\"size\":" + QByteArray::number(i) + "}");
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
}

void TestLocalHttpServer::aWholeHeadIsNeverEvicted_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("kept open") << "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\n\r\n";
    QTest::newRow("closed after the answer")
        << "GET /tasks HTTP/1.1\r\nauthorization: " + goodToken + "\r\nconnection: close\r\n\r\n";
    QTest::newRow("with its body") << "POST /tasks HTTP/1.1\r\nauthorization: " + goodToken
            + "\r\ncontent-length: 2\r\n\r\n{}";
    QTest::newRow("answered from its head") << QByteArray("GET /open HTTP/1.1\r\n\r\n");
}

// The cap full of connections that sent nothing; a client sends its whole
// request, and more connections come before the server has read it: those
// still waiting for a head make room, the client is answered.
void TestLocalHttpServer::aWholeHeadIsNeverEvicted()
{
    QFETCH(QByteArray, request);
    LocalHttpServer::Limits limits;
    limits.maxConnections = 4;
    limits.headTimeoutMs = 600000;
    limits.idleTimeoutMs = 600000;
    Served s(limits);
    std::vector<std::unique_ptr<QTcpSocket>> headless;
    const auto connectHeadless = [&] {
        headless.push_back(std::make_unique<QTcpSocket>());
        headless.back()->connectToHost(QHostAddress::LocalHost, s.port());
        return headless.back()->waitForConnected(10000);
    };
    for (int i = 0; i < limits.maxConnections; ++i)
        QVERIFY(connectHeadless());
    QTRY_COMPARE_WITH_TIMEOUT(s.server.connectionCount(), limits.maxConnections, 10000);

    // The kernel takes these connections while the server's loop does not
    // run: it accepts them all in one go, the client's first.
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, s.port());
    QVERIFY(client.waitForConnected(10000));
    client.write(request);
    QVERIFY(client.waitForBytesWritten(10000));
    for (int i = 0; i < limits.maxConnections; ++i)
        QVERIFY(connectHeadless());

    QByteArray received;
    std::optional<Answer> answer;
    QTRY_VERIFY_WITH_TIMEOUT((received += client.readAll(), answer = answer ? answer : takeAnswer(received))
            || client.state() == QAbstractSocket::UnconnectedState,
        10000);
    received += client.readAll();
    answer = answer ? answer : takeAnswer(received);
    QVERIFY2(answer, "the client was cut off");
    QCOMPARE(answer->status, 200);
    QCOMPARE(s.handled, request.startsWith("GET /open") ? 0 : 1);
    QVERIFY(s.server.connectionCount() <= limits.maxConnections);
}

QTEST_GUILESS_MAIN(TestLocalHttpServer)
#include "tst_localhttpserver.moc"
