/*
 * Sends HTTP requests to a server on the loopback address and hands the outcome back as a plain
 * status, body and content type. There are three ways in: Qt's network stack for a single call,
 * the curl program for the same call from another process, and a raw socket that keeps its
 * connection for load runs. The first two block their caller but keep an event loop turning,
 * without which a server living in the same thread could not answer. The socket client instead
 * reports through a callback, and takes one request at a time.
 */
#pragma once

// A small HTTP client for the local task API tests: one request at a time,
// waited for in a local event loop so the in-process server can answer.

#include "support/Waits.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

// A status of 0 means that no HTTP answer was read; then look at error. An answer such as 404
// keeps error at NoError, because the status already tells it.
struct ApiAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // Set when no HTTP answer came (connection refused, cut, timed out).
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// The reply belongs to net, which must outlive it. A null authorization sends no header at all,
// while an empty but non-null one sends the header with an empty value.
inline QNetworkReply* sendApiRequest(QNetworkAccessManager& net, quint16 port, const QByteArray& method,
    const QString& pathAndQuery, const QByteArray& body, const QByteArray& authorization,
    const QByteArray& headerName = QByteArrayLiteral("authorization"))
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)));
    if (!authorization.isNull())
        request.setRawHeader(headerName, authorization);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // As its own verb: an answer to HEAD has no body, whatever its length says.
    if (method == "HEAD")
        return net.head(request);
    return net.sendCustomRequest(request, method, body);
}

inline ApiAnswer readApiAnswer(QNetworkReply* reply)
{
    ApiAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (answer.status == 0)
        answer.error = reply->error();
    return answer;
}

inline ApiAnswer callApi(quint16 port, const QByteArray& method, const QString& pathAndQuery,
    const QByteArray& body = {}, const QByteArray& authorization = {},
    const QByteArray& headerName = QByteArrayLiteral("authorization"))
{
    QNetworkAccessManager net;
    QNetworkReply* reply = sendApiRequest(net, port, method, pathAndQuery, body, authorization, headerName);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Bounds the wait at 20 seconds, so a server that never answers cannot hang the run.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ApiAnswer answer = readApiAnswer(reply);
    delete reply;
    return answer;
}

// The same request made by curl, as a user or a script outside the app would.
inline ApiAnswer curlApi(quint16 port, const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
    const QByteArray& authorization, const QByteArray& headerName = QByteArrayLiteral("authorization"))
{
    QTemporaryDir dir;
    // The body goes to a file and -w prints status and type to standard output, so the two cannot
    // mix. -g stops curl from treating braces and brackets in the address as patterns.
    QStringList args { QStringLiteral("-sS"), QStringLiteral("-g"), QStringLiteral("--max-time"), QStringLiteral("30"),
        QStringLiteral("-X"), QString::fromLatin1(method), QStringLiteral("-o"), dir.filePath(QStringLiteral("body")),
        QStringLiteral("-w"), QStringLiteral("%{http_code} %{content_type}") };
    if (!authorization.isNull())
        args << QStringLiteral("-H") << QString::fromUtf8(headerName + ": " + authorization);
    if (!body.isEmpty()) {
        // Passed by file since a body of several megabytes does not fit on a command line;
        // --data-binary sends its bytes unchanged.
        QFile file(dir.filePath(QStringLiteral("request")));
        if (file.open(QIODevice::WriteOnly))
            file.write(body);
        args << QStringLiteral("-H") << QStringLiteral("content-type: application/json")
             << QStringLiteral("--data-binary") << u'@' + file.fileName();
    }
    args << QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery);
    QProcess curl;
    QEventLoop loop;
    // Callers check first that curl is installed, as finished comes only from a process that
    // started.
    QObject::connect(&curl, &QProcess::finished, &loop, &QEventLoop::quit);
    curl.start(QStringLiteral("curl"), args);
    loop.exec();
    ApiAnswer answer;
    // "200 application/json" splits into status and type; value() gives an empty array for a
    // missing part.
    const QList<QByteArray> written = curl.readAllStandardOutput().split(' ');
    answer.status = written.value(0).toInt();
    answer.contentType = written.value(1);
    QFile got(dir.filePath(QStringLiteral("body")));
    if (got.open(QIODevice::ReadOnly))
        answer.body = got.readAll();
    if (answer.status == 0)
        answer.error = QNetworkReply::UnknownNetworkError;
    return answer;
}

// One keep-alive HTTP/1.1 connection that writes each request in one piece
// (so no client-side delay skews a rate) and reads answers by their length.
class KeepAliveClient : public QObject {
public:
    using Done = std::function<void(int status, const QByteArray& body)>;

    KeepAliveClient(quint16 port, QByteArray authorization)
        : m_authorization(std::move(authorization))
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(quorent_test::waitDeadlineMs);
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(&m_socket, &QTcpSocket::readyRead, this, &KeepAliveClient::readAnswer);
    }

    // Send again only once done has been called, since there is room for one callback.
    void send(const QByteArray& method, const QByteArray& path, const QByteArray& body, Done done)
    {
        m_done = std::move(done);
        QByteArray request = method + ' ' + path + " HTTP/1.1\r\nhost: 127.0.0.1\r\nauthorization: " + m_authorization
            + "\r\ncontent-length: " + QByteArray::number(body.size()) + "\r\n";
        if (!body.isEmpty())
            request += "content-type: application/json\r\n";
        m_socket.write(request + "\r\n" + body);
    }

private:
    void readAnswer()
    {
        m_buffer += m_socket.readAll();
        const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray head = m_buffer.left(headerEnd);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // Waits for more bytes until the body is whole; with the blank line at 100 and a length of
        // 20 that takes 124, the 4 being the separator.
        if (m_buffer.size() < headerEnd + 4 + length)
            return;
        // In "HTTP/1.1 200 OK" the code starts at offset 9.
        const int status = head.mid(9, 3).toInt();
        const QByteArray body = m_buffer.mid(headerEnd + 4, length);
        m_buffer.remove(0, headerEnd + 4 + length);
        // Taken out of the member first, because the callback may call send(), which stores the
        // next one there.
        Done done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done(status, body);
    }

    QTcpSocket m_socket;
    QByteArray m_authorization;
    QByteArray m_buffer;
    Done m_done;
};
