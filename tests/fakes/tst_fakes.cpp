#include "support/FakeServices.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

namespace {

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;
    qint64 elapsedMs = 0;
};

// One request as a client would send it; headers as "Name: value" lines.
Answer send(const QUrl& base, const QByteArray& method, const QString& path, const QStringList& headers = {},
    const QByteArray& body = {}, int timeoutMs = 20000)
{
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base.toString() + path, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    for (const QString& line : headers) {
        const qsizetype colon = line.indexOf(u':');
        request.setRawHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    answer.elapsedMs = timer.elapsed();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        answer.headers.insert(pair.first.toLower(), pair.second);
    reply->deleteLater();
    return answer;
}

// One request written byte for byte: only the given header lines, Host,
// Connection and (with a body) Content-Length, nothing a client library adds
// of its own (a User-Agent, a Content-Type for a body).
Answer sendExact(const QUrl& base, const QByteArray& method, const QString& path, const QStringList& headers = {},
    const QByteArray& body = {})
{
    Answer answer;
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    if (!socket.waitForConnected(10000)) {
        answer.error = QNetworkReply::ConnectionRefusedError;
        return answer;
    }
    QByteArray head = method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: " + base.host().toUtf8() + ':'
        + QByteArray::number(base.port()) + "\r\nConnection: close\r\n";
    for (const QString& line : headers)
        head += line.toUtf8() + "\r\n";
    if (!body.isEmpty())
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket.write(head + "\r\n" + body);
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 20000) {
        socket.waitForReadyRead(200);
        bytes += socket.readAll();
    }
    bytes += socket.readAll();
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return answer;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    answer.status = lines.value(0).split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            answer.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    QByteArray rest = bytes.mid(end + 4);
    if (answer.headers.value("transfer-encoding").toLower() == "chunked") {
        while (true) {
            const qsizetype lineEnd = rest.indexOf("\r\n");
            const qsizetype size = lineEnd < 0 ? 0 : rest.left(lineEnd).toLongLong(nullptr, 16);
            if (size <= 0)
                break;
            answer.body += rest.mid(lineEnd + 2, size);
            rest = rest.mid(lineEnd + 2 + size + 2);
        }
    } else
        answer.body = rest;
    answer.elapsedMs = timer.elapsed();
    return answer;
}

QString basicJira()
{
    return QStringLiteral("Authorization: Basic ")
        + QString::fromLatin1(QByteArray("ada@example.com:jira-api-token").toBase64());
}

const QStringList allFakes { "google-signin", "microsoft-signin", "google-calendar", "msgraph", "calendly", "asana",
    "github", "gitlab", "jira", "notion", "todoist", "trello", "slack", "discord", "anthropic", "openai", "updates",
    "analytics", "webdav" };

const QString json = QStringLiteral("Content-Type: application/json");
const QString form = QStringLiteral("Content-Type: application/x-www-form-urlencoded");
const QString notionAuth = QStringLiteral("Authorization: Bearer secret_notiontoken");
const QString notionVersion = QStringLiteral("Notion-Version: 2022-06-28");
const QString slackCookie = QStringLiteral("Cookie: d=xoxd-fake-cookie");
// Discord lets in only HTTP clients that name themselves so.
const QString discordAgent = QStringLiteral("User-Agent: DiscordBot (https://quorent.example, 1.0)");
const QString discordAuth = QStringLiteral("Authorization: discord-user-token");

} // namespace

class TestFakes : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

    void addRequestColumns()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QByteArray>("body");
    }

