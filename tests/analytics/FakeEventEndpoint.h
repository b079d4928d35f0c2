#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

class QTcpServer;
class QTcpSocket;

// A minimal HTTP/1.1 server on 127.0.0.1 that records every request and
// answers with a chosen status. It runs on its own thread so that a caller
// may block the main thread while waiting for an answer. Answers can be held
// back until the test releases them.
class FakeEventEndpoint {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    FakeEventEndpoint();
    ~FakeEventEndpoint();

    QString baseUrl() const;
    // Status of later answers; 0 closes the connection without an answer.
    void setStatus(int status);
    void setHolding(bool holding);
    void setDelayMs(int ms);
    // Answers every held request with `status`.
    void release(int status);
    // Answers the next requests as a hostile server would (support/HostileHttp.h).
    void misbehave(const QJsonObject& how);
    // What reached the other host a redirect points at.
    QList<QByteArray> trapReceived() const;

    QList<Request> requests() const;
    int requestCount() const;
    int heldCount() const;

private:
    class Server;
    QThread m_thread;
    Server* m_server = nullptr;
    quint16 m_port = 0;
};
