// GET /tasks?date= of the local task API over a real socket, with 10,000
// tasks stored against 10, the same ten on the asked day in both stores:
// 1,000 requests each on one keep-alive connection, alternating in blocks.
// Prints the median and p99 of each and the ratio of the medians (goal
// <= 1.5x, p99 <= 20 ms). Then the same request on a new connection each
// time, 150 of them 100 ms apart, while 130 connections from another thread
// never send a whole head (65 a byte every 100 ms, 65 nothing; each one
// closed is opened again at once): the answers and their median and worst
// times (goal: every one answered, the worst <= 1 s).
#include "localapi/LocalHttpServer.h"
#include "localapi/LocalTaskApi.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
const QDate day(2026, 3, 10);

QList<Task> tasks(int count)
{
    QList<Task> out;
    const QDateTime dayStart(day, QTime(8, 0));
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Task number %1 with a title").arg(i);
        t.emoji = QStringLiteral("📌");
        t.createdAt = base;
        // Ten on the asked day, the rest spread over the years around it.
        t.startTime = i < 10 ? dayStart.addSecs(i * 3600) : base.addSecs(qint64(i) * 7 * 3600 + 1800);
        if (i >= 10 && t.startTime->date() == day)
            t.startTime = t.startTime->addDays(400);
        t.endTime = t.startTime->addSecs(1800);
        if (i % 4 == 0)
            t.notes = QStringLiteral("Some notes for the block.");
        out.append(t);
    }
    return out;
}

struct Served {
    QTemporaryDir dir;
    std::unique_ptr<Defaults> defaults;
    ManualClock clock { QDateTime(day, QTime(9, 0)) };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<LocalTaskApi> api;
    std::unique_ptr<LocalHttpServer> server;

    explicit Served(int count)
    {
        const QString path = dir.filePath(QStringLiteral("d.json"));
        {
            Defaults seed(path);
            seed.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(tasks(count)));
            seed.flush();
        }
        defaults = std::make_unique<Defaults>(path);
        store = std::make_unique<TaskManager>(*defaults, clock);
        api = std::make_unique<LocalTaskApi>(*store, clock, [] { return token; });
        server = std::make_unique<LocalHttpServer>([this](const LocalApiRequest& r) { return api->handle(r); });
        server->setAuthorizer(
            [](const LocalApiRequest& head) { return LocalTaskApi::tokenMatches(head.authorization, token); });
        QString why;
        if (!server->listenOnLoopback(0, &why))
            qFatal("listen: %s", qPrintable(why));
    }
};

// One request and its answer on a kept connection; the time in microseconds.
struct Client {
    QTcpSocket socket;
    QByteArray buffer;
    QByteArray request;

    explicit Client(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(10000);
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        request = "GET /tasks?date=" + day.toString(Qt::ISODate).toLatin1() + " HTTP/1.1\r\nhost: 127.0.0.1\r\n"
            + "authorization: Bearer " + token.toLatin1() + "\r\n\r\n";
    }

    qint64 ask(int* tasksAnswered)
    {
        QElapsedTimer timer;
        timer.start();
        socket.write(request);
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            socket.waitForReadyRead(0);
            buffer += socket.readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            const qsizetype lengthAt = buffer.indexOf("Content-Length: ");
            const qsizetype length
                = buffer.mid(lengthAt + 16, buffer.indexOf('\r', lengthAt) - lengthAt - 16).toLongLong();
            if (buffer.size() < end + 4 + length)
                continue;
            const qint64 us = timer.nsecsElapsed() / 1000;
            *tasksAnswered = int(buffer.mid(end + 4, length).count("\"id\""));
            buffer.remove(0, end + 4 + length);
            return us;
        }
    }
};

struct Figures {
    double medianMs = 0;
    double p99Ms = 0;
};

Figures figures(std::vector<qint64> us)
{
    std::sort(us.begin(), us.end());
    return { us[us.size() / 2] / 1000.0, us[std::min(us.size() - 1, us.size() * 99 / 100)] / 1000.0 };
}

// Connections that never send a whole head, kept up from a thread of their own.
class SlowCrowd : public QObject {
public:
    SlowCrowd(quint16 port, int trickling, int idle)
        : m_port(port)
        , m_trickling(trickling)
        , m_sockets(size_t(trickling + idle), nullptr)
    {
    }

    std::atomic<int> opened { 0 };

    // In the crowd's thread.
    void start()
    {
        for (size_t i = 0; i < m_sockets.size(); ++i)
            open(i);
        auto* drip = new QTimer(this);
        QObject::connect(drip, &QTimer::timeout, this, [this] {
            const QByteArray head = "GET /tasks HTTP/1.1\r\nx-pad: " + QByteArray(20000, 'p') + "\r\n\r\n";
            for (int i = 0; i < m_trickling; ++i)
                if (QTcpSocket* s = m_sockets[size_t(i)]; s && s->state() == QAbstractSocket::ConnectedState)
                    s->write(head.mid(m_sent % head.size(), 1));
            ++m_sent;
        });
        drip->start(100);
    }

