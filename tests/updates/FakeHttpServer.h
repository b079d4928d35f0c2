#pragma once

#include "support/HostileHttp.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A tiny HTTP/1.1 server on 127.0.0.1 that answers each path with a set
// response, sent in slices so clients see the body arrive over time.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // Without a length the body ends when the connection closes.
        bool sendLength = true;
        int slices = 1;
        int sliceDelayMs = 2;
        // Announce more than is sent, as a connection cut off mid-body.
        qsizetype announcedLength = -1;
        // Sent as they are, each ending in CRLF ("Location: ...\r\n").
        QByteArray extraHeaders = {};
    };

    // `address`: 127.0.0.2 stands for another host.
    explicit FakeHttpServer(QObject* parent = nullptr, const QHostAddress& address = QHostAddress::LocalHost)
        : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
        m_server.listen(address, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://%1:%2").arg(m_server.serverAddress().toString()).arg(port()); }
    QUrl url(const QString& path) const { return QUrl(base() + path); }

    void route(const QString& path, const Response& response) { m_routes.insert(path, response); }
    // Every request target received, path and query.
    const QList<QUrl>& requests() const { return m_requests; }
    int requestCount(const QString& path) const
    {
        int n = 0;
        for (const QUrl& u : m_requests)
            n += u.path() == path;
        return n;
    }
    void close() { m_server.close(); }

    // Answers the next requests as a hostile server would (support/HostileHttp.h).
    void misbehave(const QJsonObject& how) { m_switches.arm(how); }
    // What reached the other host a redirect points at.
    QList<QByteArray> trapReceived() const { return m_trap.received(); }
    // Bytes a huge or endless answer wrote.
    qint64 hostileSentBytes() const { return *m_switches.sent; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        m_requests.append(target);
        if (const std::optional<QJsonObject> how = m_switches.take()) {
            hostile::answer(socket, *how, requestLine.value(1), m_trap.base(), m_switches.sent);
            return;
        }
        Response response;
        if (m_routes.contains(target.path()))
            response = m_routes.value(target.path());
        else
            response = Response { 404, "not found", "text/plain", true, 1, 2, -1 };
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status)
            + " X\r\nContent-Type: " + response.contentType + "\r\nConnection: close\r\n" + response.extraHeaders;
        if (response.sendLength)
            head += "Content-Length: "
                + QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size())
                + "\r\n";
        socket->write(head + "\r\n");
        sendSlices(socket, response.body, std::max(1, response.slices), response.sliceDelayMs);
    }

    void sendSlices(QTcpSocket* socket, const QByteArray& body, int slices, int delayMs)
    {
        QPointer<QTcpSocket> guard(socket);
        const qsizetype sliceSize = (body.size() + slices - 1) / slices;
        auto* timer = new QTimer(this);
        auto offset = std::make_shared<qsizetype>(0);
        timer->setInterval(delayMs);
        connect(timer, &QTimer::timeout, this, [guard, body, sliceSize, offset, timer] {
            if (!guard) {
                timer->deleteLater();
                return;
            }
            if (*offset < body.size()) {
                guard->write(body.mid(*offset, sliceSize));
                guard->flush();
                *offset += sliceSize;
                return;
            }
            timer->deleteLater();
            guard->disconnectFromHost();
        });
        timer->start();
    }

    QTcpServer m_server;
    hostile::Trap m_trap;
    hostile::Switches m_switches;
    QHash<QString, Response> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QUrl> m_requests;
};
