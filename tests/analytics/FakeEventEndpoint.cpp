/*
 * Runs a small HTTP server on a thread of its own, so that tests can send events over a real
 * loopback connection and then look at what arrived. Each complete request is recorded first, then
 * answered by an armed misbehaviour, held back, delayed or answered at once. Calls that touch
 * sockets are passed to the server thread and waited for, while the answer settings and the
 * recorded requests are shared with the test thread under one mutex.
 */
#include "FakeEventEndpoint.h"

#include "support/HostileHttp.h"

#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class FakeEventEndpoint::Server : public QObject {
public:
    // Guards requests, status, holding, delayMs and held, which both threads use. The buffers need
    // no lock, as only the server thread touches them.
    mutable QMutex lock;
    QList<Request> requests;
    int status = 200;
    bool holding = false;
    int delayMs = 0;
    // A client may disconnect before release(); its pointer then turns null and releaseAll() skips
    // it.
    QList<QPointer<QTcpSocket>> held;
    QTcpServer* server = nullptr;
    QHash<QTcpSocket*, QByteArray> buffers;
    hostile::Switches switches;
    hostile::Trap* trap = nullptr;

    quint16 listen()
    {
        trap = new hostile::Trap(this);
        server = new QTcpServer(this);
        // Port 0 lets the system pick a free port, so servers running side by side do not collide.
        server->listen(QHostAddress::LocalHost, 0);
        connect(server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    buffers.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        return server->serverPort();
    }

    void read(QTcpSocket* socket)
    {
        // Bytes are collected per socket, since one read may bring part of a request or several
        // together.
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            Request request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            // Names are stored in lower case so that the length lookup works however the client
            // spells them.
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // The 4 is the blank line ending the headers: with headers of 100 bytes and a length
            // of 20, nothing is handled until 124 bytes are there.
            if (buffer.size() < headerEnd + 4 + length)
                return;
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);

            if (const std::optional<QJsonObject> how = switches.take()) {
                {
                    QMutexLocker locker(&lock);
                    requests.append(request);
                }
                // This ends the life of what buffer refers to, so the loop must not go round
                // again.
                buffers.remove(socket);
                hostile::answer(socket, *how, request.path, trap->base(), switches.sent);
                return;
            }
            int answer = 0;
            bool hold = false;
            int delay = 0;
            {
                // Recording the request and copying the settings under one lock ties each request
                // to the settings in force when it was recorded.
                QMutexLocker locker(&lock);
                requests.append(request);
                answer = status;
                hold = holding;
                delay = delayMs;
                if (hold)
                    held.append(socket);
            }
            if (hold)
                continue;
            if (delay > 0) {
                // The client may be gone when the timer fires, so the socket is checked again
                // before writing.
                QPointer<QTcpSocket> guard(socket);
                QTimer::singleShot(delay, this, [guard, answer] {
                    if (guard)
                        respond(guard, answer);
                });
            } else {
                respond(socket, answer);
            }
        }
    }

    static void respond(QTcpSocket* socket, int status)
    {
        // Status 0 stands for a dropped connection: the client gets no response at all.
        if (status == 0) {
            socket->abort();
            return;
        }
        socket->write(QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status)
            + QByteArrayLiteral(" Fake\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n"));
        socket->flush();
    }

    void releaseAll(int answer)
    {
        // The list is emptied under the lock and answered outside it, so each held socket is
        // answered once and setters are not kept waiting.
        QList<QPointer<QTcpSocket>> sockets;
        {
            QMutexLocker locker(&lock);
            sockets.swap(held);
        }
        for (const auto& socket : sockets)
            if (socket)
                respond(socket, answer);
    }
};

FakeEventEndpoint::FakeEventEndpoint()
{
    m_server = new Server;
    // Comes before listen(), so that the listening socket is created on the thread that serves it.
    m_server->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    m_thread.start();
    // Blocks until listen() returns, so m_port is set before baseUrl() can be called.
    QMetaObject::invokeMethod(
        m_server, [this] { m_port = m_server->listen(); }, Qt::BlockingQueuedConnection);
}

FakeEventEndpoint::~FakeEventEndpoint()
{
    m_thread.quit();
    m_thread.wait();
}

QString FakeEventEndpoint::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void FakeEventEndpoint::setStatus(int status)
{
    QMutexLocker locker(&m_server->lock);
    m_server->status = status;
}

void FakeEventEndpoint::setHolding(bool holding)
{
    QMutexLocker locker(&m_server->lock);
    m_server->holding = holding;
}

void FakeEventEndpoint::setDelayMs(int ms)
{
    QMutexLocker locker(&m_server->lock);
    m_server->delayMs = ms;
}

void FakeEventEndpoint::release(int status)
{
    // Returns once the held sockets have been answered. Calling it from the server's own thread
    // would deadlock.
    QMetaObject::invokeMethod(
        m_server, [this, status] { m_server->releaseAll(status); }, Qt::BlockingQueuedConnection);
}

QList<FakeEventEndpoint::Request> FakeEventEndpoint::requests() const
{
    QMutexLocker locker(&m_server->lock);
    return m_server->requests;
}

int FakeEventEndpoint::requestCount() const
{
    QMutexLocker locker(&m_server->lock);
    return int(m_server->requests.size());
}

int FakeEventEndpoint::heldCount() const
{
    QMutexLocker locker(&m_server->lock);
    return int(m_server->held.size());
}

void FakeEventEndpoint::misbehave(const QJsonObject& how) { m_server->switches.arm(how); }

QList<QByteArray> FakeEventEndpoint::trapReceived() const { return m_server->trap->received(); }