private slots:
    void initTestCase()
    {
        QUORENT_START_FAKES(m_fakes, (allFakes));
        // What a test pays to start them: launch to listening, per fake.
        QTextStream out(stdout);
        out << "fake start-up, launch to listening (one Node process for all " << allFakes.size() << "):\n";
        for (const QString& name : allFakes) {
            const auto& s = m_fakes.started().value(name);
            out << QStringLiteral("  %1 %2 s (its own set-up %3 s)\n")
                       .arg(name, -18)
                       .arg(s.sinceLaunchMs / 1000.0, 0, 'f', 2)
                       .arg(s.startupMs / 1000.0, 0, 'f', 2);
        }
        out << QStringLiteral("  all listening after %1 s\n").arg(m_fakes.processMs() / 1000.0, 0, 'f', 2);
    }

    void init()
    {
        for (const QString& name : allFakes)
            QVERIFY(m_fakes.reset(name));
    }

    // A tiny request as each client sends it passes both checks.
    void conformingRequestPasses_data()
    {
        addRequestColumns();
        const QStringList asana { "Authorization: Bearer asana-token" };
        QTest::newRow("asana tasks") << "asana" << QByteArray("GET")
                                     << "/api/1.0/tasks?assignee=me&workspace=2001&completed_since=now"
                                        "&opt_fields=name,notes,due_on,memberships.project.name&limit=50"
                                     << asana << QByteArray();
        QTest::newRow("google calendar events")
            << "google-calendar" << QByteArray("GET")
            << "/calendar/v3/calendars/primary%40example.com/events?singleEvents=true&orderBy=startTime"
               "&timeMin=2026-12-15T00:00:00%2B01:00&timeMax=2026-12-16T00:00:00%2B01:00"
            << QStringList { "Authorization: Bearer google-access-token" } << QByteArray();
        QTest::newRow("graph calendar view")
            << "msgraph" << QByteArray("GET")
            << "/v1.0/me/calendars/cal1/calendarView?startDateTime=2026-12-15T00:00:00Z"
               "&endDateTime=2026-12-16T00:00:00Z&$select=id,subject,start,end&$top=50"
            << QStringList { "Authorization: Bearer graph-access-token", "Prefer: outlook.timezone=\"UTC\"" }
            << QByteArray();
        QTest::newRow("calendly events")
            << "calendly" << QByteArray("GET")
            << "/scheduled_events?user=https://api.calendly.com/users/AAAA&min_start_time=2026-12-15T00:00:00Z"
               "&max_start_time=2026-12-16T00:00:00Z&status=active&count=100&sort=start_time:asc"
            << QStringList { "Authorization: Bearer calendly-pat" } << QByteArray();
        QTest::newRow("update check") << "updates" << QByteArray("GET") << "/api/updates/latest?currentVersion=1.0.0"
                                      << QStringList() << QByteArray();
        QTest::newRow("usage data") << "analytics" << QByteArray("POST") << "/api/analytics/events"
                                    << QStringList { "X-App-Token: analytics-app-token", json }
                                    << QByteArray(
                                           "{\"installId\":\"i1\",\"platform\":\"linux-direct\",\"appVersion\":\"1.0\","
                                           "\"osVersion\":\"Debian 12\",\"events\":[{\"name\":\"app_launched\","
                                           "\"occurredAt\":\"2026-12-16T09:00:00Z\"}]}");
        QTest::newRow("webdav listing") << "webdav" << QByteArray("PROPFIND") << "/"
                                        << QStringList { "Authorization: Basic "
                                                   + QString::fromLatin1(
                                                       QByteArray("ada:webdav-app-password").toBase64()),
                                               "Depth: 1" }
                                        << QByteArray();
        QTest::newRow("github user") << "github" << QByteArray("GET") << "/user"
                                     << QStringList { "Authorization: Bearer ghp_faketoken",
                                            "Accept: application/vnd.github+json", "X-GitHub-Api-Version: 2022-11-28" }
                                     << QByteArray();
        QTest::newRow("github graphql")
            << "github" << QByteArray("POST") << "/graphql"
            << QStringList { "Authorization: Bearer ghp_faketoken", json }
            << QByteArray("{\"query\":\"query { viewer { login } s: search(query: \\\"is:pr is:open author:@me\\\", "
                          "type: ISSUE, first: 30) { nodes { ... on PullRequest { number title url isDraft repository "
                          "{ nameWithOwner } reviewDecision } } } }\"}");
        QTest::newRow("gitlab merge requests")
            << "gitlab" << QByteArray("GET")
            << "/api/v4/merge_requests?scope=created_by_me&state=opened&per_page=30&order_by=updated_at"
            << QStringList { "PRIVATE-TOKEN: glpat-fake", "Accept: application/json" } << QByteArray();
        QTest::newRow("jira search")
            << "jira" << QByteArray("POST") << "/rest/api/3/search/jql" << QStringList { basicJira(), json }
            << QByteArray(
                   "{\"jql\":\"assignee = "
                   "currentUser()\",\"maxResults\":50,\"fields\":[\"summary\",\"status\",\"priority\",\"duedate\"]}");
        QTest::newRow("notion query") << "notion" << QByteArray("POST") << "/v1/databases/db-1/query"
                                      << QStringList { notionAuth, notionVersion, json } << QByteArray("{}");
        QTest::newRow("notion append blocks")
            << "notion" << QByteArray("PATCH") << "/v1/blocks/page-1/children"
            << QStringList { notionAuth, notionVersion, json }
            << QByteArray("{\"children\":[{\"object\":\"block\",\"type\":\"paragraph\",\"paragraph\":{\"rich_text\":[{"
                          "\"type\":\"text\",\"text\":{\"content\":\"Done\"}}]}}]}");
        const QStringList todoist { "Authorization: Bearer todoist-token", "Accept: application/json" };
        QTest::newRow("todoist user") << "todoist" << QByteArray("GET") << "/api/v1/user" << todoist << QByteArray();
        QTest::newRow("todoist tasks, a page")
            << "todoist" << QByteArray("GET") << "/api/v1/tasks?limit=200" << todoist << QByteArray();
        QTest::newRow("todoist id mapping") << "todoist" << QByteArray("GET")
                                            << "/api/v1/id_mappings/projects/2203306141,999" << todoist << QByteArray();
        QTest::newRow("trello cards")
            << "trello" << QByteArray("GET")
            << "/1/members/me/cards?key=trello-key&token=trello-token&fields=name,idBoard,due,desc&filter=open"
            << QStringList() << QByteArray();
        QTest::newRow("slack history") << "slack" << QByteArray("POST") << "/api/conversations.history"
                                       << QStringList { form, slackCookie }
                                       << QByteArray("token=xoxc-fake-token&channel=C0123ABCD&limit=20");
        QTest::newRow("slack post")
            << "slack" << QByteArray("POST") << "/api/chat.postMessage" << QStringList { form, slackCookie }
            << QByteArray("token=xoxc-fake-token&channel=C0123ABCD&text=Added&thread_ts=1765800000.000100");
        QTest::newRow("discord messages")
            << "discord" << QByteArray("GET") << "/api/v10/channels/300/messages?limit=50&after=1"
            << QStringList { discordAuth, discordAgent } << QByteArray();
        QTest::newRow("discord reaction")
            << "discord" << QByteArray("PUT") << "/api/v10/channels/300/messages/400/reactions/%E2%9C%85/@me"
            << QStringList { discordAuth, discordAgent } << QByteArray();
        QTest::newRow("anthropic stream")
            << "anthropic" << QByteArray("POST") << "/v1/messages"
            << QStringList { "x-api-key: sk-ant-fake", "anthropic-version: 2023-06-01", json }
            << QByteArray("{\"model\":\"claude-opus-4-6\",\"max_tokens\":8096,\"stream\":true,\"messages\":[{\"role\":"
                          "\"user\",\"content\":\"Plan it\"}]}");
        QTest::newRow("openai stream") << "openai" << QByteArray("POST") << "/v1/chat/completions"
                                       << QStringList { "Authorization: Bearer sk-fake-openai", json }
                                       << QByteArray("{\"model\":\"gpt-6-luna\",\"max_completion_tokens\":8096,"
                                                     "\"stream\":true,\"messages\":[{\"role\":\"user\",\"content\":"
                                                     "\"Plan it\"}]}");
    }
    void conformingRequestPasses()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QByteArray, body);
        const Answer answer = send(m_fakes.baseUrl(service), method, path, headers, body);
        QVERIFY2(answer.status >= 200 && answer.status < 300, answer.body.constData());
        QVERIFY(!answer.body.isEmpty() || answer.status == 204);
        QCOMPARE(m_fakes.requests(service).size(), 1);
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // A fault on either side is recorded with its text, so the test using the fake fails.
    void violationIsRecorded_data()
    {
        addRequestColumns();
        QTest::addColumn<QJsonObject>("statePatch");
        QTest::addColumn<QString>("expected");
        const QStringList asana { "Authorization: Bearer asana-token" };
        QTest::newRow("answer field of the wrong type")
            << "asana" << QByteArray("GET") << "/api/1.0/workspaces?opt_fields=name" << asana << QByteArray()
            << QJsonObject { { "workspaces", QJsonArray { QJsonObject { { "gid", 2001 }, { "name", "Engines" } } } } }
            << "answer/data/0/gid must be string";
        QTest::newRow("slack answer breaks its schema")
            << "slack" << QByteArray("POST") << "/api/auth.test" << QStringList { form, slackCookie }
            << QByteArray("token=xoxc-fake-token")
            << QJsonObject { { "auth",
                   QJsonObject { { "url", "https://ada.slack.com/" }, { "team", "Ada" }, { "user", "ada" },
                       { "team_id", "T0123ABCD" }, { "user_id", 7 } } } }
            << "answer/user_id";
        // Items must differ; the same keys in another order are the same item.
        const QJsonObject said { { "type", "message" }, { "user", "U0456EFGH" }, { "text", "hi" },
            { "ts", "1765800000.000100" } };
        QTest::newRow("slack history with one message twice")
            << "slack" << QByteArray("POST") << "/api/conversations.history" << QStringList { form, slackCookie }
            << QByteArray("token=xoxc-fake-token&channel=C0123ABCD&limit=20")
            << QJsonObject { { "messages",
                   QJsonObject { { "C0123ABCD",
                       QJsonArray { said,
                           QJsonObject { { "ts", "1765800000.000100" }, { "text", "hi" }, { "user", "U0456EFGH" },
                               { "type", "message" } } } } } } }
            << "answer/messages must NOT have duplicate items";
        QTest::newRow("missing required form parameter")
            << "slack" << QByteArray("POST") << "/api/chat.postMessage" << QStringList { form, slackCookie }
            << QByteArray("token=xoxc-fake-token&text=Added") << QJsonObject()
            << "missing required formData parameter \"channel\"";
        QTest::newRow("missing calendar view window")
            << "msgraph" << QByteArray("GET") << "/v1.0/me/calendarView?$top=50"
            << QStringList { "Authorization: Bearer graph-access-token" } << QByteArray() << QJsonObject()
            << "missing required query parameter \"startDateTime\"";
        QTest::newRow("completed_since neither date nor now")
            << "asana" << QByteArray("GET") << "/api/1.0/tasks?assignee=me&workspace=2001&completed_since=today"
            << asana << QByteArray() << QJsonObject() << "\"completed_since\" must match format \"date-time\"";
        QTest::newRow("unencoded plus in timeMin")
            << "google-calendar" << QByteArray("GET")
            << "/calendar/v3/calendars/primary%40example.com/events?timeMin=2026-12-15T00:00:00+01:00"
            << QStringList { "Authorization: Bearer google-access-token" } << QByteArray() << QJsonObject()
            << "\"+\" in timeMin must be sent as %2B";
        QTest::newRow("update check without the version")
            << "updates" << QByteArray("GET") << "/api/updates/latest" << QStringList() << QByteArray() << QJsonObject()
            << "\"currentVersion\" missing";
        QTest::newRow("usage event without its time")
            << "analytics" << QByteArray("POST") << "/api/analytics/events"
            << QStringList { "X-App-Token: analytics-app-token", json }
            << QByteArray("{\"installId\":\"i1\",\"platform\":\"linux-direct\",\"appVersion\":\"1.0\","
                          "\"osVersion\":\"Debian 12\",\"events\":[{\"name\":\"app_launched\"}]}")
            << QJsonObject() << "event 0 has no ISO 8601 \"occurredAt\"";
        QTest::newRow("webdav listing of unbounded depth")
            << "webdav" << QByteArray("PROPFIND") << "/"
            << QStringList { "Authorization: Basic "
                       + QString::fromLatin1(QByteArray("ada:webdav-app-password").toBase64()),
                   "Depth: infinity" }
            << QByteArray() << QJsonObject() << "PROPFIND needs Depth 0 or 1";
        QTest::newRow("encoded at sign in a Discord path")
            << "discord" << QByteArray("PUT") << "/api/v10/channels/300/messages/400/reactions/%E2%9C%85/%40me"
            << QStringList { discordAuth, discordAgent } << QByteArray() << QJsonObject() << "no operation PUT";
        QTest::newRow("broken percent-encoding in a path")
            << "discord" << QByteArray("PUT") << "/api/v10/channels/300/messages/400/reactions/%E2%9C/@me"
            << QStringList { discordAuth, discordAgent } << QByteArray() << QJsonObject()
            << "is not valid percent-encoding";
        QTest::newRow("retired Jira search")
            << "jira" << QByteArray("POST") << "/rest/api/3/search" << QStringList { basicJira(), json }
            << QByteArray("{\"jql\":\"x\"}") << QJsonObject() << "is being removed";
        QTest::newRow("query parameter the operation lacks")
            << "jira" << QByteArray("GET") << "/rest/api/3/project?maxResults=100&orderBy=name"
            << QStringList { basicJira() } << QByteArray() << QJsonObject()
            << "query parameter \"maxResults\" is not in the description";
        QTest::newRow("notion token without Bearer")
            << "notion" << QByteArray("GET") << "/v1/users/me"
            << QStringList { "Authorization: secret_notiontoken", notionVersion } << QByteArray() << QJsonObject()
            << "Authorization must be \"Bearer <token>\"";
        QTest::newRow("notion page update without properties")
            << "notion" << QByteArray("PATCH") << "/v1/pages/page-1" << QStringList { notionAuth, notionVersion, json }
            << QByteArray("{\"Done\":true}") << QJsonObject() << "a page update needs \"properties\"";
        QTest::newRow("notion text content over 2,000 characters")
            << "notion" << QByteArray("PATCH") << "/v1/blocks/page-1/children"
            << QStringList { notionAuth, notionVersion, json }
            << (QByteArray("{\"children\":[{\"object\":\"block\",\"type\":\"paragraph\",\"paragraph\":{"
                           "\"rich_text\":[{\"type\":\"text\",\"text\":{\"content\":\"")
                   + QByteArray(2001, 'x') + QByteArray("\"}}]}}]}"))
            << QJsonObject() << "text.content.length should be";
        QTest::newRow("graphql field not in the schema")
            << "github" << QByteArray("POST") << "/graphql"
            << QStringList { "Authorization: Bearer ghp_faketoken", json }
            << QByteArray("{\"query\":\"query { viewer { login email } }\"}") << QJsonObject()
            << "Cannot query field \"email\"";
        QTest::newRow("anthropic body missing max_tokens")
            << "anthropic" << QByteArray("POST") << "/v1/messages"
            << QStringList { "x-api-key: sk-ant-fake", "anthropic-version: 2023-06-01", json }
            << QByteArray("{\"model\":\"claude-opus-4-6\",\"stream\":true,\"messages\":[{\"role\":\"user\",\"content\":"
                          "\"x\"}]}")
            << QJsonObject() << "must have required property 'max_tokens'";
        QTest::newRow("openai chunk of the wrong type")
            << "openai" << QByteArray("POST") << "/v1/chat/completions"
            << QStringList { "Authorization: Bearer sk-fake-openai", json }
            << QByteArray("{\"model\":\"gpt-4o\",\"stream\":true,\"messages\":[{\"role\":\"user\",\"content\":\"x\"}]}")
            << QJsonObject { { "created", "yesterday" } } << "answer: event 0/created must be integer";
    }
    void violationIsRecorded()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QByteArray, body);
        QFETCH(QJsonObject, statePatch);
        QFETCH(QString, expected);
        if (!statePatch.isEmpty())
            QVERIFY(m_fakes.setState(service, statePatch, true));
        send(m_fakes.baseUrl(service), method, path, headers, body);
        const QString text = m_fakes.violationText();
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("expected \"%1\" among:\n%2").arg(expected, text)));
    }

    // What a request must carry to be let in at all: each fake refuses a
    // request that breaks one of its service's documented rules with the
    // service's own status and body, and records it, so the suite of a client
    // that breaks it fails; the same request with the rule kept passes. Sent
    // byte for byte, as a client library would add headers of its own.
    void serviceRules_data()
    {
        addRequestColumns();
        QTest::addColumn<int>("status");
        // A piece of the answer's body.
        QTest::addColumn<QString>("answerHas");
        QTest::addColumn<bool>("refused");
        const QStringList github { "Authorization: Bearer ghp_faketoken", "Accept: application/vnd.github+json",
            "X-GitHub-Api-Version: 2022-11-28" };
        const QByteArray graphql("{\"query\":\"query { viewer { login } }\"}");
        const QString agent = QStringLiteral("User-Agent: Quorent/1.0");
        const QString userAgentRefusal = QStringLiteral(
            "Request forbidden by administrative rules. Please make sure your request has a User-Agent "
            "header");
        QTest::newRow("github without User-Agent")
            << "github" << QByteArray("GET") << "/user" << github << QByteArray() << 403 << userAgentRefusal << true;
        QTest::newRow("github with a blank User-Agent")
            << "github" << QByteArray("GET") << "/user" << (QStringList(github) << QStringLiteral("User-Agent: "))
            << QByteArray() << 403 << userAgentRefusal << true;
        QTest::newRow("github graphql without User-Agent")
            << "github" << QByteArray("POST") << "/graphql" << QStringList { github.first(), json } << graphql << 403
            << userAgentRefusal << true;
        QTest::newRow("github with User-Agent passes")
            << "github" << QByteArray("GET") << "/user" << (QStringList(github) << agent) << QByteArray() << 200
            << "\"login\":\"ada\"" << false;
        QTest::newRow("github API version it does not serve")
            << "github" << QByteArray("GET") << "/user"
            << QStringList { github.first(), agent, "X-GitHub-Api-Version: 2021-01-01" } << QByteArray() << 400
            << "X-GitHub-Api-Version" << true;
        QTest::newRow("github graphql body not sent as JSON")
            << "github" << QByteArray("POST") << "/graphql" << QStringList { github.first(), agent, form } << graphql
            << 400 << "Problems parsing JSON" << true;

        QTest::newRow("discord without User-Agent")
            << "discord" << QByteArray("GET") << "/api/v10/users/@me" << QStringList { discordAuth } << QByteArray()
            << 403 << "40333" << true;
        QTest::newRow("discord with a browser's User-Agent")
            << "discord" << QByteArray("GET") << "/api/v10/users/@me"
            << QStringList { discordAuth, "User-Agent: Mozilla/5.0 (X11; Linux x86_64)" } << QByteArray() << 403
            << "40333" << true;
        QTest::newRow("discord User-Agent without url and version")
            << "discord" << QByteArray("GET") << "/api/v10/users/@me"
            << QStringList { discordAuth, "User-Agent: DiscordBot" } << QByteArray() << 403 << "40333" << true;
        QTest::newRow("discord as DiscordBot passes")
            << "discord" << QByteArray("GET") << "/api/v10/users/@me" << QStringList { discordAuth, discordAgent }
            << QByteArray() << 200 << "\"username\":\"ada\"" << false;
        QTest::newRow("discord as DiscordBot with more after it passes")
            << "discord" << QByteArray("GET") << "/api/v10/users/@me"
            << QStringList { discordAuth, "User-Agent: DiscordBot (https://quorent.example, 1.0) Qt/6.4" }
            << QByteArray() << 200 << "\"username\":\"ada\"" << false;
        QTest::newRow("discord message body not sent as JSON")
            << "discord" << QByteArray("POST") << "/api/v10/channels/300/messages"
            << QStringList { discordAuth, discordAgent, "Content-Type: text/plain" }
            << QByteArray("{\"content\":\"Added\"}") << 400 << "\"code\":50006" << true;

        QTest::newRow("notion without Notion-Version")
            << "notion" << QByteArray("GET") << "/v1/users/me" << QStringList { notionAuth } << QByteArray() << 400
            << "\"code\":\"missing_version\"" << true;
        QTest::newRow("notion token without Bearer")
            << "notion" << QByteArray("GET") << "/v1/users/me"
            << QStringList { "Authorization: secret_notiontoken", notionVersion } << QByteArray() << 401
            << "\"code\":\"unauthorized\"" << true;
        QTest::newRow("notion body not sent as JSON") << "notion" << QByteArray("POST") << "/v1/databases/db-1/query"
                                                      << QStringList { notionAuth, notionVersion, form }
                                                      << QByteArray("{}") << 400 << "\"code\":\"invalid_json\"" << true;
        QTest::newRow("notion with its headers passes") << "notion" << QByteArray("POST") << "/v1/databases/db-1/query"
                                                        << QStringList { notionAuth, notionVersion, json }
                                                        << QByteArray("{}") << 200 << "\"object\":\"list\"" << false;

        const QByteArray message("{\"model\":\"claude-opus-4-6\",\"max_tokens\":8096,\"stream\":true,\"messages\":[{"
                                 "\"role\":\"user\",\"content\":\"Plan it\"}]}");
        QTest::newRow("anthropic without x-api-key") << "anthropic" << QByteArray("POST") << "/v1/messages"
                                                     << QStringList { "anthropic-version: 2023-06-01", json } << message
                                                     << 401 << "\"type\":\"authentication_error\"" << true;
        QTest::newRow("anthropic without anthropic-version")
            << "anthropic" << QByteArray("POST") << "/v1/messages" << QStringList { "x-api-key: sk-ant-fake", json }
            << message << 400 << "anthropic-version: header is required" << true;
        QTest::newRow("anthropic body not sent as JSON")
            << "anthropic" << QByteArray("POST") << "/v1/messages"
            << QStringList { "x-api-key: sk-ant-fake", "anthropic-version: 2023-06-01", "content-type: text/plain" }
            << message << 400 << "\"type\":\"invalid_request_error\"" << true;

        const QByteArray completion("{\"model\":\"gpt-6-luna\",\"max_completion_tokens\":8096,\"stream\":true,"
                                    "\"messages\":[{\"role\":\"user\",\"content\":\"Plan it\"}]}");
        QTest::newRow("openai without Authorization")
            << "openai" << QByteArray("POST") << "/v1/chat/completions" << QStringList { json } << completion << 401
            << "You didn't provide an API key" << true;
        QTest::newRow("openai key without Bearer") << "openai" << QByteArray("POST") << "/v1/chat/completions"
                                                   << QStringList { "Authorization: sk-fake-openai", json }
                                                   << completion << 401 << "You didn't provide an API key" << true;
        QTest::newRow("openai body without Content-Type")
            << "openai" << QByteArray("POST") << "/v1/chat/completions"
            << QStringList { "Authorization: Bearer sk-fake-openai" } << completion << 400
            << "We could not parse the JSON body of your request" << true;
        // A reasoning model takes its cap as max_completion_tokens; max_tokens is refused.
        QTest::newRow("openai max_tokens with a reasoning model")
            << "openai" << QByteArray("POST") << "/v1/chat/completions"
            << QStringList { "Authorization: Bearer sk-fake-openai", json }
            << QByteArray("{\"model\":\"gpt-6-luna\",\"max_tokens\":8096,\"stream\":true,\"messages\":[{\"role\":"
                          "\"user\",\"content\":\"Plan it\"}]}")
            << 400 << "\"code\":\"unsupported_parameter\"" << true;
        QTest::newRow("openai max_tokens with gpt-4o passes")
            << "openai" << QByteArray("POST") << "/v1/chat/completions"
            << QStringList { "Authorization: Bearer sk-fake-openai", json }
            << QByteArray("{\"model\":\"gpt-4o\",\"max_tokens\":8096,\"stream\":true,\"messages\":[{\"role\":"
                          "\"user\",\"content\":\"Plan it\"}]}")
            << 200 << "data: [DONE]" << false;

        QTest::newRow("slack without a token")
            << "slack" << QByteArray("POST") << "/api/auth.test" << QStringList { form, slackCookie }
            << QByteArray("team=T0123ABCD") << 200 << "\"error\":\"not_authed\"" << true;
        QTest::newRow("slack body without Content-Type")
            << "slack" << QByteArray("POST") << "/api/auth.test" << QStringList { slackCookie }
            << QByteArray("token=xoxc-fake-token") << 200 << "\"error\":\"missing_post_type\"" << true;
        QTest::newRow("slack body of a type it does not read")
            << "slack" << QByteArray("POST") << "/api/auth.test"
            << QStringList { slackCookie, "Content-Type: application/xml" } << QByteArray("token=xoxc-fake-token")
            << 200 << "\"error\":\"invalid_post_type\"" << true;
        QTest::newRow("slack form with the token passes")
            << "slack" << QByteArray("POST") << "/api/auth.test" << QStringList { form, slackCookie }
            << QByteArray("token=xoxc-fake-token") << 200 << "\"ok\":true" << false;

        QTest::newRow("jira API token as a bearer token")
            << "jira" << QByteArray("GET") << "/rest/api/3/myself"
            << QStringList { "Authorization: Bearer jira-api-token" } << QByteArray() << 401
            << "Client must be authenticated" << true;
        QTest::newRow("jira search body not sent as JSON") << "jira" << QByteArray("POST") << "/rest/api/3/search/jql"
                                                           << QStringList { basicJira(), "Content-Type: text/plain" }
                                                           << QByteArray("{\"jql\":\"x\"}") << 415 << QString() << true;
        QTest::newRow("gitlab without a token") << "gitlab" << QByteArray("GET") << "/api/v4/user" << QStringList()
                                                << QByteArray() << 401 << "401 Unauthorized" << true;
        QTest::newRow("gitlab token as a bearer token passes")
            << "gitlab" << QByteArray("GET") << "/api/v4/user" << QStringList { "Authorization: Bearer glpat-fake" }
            << QByteArray() << 200 << "\"username\":\"ada\"" << false;
        QTest::newRow("asana token without Bearer")
            << "asana" << QByteArray("GET") << "/api/1.0/users/me?opt_fields=name,email"
            << QStringList { "Authorization: asana-token" } << QByteArray() << 401 << "Not Authorized" << true;
        QTest::newRow("todoist without Authorization")
            << "todoist" << QByteArray("GET") << "/api/v1/projects" << QStringList() << QByteArray() << 401
            << "\"error_tag\":\"AUTH_INVALID_TOKEN\"" << true;
        // Todoist retired REST v2 and Sync v9: any request there is 410 Gone.
        QTest::newRow("todoist REST v2, retired") << "todoist" << QByteArray("GET") << "/rest/v2/tasks"
                                                  << QStringList { "Authorization: Bearer todoist-token" }
                                                  << QByteArray() << 410 << "This endpoint is deprecated." << true;
        QTest::newRow("todoist Sync v9, retired")
            << "todoist" << QByteArray("GET") << "/sync/v9/user"
            << QStringList { "Authorization: Bearer todoist-token" } << QByteArray() << 410
            << "change\nthe v9 part on the URL to v1" << true;
        QTest::newRow("todoist v1 passes") << "todoist" << QByteArray("GET") << "/api/v1/projects?limit=200"
                                           << QStringList { "Authorization: Bearer todoist-token" } << QByteArray()
                                           << 200 << "\"next_cursor\":null" << false;
        QTest::newRow("trello without its key")
            << "trello" << QByteArray("GET") << "/1/members/me?token=trello-token&fields=fullName,username"
            << QStringList() << QByteArray() << 401 << "invalid key" << true;
        QTest::newRow("trello without a token")
            << "trello" << QByteArray("GET") << "/1/members/me?key=trello-key&fields=fullName,username" << QStringList()
            << QByteArray() << 401 << "invalid token" << true;

        QTest::newRow("google calendar token without Bearer")
            << "google-calendar" << QByteArray("GET") << "/calendar/v3/users/me/calendarList"
            << QStringList { "Authorization: google-access-token" } << QByteArray() << 401 << "Invalid Credentials"
            << true;
        QTest::newRow("google calendar offset with an unencoded plus")
            << "google-calendar" << QByteArray("GET")
            << "/calendar/v3/calendars/primary%40example.com/events?singleEvents=true&orderBy=startTime"
               "&timeMin=2026-12-15T00:00:00+01:00&timeMax=2026-12-16T00:00:00%2B01:00"
            << QStringList { "Authorization: Bearer google-access-token" } << QByteArray() << 400
            << "\"reason\":\"badRequest\"" << true;
        QTest::newRow("graph without Authorization") << "msgraph" << QByteArray("GET") << "/v1.0/me" << QStringList()
                                                     << QByteArray() << 401 << "InvalidAuthenticationToken" << true;
        QTest::newRow("graph calendar view without its window")
            << "msgraph" << QByteArray("GET") << "/v1.0/me/calendarView?$top=50"
            << QStringList { "Authorization: Bearer graph-access-token" } << QByteArray() << 400
            << "ErrorInvalidParameter" << true;
        QTest::newRow("calendly token without Bearer")
            << "calendly" << QByteArray("GET") << "/users/me" << QStringList { "Authorization: calendly-pat" }
            << QByteArray() << 401 << "\"title\":\"Unauthenticated\"" << true;
        QTest::newRow("calendly events for nobody")
            << "calendly" << QByteArray("GET") << "/scheduled_events?status=active&count=100"
            << QStringList { "Authorization: Bearer calendly-pat" } << QByteArray() << 400
            << "\"title\":\"Invalid Argument\"" << true;
        // The fake's user is a member of an organization without admin rights.
        QTest::newRow("calendly organization for a member")
            << "calendly" << QByteArray("GET")
            << "/scheduled_events?user=https://api.calendly.com/users/AAAA"
               "&organization=https://api.calendly.com/organizations/OOOO&status=active&count=100"
            << QStringList { "Authorization: Bearer calendly-pat" } << QByteArray() << 403
            << "\"title\":\"Permission Denied\"" << true;
        QTest::newRow("calendly user alone for a member passes")
            << "calendly" << QByteArray("GET")
            << "/scheduled_events?user=https://api.calendly.com/users/AAAA&status=active&count=100"
            << QStringList { "Authorization: Bearer calendly-pat" } << QByteArray() << 200 << "\"collection\"" << false;

        const QByteArray exchange("{\"grant_type\":\"authorization_code\",\"code\":\"c\"}");
        QTest::newRow("google token request as JSON")
            << "google-signin" << QByteArray("POST") << "/token" << QStringList { json } << exchange << 400
            << "\"error\":\"unsupported_grant_type\"" << true;
        QTest::newRow("microsoft token request as JSON")
            << "microsoft-signin" << QByteArray("POST") << "/common/oauth2/v2.0/token" << QStringList { json }
            << exchange << 400 << "AADSTS900144" << true;

        QTest::newRow("update check without the version")
            << "updates" << QByteArray("GET") << "/api/updates/latest" << QStringList() << QByteArray() << 400
            << "\"success\":false" << true;
        QTest::newRow("usage data not sent as JSON")
            << "analytics" << QByteArray("POST") << "/api/analytics/events"
            << QStringList { "X-App-Token: analytics-app-token", "Content-Type: text/plain" }
            << QByteArray(
                   "{\"installId\":\"i1\",\"platform\":\"linux-direct\",\"appVersion\":\"1.0\",\"osVersion\":"
                   "\"Debian 12\",\"events\":[{\"name\":\"app_launched\",\"occurredAt\":\"2026-12-16T09:00:00Z\"}]}")
            << 415 << "\"success\":false" << true;

        const QString dav = QStringLiteral("Authorization: Basic ")
            + QString::fromLatin1(QByteArray("ada:webdav-app-password").toBase64());
        QTest::newRow("webdav listing without Depth")
            << "webdav" << QByteArray("PROPFIND") << "/" << QStringList { dav } << QByteArray() << 403
            << "propfind-finite-depth" << true;
        QTest::newRow("webdav listing of infinite depth")
            << "webdav" << QByteArray("PROPFIND") << "/" << QStringList { dav, "Depth: infinity" } << QByteArray()
            << 403 << "propfind-finite-depth" << true;
        QTest::newRow("webdav listing of a depth there is none of")
            << "webdav" << QByteArray("PROPFIND") << "/" << QStringList { dav, "Depth: 2" } << QByteArray() << 400
            << "Bad Request" << true;
        QTest::newRow("webdav folder made with a body")
            << "webdav" << QByteArray("MKCOL") << "/zones/" << QStringList { dav, "Content-Type: application/xml" }
            << QByteArray("<?xml version=\"1.0\"?><x/>") << 415 << QString() << true;
        QTest::newRow("webdav listing of one level passes")
            << "webdav" << QByteArray("PROPFIND") << "/" << QStringList { dav, "Depth: 1" } << QByteArray() << 207
            << "<d:multistatus" << false;
    }
    void serviceRules()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, answerHas);
        QFETCH(bool, refused);
        const Answer answer = sendExact(m_fakes.baseUrl(service), method, path, headers, body);
        QVERIFY2(answer.status == status,
            qPrintable(QStringLiteral("status %1, expected %2: %3")
                           .arg(answer.status)
                           .arg(status)
                           .arg(QString::fromUtf8(answer.body))));
        QVERIFY2(answer.body.contains(answerHas.toUtf8()), answer.body.constData());
        QCOMPARE(m_fakes.requests(service).size(), 1);
        const QString violations = m_fakes.violationText();
        if (refused)
            QVERIFY2(violations.contains(QStringLiteral("refused as the service refuses it")), qPrintable(violations));
        else
            QVERIFY2(violations.isEmpty(), qPrintable(violations));
    }

    // A refused request is answered before any misbehaviour: the switch set
    // for the call is left for the next request that is let in.
    void refusalLeavesTheSwitch()
    {
        const QString github = QStringLiteral("github");
        QVERIFY(!m_fakes.misbehave(github, { { "mode", "serverError" } }).isEmpty());
        const QStringList auth { QStringLiteral("Authorization: Bearer ghp_faketoken") };
        QCOMPARE(sendExact(m_fakes.baseUrl(github), "GET", QStringLiteral("/user"), auth).status, 403);
        QCOMPARE(sendExact(m_fakes.baseUrl(github), "GET", QStringLiteral("/user"),
                     QStringList(auth) << QStringLiteral("User-Agent: Quorent/1.0"))
                     .status,
            500);
        const QJsonArray requests = m_fakes.requests(github);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].toObject().value(QStringLiteral("refused")).toString(), QStringLiteral("User-Agent"));
        QCOMPARE(requests[1].toObject().value(QStringLiteral("misbehaved")).toString(), QStringLiteral("serverError"));
    }

    // Calendly lets an organization's admin or owner list its meetings, and
    // refuses a member.
    void calendlyOrganizationByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status");
        QTest::newRow("member") << "user" << 403;
        QTest::newRow("admin") << "admin" << 200;
        QTest::newRow("owner") << "owner" << 200;
    }
    void calendlyOrganizationByRole()
    {
        QFETCH(QString, role);
        QFETCH(int, status);
        const QString calendly = QStringLiteral("calendly");
        QVERIFY(m_fakes.setState(calendly, QJsonObject { { "role", role } }, true));
        const Answer answer = sendExact(m_fakes.baseUrl(calendly), "GET",
            QStringLiteral("/scheduled_events?organization=https://api.calendly.com/organizations/OOOO"
                           "&status=active&count=100"),
            { QStringLiteral("Authorization: Bearer calendly-pat") });
        QCOMPARE(answer.status, status);
        QCOMPARE(m_fakes.violationText().isEmpty(), status == 200);
    }

    // OpenAI refuses a model from the day its deprecations page shuts it down.
    void openaiModelShutdown_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("status");
        QTest::newRow("gpt-4o the day before") << "gpt-4o" << QDate(2027, 1, 13) << 200;
        QTest::newRow("gpt-4o on its shutdown day") << "gpt-4o" << QDate(2027, 1, 14) << 404;
        QTest::newRow("gpt-6-luna after it") << "gpt-6-luna" << QDate(2027, 1, 15) << 200;
    }
    void openaiModelShutdown()
    {
        QFETCH(QString, model);
        QFETCH(QDate, day);
        QFETCH(int, status);
        const QString openai = QStringLiteral("openai");
        QVERIFY(m_fakes.setClock(openai, QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()));
        const Answer answer = sendExact(m_fakes.baseUrl(openai), "POST", QStringLiteral("/v1/chat/completions"),
            { QStringLiteral("Authorization: Bearer sk-fake-openai"), json },
            QStringLiteral("{\"model\":\"%1\",\"max_completion_tokens\":8096,\"stream\":true,\"messages\":[{\"role\":"
                           "\"user\",\"content\":\"Plan it\"}]}")
                .arg(model)
                .toUtf8());
        QCOMPARE(answer.status, status);
        if (status == 404)
            QVERIFY2(answer.body.contains("\"code\":\"model_not_found\""), answer.body.constData());
        QCOMPARE(m_fakes.violationText().isEmpty(), status == 200);
    }

    // The sign-in server refuses what a real one refuses.
    void signIn_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("withChallenge");
        QTest::addColumn<QString>("verifier"); // "right", "wrong", "none"
        QTest::addColumn<bool>("knownCode");
        QTest::addColumn<QString>("tokenRedirect");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QString loopback = QStringLiteral("http://localhost:48888");
        QTest::newRow("google pkce S256") << "google-signin" << true << "right" << true << loopback << 200 << "";
        QTest::newRow("google wrong verifier")
            << "google-signin" << true << "wrong" << true << loopback << 400 << "invalid_grant";
        QTest::newRow("google missing verifier")
            << "google-signin" << true << "none" << true << loopback << 400 << "invalid_grant";
        QTest::newRow("google unknown code")
            << "google-signin" << true << "right" << false << loopback << 400 << "invalid_grant";
        QTest::newRow("google wrong redirect")
            << "google-signin" << true << "right" << true << "http://localhost:4999" << 400 << "invalid_grant";
        QTest::newRow("microsoft without pkce")
            << "microsoft-signin" << false << "none" << true << "http://localhost:48889" << 200 << "";
        QTest::newRow("microsoft wrong redirect")
            << "microsoft-signin" << false << "none" << true << "http://127.0.0.1:48889" << 400 << "invalid_grant";
    }
    void signIn()
    {
        QFETCH(QString, service);
        QFETCH(bool, withChallenge);
        QFETCH(QString, verifier);
        QFETCH(bool, knownCode);
        QFETCH(QString, tokenRedirect);
        QFETCH(int, status);
        QFETCH(QString, error);
        const bool google = service == QLatin1String("google-signin");
        const QString authorizePath
            = google ? QStringLiteral("/o/oauth2/v2/auth") : QStringLiteral("/common/oauth2/v2.0/authorize");
        const QString tokenPath = google ? QStringLiteral("/token") : QStringLiteral("/common/oauth2/v2.0/token");
        const QString redirect
            = google ? QStringLiteral("http://localhost:48888") : QStringLiteral("http://localhost:48889");
        const QByteArray rightVerifier("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk-quorent-test");

        QUrlQuery authorize;
        authorize.addQueryItem(QStringLiteral("client_id"), QStringLiteral("client-1"));
        authorize.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
        authorize.addQueryItem(QStringLiteral("redirect_uri"), redirect);
        authorize.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email"));
        if (withChallenge) {
            authorize.addQueryItem(QStringLiteral("code_challenge"),
                QString::fromLatin1(QCryptographicHash::hash(rightVerifier, QCryptographicHash::Sha256)
                                        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
            authorize.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        }
        const Answer consent
            = send(m_fakes.baseUrl(service), "GET", authorizePath + u'?' + authorize.toString(QUrl::FullyEncoded));
        QCOMPARE(consent.status, 302);
        const QUrl back(QString::fromUtf8(consent.headers.value("location")));
        QVERIFY2(back.toString().startsWith(redirect), consent.headers.value("location").constData());
        const QString code = QUrlQuery(back).queryItemValue(QStringLiteral("code"));
        QVERIFY(!code.isEmpty());

        QUrlQuery token;
        token.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        token.addQueryItem(QStringLiteral("code"), knownCode ? code : QStringLiteral("made-up-code"));
        token.addQueryItem(QStringLiteral("redirect_uri"), tokenRedirect);
        token.addQueryItem(QStringLiteral("client_id"), QStringLiteral("client-1"));
        if (verifier == QLatin1String("right"))
            token.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(rightVerifier));
        else if (verifier == QLatin1String("wrong"))
            token.addQueryItem(
                QStringLiteral("code_verifier"), QStringLiteral("a-different-verifier-of-enough-length-0123456789"));
        const Answer exchange
            = send(m_fakes.baseUrl(service), "POST", tokenPath, { form }, token.toString(QUrl::FullyEncoded).toUtf8());
        QCOMPARE(exchange.status, status);
        const QJsonObject answer = QJsonDocument::fromJson(exchange.body).object();
        if (!error.isEmpty()) {
            QCOMPARE(answer.value(QStringLiteral("error")).toString(), error);
            return;
        }
        QVERIFY(!answer.value(QStringLiteral("access_token")).toString().isEmpty());

        // The refresh token it gave works; one it never gave does not.
        const auto refresh = [&](const QString& refreshToken) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
            query.addQueryItem(QStringLiteral("refresh_token"), refreshToken);
            query.addQueryItem(QStringLiteral("client_id"), QStringLiteral("client-1"));
            return send(
                m_fakes.baseUrl(service), "POST", tokenPath, { form }, query.toString(QUrl::FullyEncoded).toUtf8());
        };
        QCOMPARE(refresh(answer.value(QStringLiteral("refresh_token")).toString()).status, 200);
        QCOMPARE(refresh(QStringLiteral("bogus-refresh-token")).status, 400);
        QCOMPARE(send(m_fakes.baseUrl(service), "POST", tokenPath, { form },
                     QByteArray("grant_type=authorization_code&client_id=client-1&redirect_uri=")
                         + tokenRedirect.toUtf8() + "&code=" + code.toUtf8())
                     .status,
            400); // a code is good once
    }

    // Each switch does what it says, for one call; misbehaving answers are no violations.
    void misbehaviour_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("expect");
        QTest::newRow("html error page") << QJsonObject { { "mode", "html" } } << "html";
        QTest::newRow("empty body") << QJsonObject { { "mode", "empty" } } << "empty";
        QTest::newRow("wrong types") << QJsonObject { { "mode", "wrongTypes" } } << "wrongTypes";
        QTest::newRow("missing fields") << QJsonObject { { "mode", "missingFields" } } << "missingFields";
        QTest::newRow("named missing field")
            << QJsonObject { { "mode", "missingFields" }, { "fields", QJsonArray { "name" } } } << "missingName";
        QTest::newRow("10,000 items") << QJsonObject { { "mode", "bigList" } } << "bigList";
        QTest::newRow("slow answer") << QJsonObject { { "mode", "slow" }, { "delayMs", 400 } } << "slow";
        QTest::newRow("cut mid-body") << QJsonObject { { "mode", "cut" } } << "cut";
        QTest::newRow("401") << QJsonObject { { "mode", "unauthorized" } } << "401";
        QTest::newRow("403") << QJsonObject { { "mode", "forbidden" } } << "403";
        QTest::newRow("404") << QJsonObject { { "mode", "notFound" } } << "404";
        QTest::newRow("429 with Retry-After")
            << QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 7 } } << "429";
        QTest::newRow("500") << QJsonObject { { "mode", "serverError" } } << "500";
    }
    void misbehaviour()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, expect);
        const QUrl base = m_fakes.baseUrl(QStringLiteral("asana"));
        const QString path = QStringLiteral("/api/1.0/workspaces?opt_fields=name");
        const QStringList auth { QStringLiteral("Authorization: Bearer asana-token") };
        QVERIFY(!m_fakes.misbehave(QStringLiteral("asana"), how).isEmpty());
        const Answer a = send(base, "GET", path, auth);
        const QJsonDocument doc = QJsonDocument::fromJson(a.body);
        const QJsonArray data = doc.object().value(QStringLiteral("data")).toArray();
        if (expect == QLatin1String("html")) {
            QCOMPARE(a.status, 502);
            QVERIFY(a.headers.value("content-type").startsWith("text/html"));
            QVERIFY(a.body.startsWith("<!DOCTYPE html>"));
        } else if (expect == QLatin1String("empty")) {
            QCOMPARE(a.status, 200);
            QVERIFY(a.body.isEmpty());
        } else if (expect == QLatin1String("wrongTypes")) {
            QCOMPARE(data.size(), 1);
            QVERIFY(data[0].toObject().value(QStringLiteral("gid")).isDouble());
            QVERIFY(data[0].toObject().value(QStringLiteral("name")).isDouble());
        } else if (expect == QLatin1String("missingFields")) {
            QCOMPARE(data.size(), 1);
            QVERIFY(data[0].toObject().isEmpty());
        } else if (expect == QLatin1String("missingName")) {
            QCOMPARE(data[0].toObject().value(QStringLiteral("gid")).toString(), QStringLiteral("2001"));
            QVERIFY(!data[0].toObject().contains(QStringLiteral("name")));
        } else if (expect == QLatin1String("bigList")) {
            QCOMPARE(data.size(), 10000);
            QCOMPARE(data[9999].toObject().value(QStringLiteral("gid")).toString(), QStringLiteral("2001-9999"));
        } else if (expect == QLatin1String("slow")) {
            QVERIFY2(a.elapsedMs >= 400, qPrintable(QString::number(a.elapsedMs)));
            QCOMPARE(data.size(), 1);
            // Unless told otherwise, a slow answer takes 30 s.
            QCOMPARE(m_fakes.misbehave(QStringLiteral("asana"), { { "mode", "slow" }, { "path", "/never" } })
                         .value(QStringLiteral("delayMs"))
                         .toInt(),
                30000);
        } else if (expect == QLatin1String("cut")) {
            QVERIFY2(a.error != QNetworkReply::NoError, a.body.constData());
        } else {
            QCOMPARE(a.status, expect.toInt());
            QVERIFY(doc.isObject());
            if (a.status == 429)
                QCOMPARE(a.headers.value("retry-after"), QByteArray("7"));
        }
        const QJsonArray requests = m_fakes.requests(QStringLiteral("asana"));
        QCOMPARE(requests.last().toObject().value(QStringLiteral("misbehaved")).toString(),
            how.value(QStringLiteral("mode")).toString());
        // One call only: the next one is the ordinary answer.
        const Answer next = send(base, "GET", path, auth);
        QCOMPARE(next.status, 200);
        QCOMPARE(QJsonDocument::fromJson(next.body).object().value(QStringLiteral("data")).toArray().size(), 1);
        if (expect == QLatin1String("cut"))
            QVERIFY(a.body.size() < next.body.size());
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // A held answer waits for the test's release however long that takes,
    // then comes as its switch says; after a release none waits until the
    // next reset.
    void heldAnswerWaitsForRelease()
    {
        const QString asana = QStringLiteral("asana");
        const QUrl base = m_fakes.baseUrl(asana);
        QVERIFY(!m_fakes.misbehave(asana, { { "mode", "serverError" }, { "held", true }, { "times", 2 } }).isEmpty());
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/api/1.0/workspaces?opt_fields=name")));
        request.setRawHeader("Authorization", "Bearer asana-token");
        std::unique_ptr<QNetworkReply> first(network.get(request));
        QTRY_COMPARE(m_fakes.heldWaiting(asana), 1);
        QTest::qWait(300);
        QVERIFY(!first->isFinished());
        QCOMPARE(m_fakes.requests(asana).size(), 1);

        QCOMPARE(m_fakes.release(asana), 1);
        QTRY_VERIFY(first->isFinished());
        QCOMPARE(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
        // Released: the switch's second answer goes at once.
        const Answer second = send(base, "GET", QStringLiteral("/api/1.0/workspaces?opt_fields=name"),
            { "Authorization: Bearer asana-token" });
        QCOMPARE(second.status, 500);
        QCOMPARE(m_fakes.heldWaiting(asana), 0);

        // A reset holds again.
        QVERIFY(m_fakes.reset(asana));
        QVERIFY(!m_fakes.misbehave(asana, { { "mode", "serverError" }, { "held", true } }).isEmpty());
        std::unique_ptr<QNetworkReply> third(network.get(request));
        QTRY_COMPARE(m_fakes.heldWaiting(asana), 1);
        QCOMPARE(m_fakes.release(asana), 1);
        QTRY_VERIFY(third->isFinished());
        QCOMPARE(third->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // An answer is open while it is written and the client reads on; it is
    // over once written whole or once the client goes.
    void openAnswersEndWithTheirClient()
    {
        const QString asana = QStringLiteral("asana");
        QVERIFY(!m_fakes.misbehave(asana, { { "mode", "endless" } }).isEmpty());
        QTcpSocket endless;
        endless.connectToHost(QHostAddress::LocalHost, quint16(m_fakes.baseUrl(asana).port()));
        QVERIFY(endless.waitForConnected(10000));
        endless.write("GET /api/1.0/workspaces?opt_fields=name HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Authorization: Bearer asana-token\r\n\r\n");
        qint64 read = 0;
        while (read < 1024 * 1024 && endless.waitForReadyRead(10000))
            read += endless.readAll().size();
        QVERIFY2(read >= 1024 * 1024, qPrintable(QString::number(read)));
        QCOMPARE(m_fakes.openAnswers(asana), 1);
        endless.abort();
        QTRY_COMPARE(m_fakes.openAnswers(asana), 0);

        const Answer whole = send(m_fakes.baseUrl(asana), "GET", QStringLiteral("/api/1.0/workspaces?opt_fields=name"),
            { "Authorization: Bearer asana-token" });
        QCOMPARE(whole.status, 200);
        QCOMPARE(m_fakes.requests(asana).size(), 2);
        QCOMPARE(m_fakes.openAnswers(asana), 0);
    }

    // A streamed answer misbehaves event by event; the stream itself stays well formed.
    void misbehaviourReachesStreamedEvents()
    {
        QVERIFY(!m_fakes.misbehave(QStringLiteral("openai"), { { "mode", "wrongTypes" } }).isEmpty());
        const Answer a = send(m_fakes.baseUrl(QStringLiteral("openai")), "POST", QStringLiteral("/v1/chat/completions"),
            { QStringLiteral("Authorization: Bearer sk-fake-openai"), json },
            "{\"model\":\"gpt-4o\",\"stream\":true,\"messages\":[{\"role\":\"user\",\"content\":\"x\"}]}");
        QCOMPARE(a.status, 200);
        const QByteArray first = a.body.split('\n').first();
        QVERIFY2(first.startsWith("data: "), first.constData());
        const QJsonObject chunk = QJsonDocument::fromJson(first.mid(6)).object();
        QVERIFY(chunk.value(QStringLiteral("created")).isString());
        QVERIFY(chunk.value(QStringLiteral("id")).isDouble());
        QVERIFY(a.body.trimmed().endsWith("data: [DONE]"));
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // The state a test sets is what the fake answers, and what it changes is read back.
    void stateRoundTrip()
    {
        const QUrl base = m_fakes.baseUrl(QStringLiteral("slack"));
        QVERIFY(m_fakes.setState(QStringLiteral("slack"),
            { { "channels", QJsonArray { QJsonObject { { "id", "C0999ZZZZ" }, { "name", "ops" } } } } }, true));
        const Answer list = send(
            base, "POST", QStringLiteral("/api/conversations.list"), { form, slackCookie }, "token=xoxc-fake-token");
        QCOMPARE(QJsonDocument::fromJson(list.body)
                     .object()
                     .value(QStringLiteral("channels"))
                     .toArray()[0]
                     .toObject()
                     .value(QStringLiteral("name"))
                     .toString(),
            QStringLiteral("ops"));
        send(base, "POST", QStringLiteral("/api/chat.postMessage"), { form, slackCookie },
            "token=xoxc-fake-token&channel=C0123ABCD&text=Started");
        const QJsonArray messages = m_fakes.state(QStringLiteral("slack"))
                                        .value(QStringLiteral("messages"))
                                        .toObject()
                                        .value(QStringLiteral("C0123ABCD"))
                                        .toArray();
        QCOMPARE(messages.last().toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Started"));
        const QJsonObject recorded = m_fakes.requests(QStringLiteral("slack")).last().toObject();
        QCOMPARE(recorded.value(QStringLiteral("body")).toObject().value(QStringLiteral("text")).toString(),
            QStringLiteral("Started"));
        // A wrong token is refused the way Slack refuses it.
        const Answer refused
            = send(base, "POST", QStringLiteral("/api/auth.test"), { form, slackCookie }, "token=wrong");
        QCOMPARE(QJsonDocument::fromJson(refused.body).object().value(QStringLiteral("error")).toString(),
            QStringLiteral("invalid_auth"));
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // Slack's per-method limits in the fake's clock: the 51st history read of
    // a minute gets 429 with the seconds to wait, the next minute passes;
    // pages follow `limit` and the handed-out cursor back to `oldest`.
    void slackRateLimitsAndPaging()
    {
        const QString slack = QStringLiteral("slack");
        const QUrl base = m_fakes.baseUrl(slack);
        QVERIFY(m_fakes.reset(slack));
        constexpr qint64 start = 1765800000000;
        QVERIFY(m_fakes.setClock(slack, start));
        QJsonArray messages;
        for (int i = 0; i < 25; ++i)
            messages.append(QJsonObject { { "type", "message" }, { "user", "U0456EFGH" }, { "text", "hi" },
                { "ts", QStringLiteral("1765800200.%1").arg(i, 6, 10, QLatin1Char('0')) } });
        QVERIFY(m_fakes.setState(slack, { { "messages", QJsonObject { { "C0123ABCD", messages } } } }, true));
        const auto history = [&](const QByteArray& extra) {
            return send(base, "POST", QStringLiteral("/api/conversations.history"), { form, slackCookie },
                "token=xoxc-fake-token&channel=C0123ABCD&oldest=1765800200.000004&limit=10" + extra);
        };
        QSet<QString> seen;
        QByteArray cursor;
        int pages = 0;
        do {
            const QJsonObject page = QJsonDocument::fromJson(history(cursor).body).object();
            for (const QJsonValue& m : page.value("messages").toArray())
                seen.insert(m.toObject().value("ts").toString());
            cursor = page.value("has_more").toBool() ? "&cursor="
                    + QUrl::toPercentEncoding(
                        page.value("response_metadata").toObject().value("next_cursor").toString())
                                                     : QByteArray();
            ++pages;
        } while (!cursor.isEmpty() && pages < 10);
        // Twenty messages after `oldest`, in two pages of ten.
        QCOMPARE(pages, 2);
        QCOMPARE(seen.size(), 20);
        for (int i = 0; i < 48; ++i)
            QCOMPARE(history({}).status, 200);
        const Answer limited = history({});
        QCOMPARE(limited.status, 429);
        QCOMPARE(limited.headers.value("retry-after"), QByteArray("60"));
        QCOMPARE(
            QJsonDocument::fromJson(limited.body).object().value("error").toString(), QStringLiteral("ratelimited"));
        QVERIFY(m_fakes.setClock(slack, start + 60000));
        QCOMPARE(history({}).status, 200);
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
        // A limit past Slack's 1000 is recorded.
        history("&limit=5000");
        QVERIFY(m_fakes.violationText().contains(QStringLiteral("limit must be an integer from 1 to 1000")));
        QVERIFY(m_fakes.reset(slack));
    }

    // 250 items made by the fake's fill serve in the pages the service
    // documents, however many the request asks for, and the page pointer the
    // answer hands out reads the next items.
    void pagesFollowTheServices_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("fillPath");
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QJsonObject>("body");
        // Where the answer's list is (empty: the answer is the list).
        QTest::addColumn<QStringList>("listPath");
        QTest::addColumn<int>("firstPage");
        // How the next page is asked for; empty where none is read here.
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("secondPage");

        QTest::newRow("asana limit")
            << "asana" << QStringList { "tasks" }
            << QJsonObject { { "gid", "3{n}" }, { "resource_type", "task" }, { "name", "Task {n}" } }
            << QByteArray("GET")
            << "/api/1.0/tasks?assignee=me&workspace=2001&completed_since=now&opt_fields=name&limit=50"
            << QStringList { "Authorization: Bearer asana-token" } << QJsonObject() << QStringList { "data" } << 50
            << "asana" << 50;
        QTest::newRow("jira over 100") << "jira" << QStringList { "issues" }
                                       << QJsonObject { { "id", "2{n}" }, { "key", "ENG-{n}" },
                                              { "fields", QJsonObject { { "summary", "Issue {n}" } } } }
                                       << QByteArray("POST") << "/rest/api/3/search/jql"
                                       << QStringList { basicJira(), json }
                                       << QJsonObject { { "jql", "assignee = currentUser()" }, { "maxResults", 500 },
                                              { "fields", QJsonArray { "summary" } } }
                                       << QStringList { "issues" } << 100 << "jira" << 100;
        QTest::newRow("github first")
            << "github" << QStringList { "searches", "default" }
            << QJsonObject { { "__typename", "PullRequest" }, { "number", "{n:int}" }, { "title", "PR {n}" },
                   { "url", "https://github.com/ada/engine/pull/{n}" }, { "isDraft", false },
                   { "repository", QJsonObject { { "nameWithOwner", "ada/engine" } } },
                   { "reviewDecision", QJsonValue() }, { "reviews", QJsonObject { { "nodes", QJsonArray() } } } }
            << QByteArray("POST") << "/graphql" << QStringList { "Authorization: Bearer ghp_faketoken", json }
            << QJsonObject { { "query",
                   "{ search(query: \"is:pr\", type: ISSUE, first: 30) { nodes { ... on PullRequest { title } } } }" } }
            << QStringList { "data", "search", "nodes" } << 30 << QString() << 0;
        QTest::newRow("gitlab per_page")
            << "gitlab" << QStringList { "mergeRequests" }
            << QJsonObject { { "id", "{n:int}" }, { "iid", "{n:int}" }, { "project_id", 7 }, { "title", "MR {n}" },
                   { "state", "opened" }, { "draft", false },
                   { "web_url", "https://gitlab.example.com/ada/mill/-/merge_requests/{n}" },
                   { "updated_at", "2026-12-14T10:00:00.000Z" },
                   { "author", QJsonObject { { "id", 1 }, { "username", "ada" }, { "name", "Ada" } } },
                   { "reviewers", QJsonArray() } }
            << QByteArray("GET") << "/api/v4/merge_requests?scope=created_by_me&state=opened&per_page=30"
            << QStringList { "PRIVATE-TOKEN: glpat-fake" } << QJsonObject() << QStringList() << 30 << "gitlab" << 30;
        QTest::newRow("notion search")
            << "notion" << QStringList { "databases" } << QJsonObject { { "object", "database" }, { "id", "db-{n}" } }
            << QByteArray("POST") << "/v1/search" << QStringList { notionAuth, notionVersion, json }
            << QJsonObject { { "filter", QJsonObject { { "value", "database" }, { "property", "object" } } },
                   { "page_size", 100 } }
            << QStringList { "results" } << 100 << "notion" << 100;
        QTest::newRow("discord servers") << "discord" << QStringList { "guilds" }
                                         << QJsonObject { { "id", "1{n:04}" }, { "name", "server {n}" },
                                                { "icon", QJsonValue() }, { "banner", QJsonValue() },
                                                { "owner", false }, { "permissions", "0" },
                                                { "features", QJsonArray() } }
                                         << QByteArray("GET") << "/api/v10/users/@me/guilds"
                                         << QStringList { discordAuth, discordAgent } << QJsonObject() << QStringList()
                                         << 200 << "discord" << 50;
    }
    void pagesFollowTheServices()
    {
        QFETCH(QString, service);
        QFETCH(QStringList, fillPath);
        QFETCH(QJsonObject, item);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, listPath);
        QFETCH(int, firstPage);
        QFETCH(QString, next);
        QFETCH(int, secondPage);
        const QUrl base = m_fakes.baseUrl(service);
        const Answer filled = send(base, "POST", QStringLiteral("/__fake/fill"), { json },
            QJsonDocument(
                QJsonObject { { "path", QJsonArray::fromStringList(fillPath) }, { "item", item }, { "count", 250 } })
                .toJson());
        QCOMPARE(filled.status, 200);
        QCOMPARE(QJsonDocument::fromJson(filled.body).object().value("count").toInt(), 250);
        const auto listOf = [&](const Answer& answer) {
            QJsonValue at = QJsonDocument::fromJson(answer.body).isArray()
                ? QJsonValue(QJsonDocument::fromJson(answer.body).array())
                : QJsonValue(QJsonDocument::fromJson(answer.body).object());
            for (const QString& key : listPath)
                at = at.toObject().value(key);
            return at.toArray();
        };
        const auto ask = [&](const QString& p, const QJsonObject& b) {
            return send(base, method, p, headers, b.isEmpty() ? QByteArray() : QJsonDocument(b).toJson());
        };
        const Answer first = ask(path, body);
        QCOMPARE(first.status, 200);
        const QJsonArray page = listOf(first);
        QCOMPARE(page.size(), firstPage);
        if (!next.isEmpty()) {
            const QJsonObject answer = QJsonDocument::fromJson(first.body).object();
            QString nextPath = path;
            QJsonObject nextBody = body;
            if (next == QLatin1String("asana"))
                nextPath += "&offset=" + answer.value("next_page").toObject().value("offset").toString();
            else if (next == QLatin1String("jira"))
                nextBody.insert("nextPageToken", answer.value("nextPageToken"));
            else if (next == QLatin1String("gitlab"))
                nextPath += "&page=" + QString::fromLatin1(first.headers.value("x-next-page"));
            else if (next == QLatin1String("notion"))
                nextBody.insert("start_cursor", answer.value("next_cursor"));
            else if (next == QLatin1String("discord"))
                nextPath += "?after=" + page.last().toObject().value("id").toString();
            const Answer second = ask(nextPath, nextBody);
            QCOMPARE(second.status, 200);
            const QJsonArray more = listOf(second);
            QCOMPARE(more.size(), secondPage);
            QVERIFY(!page.contains(more.first()));
        }
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }

    // Discord's route headers on every read, a spent route answered with 429
    // and retry_after, and the global 50 a second.
    void discordRateLimits()
    {
        const QString discord = QStringLiteral("discord");
        const QUrl base = m_fakes.baseUrl(discord);
        QVERIFY(m_fakes.reset(discord));
        QVERIFY(m_fakes.setClock(discord, 1765800000000));
        QVERIFY(
            m_fakes.setState(discord, { { "rateLimits", QJsonObject { { "read", QJsonArray { 2, 5000 } } } } }, true));
        const auto read = [&](const QString& channel) {
            return send(base, "GET", QStringLiteral("/api/v10/channels/%1/messages?limit=20").arg(channel),
                { discordAuth, discordAgent });
        };
        const Answer first = read("300");
        QCOMPARE(first.status, 200);
        QCOMPARE(first.headers.value("x-ratelimit-remaining"), QByteArray("1"));
        QCOMPARE(first.headers.value("x-ratelimit-reset-after"), QByteArray("5.000"));
        QCOMPARE(read("300").headers.value("x-ratelimit-remaining"), QByteArray("0"));
        const Answer spent = read("300");
        QCOMPARE(spent.status, 429);
        QCOMPARE(QJsonDocument::fromJson(spent.body).object().value("retry_after").toDouble(), 5.0);
        QVERIFY(!QJsonDocument::fromJson(spent.body).object().value("global").toBool());
        // Past 50 requests in the second, any route is refused, globally.
        QVERIFY(m_fakes.setState(discord, { { "rateLimits", QJsonObject() } }, true));
        // Two reads went through; the refused one does not count.
        for (int i = 0; i < 48; ++i)
            QCOMPARE(
                send(base, "GET", QStringLiteral("/api/v10/users/@me/guilds"), { discordAuth, discordAgent }).status,
                200);
        const Answer global = read("300");
        QCOMPARE(global.status, 429);
        QCOMPARE(global.headers.value("x-ratelimit-global"), QByteArray("true"));
        QVERIFY(m_fakes.reset(discord));
    }
};

QTEST_GUILESS_MAIN(TestFakes)
#include "tst_fakes.moc"
