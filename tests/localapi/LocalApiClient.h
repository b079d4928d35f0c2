#pragma once

// A small HTTP client for the local task API tests: one request at a time,
// waited for in a local event loop so the in-process server can answer.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

struct ApiAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // Set when no HTTP answer came (connection refused, cut, timed out).
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

inline QNetworkReply* sendApiRequest(QNetworkAccessManager& net, quint16 port, const QByteArray& method,
    const QString& pathAndQuery, const QByteArray& body, const QByteArray& authorization,
    const QByteArray& headerName = QByteArrayLiteral("authorization"))
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)));
    if (!authorization.isNull())
        request.setRawHeader(headerName, authorization);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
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
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ApiAnswer answer = readApiAnswer(reply);
    delete reply;
    return answer;
}
