/*
 * Turns a network reply into a plain Answer and reads single members of a JSON object by strict
 * type. Each member reader gives none when the key is absent or holds another JSON type, so a
 * caller can tell a missing value from an empty text, false or 0.
 */
#include "integrations/codereview/ReplyAnswer.h"

#include <QJsonValue>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>

namespace codereview {

Answer readAnswer(QNetworkReply& reply)
{
    Answer answer;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
    // A connection cut or timed out mid-answer brought no usable answer,
    // whatever status line came first.
    const QNetworkReply::NetworkError error = reply.error();
    // Qt numbers its connection and proxy errors below ContentAccessDenied. A 404 is reported as
    // ContentNotFoundError, which lies above it, so that status and its body survive.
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
    // A number sent as text, such as "42", gives none.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer holds every whole number.
    if (std::floor(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(number);
}

} // namespace codereview
