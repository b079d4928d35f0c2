#pragma once

// Hostile answers for the in-process C++ fakes, armed with the switches the
// Node fakes take (tests/support/FakeServices.h misbehave()):
//   {"mode": "redirect" | "huge" | "endless" | "stall" | "html" | "invalidUtf8"
//            | "rateLimited" | "unauthorized" | "malformed" ("form": "garbageStatus"
//            or "badChunk"),
//    "status" (the redirect's, 302; html's, 200), "times" (1), "retryAfter"
//    (2 s for 429; null sends none), "bytes" (huge: 200 MiB), "chunked"
//    (huge without a length)}
// A redirect points at a Trap on 127.0.0.2 that records whatever reaches it.
//
//     hostile::Trap trap;                       // another host
//     hostile::Switches switches;               // held by the fake
//     switches.arm({{"mode", "endless"}});
//     // in the fake, once a request's head is read:
//     if (const auto how = switches.take())
//         return hostile::answer(socket, *how, target, trap.base());

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <memory>
#include <optional>

namespace hostile {

// Another host: listens on 127.0.0.2 and records the head and body of each
// request; answers 200 with an empty JSON list, so a client that followed a
// redirect there would carry on.
class Trap : public QObject {
public:
    explicit Trap(QObject* parent = nullptr)
        : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    const QByteArray bytes = socket->readAll();
                    {
                        QMutexLocker lock(&m_mutex);
                        m_received.append(bytes);
                    }
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n[]");
                });
            }
        });
        m_server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0);
    }
    bool isListening() const { return m_server.isListening(); }
    QString base() const { return QStringLiteral("http://127.0.0.2:%1").arg(m_server.serverPort()); }
    // Every piece of a request that reached this host, as received.
    QList<QByteArray> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }

private:
    QTcpServer m_server;
    mutable QMutex m_mutex;
    QList<QByteArray> m_received;
};

// The switches armed for a fake; any thread may arm or take.
class Switches {
public:
    void arm(const QJsonObject& how)
    {
        QMutexLocker lock(&m_mutex);
        m_how = how;
        m_left = how.value(QStringLiteral("times")).toInt(1);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_left = 0;
    }
    // The switch for the next request, used up after "times" requests.
    std::optional<QJsonObject> take()
    {
        QMutexLocker lock(&m_mutex);
        if (m_left <= 0)
            return std::nullopt;
        --m_left;
        return m_how;
    }
    // Bytes a huge or endless answer wrote so far.
    std::shared_ptr<std::atomic<qint64>> sent = std::make_shared<std::atomic<qint64>>(0);

private:
    QMutex m_mutex;
    QJsonObject m_how;
    int m_left = 0;
};

namespace detail {
    inline QByteArray head(int status, const QByteArray& headers)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\n" + headers + "\r\n";
    }
} // namespace detail

// Answers the request for `target` (its path and query) on `socket` as `how`
// says. Huge and endless answers are written as the client reads, so nothing
// piles up in the fake, and stop when the client goes; `sent` counts them.
inline void answer(QTcpSocket* socket, const QJsonObject& how, const QByteArray& target, const QString& trapBase,
    std::shared_ptr<std::atomic<qint64>> sent = {})
{
    const QString mode = how.value(QStringLiteral("mode")).toString();
    const int status = how.value(QStringLiteral("status")).toInt(0);
    if (mode == QLatin1String("redirect")) {
        socket->write(detail::head(status ? status : 302,
            "Location: " + trapBase.toLatin1() + target + "\r\nContent-Length: 0\r\nConnection: close\r\n"));
        socket->disconnectFromHost();
        return;
    }
    if (mode == QLatin1String("html")) {
        const QByteArray page = "<!DOCTYPE html><html><body><h1>Bad Gateway</h1></body></html>";
        socket->write(detail::head(status ? status : 200,
                          "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.size())
                              + "\r\nConnection: close\r\n")
            + page);
        socket->disconnectFromHost();
        return;
    }
    if (mode == QLatin1String("invalidUtf8")) {
        const QByteArray bytes = QByteArray(R"([{"id":"1","name":")") + QByteArray("\xff\xfe\xc3\x28", 4) + "\"}]";
        socket->write(detail::head(200,
                          "Content-Type: application/json; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n")
            + bytes);
        socket->disconnectFromHost();
        return;
    }
    if (mode == QLatin1String("rateLimited") || mode == QLatin1String("unauthorized")) {
        const bool limited = mode == QLatin1String("rateLimited");
        const QJsonValue wait
            = how.contains(QStringLiteral("retryAfter")) ? how.value(QStringLiteral("retryAfter")) : QJsonValue(2);
        const QByteArray body = limited ? R"({"error":"rate limited"})" : R"({"error":"unauthorized"})";
        QByteArray headers = "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n";
        if (limited && !wait.isNull())
            headers += "Retry-After: " + QByteArray::number(wait.toInt()) + "\r\n";
        socket->write(detail::head(limited ? 429 : 401, headers) + body);
        socket->disconnectFromHost();
        return;
    }
    if (mode == QLatin1String("malformed")) {
        // HTTP/1.1's framing broken: bytes where the status line belongs, or a chunk size that is no number.
        if (how.value(QStringLiteral("form")).toString() == QLatin1String("garbageStatus"))
            socket->write("\x16\x03\x01garbage where a status line belongs\r\n\r\n");
        else
            socket->write(detail::head(200, "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n")
                + "2\r\n[]\r\nzz\r\n");
        socket->disconnectFromHost();
        return;
    }
    if (mode == QLatin1String("stall")) {
        // The headers and a first piece, then nothing until the client gives up.
        socket->write(detail::head(200, "Content-Type: application/json\r\nContent-Length: 1000\r\n") + "[{\"id\":");
        return;
    }
    // huge or endless
    const bool endless = mode == QLatin1String("endless");
    const qint64 total = endless ? -1 : qint64(how.value(QStringLiteral("bytes")).toDouble(200.0 * 1024 * 1024));
    QByteArray headers = "Content-Type: application/json; charset=utf-8\r\nConnection: close\r\n";
    if (!endless && !how.value(QStringLiteral("chunked")).toBool())
        headers += "Content-Length: " + QByteArray::number(total) + "\r\n";
    socket->write(detail::head(200, headers));
    static const QByteArray piece = QByteArray(R"({"id":"0000","name":"filler filler filler filler"},)").repeated(1024);
    auto written = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> guard(socket);
    auto pump = [guard, written, total, sent] {
        // Keep a little ahead of the client, never more.
        while (guard && guard->state() == QAbstractSocket::ConnectedState && guard->bytesToWrite() < 256 * 1024) {
            if (total >= 0 && *written >= total) {
                guard->disconnectFromHost();
                return;
            }
            const QByteArray bytes
                = total >= 0 ? piece.left(int(std::min<qint64>(piece.size(), total - *written))) : piece;
            guard->write(bytes);
            *written += bytes.size();
            if (sent)
                *sent += bytes.size();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}

} // namespace hostile
