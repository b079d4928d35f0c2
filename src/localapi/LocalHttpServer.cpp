#include "localapi/LocalHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// Answers leave at once: without this a long answer's last segment waits
// for the client's delayed acknowledgement.
class LowDelayTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        addPendingConnection(socket);
    }
};

} // namespace

LocalHttpServer::LocalHttpServer(Handler handler, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_handler(std::move(handler))
{
}

bool LocalHttpServer::listenOnLoopback(quint16 port, QString* error)
{
    auto* tcp = new LowDelayTcpServer(this);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = tcp->errorString();
        delete tcp;
        return false;
    }
    bind(tcp);
    return true;
}

quint16 LocalHttpServer::listeningPort() const
{
    const auto list = servers();
    return list.isEmpty() ? 0 : list.first()->serverPort();
}

bool LocalHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    LocalApiRequest r;
    r.method = methodName(request.method());
    r.path = request.url().path(QUrl::FullyDecoded);
    const auto items = request.query().queryItems(QUrl::FullyDecoded);
    for (const auto& item : items)
        r.query.append(item);
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0) {
            r.authorization = value.trimmed();
            break;
        }
    }
    r.body = request.body();
    const LocalApiResponse answer = m_handler(r);
    auto responder = makeResponder(request, socket);
    responder.write(answer.body, QByteArrayLiteral("application/json"),
        static_cast<QHttpServerResponder::StatusCode>(answer.status));
    return true;
}

void LocalHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // handleRequest() answers everything; kept for the interface.
    makeResponder(request, socket)
        .write(QByteArrayLiteral("{\"error\":\"no such route\"}"), QByteArrayLiteral("application/json"),
            QHttpServerResponder::StatusCode::NotFound);
}
