#pragma once

#include "net/Client.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class QNetworkReply;

namespace integrations {

// What one finished request brought back: status 0 when no usable HTTP
// answer came (no connection, time-out, cut mid-way).
using Answer = net::Result;

// A 200 whose content could not be used, for the card's message.
Answer unreadableAnswer();

// For a reply sent outside the request core.
Answer readAnswer(QNetworkReply& reply);

// Members read only when they have the expected JSON type; anything else
// reads as absent.
std::optional<QString> textMember(const QJsonObject& object, const QString& key);
std::optional<bool> boolMember(const QJsonObject& object, const QString& key);
// Whole numbers only; 3.5 or "3" read as absent.
std::optional<qint64> integerMember(const QJsonObject& object, const QString& key);
std::optional<QJsonObject> objectMember(const QJsonObject& object, const QString& key);
std::optional<QJsonArray> arrayMember(const QJsonObject& object, const QString& key);

// The body as a JSON object; none for anything else (an HTML page, an empty
// body, a list).
std::optional<QJsonObject> objectBody(const QByteArray& body);
// The body as a JSON list; none for anything else.
std::optional<QJsonArray> arrayBody(const QByteArray& body);
// The same, from the answer's document when the core parsed it already.
std::optional<QJsonObject> objectBody(const Answer& answer);
std::optional<QJsonArray> arrayBody(const Answer& answer);

// Logs how many elements of a list `owner` ("[TodoistManager]") left out as
// unreadable; `what` names them ("task(s)").
void logSkipped(int skipped, const char* owner, const char* what);

// The elements of `list` that `parse` reads (it gives none for one to leave
// out); `skipped` counts the others, which are logged.
template <typename T, typename Parse>
QList<T> readItems(const QJsonArray& list, Parse&& parse, int& skipped, const char* owner, const char* what)
{
    QList<T> items;
    skipped = 0;
    for (const QJsonValue& element : list) {
        if (std::optional<T> item = parse(element))
            items.append(std::move(*item));
        else
            ++skipped;
    }
    logSkipped(skipped, owner, what);
    return items;
}

// The seconds of a Retry-After header; none when absent, not a whole number
// of seconds or not above 0.
std::optional<int> retryAfterSeconds(const QByteArray& header);

// The card's message for a list request that failed: no answer, a refused
// token, a request to wait, an unreadable answer, a redirect elsewhere, an
// answer too large or another status (net::failureMessage).
// `product` is the service's name as the user knows it ("Notion").
QString listFailureMessage(const Answer& answer, const QString& product);

} // namespace integrations