    // In the crowd's thread.
    void stop()
    {
        m_stopping = true;
        const QList<QObject*> all = children();
        qDeleteAll(all);
    }

private:
    void open(size_t i)
    {
        if (m_stopping)
            return;
        auto* socket = new QTcpSocket(this);
        m_sockets[i] = socket;
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket, i] {
            socket->deleteLater();
            open(i);
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, i] {
            if (m_sockets[i] == socket && socket->state() == QAbstractSocket::UnconnectedState) {
                socket->deleteLater();
                QTimer::singleShot(10, this, [this, i] { open(i); });
            }
        });
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        ++opened;
    }

    quint16 m_port;
    int m_trickling;
    std::vector<QTcpSocket*> m_sockets;
    qsizetype m_sent = 0;
    bool m_stopping = false;
};

// One request on a new connection: the status (0 when none came within 10 s)
// and the time from the connect to the whole answer, in microseconds.
std::pair<int, qint64> askFresh(quint16 port)
{
    const QByteArray request = "GET /tasks?date=" + day.toString(Qt::ISODate).toLatin1()
        + " HTTP/1.1\r\nhost: 127.0.0.1\r\nauthorization: Bearer " + token.toLatin1() + "\r\nconnection: close\r\n\r\n";
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(request);
    QByteArray buffer;
    while (timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        socket.waitForReadyRead(0);
        buffer += socket.readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        const qsizetype lengthAt = buffer.indexOf("Content-Length: ");
        if (end < 0 || lengthAt < 0)
            continue;
        const qsizetype length = buffer.mid(lengthAt + 16, buffer.indexOf('\r', lengthAt) - lengthAt - 16).toLongLong();
        if (buffer.size() >= end + 4 + length)
            return { buffer.mid(9, 3).toInt(), timer.nsecsElapsed() / 1000 };
    }
    return { 0, timer.nsecsElapsed() / 1000 };
}

void slowCrowd()
{
    Served served(10);
    QThread thread;
    SlowCrowd crowd(served.server->listeningPort(), 65, 65);
    crowd.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&crowd, [&crowd] { crowd.start(); });
    // Until the server holds as many as it takes.
    QElapsedTimer wait;
    wait.start();
    while (served.server->connectionCount() < served.server->limits().maxConnections && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int held = served.server->connectionCount();

    std::vector<qint64> times;
    int answered = 0;
    int refused = 0;
    for (int i = 0; i < 150; ++i) {
        const auto [status, us] = askFresh(served.server->listeningPort());
        times.push_back(us);
        answered += status == 200 ? 1 : 0;
        refused += status == 503 ? 1 : 0;
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const int opened = crowd.opened;
    QMetaObject::invokeMethod(
        &crowd, [&crowd] { crowd.stop(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    const Figures f = figures(times);
    std::printf("\nA new connection each request, 130 slow connections beside (65 a byte every 100 ms, 65 idle)\n");
    std::printf("  connections the server held: %d of %d; slow connections opened over the run: %d\n", held,
        served.server->limits().maxConnections, opened);
    std::printf("  answered %d of 150 (503: %d), median %.3f ms, worst %.3f ms (goal: all, worst <= 1000 ms)\n",
        answered, refused, f.medianMs, double(*std::max_element(times.begin(), times.end())) / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Served small(10);
    Served large(10000);
    Client smallClient(small.server->listeningPort());
    Client largeClient(large.server->listeningPort());
    std::vector<qint64> smallTimes;
    std::vector<qint64> largeTimes;
    int answered = 0;
    // Warm both up, then alternate in blocks of 50 so load on the machine falls on both.
    for (int i = 0; i < 50; ++i) {
        smallClient.ask(&answered);
        largeClient.ask(&answered);
    }
    for (int block = 0; block < 20; ++block) {
        for (int i = 0; i < 50; ++i) {
            smallTimes.push_back(smallClient.ask(&answered));
            if (answered != 10)
                qFatal("the small store answered %d tasks", answered);
        }
        for (int i = 0; i < 50; ++i) {
            largeTimes.push_back(largeClient.ask(&answered));
            if (answered != 10)
                qFatal("the large store answered %d tasks", answered);
        }
    }
    const Figures s = figures(smallTimes);
    const Figures l = figures(largeTimes);
    std::printf("GET /tasks?date= over 1,000 requests each\n");
    std::printf("  10 tasks:     median %.3f ms, p99 %.3f ms\n", s.medianMs, s.p99Ms);
    std::printf("  10,000 tasks: median %.3f ms, p99 %.3f ms (goal p99 <= 20 ms)\n", l.medianMs, l.p99Ms);
    std::printf("  ratio of the medians: %.2fx (goal <= 1.5x)\n", l.medianMs / s.medianMs);
    slowCrowd();
    return 0;
}
