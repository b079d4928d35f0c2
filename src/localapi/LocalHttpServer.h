#pragma once

#include "localapi/LocalTaskApi.h"

#include <QAbstractHttpServer>
#include <functional>

// A bare HTTP server that hands every request, whatever its path and method,
// to one function and answers with what it returns, as JSON.
class LocalHttpServer : public QAbstractHttpServer {
public:
    using Handler = std::function<LocalApiResponse(const LocalApiRequest&)>;

    explicit LocalHttpServer(Handler handler, QObject* parent = nullptr);

    // Listens on 127.0.0.1 only. False with the reason in `error`.
    bool listenOnLoopback(quint16 port, QString* error);
    quint16 listeningPort() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Handler m_handler;
};
