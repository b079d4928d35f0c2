#pragma once

#include "localapi/LocalTaskApi.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that hands every request, whatever
// its path and method, to one function and answers with what it returns, as
// JSON. It reads the request head itself and refuses at the head what it
// would refuse anyway (a wrong token, a body over the limit), so a refused
// body is never read; a route answered from its head alone never has its
// body read either. Bodies are counted as they arrive, a head must come
// whole within a few seconds, idle connections are closed and the number of
// open ones is capped. At the cap a new connection takes the place of the
// one that has waited longest for a head (slow, idle or done), so such
// connections never keep a client out; only requests under way count, and
// a head that came whole is read before its connection could be let go.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LocalApiResponse(const LocalApiRequest&)>;
    // Whether a request may pass, asked with its head (all but the body);
    // without one every request may.
    using Authorizer = std::function<bool(const LocalApiRequest& head)>;
    // The answer to a request that needs nothing but its head, asked first;
    // none lets the request go on. A body such a request comes with is not
    // read: the connection closes after the answer.
    using HeadAnswer = std::function<std::optional<LocalApiResponse>(const LocalApiRequest& head)>;

    struct Limits {
        qsizetype maxBodyBytes = LocalTaskApi::maxBodyBytes;
        // Request line and headers together.
        qsizetype maxHeadBytes = 32 * 1024;
        // A request head must be whole within this, counted from the
        // connection's start, or on a kept connection from the first byte
        // of its next request.
        int headTimeoutMs = 5000;
        // A kept connection that starts no next request, or a body that
        // stops moving, this long is closed.
        int idleTimeoutMs = 30000;
        int maxConnections = 128;
        // After a refusal the rest of the request is read and dropped this
        // long at most, so the client can read the answer before the close.
        int lingerMs = 1000;
        qsizetype lingerBytes = 4 * 1024 * 1024;
    };

    explicit LocalHttpServer(Handler handler, QObject* parent = nullptr);
    ~LocalHttpServer() override;

    void setAuthorizer(Authorizer authorizer) { m_authorizer = std::move(authorizer); }
    void setHeadAnswer(HeadAnswer answer) { m_headAnswer = std::move(answer); }
    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    // Listens on 127.0.0.1 only. False with the reason in `error`.
    bool listenOnLoopback(quint16 port, QString* error);
    quint16 listeningPort() const;
    // Connections open now.
    int connectionCount() const { return int(m_connections.size()); }
    // Connections whose request head has been read and whose request is not
    // yet answered: the ones the cap keeps.
    int requestsUnderWay() const;

private:
    struct Connection;

    void accept();
    void readFrom(QTcpSocket* socket);
    // Works through what the connection has buffered; false once it closes.
    bool advance(Connection& c);
    bool parseHead(Connection& c, qsizetype headEnd);
    bool readChunked(Connection& c);
    void finishRequest(Connection& c);
    void respond(Connection& c, const LocalApiResponse& answer, bool close);
    // Answers and closes without reading more of the request.
    void refuse(Connection& c, int status, const QByteArray& body);
    // Closes the connection that has waited longest for a head, once what
    // it sent has been read; false when every one has a request under way.
    bool makeRoom();
    void waitForHead(Connection& c, bool begun);
    void timedOut(QTcpSocket* socket);
    void drop(QTcpSocket* socket);

    Handler m_handler;
    Authorizer m_authorizer;
    HeadAnswer m_headAnswer;
    Limits m_limits;
    QTcpServer* m_tcp = nullptr;
    QHash<QTcpSocket*, Connection*> m_connections;
    // Orders the connections by when they began to wait.
    quint64 m_waits = 0;
};
