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
// The same for a 200 answer; none for any other status.
std::optional<QJsonObject> okObjectBody(const Answer& answer);
std::optional<QJsonArray> okArrayBody(const Answer& answer);
// The text member `key` of a 200 answer's JSON object; none for any other answer.
std::optional<QString> okTextMember(const Answer& answer, const QString& key);

// An element of a list with a text `idKey` and a text "name", read as
// T { id, name }; none when either is missing.
template <typename T> std::optional<T> namedItem(const QJsonValue& element, const QString& idKey)
{
    const QJsonObject object = element.toObject();
    const std::optional<QString> id = textMember(object, idKey);
    const std::optional<QString> name = textMember(object, QStringLiteral("name"));
    if (!id || !name)
        return std::nullopt;
    return T { *id, *name };
}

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

// Logs that `owner` cut a list of `count` `what` ("tasks") to the `page` it asked for.
void logPageCut(qsizetype count, int page, const char* owner, const char* what);

// One page was asked for: a server that sends more gets one page shown.
template <typename T> void keepOnePage(QList<T>& items, int page, const char* owner, const char* what)
{
    if (items.size() <= page)
        return;
    logPageCut(items.size(), page, owner, what);
    items.resize(page);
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
