#include "integrations/common/ServiceAnswer.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>

namespace integrations {

Answer readAnswer(QNetworkReply& reply)
{
    Answer answer;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
    // A connection cut or timed out mid-answer brought no usable answer,
    // whatever status line came first.
    const QNetworkReply::NetworkError error = reply.error();
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        answer.status = 0;
    if (answer.status != 0)
        answer.body = reply.readAll();
    answer.retryAfter = reply.rawHeader("Retry-After");
    return answer;
}

std::optional<QString> textMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> integerMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer holds every whole number.
    if (std::floor(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<QJsonObject> objectMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QJsonArray> arrayMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

std::optional<QJsonObject> objectBody(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonArray> arrayBody(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

std::optional<int> retryAfterSeconds(const QByteArray& header)
{
    bool ok = false;
    const int seconds = header.trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        return std::nullopt;
    return seconds;
}

QString listFailureMessage(const Answer& answer, const QString& product)
{
    if (answer.status == 0)
        //: Integration card: a list request got no answer. %1 is the service's product name.
        return QCoreApplication::translate(
            "IntegrationAnswer", "Could not reach %1. Check the connection and try again.")
            .arg(product);
    if (answer.status == 401 || answer.status == 403)
        //: Integration card: the stored token no longer works. %1 is the service's product name.
        return QCoreApplication::translate(
            "IntegrationAnswer", "%1 no longer accepts the token. Sign out and connect again.")
            .arg(product);
    if (answer.status == 429) {
        if (const std::optional<int> seconds = retryAfterSeconds(answer.retryAfter))
            //: Integration card: too many requests; %1 is the service's product name, %n the wait it asked for
            return QCoreApplication::translate(
                "IntegrationAnswer", "%1 asks to wait. Try again in %n second(s).", nullptr, *seconds)
                .arg(product);
        //: Integration card: too many requests, without a wait given. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 asks to wait. Try again in a moment.").arg(product);
    }
    if (answer.status >= 200 && answer.status < 300)
        //: Integration card: an answer that was no list of items. %1 is the service's product name.
        return QCoreApplication::translate("IntegrationAnswer", "%1 sent an answer that could not be read.")
            .arg(product);
    //: Integration card: a list request failed. %1 is the service's product name, %2 the HTTP status code.
    return QCoreApplication::translate("IntegrationAnswer", "Could not load from %1 (status %2).")
        .arg(product)
        .arg(answer.status);
}

} // namespace integrations
