/*
 * Reads what a service sent back in layers, each giving none instead of failing. A reply becomes
 * an Answer with a status, a body and a retry hint; the body readers take a document or an array
 * from it, and the member readers take typed values out of an object. The readers that start with
 * "ok" also demand status 200, so a caller can go from an Answer to a value with one check for
 * none. The rest words log lines and failure messages for lists.
 */
#include "integrations/common/ServiceAnswer.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>

Q_LOGGING_CATEGORY(lcIntegrationAnswer, "quorent.integrations.answer", QtWarningMsg)

namespace {

// The member `key` read by `read` when it has the JSON type `type`.
template <typename Read>
auto typedMember(const QJsonObject& object, const QString& key, QJsonValue::Type type, Read read)
    -> std::optional<decltype(read(QJsonValue()))>
{
    // An absent key reads as Undefined, which matches none of the types asked for, so absent, null
    // and wrongly typed members all end as none.
    const QJsonValue value = object.value(key);
    if (value.type() != type)
        return std::nullopt;
    return read(value);
}

// The body as JSON; a null document for anything else.
QJsonDocument parsed(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

// A body the core already found unreadable, or cut at its limit, is not
// parsed again here on the main thread.
bool worthParsing(const net::Result& answer)
{
    // A json that is not null means the body was already parsed, and the caller has just found it
    // to be of another shape.
    return answer.json.isNull() && answer.failure != net::Failure::unreadable
        && answer.failure != net::Failure::tooLarge;
}

} // namespace

namespace integrations {

// Stands for an answer that arrived with status 200 but held nothing usable. GitLabManager reports
// it when every element of a list was skipped, and prefers the other list's failure when it sees
// this status.
Answer unreadableAnswer()
{
    Answer answer;
    answer.status = 200;
    answer.failure = net::Failure::unreadable;
    return answer;
}

Answer readAnswer(QNetworkReply& reply)
{
    Answer answer;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 means that no HTTP status came, which callers can word as a service out of reach.
    answer.status = status.isValid() ? status.toInt() : 0;
    // A connection cut or timed out mid-answer brought no usable answer,
    // whatever status line came first.
    const QNetworkReply::NetworkError error = reply.error();
    // HTTP errors such as 401 or 404 have Qt codes from ContentAccessDenied upwards and keep their
    // status; only connection and proxy errors are reset to 0.
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        answer.status = 0;
    // Reading drains the reply, so a second call on the same reply would find an empty body.
    if (answer.status != 0)
        answer.body = reply.readAll();
    answer.retryAfter = reply.rawHeader("Retry-After");
    return answer;
}

std::optional<QString> textMember(const QJsonObject& object, const QString& key)
{
    return typedMember(object, key, QJsonValue::String, [](const QJsonValue& value) { return value.toString(); });
}

std::optional<bool> boolMember(const QJsonObject& object, const QString& key)
{
    return typedMember(object, key, QJsonValue::Bool, [](const QJsonValue& value) { return value.toBool(); });
}

std::optional<qint64> integerMember(const QJsonObject& object, const QString& key)
{
    // 42.0 gives 42 and 42.5 gives none; 2^53 itself still passes. The range check also keeps the
    // cast to qint64 defined.
    const std::optional<double> number
        = typedMember(object, key, QJsonValue::Double, [](const QJsonValue& value) { return value.toDouble(); });
    // Beyond 2^53 a double no longer holds every whole number.
    if (!number || std::floor(*number) != *number || std::fabs(*number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

std::optional<QJsonObject> objectMember(const QJsonObject& object, const QString& key)
{
    return typedMember(object, key, QJsonValue::Object, [](const QJsonValue& value) { return value.toObject(); });
}

std::optional<QJsonArray> arrayMember(const QJsonObject& object, const QString& key)
{
    return typedMember(object, key, QJsonValue::Array, [](const QJsonValue& value) { return value.toArray(); });
}

std::optional<QJsonObject> objectBody(const QByteArray& body)
{
    const QJsonDocument document = parsed(body);
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

std::optional<QJsonArray> arrayBody(const QByteArray& body)
{
    const QJsonDocument document = parsed(body);
    return document.isArray() ? std::optional(document.array()) : std::nullopt;
}

std::optional<QJsonObject> objectBody(const Answer& answer)
{
    // Takes the document parsed earlier when there is one, and falls back to the raw body
    // otherwise. An answer whose json is an array gives none here without a second parse.
    if (answer.json.isObject())
        return answer.json.object();
    return worthParsing(answer) ? objectBody(answer.body) : std::nullopt;
}

std::optional<QJsonArray> arrayBody(const Answer& answer)
{
    if (answer.json.isArray())
        return answer.json.array();
    return worthParsing(answer) ? arrayBody(answer.body) : std::nullopt;
}

std::optional<QJsonObject> okObjectBody(const Answer& answer)
{
    // Only 200 counts: a 201 or 204 gives none too, whatever its body holds.
    return answer.status == 200 ? objectBody(answer) : std::nullopt;
}

std::optional<QJsonArray> okArrayBody(const Answer& answer)
{
    return answer.status == 200 ? arrayBody(answer) : std::nullopt;
}

std::optional<QString> okTextMember(const Answer& answer, const QString& key)
{
    const std::optional<QJsonObject> object = okObjectBody(answer);
    return object ? textMember(*object, key) : std::nullopt;
}

void logSkipped(int skipped, const char* owner, const char* what)
{
    // Callers can pass their count unconditionally, as 0 logs nothing.
    if (skipped > 0)
        qCWarning(lcIntegrationAnswer).noquote() << QStringLiteral("%1 skipped %2 %3 that could not be read")
                                                        .arg(QLatin1String(owner))
                                                        .arg(skipped)
                                                        .arg(QLatin1String(what));
}

void logPageCut(qsizetype count, int page, const char* owner, const char* what)
{
    // Logs on every call, so the caller decides whether a page was cut. With count 35 and page 30
    // the line ends in "came, 30 kept".
    qCWarning(lcIntegrationAnswer).noquote() << QStringLiteral("%1 %2 %3 came, %4 kept")
                                                    .arg(QLatin1String(owner))
                                                    .arg(count)
                                                    .arg(QLatin1String(what))
                                                    .arg(page);
}

std::optional<int> retryAfterSeconds(const QByteArray& header)
{
    bool ok = false;
    // Only the form in whole seconds is read: "120" gives 120, while an HTTP date, "0", a negative
    // number or one too large for int gives none.
    const int seconds = header.trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        return std::nullopt;
    return seconds;
}

QString listFailureMessage(const Answer& answer, const QString& product)
{
    return net::failureMessage(answer, product);
}

} // namespace integrations
