#include "localapi/LocalTaskApi.h"

#include "model/DayIndex.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcLocalApi, "quorent.localapi", QtWarningMsg)

namespace {

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

LocalApiResponse ok(const QJsonObject& object) { return { 200, compact(object) }; }

LocalApiResponse error(int status, const QString& text) { return { status, compact({ { "error", text } }) }; }

LocalApiResponse invalidId() { return error(400, QStringLiteral("invalid task id")); }
LocalApiResponse taskNotFound() { return error(404, QStringLiteral("task not found")); }
LocalApiResponse endBeforeStart() { return error(400, QStringLiteral("endTime must not be before startTime")); }

QString dateText(const QDateTime& date) { return isoFormatter().format(date); }

// Seconds are taken as written; a fraction of a second is accepted too.
std::optional<QDateTime> parseDate(const QString& text)
{
    if (auto date = isoFormatter().parse(text))
        return date;
    return isoFractionalFormatter().parse(text);
}

// Only the canonical form with dashes, in either letter case.
std::optional<QUuid> parseId(const QString& text)
{
    // Anchored at the very end: "$" would also match before a final line feed.
    static const QRegularExpression canonical(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}")));
    if (!canonical.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

// A body is a JSON object; no bytes count as the empty object.
std::optional<QJsonObject> readBody(const QByteArray& body)
{
    if (body.isEmpty())
        return QJsonObject();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A member that is missing or null is absent; one of another type, or a
// date that does not read, is refused rather than silently dropped.
struct Members {
    const QJsonObject& body;
    std::optional<QString> problem;

    std::optional<QString> text(const QString& key)
    {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isString()) {
            refuse(key + QStringLiteral(" must be a string"));
            return std::nullopt;
        }
        return value.toString();
    }
    std::optional<QDateTime> date(const QString& key)
    {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        const auto parsed = value.isString() ? parseDate(value.toString()) : std::nullopt;
        if (!parsed)
            refuse(key + QStringLiteral(" must be an ISO 8601 date-time with a time zone, e.g. 2025-03-01T14:30:00Z"));
        return parsed;
    }
    void refuse(const QString& text)
    {
        if (!problem)
            problem = text;
    }
};

qint64 durationMinutes(const QDateTime& start, const QDateTime& end) { return start.msecsTo(end) / 60000; }

} // namespace

LocalTaskApi::LocalTaskApi(TaskManager& tasks, Clock& clock, std::function<QString()> token)
    : m_tasks(tasks)
    , m_clock(clock)
    , m_token(std::move(token))
{
}

LocalApiResponse LocalTaskApi::unauthorized() { return error(401, QStringLiteral("missing or wrong bearer token")); }

LocalApiResponse LocalTaskApi::tooLarge() { return error(413, QStringLiteral("request body too large")); }

LocalApiResponse LocalTaskApi::errorAnswer(int status, const QString& text) { return error(status, text); }

bool LocalTaskApi::tokenMatches(const QByteArray& authorization, const QString& token)
{
    if (token.isEmpty())
        return false;
    const QByteArray expected = QByteArrayLiteral("Bearer ") + token.toUtf8();
    // Every byte of the expected text is looked at, whatever was sent.
    unsigned diff = authorization.size() != expected.size() ? 1u : 0u;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const char sent = i < authorization.size() ? authorization.at(i) : char(0);
        diff |= unsigned(static_cast<unsigned char>(sent ^ expected.at(i)));
    }
    return diff == 0;
}

QJsonObject LocalTaskApi::taskJSON(const Task& task)
{
    QJsonObject o {
        { "id", task.id.toString(QUuid::WithoutBraces).toUpper() },
        { "title", task.title },
        { "emoji", task.emoji },
        { "isCompleted", task.isCompleted },
        { "isTimerTask", task.isTimerTask },
        { "createdAt", dateText(task.createdAt) },
    };
    if (task.startTime) {
        o.insert("startTime", dateText(*task.startTime));
        if (task.endTime) {
            o.insert("endTime", dateText(*task.endTime));
            o.insert("durationMinutes", durationMinutes(*task.startTime, *task.endTime));
        }
    }
    if (task.notes && !task.notes->isEmpty())
        o.insert("notes", *task.notes);
    return o;
}

bool LocalTaskApi::isChallenge(const LocalApiRequest& request) { return request.path == QLatin1String(challengePath); }

QByteArray LocalTaskApi::challengeProof(const QString& token, quint16 port, const QByteArray& nonceHex)
{
    const QByteArray message = "quorent-local-api " + QByteArray::number(port) + ' ' + nonceHex;
    return QMessageAuthenticationCode::hash(message, token.toUtf8(), QCryptographicHash::Sha256).toHex();
}

LocalApiResponse LocalTaskApi::answerChallenge(const LocalApiRequest& request) const
{
    if (request.method != "GET")
        return error(405, QStringLiteral("method not allowed"));
    // Exactly the digits: "$" would also let a final line feed through.
    static const QRegularExpression nonceForm(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32,128}")));
    QString nonce;
    for (const auto& [name, value] : request.query) {
        if (name == QLatin1String("nonce")) {
            nonce = value;
            break;
        }
    }
    if (!nonceForm.match(nonce).hasMatch())
        return error(400, QStringLiteral("nonce must be 32 to 128 lower-case hexadecimal digits"));
    const QString token = m_token ? m_token() : QString();
    // No token yet, nothing to prove: no client has one to send either.
    if (token.isEmpty())
        return error(503, QStringLiteral("not ready"));
    return ok({ { "proof", QString::fromLatin1(challengeProof(token, request.localPort, nonce.toLatin1())) } });
}

LocalApiResponse LocalTaskApi::handle(const LocalApiRequest& request)
{
    if (isChallenge(request))
        return answerChallenge(request);
    if (!tokenMatches(request.authorization, m_token ? m_token() : QString()))
        return unauthorized();
    if (request.body.size() > maxBodyBytes)
        return tooLarge();

    static const QRegularExpression withId(
        QRegularExpression::anchoredPattern(QStringLiteral("/tasks/([^/]+)(?:/(complete|move))?")));
    const QByteArray& method = request.method;
    if (request.path == QLatin1String("/tasks")) {
        if (method == "GET")
            return listTasks(request);
        if (method == "POST")
            return createTask(request);
        return error(405, QStringLiteral("method not allowed"));
    }
    const auto m = withId.match(request.path);
    if (!m.hasMatch())
        return error(404, QStringLiteral("no such route"));
    const QString id = m.captured(1);
    const QString action = m.captured(2);
    if (action.isEmpty()) {
        if (method == "PATCH")
            return updateTask(id, request);
        if (method == "DELETE")
            return deleteTask(id);
    } else if (method == "POST") {
        return action == QLatin1String("complete") ? completeTask(id) : moveTask(id, request);
    }
    return error(405, QStringLiteral("method not allowed"));
}

LocalApiResponse LocalTaskApi::listTasks(const LocalApiRequest& request)
{
    std::optional<QDate> day;
    for (const auto& [name, value] : request.query) {
        if (name != QLatin1String("date"))
            continue;
        // A date that does not read lists every task, as no date does.
        if (const auto parsed = isoDateOnlyFormatter().parse(value))
            day = parsed->date();
        break;
    }
    QJsonArray out;
    if (!day) {
        for (const Task& task : m_tasks.tasks())
            out.append(taskJSON(task));
        return { 200, QJsonDocument(out).toJson(QJsonDocument::Compact) };
    }
    // The day is the user's own calendar day, not the UTC one: the tasks
    // starting between its local midnights, found in the day index.
    const qint64 from = day->startOfDay().toMSecsSinceEpoch();
    const qint64 until = day->addDays(1).startOfDay().toMSecsSinceEpoch();
    const QList<Task>& tasks = m_tasks.tasks();
    for (const qsizetype place : DayIndex::of(m_tasks).placesStartingBetween(from, until)) {
        const Task& task = tasks.at(place);
        if (task.startTime && task.startTime->toLocalTime().date() == *day)
            out.append(taskJSON(task));
    }
    return { 200, QJsonDocument(out).toJson(QJsonDocument::Compact) };
}

LocalApiResponse LocalTaskApi::createTask(const LocalApiRequest& request)
{
    const auto body = readBody(request.body);
    const QJsonValue titleValue = body ? body->value(QStringLiteral("title")) : QJsonValue();
    if (!titleValue.isString() || titleValue.toString().isEmpty())
        return error(400, QStringLiteral("title is required"));

    Members members { *body, {} };
    const QString emoji = members.text(QStringLiteral("emoji")).value_or(QStringLiteral("📝"));
    const auto givenStart = members.date(QStringLiteral("startTime"));
    const auto givenEnd = members.date(QStringLiteral("endTime"));
    const auto notes = members.text(QStringLiteral("notes"));
    if (members.problem)
        return error(400, *members.problem);

    const QDateTime now = m_clock.now();
    const QDateTime start = givenStart.value_or(now);
    const QDateTime end = givenEnd.value_or(start.addSecs(1800));
    if (end < start)
        return endBeforeStart();

    Task task;
    task.id = QUuid::createUuid();
    task.title = titleValue.toString();
    task.emoji = emoji;
    task.createdAt = now;
    task.startTime = start;
    task.endTime = end;
    if (notes && !notes->isEmpty())
        task.notes = *notes;
    m_tasks.addTask(task);

    QJsonObject answer {
        { "id", task.id.toString(QUuid::WithoutBraces).toUpper() },
        { "title", task.title },
        { "emoji", emoji },
        { "startTime", dateText(start) },
        { "endTime", dateText(end) },
        { "durationMinutes", durationMinutes(start, end) },
        { "isCompleted", false },
    };
    if (notes)
        answer.insert("notes", *notes);
    return ok(answer);
}

LocalApiResponse LocalTaskApi::updateTask(const QString& idText, const LocalApiRequest& request)
{
    const auto id = parseId(idText);
    if (!id)
        return invalidId();
    const Task* stored = m_tasks.task(*id);
    if (!stored)
        return taskNotFound();
    const auto body = readBody(request.body);
    if (!body)
        return error(400, QStringLiteral("invalid JSON body"));

    Members members { *body, {} };
    const auto title = members.text(QStringLiteral("title"));
    const auto emoji = members.text(QStringLiteral("emoji"));
    const auto start = members.date(QStringLiteral("startTime"));
    const auto end = members.date(QStringLiteral("endTime"));
    const auto notes = members.text(QStringLiteral("notes"));
    if (members.problem)
        return error(400, *members.problem);
    const auto newStart = start ? start : stored->startTime;
    const auto newEnd = end ? end : stored->endTime;
    if (newStart && newEnd && *newEnd < *newStart && (start || end))
        return endBeforeStart();

    // The store's own edit sequence tells the task's chat messages and
    // Notion page of a new time, saves and reports it for sync.
    m_tasks.commitEdit(*id, [&](Task& t) {
        if (title)
            t.title = *title;
        if (emoji)
            t.emoji = *emoji;
        t.startTime = newStart;
        t.endTime = newEnd;
        if (notes)
            t.notes = notes->isEmpty() ? std::nullopt : std::optional<QString>(*notes);
    });
    const Task* after = m_tasks.task(*id);
    return ok(taskJSON(after ? *after : *stored));
}

LocalApiResponse LocalTaskApi::deleteTask(const QString& idText)
{
    const auto id = parseId(idText);
    if (!id)
        return invalidId();
    if (!m_tasks.task(*id))
        return taskNotFound();
    // The store removes the task's attachments with it.
    m_tasks.deleteTasks({ *id });
    return ok({ { "success", true } });
}

LocalApiResponse LocalTaskApi::completeTask(const QString& idText)
{
    const auto id = parseId(idText);
    if (!id)
        return invalidId();
    const Task* stored = m_tasks.task(*id);
    if (!stored)
        return taskNotFound();
    const Task snapshot = *stored;
    m_tasks.completeTask(*id);
    const Task* after = m_tasks.task(*id);
    return ok(taskJSON(after ? *after : snapshot));
}

LocalApiResponse LocalTaskApi::moveTask(const QString& idText, const LocalApiRequest& request)
{
    const auto id = parseId(idText);
    if (!id)
        return invalidId();
    const auto body = readBody(request.body);
    const QJsonValue value = body ? body->value(QStringLiteral("startTime")) : QJsonValue();
    const auto to = value.isString() ? parseDate(value.toString()) : std::nullopt;
    if (!to)
        return error(400, QStringLiteral("startTime (ISO 8601) is required"));
    const Task* stored = m_tasks.task(*id);
    if (!stored)
        return taskNotFound();
    const Task snapshot = *stored;
    m_tasks.moveTask(*id, *to);
    const Task* after = m_tasks.task(*id);
    return ok(taskJSON(after ? *after : snapshot));
}
