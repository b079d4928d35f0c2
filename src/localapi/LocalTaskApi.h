#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <functional>

class Clock;
class TaskManager;
struct Task;

Q_DECLARE_LOGGING_CATEGORY(lcLocalApi)

// One request to the local task API as the HTTP layer hands it over.
struct LocalApiRequest {
    QByteArray method;
    // The decoded path, e.g. "/tasks/3F2504E0-4F89-11D3-9A0C-0305E82C3301".
    QString path;
    // Query items in request order.
    QList<QPair<QString, QString>> query;
    // The "authorization" header, surrounding white space removed; empty when absent.
    QByteArray authorization;
    QByteArray body;
    // The port the request came in on.
    quint16 localPort = 0;
};

struct LocalApiResponse {
    int status = 200;
    // Always JSON: every answer, errors too, carries a body the caller can read.
    QByteArray body;
};

// The six routes of the local task API over the task store. Runs on the
// store's thread (the main thread), so each request is one turn there and no
// other change of the store falls between its steps.
class LocalTaskApi {
public:
    // Bodies above this are refused before they are parsed.
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;

    // `token` is asked for on every request, so a token read later serves too.
    LocalTaskApi(TaskManager& tasks, Clock& clock, std::function<QString()> token);

    LocalApiResponse handle(const LocalApiRequest& request);

    // The answers to a request refused for its token or its size; the HTTP
    // layer gives them at the request head.
    static LocalApiResponse unauthorized();
    static LocalApiResponse tooLarge();
    static LocalApiResponse errorAnswer(int status, const QString& text);

    // The task as the API shows it.
    static QJsonObject taskJSON(const Task& task);
    // Whether `authorization` is "Bearer " and the token, compared in time
    // that does not depend on where the texts differ.
    static bool tokenMatches(const QByteArray& authorization, const QString& token);

    // The one route open without the token: "GET /challenge?nonce=<hex>"
    // answers {"proof": HMAC-SHA256(token, "quorent-local-api <port> <nonce>")}
    // in hexadecimal, the port being the one the request came in on. A client
    // that read the port and token files asks it first, with a random nonce,
    // and sends the token only to a listener whose proof matches: one that
    // knows the token already. Bound to the port, a proof a listener fetched
    // from the app on another port does not pass.
    static constexpr auto challengePath = "/challenge";
    static bool isChallenge(const LocalApiRequest& request);
    static QByteArray challengeProof(const QString& token, quint16 port, const QByteArray& nonceHex);

private:
    LocalApiResponse listTasks(const LocalApiRequest& request);
    LocalApiResponse createTask(const LocalApiRequest& request);
    LocalApiResponse updateTask(const QString& idText, const LocalApiRequest& request);
    LocalApiResponse deleteTask(const QString& idText);
    LocalApiResponse completeTask(const QString& idText);
    LocalApiResponse moveTask(const QString& idText, const LocalApiRequest& request);
    LocalApiResponse answerChallenge(const LocalApiRequest& request) const;

    TaskManager& m_tasks;
    Clock& m_clock;
    std::function<QString()> m_token;
};
