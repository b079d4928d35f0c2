// The local task API over real sockets: every route and error answer exactly
// (asked by curl) with the saved store after each, malformed requests, the
// server's life (port, token, discovery files, legacy files, a taken port),
// the answers checked against docs/local-api.yaml, load from eight clients, and the connector
// script driven end to end by the official MCP client.

#include "LocalApiClient.h"
#include "localapi/LocalHttpServer.h"
#include "localapi/MCPConnectorManager.h"
#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "platform/StoredFile.h"
#include "support/FreePort.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <memory>
#include <vector>

namespace {

// Written in upper case, as the answers and the saved lines show them. They differ in the last
// digit alone, so a lookup that compared just part of an id would hit the wrong task.
const QString idA = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
const QString idB = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000002");
const QString idC = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000003");
const QString idD = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000004");
// Has the form of a valid id but is never stored, so requests with it get past the id check and
// reach the lookup.
const QString idUnknown = QStringLiteral("BBBBBBBB-0000-4000-8000-00000000000F");

QDateTime utc(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC(); }

// The duration and colour indexes are set to non-zero values on purpose: storeLine() ends with
// 3/2/0 for these tasks, so an update that rebuilt a task instead of editing it would show up as
// 0/0/0, the ending of a task created through the API.
Task fixtureTask(const QString& id, const QString& title, const QString& emoji, std::optional<QDateTime> start,
    std::optional<QDateTime> end, std::optional<QString> notes = std::nullopt)
{
    Task t;
    t.id = QUuid::fromString(id);
    t.title = title;
    t.emoji = emoji;
    t.createdAt = utc("2025-02-28T08:00:00Z");
    t.startTime = std::move(start);
    t.endTime = std::move(end);
    t.notes = std::move(notes);
    t.durationIndex = 2;
    t.colorIndex = 3;
    return t;
}

// The four tasks every case starts from. D starts on 2 March in UTC but on
// 1 March in New York, the zone the tests run in.
QList<Task> fixtureTasks()
{
    // The tasks differ in what they leave out. A has both times and notes, B has no end, and C has
    // an end but no start and a null note. D runs from 03:00:00 to 04:29:59, which is 89 minutes
    // and 59 seconds and must be answered as 89, so rounding up would be noticed.
    return {
        fixtureTask(idA, QStringLiteral("Write report"), QStringLiteral("📋"), utc("2025-03-01T10:00:00Z"),
            utc("2025-03-01T11:00:00Z"), QStringLiteral("Draft")),
        fixtureTask(
            idB, QStringLiteral("Call Bob"), QStringLiteral("☎️"), utc("2025-03-02T09:00:00Z"), std::nullopt),
        fixtureTask(
            idC, QStringLiteral("Someday"), QStringLiteral("💭"), std::nullopt, utc("2025-03-04T10:00:00Z"), QString()),
        fixtureTask(idD, QStringLiteral("Late swim"), QStringLiteral("🏊"), utc("2025-03-02T03:00:00Z"),
            utc("2025-03-02T04:29:59Z")),
    };
}

// The task JSON each fixture task is answered with, written out by hand.
QString expand(QString text)
{
    // Turns short names in a table row into full text, in paths as well as in answers:
    // "/tasks/{A}/move" becomes the path with A's id. In "{{created},…" the first brace is the
    // JSON object's own and the inner {created} is replaced. The JSON members stand in
    // alphabetical order because the answers are compared as text and QJsonObject writes its keys
    // sorted. C's JSON has neither endTime nor notes, although the fixture sets an end.
    const QString created = QStringLiteral("\"createdAt\":\"2025-02-28T08:00:00Z\"");
    const QString open = QStringLiteral("\"isCompleted\":false,\"isTimerTask\":false");
    const QList<std::pair<QString, QString>> names {
        { QStringLiteral("{jsonA}"),
            QStringLiteral("{%1,\"durationMinutes\":60,\"emoji\":\"📋\",\"endTime\":\"2025-03-01T11:00:00Z\","
                           "\"id\":\"%2\",%3,\"notes\":\"Draft\",\"startTime\":\"2025-03-01T10:00:00Z\","
                           "\"title\":\"Write report\"}")
                .arg(created, idA, open) },
        { QStringLiteral("{jsonB}"),
            QStringLiteral("{%1,\"emoji\":\"☎️\",\"id\":\"%2\",%3,\"startTime\":\"2025-03-02T09:00:00Z\","
                           "\"title\":\"Call Bob\"}")
                .arg(created, idB, open) },
        { QStringLiteral("{jsonC}"),
            QStringLiteral("{%1,\"emoji\":\"💭\",\"id\":\"%2\",%3,\"title\":\"Someday\"}").arg(created, idC, open) },
        { QStringLiteral("{jsonD}"),
            QStringLiteral("{%1,\"durationMinutes\":89,\"emoji\":\"🏊\",\"endTime\":\"2025-03-02T04:29:59Z\","
                           "\"id\":\"%2\",%3,\"startTime\":\"2025-03-02T03:00:00Z\",\"title\":\"Late swim\"}")
                .arg(created, idD, open) },
        { QStringLiteral("{created}"), created },
        { QStringLiteral("{open}"), open },
        { QStringLiteral("{a}"), idA.toLower() },
        { QStringLiteral("{A}"), idA },
        { QStringLiteral("{B}"), idB },
        { QStringLiteral("{X}"), idUnknown },
    };
    // Names are replaced in list order. None of the inserted values contains another name, so the
    // order does not change the result.
    for (const auto& [name, value] : names)
        text.replace(name, value);
    return text;
}

// Whole seconds in UTC, "-" for a missing date. A start given as 14:00:00.250 therefore shows as
// 14:00:00Z.
QString dateText(const std::optional<QDateTime>& date)
{
    return date ? date->toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")) : QStringLiteral("-");
}

// One stored task as one line: what the API may change of it.
QString storeLine(const Task& t)
{
    // The fields are joined by a bar, with the colour, duration and time indexes at the end, as in
    // "Call Bob|☎️|2025-03-02T09:00:00Z|-|open|-|3/2/0". A mismatch in a compare is then readable
    // field by field.
    return QStringList { t.title, t.emoji, dateText(t.startTime), dateText(t.endTime),
        t.isCompleted ? QStringLiteral("done") : QStringLiteral("open"), t.notes.value_or(QStringLiteral("-")),
        QString::number(t.colorIndex) + u'/' + QString::number(t.durationIndex) + u'/' + QString::number(t.timeIndex) }
        .join(u'|');
}

// What the settings file holds once the store has saved.
QList<Task> savedTasks(const QString& defaultsPath)
{
    // Opens the file through a second Defaults object, so the result comes from disk and not from
    // what the store under test still holds in memory. Text that does not parse gives an empty
    // list, which then fails the compare in tests that expect tasks.
    bool ok = false;
    const QList<Task> tasks
        = Task::listFromJson(Defaults(defaultsPath).data(QLatin1String(TaskManager::localTasksKey)), &ok);
    return ok ? tasks : QList<Task>();
}

// Returns true when the caller should skip. On a CI machine a missing tool ends the run instead,
// so that a skipped test cannot go unnoticed there.
bool toolMissing(const QString& tool, const QString& why)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return false;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        qFatal("%s is needed here: %s", qPrintable(tool), qPrintable(why));
    return true;
}

// A failing QVERIFY leaves this helper but not the test that called it; the caller goes on, with
// the failure already recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The result the connector script at `script` gives for one call of `tool`.
QJsonObject callConnector(const QString& script, const QString& tool, const QJsonObject& arguments)
{
    // Sends one tools/call request without the initialize step before it, and returns its result
    // member. An empty object means that node did not start, did not finish in time, or wrote
    // something that is not one JSON message; the reason is not told apart.
    const QJsonObject call { { QStringLiteral("jsonrpc"), QStringLiteral("2.0") }, { QStringLiteral("id"), 1 },
        { QStringLiteral("method"), QStringLiteral("tools/call") },
        { QStringLiteral("params"),
            QJsonObject { { QStringLiteral("name"), tool }, { QStringLiteral("arguments"), arguments } } } };
    QProcess node;
    node.start(QStringLiteral("node"), { script });
    if (!node.waitForStarted(10000))
        return {};
    node.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
    // The end of its input is what lets the script finish; left open, the wait below would run to
    // its deadline.
    node.closeWriteChannel();
    // Waited with events, as the server it calls may be this process's.
    if (!QTest::qWaitFor([&] { return node.state() == QProcess::NotRunning; }, quorent_test::waitDeadlineMs))
        return {};
    return QJsonDocument::fromJson(node.readAllStandardOutput().trimmed())
        .object()
        .value(QStringLiteral("result"))
        .toObject();
}

// Takes the text of the first content item. An absent or empty array gives an empty string, since
// QJsonArray::at() returns an undefined value beyond the end.
QString connectorText(const QJsonObject& result)
{
    return result.value(QStringLiteral("content")).toArray().at(0).toObject().value(QStringLiteral("text")).toString();
}

// One request and its answer, kept by routes() and challengeProvesTheToken() for the later check
// against the API description. In the first case path has its id replaced by "{id}" and its query
// cut off.
struct Exchange {
    QString method;
    QString path;
    int status;
    QByteArray body;
};

// Everything one server needs, over a temp folder, a manual clock and an
// in-memory keyring.
struct Fixture {
    // The order of these members matters. The store is built on defaults and clock, the server on
    // all of them, and members are destroyed in reverse: the server goes first and the folder with
    // their files last.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // Stands still at 10:00 UTC. That is why a task created without times runs from 10:00 to 10:30
    // in the expected answers, and why completing A, which starts at 10:00, gives it an end of
    // 10:00 and a duration of 0.
    ManualClock clock { utc("2025-03-01T10:00:00Z") };
    std::unique_ptr<TaskManager> store;
    // Tokens go into a keyring held in memory, so the run leaves the user's real one alone. It
    // belongs to the fixture and not to the server, which lets a second server find the first
    // one's token.
    std::unique_ptr<KeychainStore> keychain { std::make_unique<KeychainStore>(
        std::make_unique<MemoryKeychainBackend>()) };
    std::unique_ptr<QuorentLocalServer> server;

    // Pass false for an empty store. The tasks are saved at once, so the settings file already
    // holds them before a server exists.
    explicit Fixture(bool withTasks = true)
    {
        QDir().mkpath(home());
        store = std::make_unique<TaskManager>(defaults, clock);
        if (withTasks) {
            for (const Task& t : fixtureTasks())
                store->addTask(t);
            store->saveNow();
        }
    }
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString support() const { return dir.filePath(QStringLiteral("home/.local/share/Quorent")); }
    // Builds the server without starting it, so that limits or settings can still be put in place.
    // A second call destroys the server made before it, and references to that one must no longer
    // be used.
    QuorentLocalServer& makeServer()
    {
        server = std::make_unique<QuorentLocalServer>(defaults, *store, *keychain, clock, support(), home());
        return *server;
    }
    // Its files written.
    QuorentLocalServer& startOnFreePort()
    {
        // restart() also serves as the first start, because it takes the port along. Waiting for
        // the files afterwards lets a test read them straight away.
        makeServer().restart(freePort());
        server->waitForFiles();
        return *server;
    }
    // Needs a server, so call it after makeServer() or startOnFreePort().
    QByteArray bearer() { return "Bearer " + server->token().toUtf8(); }
    // Forces pending changes out to disk and reads them back, giving one "ID=line" per task in
    // saved order. Both steps before the read are needed: the store hands its tasks to defaults,
    // and flush() brings defaults to the file.
    QStringList savedLines()
    {
        store->saveNow();
        defaults.flush();
        QStringList lines;
        for (const Task& t : savedTasks(defaults.filePath()))
            lines << t.id.toString(QUuid::WithoutBraces).toUpper() + u'=' + storeLine(t);
        return lines;
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared here. That order is relied upon:
// answersFollowTheDescription() works on the exchanges that routes() and challengeProvesTheToken()
// have collected, so it must stay below both.
class TestLocalApi : public QObject {
    Q_OBJECT

private slots:
    void routes_data();
    void routes();
    void challengeProvesTheToken_data();
    void challengeProvesTheToken();
    void challengeBodiesAreNeverRead_data();
    void challengeBodiesAreNeverRead();
    void answersFollowTheDescription();
    void malformedRequestsChangeNothing();
    void port_data();
    void port();
    void startPublishesDiscoveryFilesAndKeepsTheToken();
    void startTwiceChangesNothing();
    void takenPortPublishesNothing_data();
    void takenPortPublishesNothing();
    void restartWhileStoppedStoresThePortAndStarts();
    void stopEndsListening();
    void legacyHomeFiles_data();
    void legacyHomeFiles();
    void listensOnLoopbackOnly();
    void eightClientsLoseNothing();
    void connectorScriptEndToEnd();
    void connectorScriptRefusals();
    void connectorTellsAnUnknownTaskFromAnUnknownRoute_data();
    void connectorTellsAnUnknownTaskFromAnUnknownRoute();
    void connectorSendsNoTokenToAnotherListener_data();
    void connectorSendsNoTokenToAnotherListener();
    void connectorTellsABusyApiFromAnImpostor();
    void staleDiscoveryFilesGoAtLaunch_data();
    void staleDiscoveryFilesGoAtLaunch();

private:
    // Grows by one for each table row that got as far as its end; a row that failed or was skipped
    // adds nothing.
    QList<Exchange> m_exchanges;
};

// Each row is one request against a fresh server holding the four fixture tasks. Answers are
// compared as exact text after expand(), so a changed key order, a new member or another wording
// fails the row. The last column tells what the request may leave behind in the saved store.
void TestLocalApi::routes_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // "good" sends the right token; anything else is sent as the header's value.
    QTest::addColumn<QByteArray>("auth");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    // The stored line of the task the request names ("NEW" for a created
    // one), "gone" when it is removed; empty: the store stays as it was.
    QTest::addColumn<QString>("stored");

    const QByteArray good = "good";
    const QString all = QStringLiteral("[{jsonA},{jsonB},{jsonC},{jsonD}]");
    const QString unauthorized = QStringLiteral("{\"error\":\"missing or wrong bearer token\"}");
    const QString notFound = QStringLiteral("{\"error\":\"task not found\"}");
    const QString badId = QStringLiteral("{\"error\":\"invalid task id\"}");
    const QString titleRequired = QStringLiteral("{\"error\":\"title is required\"}");
    const QString startRequired = QStringLiteral("{\"error\":\"startTime (ISO 8601) is required\"}");
    const QString endBeforeStart = QStringLiteral("{\"error\":\"endTime must not be before startTime\"}");
    const QString badStart = QStringLiteral(
        "{\"error\":\"startTime must be an ISO 8601 date-time with a time zone, e.g. 2025-03-01T14:30:00Z\"}");

    // Reading.
    QTest::newRow("list every task in store order")
        << QByteArray("GET") << "/tasks" << QByteArray() << good << 200 << all << "";
    // In New York, 10:00 UTC on 1 March is 05:00 that day and D's 03:00 UTC on 2 March is 22:00
    // the evening before, so both belong to the day. B, at 09:00 UTC on 2 March, is 04:00 there
    // and does not. C has no start and is left out.
    QTest::newRow("list one day in the user's zone, without undated tasks")
        << QByteArray("GET") << "/tasks?date=2025-03-01" << QByteArray() << good << 200
        << QStringLiteral("[{jsonA},{jsonD}]") << "";
    // With the first date B alone matches. Had the second one been used, the answer would be A and
    // D, so the row tells the two apart.
    QTest::newRow("list with two dates uses the first")
        << QByteArray("GET") << "/tasks?date=2025-03-02&date=2025-03-01" << QByteArray() << good << 200
        << QStringLiteral("[{jsonB}]") << "";
    // A date that cannot be read counts as no filter and is not an error, in contrast to the times
    // in a request body, which are refused.
    QTest::newRow("list with an unreadable date lists everything")
        << QByteArray("GET") << "/tasks?date=tomorrow" << QByteArray() << good << 200 << all << "";
    QTest::newRow("list with an empty date lists everything")
        << QByteArray("GET") << "/tasks?date=" << QByteArray() << good << 200 << all << "";

    // The token.
    QTest::newRow("no authorization header")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray() << 401 << unauthorized << "";
    // The words bearer, double, short and capital are not header values. routes() turns them into
    // variants of the real token, which is not known until the server runs.
    QTest::newRow("scheme in lower case")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray("bearer") << 401 << unauthorized << "";
    QTest::newRow("two spaces after the scheme")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray("double") << 401 << unauthorized << "";
    QTest::newRow("token one digit short")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray("short") << 401 << unauthorized << "";
    QTest::newRow("token of another length")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray("Bearer 0123") << 401 << unauthorized << "";
    // This token has the right length and the right scheme but other digits, and the request would
    // delete something. The empty last column then checks that A is still there.
    QTest::newRow("wrong token on a change")
        << QByteArray("DELETE") << "/tasks/{A}" << QByteArray() << QByteArray("Bearer 00000000000000000000000000000000")
        << 401 << unauthorized << "";
    QTest::newRow("header name spelt Authorization")
        << QByteArray("GET") << "/tasks" << QByteArray() << QByteArray("capital") << 200 << all << "";

    // Creating.
    QTest::newRow("create with only a title")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":"Plan"})") << good << 200
        << QStringLiteral("{\"durationMinutes\":30,\"emoji\":\"📝\",\"endTime\":\"2025-03-01T10:30:00Z\",\"id\":\"NEW\","
                          "\"isCompleted\":false,\"startTime\":\"2025-03-01T10:00:00Z\",\"title\":\"Plan\"}")
        << QStringLiteral("Plan|📝|2025-03-01T10:00:00Z|2025-03-01T10:30:00Z|open|-|0/0/0");
    // 15:00:00.250 at +01:00 is 14:00:00.250 UTC, and to 14:45:00 that is 44 minutes and 59.75
    // seconds, so 44 is answered. The quarter second counts in the duration but is not written in
    // startTime.
    QTest::newRow("create with fractional seconds and an offset")
        << QByteArray("POST") << "/tasks"
        << QByteArray(R"({"title":"Gym","emoji":"🏋️","startTime":"2025-03-01T15:00:00.250+01:00",)"
                      R"("endTime":"2025-03-01T15:45:00+01:00","notes":"Legs"})")
        << good << 200
        << QStringLiteral(
               "{\"durationMinutes\":44,\"emoji\":\"🏋️\",\"endTime\":\"2025-03-01T14:45:00Z\",\"id\":\"NEW\","
               "\"isCompleted\":false,\"notes\":\"Legs\",\"startTime\":\"2025-03-01T14:00:00Z\","
               "\"title\":\"Gym\"}")
        << QStringLiteral("Gym|🏋️|2025-03-01T14:00:00Z|2025-03-01T14:45:00Z|open|Legs|0/0/0");
    // The answer repeats the empty notes as sent, while the store keeps none. The difference
    // between the two last columns is intended.
    QTest::newRow("create with empty notes stores none")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":"Tea","notes":""})") << good << 200
        << QStringLiteral(
               "{\"durationMinutes\":30,\"emoji\":\"📝\",\"endTime\":\"2025-03-01T10:30:00Z\",\"id\":\"NEW\","
               "\"isCompleted\":false,\"notes\":\"\",\"startTime\":\"2025-03-01T10:00:00Z\",\"title\":\"Tea\"}")
        << QStringLiteral("Tea|📝|2025-03-01T10:00:00Z|2025-03-01T10:30:00Z|open|-|0/0/0");
    QTest::newRow("create without a body")
        << QByteArray("POST") << "/tasks" << QByteArray() << good << 400 << titleRequired << "";
    QTest::newRow("create with the empty object")
        << QByteArray("POST") << "/tasks" << QByteArray("{}") << good << 400 << titleRequired << "";
    QTest::newRow("create with an empty title")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":""})") << good << 400 << titleRequired << "";
    QTest::newRow("create with a numeric title")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":7})") << good << 400 << titleRequired << "";
    // A body that does not parse gets the same answer as one without a title, so creating has no
    // message of its own for broken JSON. Updating does, as a row further down shows.
    QTest::newRow("create with text that is no JSON")
        << QByteArray("POST") << "/tasks" << QByteArray("title=Plan") << good << 400 << titleRequired << "";
    QTest::newRow("create with an unreadable start")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":"Plan","startTime":"tomorrow"})") << good << 400
        << badStart << "";
    QTest::newRow("create with an end before its start")
        << QByteArray("POST") << "/tasks"
        << QByteArray(R"({"title":"Plan","startTime":"2025-03-01T12:00:00Z","endTime":"2025-03-01T11:00:00Z"})") << good
        << 400 << endBeforeStart << "";
    QTest::newRow("create with a numeric emoji")
        << QByteArray("POST") << "/tasks" << QByteArray(R"({"title":"Plan","emoji":1})") << good << 400
        << QStringLiteral("{\"error\":\"emoji must be a string\"}") << "";

    // Updating.
    QTest::newRow("update the title")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray(R"({"title":"Final report"})") << good << 200
        << expand(QStringLiteral("{jsonA}")).replace(QStringLiteral("Write report"), QStringLiteral("Final report"))
        << QStringLiteral("Final report|📋|2025-03-01T10:00:00Z|2025-03-01T11:00:00Z|open|Draft|3/2/0");
    // Moving the start alone stretches the task: 09:00 to 11:00 makes 120 minutes. Shifting it
    // with its length kept is what the move route is for.
    QTest::newRow("update only the start keeps the end")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray(R"({"startTime":"2025-03-01T09:00:00Z"})") << good << 200
        << QStringLiteral("{{created},\"durationMinutes\":120,\"emoji\":\"📋\",\"endTime\":\"2025-03-01T11:00:00Z\","
                          "\"id\":\"{A}\",{open},\"notes\":\"Draft\",\"startTime\":\"2025-03-01T09:00:00Z\","
                          "\"title\":\"Write report\"}")
        << QStringLiteral("Write report|📋|2025-03-01T09:00:00Z|2025-03-01T11:00:00Z|open|Draft|3/2/0");
    QTest::newRow("update with empty notes clears them")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray(R"({"notes":""})") << good << 200
        << QStringLiteral("{{created},\"durationMinutes\":60,\"emoji\":\"📋\",\"endTime\":\"2025-03-01T11:00:00Z\","
                          "\"id\":\"{A}\",{open},\"startTime\":\"2025-03-01T10:00:00Z\",\"title\":\"Write report\"}")
        << QStringLiteral("Write report|📋|2025-03-01T10:00:00Z|2025-03-01T11:00:00Z|open|-|3/2/0");
    // A null member means the same as a missing one, so neither the notes nor the start is
    // cleared. The path uses the id in lower case, which must find the same task, and the answer
    // still has it in upper case.
    QTest::newRow("update with null members leaves the task")
        << QByteArray("PATCH") << "/tasks/{a}" << QByteArray(R"({"notes":null,"startTime":null})") << good << 200
        << QStringLiteral("{jsonA}") << "";
    QTest::newRow("update with an empty body leaves the task")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray() << good << 200 << QStringLiteral("{jsonA}") << "";
    // The order of checks shows here: the id is looked up before the body is read, so an unknown
    // task with a broken body is a 404. The move route does it the other way round.
    QTest::newRow("update an unknown id, body no JSON")
        << QByteArray("PATCH") << "/tasks/{X}" << QByteArray("[oops") << good << 404 << notFound << "";
    QTest::newRow("update with an array body") << QByteArray("PATCH") << "/tasks/{A}" << QByteArray("[1]") << good
                                               << 400 << QStringLiteral("{\"error\":\"invalid JSON body\"}") << "";
    QTest::newRow("update an id that is no UUID")
        << QByteArray("PATCH") << "/tasks/123" << QByteArray("{}") << good << 400 << badId << "";
    // The new end is checked against the start already stored, 10:00, and not just against a start
    // in the same body.
    QTest::newRow("update the end to before the start")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray(R"({"endTime":"2025-03-01T09:00:00Z"})") << good << 400
        << endBeforeStart << "";
    QTest::newRow("update with a numeric title")
        << QByteArray("PATCH") << "/tasks/{A}" << QByteArray(R"({"title":5})") << good << 400
        << QStringLiteral("{\"error\":\"title must be a string\"}") << "";

    // Deleting.
    QTest::newRow("delete") << QByteArray("DELETE") << "/tasks/{A}" << QByteArray() << good << 200
                            << QStringLiteral("{\"success\":true}") << "gone";
    QTest::newRow("delete an unknown id")
        << QByteArray("DELETE") << "/tasks/{X}" << QByteArray() << good << 404 << notFound << "";
    // QUuid::fromString() accepts an id in braces, so a conversion that succeeds is no proof that
    // the path had the plain form. The braces are percent-encoded to reach the server as part of
    // the path.
    QTest::newRow("delete an id in braces")
        << QByteArray("DELETE") << "/tasks/%7B{A}%7D" << QByteArray() << good << 400 << badId << "";
    // A line feed after the id is no part of it, nor of any route.
    QTest::newRow("delete an id followed by a line feed")
        << QByteArray("DELETE") << "/tasks/{A}%0A" << QByteArray() << good << 400 << badId << "";
    QTest::newRow("complete with a line feed after the route")
        << QByteArray("POST") << "/tasks/{A}/complete%0A" << QByteArray() << good << 404
        << QStringLiteral("{\"error\":\"no such route\"}") << "";

    // Completing.
    QTest::newRow("complete ends the block now")
        << QByteArray("POST") << "/tasks/{A}/complete" << QByteArray("ignored") << good << 200
        << QStringLiteral("{{created},\"durationMinutes\":0,\"emoji\":\"📋\",\"endTime\":\"2025-03-01T10:00:00Z\","
                          "\"id\":\"{A}\",\"isCompleted\":true,\"isTimerTask\":false,\"notes\":\"Draft\","
                          "\"startTime\":\"2025-03-01T10:00:00Z\",\"title\":\"Write report\"}")
        << QStringLiteral("Write report|📋|2025-03-01T10:00:00Z|2025-03-01T10:00:00Z|done|Draft|3/2/0");
    QTest::newRow("complete an unknown id")
        << QByteArray("POST") << "/tasks/{X}/complete" << QByteArray() << good << 404 << notFound << "";

    // Moving.
    QTest::newRow("move keeps the length")
        << QByteArray("POST") << "/tasks/{A}/move" << QByteArray(R"({"startTime":"2025-03-05T14:00:00Z"})") << good
        << 200
        << QStringLiteral("{{created},\"durationMinutes\":60,\"emoji\":\"📋\",\"endTime\":\"2025-03-05T15:00:00Z\","
                          "\"id\":\"{A}\",{open},\"notes\":\"Draft\",\"startTime\":\"2025-03-05T14:00:00Z\","
                          "\"title\":\"Write report\"}")
        << QStringLiteral("Write report|📋|2025-03-05T14:00:00Z|2025-03-05T15:00:00Z|open|Draft|3/2/0");
    // B has no end and therefore no length to keep. The request is answered with 200 and the task
    // unchanged, and not with an error.
    QTest::newRow("move a task without an end leaves it")
        << QByteArray("POST") << "/tasks/{B}/move" << QByteArray(R"({"startTime":"2025-03-05T14:00:00Z"})") << good
        << 200 << QStringLiteral("{jsonB}") << "";
    QTest::newRow("move with the empty object")
        << QByteArray("POST") << "/tasks/{A}/move" << QByteArray("{}") << good << 400 << startRequired << "";
    // Both the id and the body are wrong, and the body is the one reported, so this route reads
    // its body before it looks for the task.
    QTest::newRow("move an unknown id with a bad body")
        << QByteArray("POST") << "/tasks/{X}/move" << QByteArray("nope") << good << 400 << startRequired << "";
    QTest::newRow("move an unknown id") << QByteArray("POST") << "/tasks/{X}/move"
                                        << QByteArray(R"({"startTime":"2025-03-05T14:00:00Z"})") << good << 404
                                        << notFound << "";

    // What no route serves.
    QTest::newRow("unknown route") << QByteArray("GET") << "/projects" << QByteArray() << good << 404
                                   << QStringLiteral("{\"error\":\"no such route\"}") << "";
    QTest::newRow("path with a trailing slash") << QByteArray("GET") << "/tasks/" << QByteArray() << good << 404
                                                << QStringLiteral("{\"error\":\"no such route\"}") << "";
    // The path exists and the method does not fit, which is 405. An unknown path, like the
    // trailing slash above, is 404 whatever the method.
    QTest::newRow("method the path does not take") << QByteArray("PUT") << "/tasks" << QByteArray("{}") << good << 405
                                                   << QStringLiteral("{\"error\":\"method not allowed\"}") << "";
    QTest::newRow("complete by GET") << QByteArray("GET") << "/tasks/{A}/complete" << QByteArray() << good << 405
                                     << QStringLiteral("{\"error\":\"method not allowed\"}") << "";
    // The text around the ten megabytes is valid JSON with a title, so nothing but its size can be
    // the reason for refusing it.
    QTest::newRow("body of 10 MB") << QByteArray("POST") << "/tasks"
                                   << QByteArray(R"({"title":")") + QByteArray(10 * 1024 * 1024, 'x') + "\"}" << good
                                   << 413 << QStringLiteral("{\"error\":\"request body too large\"}") << "";
}

// Runs one row in four steps: start a server, ask by curl, compare the answer, compare the saved
// store. The store is judged as a whole list and not just by the named task, so a change to any of
// the other tasks fails the row too.
void TestLocalApi::routes()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, auth);
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QString, stored);

    if (toolMissing(QStringLiteral("curl"), QStringLiteral("to make the requests of the route table")))
        QSKIP("curl is not installed");
    Fixture f;
    QuorentLocalServer& server = f.startOnFreePort();
    QVERIFY(server.isRunning());
    // Taken before the request; the expected list further down is made from it by changing at most
    // one line.
    const QStringList before = f.savedLines();

    // A value that is none of the known words is sent as it stands. The empty array of the row
    // without a header is null, and curlApi() then leaves the header out.
    QByteArray header = auth;
    QByteArray headerName = QByteArrayLiteral("authorization");
    if (auth == "good")
        header = f.bearer();
    else if (auth == "bearer")
        header = "bearer " + server.token().toUtf8();
    else if (auth == "double")
        header = "Bearer  " + server.token().toUtf8();
    else if (auth == "short")
        header = f.bearer().chopped(1);
    else if (auth == "capital") {
        header = f.bearer();
        headerName = QByteArrayLiteral("Authorization");
    }
    const ApiAnswer got = curlApi(server.port(), method, expand(path), body, header, headerName);
    QCOMPARE(got.error, QNetworkReply::NoError);
    QCOMPARE(got.status, status);
    QCOMPARE(got.contentType, QByteArray("application/json"));

    // A created task's id is new each time: it must be one, then it is named NEW.
    QString text = QString::fromUtf8(got.body);
    QString newId;
    const QJsonObject object = QJsonDocument::fromJson(got.body).object();
    // Rows that create something hold the id as "NEW". The real one must have the upper-case
    // 8-4-4-4-12 form before it is swapped for that word; the exact compare of the text can then
    // follow.
    if (answer.contains(QLatin1String("\"NEW\""))) {
        newId = object.value(QStringLiteral("id")).toString();
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(newId).hasMatch(),
            qPrintable(newId));
        text.replace(newId, QStringLiteral("NEW"));
    }
    QCOMPARE(text, expand(answer));

    // The saved store: only the named task changed, as the row says.
    QStringList expected = before;
    if (!stored.isEmpty()) {
        // Cutting "/tasks/ID/move" at the slashes gives an empty part, "tasks" and then the id, so
        // part 2 is the one wanted. It is raised to upper case because a row may spell it in lower
        // case while the saved lines do not.
        const QString id = newId.isEmpty() ? expand(path).section(u'/', 2, 2).toUpper() : newId;
        // indexOf() with an expression wants the whole string to match, hence the ".*" for the
        // part after the equals sign. It gives -1 for a task just created, whose line is then
        // added at the end, where new tasks are stored.
        const qsizetype at = expected.indexOf(QRegularExpression(QStringLiteral("^") + id + QStringLiteral("=.*")));
        if (stored == QLatin1String("gone")) {
            QVERIFY(at >= 0);
            expected.removeAt(at);
        } else if (at >= 0) {
            expected[at] = id + u'=' + stored;
        } else {
            expected.append(id + u'=' + stored);
        }
    }
    QCOMPARE(f.savedLines(), expected);

    const QRegularExpression withId(QStringLiteral("^/tasks/[^/]+"));
    // Makes the path fit the description's templates: "/tasks/ID/move" becomes "/tasks/{id}/move"
    // and "/tasks?date=…" becomes "/tasks". Ids that are no valid UUID are replaced as well, since
    // they are answers of the same route.
    QString templ = expand(path).section(u'?', 0, 0);
    templ.replace(withId, QStringLiteral("/tasks/{id}"));
    m_exchanges.append({ QString::fromLatin1(method), templ, got.status, got.body });
}

void TestLocalApi::challengeProvesTheToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("auth");
    QTest::addColumn<int>("status");
    // 64 digits, from which the rows cut their cases: 32 is the shortest length taken and 31 is
    // refused, while two copies and one more digit make 129, which is refused as too long.
    const QString nonce = QStringLiteral("0123456789abcdef").repeated(4);
    QTest::newRow("no token needed") << QByteArray("GET") << "?nonce=" + nonce << QByteArray() << 200;
    QTest::newRow("a wrong token changes nothing")
        << QByteArray("GET") << "?nonce=" + nonce << QByteArray("Bearer x") << 200;
    QTest::newRow("shortest nonce") << QByteArray("GET") << "?nonce=" + nonce.left(32) << QByteArray() << 200;
    QTest::newRow("nonce too short") << QByteArray("GET") << "?nonce=" + nonce.left(31) << QByteArray() << 400;
    QTest::newRow("nonce too long") << QByteArray("GET") << "?nonce=" + nonce + nonce + u'0' << QByteArray() << 400;
    QTest::newRow("nonce not hexadecimal")
        << QByteArray("GET") << "?nonce=" + nonce.left(63) + u'g' << QByteArray() << 400;
    QTest::newRow("no nonce") << QByteArray("GET") << QString() << QByteArray() << 400;
    // The encoded line feed becomes part of the value. An expression ending in "$" would still
    // match in front of it, so this row and the next demand that the whole value is checked.
    QTest::newRow("nonce followed by a line feed")
        << QByteArray("GET") << "?nonce=" + nonce + "%0A" << QByteArray() << 400;
    QTest::newRow("shortest nonce followed by a line feed")
        << QByteArray("GET") << "?nonce=" + nonce.left(32) + "%0A" << QByteArray() << 400;
    QTest::newRow("not a GET") << QByteArray("POST") << "?nonce=" + nonce << QByteArray() << 405;
}

// Asks the challenge route and, where a proof is given, works it out again from the token. Rows
// with another status must give an error text instead.
void TestLocalApi::challengeProvesTheToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, query);
    QFETCH(QByteArray, auth);
    QFETCH(int, status);
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    const ApiAnswer got = callApi(server.port(), method, QStringLiteral("/challenge") + query, {}, auth);
    QCOMPARE(got.status, status);
    QCOMPARE(got.contentType, QByteArray("application/json"));
    const QJsonObject object = QJsonDocument::fromJson(got.body).object();
    if (status == 200) {
        // HMAC-SHA256 keyed by the token over the port asked and the nonce, as a client checks it.
        const QByteArray nonce = query.mid(7).toLatin1();
        // With port 50000 the text reads "quorent-local-api 50000 0123…". Having the port in it
        // ties a proof to the listener that was asked, so a proof fetched from one port does not
        // fit another. The nonce is the query without its first seven characters, "?nonce=".
        const QByteArray message = "quorent-local-api " + QByteArray::number(server.port()) + ' ' + nonce;
        QCOMPARE(object.value(QStringLiteral("proof")).toString().toLatin1(),
            QMessageAuthenticationCode::hash(message, server.token().toUtf8(), QCryptographicHash::Sha256).toHex());
        // The proof stands alone; another member would give away more to a caller that has shown
        // no token.
        QCOMPARE(object.keys(), QStringList { QStringLiteral("proof") });
    } else {
        QVERIFY(object.value(QStringLiteral("error")).isString());
    }
    // Open as the challenge is, every other route still wants the token.
    QCOMPARE(callApi(server.port(), "GET", QStringLiteral("/tasks"), {}, auth).status, 401);
    m_exchanges.append({ QString::fromLatin1(method), QStringLiteral("/challenge"), got.status, got.body });
}

// The rows announce a body in different ways, by length, by chunks or by asking for leave to send
// it, and then send none. A server that waited for the announced bytes would not answer in time.
void TestLocalApi::challengeBodiesAreNeverRead_data()
{
    // The request head; "{nonce}" and "{token}" are filled in. No body is ever sent.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("status");
    const QByteArray host = "host: 127.0.0.1\r\ncontent-type: application/json\r\n";
    QTest::newRow("POST announcing 1 MiB")
        << "POST /challenge?nonce={nonce} HTTP/1.1\r\n" + host + "content-length: 1048576\r\n\r\n"
        << 405;
    QTest::newRow("POST announcing 1 MiB, expecting 100-continue")
        << "POST /challenge HTTP/1.1\r\n" + host + "expect: 100-continue\r\ncontent-length: 1048576\r\n\r\n"
        << 405;
    QTest::newRow("POST announcing chunks")
        << "POST /challenge HTTP/1.1\r\n" + host + "transfer-encoding: chunked\r\n\r\n"
        << 405;
    QTest::newRow("PUT announcing 100 MB") << "PUT /challenge HTTP/1.1\r\n" + host + "content-length: 100000000\r\n\r\n"
                                           << 405;
    QTest::newRow("GET announcing a body") << "GET /challenge?nonce={nonce} HTTP/1.1\r\n" + host
            + "content-length: 64\r\n\r\n" << 200;
    // The right token makes no difference on this route: the method is refused without the body
    // being awaited.
    QTest::newRow("POST with the token announcing 1 MiB")
        << "POST /challenge HTTP/1.1\r\n" + host + "authorization: Bearer {token}\r\ncontent-length: 1048576\r\n\r\n"
        << 405;
}

void TestLocalApi::challengeBodiesAreNeverRead()
{
    QFETCH(QByteArray, head);
    QFETCH(int, status);
    Fixture f(false);
    // That the connection goes is what counts here, not how long the server
    // reads on after answering.
    LocalHttpServer::Limits limits;
    // Shortened from its default so that the test need not wait for the lingering to end. Limits
    // go in before restart(), when the server does not listen yet.
    limits.lingerMs = 100;
    f.makeServer().setHttpLimits(limits);
    f.server->restart(freePort());
    f.server->waitForFiles();
    QuorentLocalServer& server = *f.server;
    // Two repeats of 16 digits give 32, the shortest nonce taken. Heads without these names are
    // left as they are.
    head.replace("{nonce}", QByteArray("0123456789abcdef").repeated(2)).replace("{token}", server.token().toUtf8());

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(socket.waitForConnected(10000));
    socket.write(head);
    // The answer comes while the body is still the client's: the server did not wait for it.
    QByteArray received;
    // True once the head and as many bytes as its Content-Length states are there. Bytes are added
    // up across calls, because an answer may arrive in pieces.
    const auto answered = [&] {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        const qsizetype length = end < 0 ? 0
                                         : QRegularExpression(QStringLiteral("Content-Length: (\\d+)"))
                                               .match(QString::fromLatin1(received.left(end)))
                                               .captured(1)
                                               .toLongLong();
        return end >= 0 && received.size() >= end + 4 + length;
    };
    QVERIFY2(QTest::qWaitFor(answered, 5000), received.constData());
    // No "100 Continue" asked the body in.
    QVERIFY2(received.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '), received.constData());
    // The connection cannot be kept for another request: a body sent late would be read as the
    // start of the next head.
    QVERIFY2(received.contains("\r\nConnection: close\r\n"), received.constData());
    const QJsonObject body = QJsonDocument::fromJson(received.mid(received.indexOf("\r\n\r\n") + 4)).object();
    QVERIFY(body.contains(status == 200 ? QStringLiteral("proof") : QStringLiteral("error")));
    // And the connection goes, never having taken a byte of the body.
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // One client that never sent its body must not hold up others, so an ordinary request has to
    // succeed afterwards.
    QCOMPARE(callApi(server.port(), "GET", QStringLiteral("/tasks"), {}, f.bearer()).status, 200);
}

// Writes the collected exchanges to a file and has a node script compare them with the
// description. Run alone it skips, as there is nothing to compare. The exit code decides, and the
// script's output becomes the failure text.
void TestLocalApi::answersFollowTheDescription()
{
    if (m_exchanges.isEmpty())
        QSKIP("runs after routes(), whose answers it checks");
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to check the answers against docs/local-api.yaml")))
        QSKIP("node is not installed");
    const QString fakes = QStringLiteral(QUORENT_FAKES_DIR);
    if (!QFileInfo::exists(fakes + QStringLiteral("/node_modules/yaml/package.json"))) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("run npm ci in tests/fakes");
        QSKIP("the npm packages of tests/fakes are missing (npm ci there)");
    }
    QTemporaryDir dir;
    QJsonArray list;
    for (const Exchange& e : m_exchanges)
        list.append(QJsonObject { { "method", e.method }, { "path", e.path }, { "status", e.status },
            { "body", QString::fromUtf8(e.body) } });
    QFile file(dir.filePath(QStringLiteral("exchanges.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(list).toJson());
    file.close();

    QProcess node;
    // Both output channels are read as one, so that error output also appears in the failure
    // message.
    node.setProcessChannelMode(QProcess::MergedChannels);
    node.start(QStringLiteral("node"),
        { fakes + QStringLiteral("/clients/validate-local-api.mjs"),
            QStringLiteral(QUORENT_SOURCE_DIR "/docs/local-api.yaml"), file.fileName() });
    // A blocking wait is fine here, because the script works on files and needs no answer from a
    // server in this process.
    QVERIFY(node.waitForFinished(60000));
    const QByteArray out = node.readAll();
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, out.constData());
}

// Sends a corpus of bad requests one after another to a single server and asks little of each: a
// status in the 400s and, where a body is allowed, a JSON object with an error text. Exact wording
// is the business of routes(). At the end the server must still run and the saved tasks must be
// the same as before.
void TestLocalApi::malformedRequestsChangeNothing()
{
    Fixture f;
    QuorentLocalServer& server = f.startOnFreePort();
    const QStringList before = f.savedLines();
    const QByteArray good = f.bearer();

    struct Bad {
        QByteArray method;
        QString path;
        QByteArray body;
        QByteArray auth;
    };
    QList<Bad> corpus;
    // The entries cover a missing header, the bare scheme, another scheme, a token too long or cut
    // short, digits outside hexadecimal, a blank in place of the first letter, and the whole value
    // in upper case. good.mid(7) is the token without "Bearer ".
    const QList<QByteArray> wrongAuth { QByteArray(), "Bearer", "Bearer ", "Basic " + good.mid(7), good + "0",
        good.left(20), "Bearer " + QByteArray(32, 'g'), " " + good.mid(1), good.toUpper() };
    for (const QByteArray& auth : wrongAuth)
        for (const char* route : { "GET /tasks", "POST /tasks", "DELETE /tasks/{A}", "POST /tasks/{A}/complete" }) {
            const QList<QByteArray> parts = QByteArray(route).split(' ');
            corpus.append({ parts[0], QString::fromLatin1(parts[1]), QByteArray(R"({"title":"x"})"), auth });
        }
    // Besides broken JSON there are valid documents of the wrong kind and members of the wrong
    // type. The last two are bytes that are not UTF-8 and blanks one byte over the size limit.
    const QList<QByteArray> bodies { "{", "null", "42", "\"text\"", "[]", "[{\"title\":\"x\"}]", "{\"title\":[]}",
        "{\"title\":{}}", "{\"title\":true}", "{\"title\":\"x\",\"notes\":5}",
        "{\"title\":\"x\",\"emoji\":null,\"endTime\":1}", QByteArray("\xff\xfe{}", 4),
        QByteArray(LocalTaskApi::maxBodyBytes + 1, ' ') };
    for (const QByteArray& body : bodies) {
        corpus.append({ "POST", QStringLiteral("/tasks"), body, good });
        corpus.append({ "PATCH", QStringLiteral("/tasks/{A}"), body, good });
        corpus.append({ "POST", QStringLiteral("/tasks/{A}/move"), body, good });
    }
    // Some of these are dates without a time or a zone, others have parts out of range, such as
    // month 13 or 30 February. The last uses full-width digits, which an expression with Unicode
    // classes would take for a year.
    const QList<QByteArray> dates { "2025-03-01", "2025-03-01T10:00:00", "2025-03-01 10:00:00Z", "10:00:00Z",
        "2025-13-01T10:00:00Z", "2025-02-30T10:00:00Z", "2025-03-01T25:00:00Z", "2025-03-01T10:00Z", "1740823200", "",
        "tomorrow", "2025-03-01T10:00:00+1:00", "２０２５-03-01T10:00:00Z" };
    for (const QByteArray& date : dates) {
        const QByteArray member = "\"" + date + "\"";
        corpus.append({ "POST", QStringLiteral("/tasks"), "{\"title\":\"x\",\"startTime\":" + member + "}", good });
        corpus.append({ "POST", QStringLiteral("/tasks"), "{\"title\":\"x\",\"endTime\":" + member + "}", good });
        corpus.append({ "PATCH", QStringLiteral("/tasks/{A}"), "{\"startTime\":" + member + "}", good });
        corpus.append({ "POST", QStringLiteral("/tasks/{A}/move"), "{\"startTime\":" + member + "}", good });
    }
    // Near misses of a valid id: one digit too many, a letter outside hexadecimal, no hyphens, an
    // encoded zero byte, and an encoded slash that must not be decoded into a second path part.
    for (const char* id : { "x", "AAAAAAAA00004000800000000000000001", "{A}0", "AAAAAAAA-0000-4000-8000-00000000000G",
             "%00", "..", "AAAAAAAA-0000-4000-8000-000000000001%2Fmove" }) {
        corpus.append({ "DELETE", QStringLiteral("/tasks/") + QLatin1String(id), QByteArray(), good });
        corpus.append({ "POST", QStringLiteral("/tasks/") + QLatin1String(id) + QStringLiteral("/complete"),
            QByteArray(), good });
    }
    for (const char* method : { "PUT", "OPTIONS", "TRACE", "HEAD" })
        corpus.append({ method, QStringLiteral("/tasks/{A}"), QByteArray(), good });
    for (const char* path : { "/", "/tasks/{A}/complete/now", "/TASKS", "/tasks/{A}/archive" })
        corpus.append({ "GET", QLatin1String(path), QByteArray(), good });

    for (const Bad& bad : corpus) {
        const QString label = QStringLiteral("%1 %2 [%3]")
                                  .arg(QString::fromLatin1(bad.method), bad.path, QString::fromUtf8(bad.body.left(60)));
        const ApiAnswer got = callApi(server.port(), bad.method, expand(bad.path), bad.body, bad.auth);
        QVERIFY2(got.status >= 400 && got.status < 500, qPrintable(label + QStringLiteral(" gave %1").arg(got.status)));
        // An answer to HEAD has no body, so its status is all that can be checked.
        if (bad.method != "HEAD") {
            const QJsonDocument doc = QJsonDocument::fromJson(got.body);
            QVERIFY2(doc.isObject() && doc.object().value(QStringLiteral("error")).isString(), qPrintable(label));
        }
    }
    QVERIFY(server.isRunning());
    QCOMPARE(callApi(server.port(), "GET", QStringLiteral("/tasks"), {}, good).status, 200);
    QCOMPARE(f.savedLines(), before);
}

// Numbers from 1 to 65535 are used as stored. An unset value, or one just outside that range on
// either side, falls back to 47821.
void TestLocalApi::port_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("port");
    QTest::newRow("unset") << QVariant() << 47821;
    QTest::newRow("highest port") << QVariant(qint64(65535)) << 65535;
    QTest::newRow("lowest port") << QVariant(qint64(1)) << 1;
    QTest::newRow("zero") << QVariant(qint64(0)) << 47821;
    QTest::newRow("negative") << QVariant(qint64(-1)) << 47821;
    QTest::newRow("above the range") << QVariant(qint64(65536)) << 47821;
}

void TestLocalApi::port()
{
    QFETCH(QVariant, stored);
    QFETCH(int, port);
    Fixture f(false);
    // The first row leaves the setting unwritten, which is not the same case as a stored zero.
    if (stored.isValid())
        settings::mcpServerPort.write(f.defaults, stored.toLongLong());
    // The server is never started, so the port is read from the settings alone. Rows such as port
    // 1 need no right to listen there.
    QCOMPARE(int(f.makeServer().port()), port);
}

// Follows the token through one start and the next launch: its form, the two files that tell other
// programs where the server is and how to speak to it, their access rights, and its return from
// the keyring.
void TestLocalApi::startPublishesDiscoveryFilesAndKeepsTheToken()
{
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    QVERIFY(server.isRunning());
    const QString token = server.token();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch());

    QFile tokenFile(f.support() + QStringLiteral("/mcp-token"));
    QVERIFY(tokenFile.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(tokenFile.readAll()), token);
    QFile portFile(f.support() + QStringLiteral("/mcp-port"));
    QVERIFY(portFile.open(QIODevice::ReadOnly));
    QCOMPARE(portFile.readAll(), QByteArray::number(server.port()));
    // The token is the user's alone.
    // Owner bits and group and other bits, leaving out Qt's "user" alias of the owner.
    QCOMPARE(int(tokenFile.permissions() & 0xF0FF), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Neither the group nor others may list the folder, and others may not even pass through it.
    // The token file's own rights come on top of that.
    const QFileDevice::Permissions folder = QFileInfo(f.support()).permissions();
    QVERIFY(!(folder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));
    QVERIFY(QFileInfo(server.connectorScriptPath()).isFile());

    // The next launch reads the same token from the keyring.
    server.stop();
    // A second server object over the same settings, keyring and folder stands in for a new
    // launch. The port is another one, which shows that the token does not depend on it.
    QuorentLocalServer next(f.defaults, *f.store, *f.keychain, f.clock, f.support(), f.home());
    next.restart(freePort());
    QCOMPARE(next.token(), token);
}

void TestLocalApi::startTwiceChangesNothing()
{
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    // Attached after the first start, so a count of 0 means that the second one announced nothing.
    QSignalSpy state(&server, &QuorentLocalServer::stateChanged);
    // Removing the file makes a hidden republish visible: if start() wrote the files again on a
    // running server, it would be back.
    QFile::remove(f.support() + QStringLiteral("/mcp-port"));
    server.start();
    server.waitForFiles();
    QCOMPARE(state.count(), 0);
    QVERIFY(!QFileInfo::exists(f.support() + QStringLiteral("/mcp-port")));
    QVERIFY(server.isRunning());
}

void TestLocalApi::takenPortPublishesNothing_data()
{
    // What names the taken port before the start: nothing, the files of an
    // earlier run, or this server's own files of the port it served until
    // a restart moved it.
    QTest::addColumn<QString>("before");
    QTest::newRow("first start") << "nothing";
    QTest::newRow("files of an earlier run") << "earlier run";
    QTest::newRow("restart from a served port") << "served";
}

// Makes a start fail because another listener has the port, in three situations, and checks that
// no discovery file names that port afterwards. Then the port is freed and the same server must be
// able to start on it, with fresh files.
void TestLocalApi::takenPortPublishesNothing()
{
    QFETCH(QString, before);
    Fixture f;
    // Another process's listener on the port.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, freePort()));
    const quint16 taken = holder.serverPort();
    const QString portPath = f.support() + QStringLiteral("/mcp-port");
    const QString tokenPath = f.support() + QStringLiteral("/mcp-token");
    if (before == QLatin1String("earlier run")) {
        QVERIFY(QDir().mkpath(f.support()));
        writeBytes(portPath, QByteArray::number(taken));
        writeBytes(tokenPath, "0123456789abcdef0123456789abcdef");
    }
    QuorentLocalServer& server = f.makeServer();
    // Here the server has really run, so the files are its own and restart() has to stop it before
    // it can fail on the new port.
    if (before == QLatin1String("served")) {
        server.restart(freePort());
        QVERIFY(server.isRunning());
        server.waitForFiles();
        QVERIFY(QFileInfo::exists(portPath));
    }
    QSignalSpy state(&server, &QuorentLocalServer::stateChanged);
    // Also a check: Qt Test fails the row if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to start")));
    server.restart(taken);
    server.waitForFiles();
    QVERIFY(!server.isRunning());
    QVERIFY(!server.lastError().isEmpty());
    // In the "served" case there is one signal for the stop and one for the failed start. In the
    // other two nothing was running, so the failure alone is reported.
    QCOMPARE(state.count(), before == QLatin1String("served") ? 2 : 1);
    QCOMPARE(state.last().at(0).toBool(), false);
    QCOMPARE(state.last().at(1).toString(), server.lastError());
    QVERIFY(!QFileInfo::exists(portPath));
    QVERIFY(!QFileInfo::exists(tokenPath));

    // A client following the files reaches no one.
    if (!toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script"))) {
        const QJsonObject result = callConnector(server.connectorScriptPath(), "list_tasks", {});
        QCOMPARE(result.value(QStringLiteral("isError")).toBool(), true);
        QVERIFY2(connectorText(result).contains(QLatin1String("not running")), qPrintable(connectorText(result)));
    }
    // Asks without waiting whether someone has connected. The connector has run by now, so a
    // client that followed old files to this port would be seen here.
    QVERIFY(!holder.waitForNewConnection(0));

    // The port freed, a restart publishes it once the server listens there.
    holder.close();
    server.restart(taken);
    server.waitForFiles();
    QVERIFY(server.isRunning());
    QFile portFile(portPath);
    QVERIFY(portFile.open(QIODevice::ReadOnly));
    const quint16 published = quint16(portFile.readAll().toUInt());
    QCOMPARE(published, taken);
    QFile tokenFile(tokenPath);
    QVERIFY(tokenFile.open(QIODevice::ReadOnly));
    // Qt reports the owner's rights a second time as the user's. For a file that only its owner
    // may read and write, 0x6600 masked with 0xF0FF leaves 0x6000, the two owner bits; any right
    // of the group or others would remain and fail the compare.
    QCOMPARE(int(tokenFile.permissions() & 0xF0FF), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(callApi(published, "GET", QStringLiteral("/tasks"), {}, "Bearer " + tokenFile.readAll()).status, 200);
}

// Uses restart() twice, first on a server that never ran and then on a running one. The port has
// to be saved as a setting as well as used, because that is where the next launch finds it.
void TestLocalApi::restartWhileStoppedStoresThePortAndStarts()
{
    Fixture f(false);
    QuorentLocalServer& server = f.makeServer();
    const quint16 port = freePort();
    server.restart(port);
    QVERIFY(server.isRunning());
    QCOMPARE(settings::mcpServerPort.read(f.defaults), qint64(port));
    QCOMPARE(callApi(port, "GET", QStringLiteral("/tasks"), {}, f.bearer()).body, QByteArray("[]"));

    // A new port while running: the old one is let go.
    const quint16 next = freePort();
    server.restart(next);
    QVERIFY(server.isRunning());
    QCOMPARE(callApi(next, "GET", QStringLiteral("/tasks"), {}, f.bearer()).status, 200);
    // Status 0 means that no HTTP answer came, so the first port is no longer served after the
    // move.
    QCOMPARE(callApi(port, "GET", QStringLiteral("/tasks"), {}, f.bearer()).status, 0);
}

void TestLocalApi::stopEndsListening()
{
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    QSignalSpy state(&server, &QuorentLocalServer::stateChanged);
    server.stop();
    server.waitForFiles();
    QVERIFY(!server.isRunning());
    QCOMPARE(state.count(), 1);
    // port() still gives the number after the stop, so the refused connection is to the very port
    // that was served.
    const ApiAnswer got = callApi(server.port(), "GET", QStringLiteral("/tasks"), {}, f.bearer());
    QCOMPARE(got.status, 0);
    QCOMPARE(got.error, QNetworkReply::ConnectionRefusedError);
    // Whoever takes the port next is not named to the connector.
    QVERIFY(!QFileInfo::exists(f.support() + QStringLiteral("/mcp-port")));
    QVERIFY(!QFileInfo::exists(f.support() + QStringLiteral("/mcp-token")));
    // Stopping a stopped server must be silent, and the count stays at 1.
    server.stop();
    QCOMPARE(state.count(), 1);
}

// The limit lies between 128 and 129 bytes. A larger file, a folder or a link is taken for
// something of the user's that happens to have the name, and stays.
void TestLocalApi::legacyHomeFiles_data()
{
    // What lies in the home folder as "mcp-token": a file of that many bytes,
    // a folder, or a link to a small file elsewhere.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("removed");
    QTest::newRow("small file goes") << "file" << 100 << true;
    QTest::newRow("file of 128 bytes goes") << "file" << 128 << true;
    QTest::newRow("file of 129 bytes stays") << "file" << 129 << false;
    QTest::newRow("folder stays") << "folder" << 0 << false;
    QTest::newRow("link stays and so does its target") << "link" << 10 << false;
}

void TestLocalApi::legacyHomeFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, bytes);
    QFETCH(bool, removed);
    Fixture f(false);
    const QString path = f.home() + QStringLiteral("/mcp-token");
    const QString elsewhere = f.dir.filePath(QStringLiteral("precious"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // For the link row the file is made under another name and the link to it gets the legacy
        // name, so the ten bytes alone would qualify for removal.
        QFile file(kind == QLatin1String("link") ? elsewhere : path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'a'));
        file.close();
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, path));
    }
    QFile portFile(f.home() + QStringLiteral("/mcp-port"));
    QVERIFY(portFile.open(QIODevice::WriteOnly));
    portFile.write("47821");
    portFile.close();

    f.makeServer().removeLegacyHomeFiles();
    // exists() follows a link and is false when its target is gone. The second test is needed so
    // that a link left dangling does not count as removed.
    QCOMPARE(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink(), removed);
    QVERIFY(!QFileInfo::exists(portFile.fileName()));
    if (kind == QLatin1String("link"))
        QVERIFY(QFileInfo::exists(elsewhere));
}

// Looks at the system's own list of listening sockets instead of trying addresses, so that a
// listener on all interfaces would be seen whatever the machine's network is.
void TestLocalApi::listensOnLoopbackOnly()
{
    if (toolMissing(QStringLiteral("ss"), QStringLiteral("to list the listening sockets (iproute2)")))
        QSKIP("ss is not installed");
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    QProcess ss;
    // Lists listening TCP sockets with numeric ports and no header line, so each line can be split
    // into columns directly.
    ss.start(QStringLiteral("ss"), { QStringLiteral("-ltnH") });
    QVERIFY(ss.waitForFinished(10000));
    QStringList ours;
    for (const QString& line : QString::fromUtf8(ss.readAllStandardOutput()).split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() >= 4 && columns.at(3).endsWith(u':' + QString::number(server.port())))
            ours << columns.at(3);
    }
    // Exactly one entry is allowed, so an additional IPv6 listener on the same port would fail as
    // well.
    QCOMPARE(ours, QStringList { QStringLiteral("127.0.0.1:%1").arg(server.port()) });
}

// Drives eight connections at once in one event loop, then compares three views of the result: the
// ids the clients were told, the list the server answers, and the saved file. The same load on a
// server that does nothing gives a second rate to print beside the first; neither rate is judged.
void TestLocalApi::eightClientsLoseNothing()
{
    constexpr int clients = 8;
    // 250 requests per client, which is 62 full rounds of four and then a create and a list. That
    // makes 63 creates and 31 deletes for each, so 32 tasks per client and 256 in all should
    // remain.
    constexpr int total = 2000;
    Fixture f(false);
    QuorentLocalServer& server = f.startOnFreePort();
    const QByteArray auth = f.bearer();

    // Each client cycles create, list, update its task, and every other
    // time deletes it, one request after the other on one connection.
    struct Client {
        std::unique_ptr<KeepAliveClient> http;
        int sent = 0;
        QString current;
    };
    // How often each id was answered as created; deleted ids leave.
    QHash<QString, int> created;
    int finished = 0;
    int errors = 0;
    QStringList failures;
    const int perClient = total / clients;

    // Runs the load once against a port and returns requests per second. The clients live in pool,
    // whose size is fixed at the start, so the pointers handed to the callbacks stay valid until
    // the function returns.
    const auto run = [&](quint16 port, bool checkAnswers) {
        std::vector<Client> pool(clients);
        finished = 0;
        // Sends a client's next request, and the callback of that request calls it again, so each
        // client has one request under way at a time. It is a std::function because a lambda held
        // in auto could not name itself.
        std::function<void(Client*)> next = [&](Client* c) {
            if (c->sent == perClient) {
                ++finished;
                return;
            }
            const int step = c->sent++ % 4;
            // Worked out after the counter has moved on. At the last step of a round sent is 4, 8,
            // 12 and so on: 4/4 is odd and the task is kept, 8/4 is even and it is deleted.
            const bool remove = (c->sent / 4) % 2 == 0;
            const auto done = [&, c, step, remove, checkAnswers](int status, const QByteArray& body) {
                if (status != 200) {
                    ++errors;
                    failures << QStringLiteral("%1 gave %2 %3").arg(step).arg(status).arg(QString::fromUtf8(body));
                } else if (checkAnswers && step == 0) {
                    // Later steps of the round work on this id. Counting instead of just storing
                    // it is what would reveal an id given to two clients.
                    c->current = QJsonDocument::fromJson(body).object().value(QStringLiteral("id")).toString();
                    created[c->current] += 1;
                } else if (checkAnswers && step == 3 && remove) {
                    created.remove(c->current);
                }
                next(c);
            };
            // In the run against the bare server no answer is read, so there is no current task;
            // any id will do, as its answers do not depend on the path.
            const QString id = c->current.isEmpty() ? idUnknown : c->current;
            if (step == 0)
                c->http->send("POST", "/tasks", QStringLiteral("{\"title\":\"load %1\"}").arg(c->sent).toUtf8(), done);
            else if (step == 1 || (step == 3 && !remove))
                c->http->send("GET", "/tasks", {}, done);
            else if (step == 2)
                c->http->send("PATCH", ("/tasks/" + id).toUtf8(), QByteArray(R"({"notes":"touched"})"), done);
            else
                c->http->send("DELETE", ("/tasks/" + id).toUtf8(), {}, done);
        };
        QElapsedTimer timer;
        timer.start();
        for (Client& c : pool) {
            c.http = std::make_unique<KeepAliveClient>(port, auth);
            next(&c);
        }
        // The macro leaves its function with a plain return on failure, which would not compile in
        // a lambda that returns a number. The inner lambda gives it a function without a result.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(finished == clients, 120000); }();
        // The time is raised to at least one millisecond, so the division is never by zero.
        return total * 1000.0 / std::max<qint64>(1, timer.elapsed());
    };

    const double apiRate = run(server.port(), true);
    QVERIFY2(errors == 0, qPrintable(failures.mid(0, 5).join(u'\n')));

    const ApiAnswer list = callApi(server.port(), "GET", QStringLiteral("/tasks"), {}, auth);
    QCOMPARE(list.status, 200);
    const QJsonArray answered = QJsonDocument::fromJson(list.body).array();
    QSet<QString> answeredIds;
    for (const QJsonValue& v : answered)
        answeredIds.insert(v.toObject().value(QStringLiteral("id")).toString());
    QSet<QString> expected;
    for (auto it = created.cbegin(); it != created.cend(); ++it) {
        QCOMPARE(it.value(), 1);
        expected.insert(it.key());
    }
    // Nothing lost, nothing twice.
    QCOMPARE(answeredIds, expected);
    // The set hides duplicates, so the plain number of listed tasks is compared as well.
    QCOMPARE(answered.size(), expected.size());
    // The saved store is what the last answer showed.
    f.store->saveNow();
    f.defaults.flush();
    QJsonArray savedJson;
    // Builds the list again from the saved tasks and compares it byte by byte with the answer,
    // which covers the order and all members that the API shows, not just the ids.
    for (const Task& t : savedTasks(f.defaults.filePath()))
        savedJson.append(LocalTaskApi::taskJSON(t));
    QCOMPARE(QJsonDocument(savedJson).toJson(QJsonDocument::Compact), list.body);

    // The floor: a bare server answering a constant, under the same requests.
    LocalHttpServer bare([](const LocalApiRequest&) { return LocalApiResponse { 200, QByteArrayLiteral("{}") }; });
    QString why;
    QVERIFY2(bare.listenOnLoopback(0, &why), qPrintable(why));
    const double floorRate = run(bare.listeningPort(), false);
    QCOMPARE(errors, 0);
    QTextStream(stdout) << QStringLiteral("local task API: %1 requests/s; bare server floor: %2 requests/s\n")
                               .arg(apiRate, 0, 'f', 0)
                               .arg(floorRate, 0, 'f', 0);
}

// Goes the whole way a user's assistant would: the installer writes its entry, a client starts the
// script from that entry, and the script calls the server in this process. Midway the client asks
// for the server to be stopped, to see how its calls end then. The client prints a report, which
// is checked here.
void TestLocalApi::connectorScriptEndToEnd()
{
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script and the MCP client")))
        QSKIP("node is not installed");
    const QString fakes = QStringLiteral(QUORENT_FAKES_DIR);
    if (!QFileInfo::exists(fakes + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("run npm ci in tests/fakes");
        QSKIP("the npm packages of tests/fakes are missing (npm ci there)");
    }
    Fixture f;
    QuorentLocalServer& server = f.startOnFreePort();

    // The installer writes the entry into a temporary home's .claude.json.
    MCPConnectorManager::Environment env;
    env.homeFolder = f.home();
    env.scriptPath = server.connectorScriptPath();
    // Hands the writing of the script to the server; the capture is by reference, so the server
    // has to outlive the installer.
    env.installScript = [&server](QString* error) { return server.installConnectorScript(error); };
    env.systemToolFolders = {};
    MCPConnectorManager installer(env);
    installer.connectClient(MCPClient::claudeCode);
    // Connecting goes on in the background, and the status counts once the installer is no longer
    // busy.
    QTRY_VERIFY(!installer.isBusy(MCPClient::claudeCode));
    QCOMPARE(installer.status(MCPClient::claudeCode).kind, MCPConnectorStatus::Kind::connected);
    QFile config(f.home() + QStringLiteral("/.claude.json"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QJsonObject entry = QJsonDocument::fromJson(config.readAll())
                                  .object()
                                  .value(QStringLiteral("mcpServers"))
                                  .toObject()
                                  .value(QStringLiteral("quorent"))
                                  .toObject();

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The client and what it starts see the temporary home, so the script finds this fixture's
    // files and not those of the real user.
    environment.insert(QStringLiteral("HOME"), f.home());
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(QStringLiteral("node"),
        { fakes + QStringLiteral("/clients/mcp-e2e.mjs"),
            QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)) });
    QVERIFY(client.waitForStarted(10000));
    // The client asks for the app to go away; the answers after that must be
    // error results, not a crash.
    QByteArray out;
    bool stopped = false;
    // Polls while events are handled, as the server must keep answering in between. The exchange
    // is by lines of text: on "STOP THE APP" the server is stopped and "stopped" is written back,
    // once, because the text stays in the gathered output.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            out += client.readAllStandardOutput();
            if (!stopped && out.contains("STOP THE APP\n")) {
                server.stop();
                stopped = true;
                client.write("stopped\n");
            }
            return client.state() == QProcess::NotRunning;
        }(),
        60000);
    // Output may still be unread when the process ends, and the report is the last thing in it.
    out += client.readAllStandardOutput();
    const QByteArray err = client.readAllStandardError();
    QVERIFY2(client.exitCode() == 0, (out + err).constData());
    QVERIFY(stopped);

    // Takes the text behind the last "REPORT ", whose seven characters are skipped; what the
    // client printed before that is not parsed.
    const QJsonObject report = QJsonDocument::fromJson(out.mid(out.lastIndexOf("REPORT ") + 7).trimmed()).object();
    QCOMPARE(report.value(QStringLiteral("tools")).toVariant().toStringList(),
        QStringList({ QStringLiteral("complete_task"), QStringLiteral("create_task"), QStringLiteral("delete_task"),
            QStringLiteral("list_tasks"), QStringLiteral("move_task"), QStringLiteral("update_task") }));
    QCOMPARE(report.value(QStringLiteral("created")).toObject().value(QStringLiteral("title")).toString(),
        QStringLiteral("From the assistant"));
    QCOMPARE(report.value(QStringLiteral("moved")).toObject().value(QStringLiteral("startTime")).toString(),
        QStringLiteral("2025-03-04T15:00:00Z"));
    QCOMPARE(report.value(QStringLiteral("moved")).toObject().value(QStringLiteral("endTime")).toString(),
        QStringLiteral("2025-03-04T15:30:00Z"));
    QCOMPARE(report.value(QStringLiteral("completed")).toObject().value(QStringLiteral("isCompleted")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("deleted")).toObject().value(QStringLiteral("success")).toBool(), true);
    // The four fixture tasks and the one the client had created by then.
    QCOMPARE(report.value(QStringLiteral("listedWhileRunning")).toInt(), 5);
    QCOMPARE(report.value(QStringLiteral("afterStopIsError")).toBool(), true);
    QVERIFY2(report.value(QStringLiteral("afterStopText")).toString().contains(QLatin1String("not running")),
        qPrintable(report.value(QStringLiteral("afterStopText")).toString()));
    // The created task was deleted again: the store holds the four it began with.
    QCOMPARE(f.store->tasks().size(), 4);
}

// Talks to the script directly, line by line, with a mix of good and bad messages, and sorts the
// answers by their id. The token file is changed first, so the one real tool call has to end in a
// refusal.
void TestLocalApi::connectorScriptRefusals()
{
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script")))
        QSKIP("node is not installed");
    Fixture f;
    QuorentLocalServer& server = f.startOnFreePort();
    // A token file of an earlier run: the app's proof does not match it, so it is not sent.
    QFile token(f.support() + QStringLiteral("/mcp-token"));
    QVERIFY(token.open(QIODevice::WriteOnly));
    token.write("0123456789abcdef0123456789abcdef");
    token.close();

    QProcess script;
    script.start(QStringLiteral("node"), { server.connectorScriptPath() });
    QVERIFY(script.waitForStarted(10000));
    // All messages are written in one go and the input is then closed. The requests have ids 1 to
    // 5; the notification has none, and one line is no JSON at all.
    script.write(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18",)"
                 R"("capabilities":{},"clientInfo":{"name":"t","version":"1"}}})"
                 "\n"
                 R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
                 "\n"
                 "not json\n"
                 R"({"jsonrpc":"2.0","id":2,"method":"resources/list"})"
                 "\n"
                 R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"list_tasks","arguments":{}}})"
                 "\n"
                 R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"drop_database"}})"
                 "\n"
                 R"({"jsonrpc":"2.0","id":5,"method":"ping"})"
                 "\n");
    // After the last line the script has to answer what it was given and then end by itself with
    // code 0.
    script.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(script.state() == QProcess::NotRunning, 30000);
    QCOMPARE(script.exitCode(), 0);

    QMap<QString, QJsonObject> byId;
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject message = QJsonDocument::fromJson(line).object();
        QCOMPARE(message.value(QStringLiteral("jsonrpc")).toString(), QStringLiteral("2.0"));
        // A line that could not be parsed has no id to answer to; its null becomes the empty
        // string, which is why the key list below starts with one.
        byId.insert(message.value(QStringLiteral("id")).toVariant().toString(), message);
    }
    // One answer per request; the notification gets none.
    QCOMPARE(byId.keys(),
        QStringList({ QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5") }));
    const QJsonObject init = byId.value(QStringLiteral("1")).value(QStringLiteral("result")).toObject();
    QCOMPARE(init.value(QStringLiteral("protocolVersion")).toString(), QStringLiteral("2025-06-18"));
    QVERIFY(init.value(QStringLiteral("capabilities")).toObject().contains(QStringLiteral("tools")));
    const auto errorCode = [&](const QString& id) {
        return byId.value(id).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toInt();
    };
    // The standard JSON-RPC codes: -32700 for text that does not parse, -32601 for a method that
    // is not known, and -32602 for invalid parameters, here a tool that does not exist.
    QCOMPARE(errorCode(QString()), -32700);
    QCOMPARE(errorCode(QStringLiteral("2")), -32601);
    QCOMPARE(errorCode(QStringLiteral("4")), -32602);
    const QJsonObject refused = byId.value(QStringLiteral("3")).value(QStringLiteral("result")).toObject();
    // A refused tool call is a result marked as an error and not a protocol error, so its text can
    // be shown to the user.
    QCOMPARE(refused.value(QStringLiteral("isError")).toBool(), true);
    QVERIFY(refused.value(QStringLiteral("content"))
                .toArray()
                .at(0)
                .toObject()
                .value(QStringLiteral("text"))
                .toString()
                .contains(QLatin1String("could not prove it is Quorent with the token in mcp-token")));
    QCOMPARE(byId.value(QStringLiteral("5")).value(QStringLiteral("result")).toObject(), QJsonObject());
}

// All three rows are a 404, so the status cannot tell them apart. Only the body that names a
// missing task may be shown as one; another text or an empty body has to be reported as an unknown
// request, with its path.
void TestLocalApi::connectorTellsAnUnknownTaskFromAnUnknownRoute_data()
{
    QTest::addColumn<QByteArray>("answer"); // the 404 body the server gives
    QTest::addColumn<QString>("shown");

    QTest::newRow("no such task") << QByteArray(R"({"error":"task not found"})") << "Quorent has no task with that id.";
    QTest::newRow("no such route") << QByteArray(R"({"error":"no such route"})")
                                   << "Quorent does not know this request (/tasks/" + idA
            + "/complete); the app and the connector may be of different versions.";
    QTest::newRow("no body") << QByteArray()
                             << "Quorent does not know this request (/tasks/" + idA
            + "/complete); the app and the connector may be of different versions.";
}

void TestLocalApi::connectorTellsAnUnknownTaskFromAnUnknownRoute()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script")))
        QSKIP("node is not installed");
    Fixture f;
    QuorentLocalServer& real = f.startOnFreePort();
    // The first server is started just to have the script put in place and a token made. Its files
    // are removed again by the stop, and the test then writes its own.
    const QString script = real.connectorScriptPath();
    real.stop();
    real.waitForFiles();
    // A server of another version that knows the token: every request but
    // the challenge is a 404 with this body.
    LocalTaskApi proofs(*f.store, f.clock, [token = real.token()] { return token; });
    // The challenge goes to a real handler that knows the token, because the script would
    // otherwise refuse to go on and never send the request whose 404 is of interest here.
    LocalHttpServer other([answer, &proofs](const LocalApiRequest& request) {
        return LocalTaskApi::isChallenge(request) ? proofs.handle(request) : LocalApiResponse { 404, answer };
    });
    QString why;
    QVERIFY2(other.listenOnLoopback(0, &why), qPrintable(why));
    // Its files, as it would write them.
    QVERIFY(privatefiles::writeAtomically(f.support() + QStringLiteral("/mcp-port"),
        QByteArray::number(other.listeningPort()), privatefiles::AtomicWriter::Links::replace));
    QVERIFY(privatefiles::writeAtomically(
        f.support() + QStringLiteral("/mcp-token"), real.token().toUtf8(), privatefiles::AtomicWriter::Links::replace));

    const QJsonObject result
        = callConnector(script, QStringLiteral("complete_task"), { { QStringLiteral("id"), idA } });
    QCOMPARE(result.value(QStringLiteral("isError")).toBool(), true);
    QCOMPARE(connectorText(result), shown);
}

namespace {

// A process that took the port: it records every byte it is sent, and answers
// each request head as `mode` says.
class PortTaker : public QObject {
public:
    // pretends answers any request with an empty list, the challenge included; wrongProof gives a
    // proof of the right form but made up; relays fetches the proof from the real server; hangsUp
    // closes the connection unread; busy answers 503.
    enum class Mode { pretends, wrongProof, relays, hangsUp, busy };

    PortTaker(Mode mode, quint16 relayTo)
        : m_mode(mode)
        , m_relayTo(relayTo)
    {
        // Port 0 lets the system choose a free one, which port() then reports. If listening failed
        // that is 0, and the test checks for it.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Closed before anything is read, so in this mode the record of received bytes
                // stays empty.
                if (m_mode == Mode::hangsUp) {
                    socket->close();
                    socket->deleteLater();
                    continue;
                }
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    const QByteArray& received() const { return m_received; }

private:
    // Keeps two copies of what comes in: one record across all connections, searched for the token
    // later, and one buffer per connection, from which whole request heads are taken.
    void read(QTcpSocket* socket)
    {
        const QByteArray chunk = socket->readAll();
        m_received += chunk;
        m_pending[socket] += chunk;
        QByteArray& buffer = m_pending[socket];
        qsizetype end;
        // A head may arrive in pieces, or several at once, so the loop takes as many as are
        // complete and leaves the rest for the next call.
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            // The second word of "GET /challenge?nonce=… HTTP/1.1" is the path with its query,
            // which the relay passes on unchanged.
            const QByteArray target = buffer.left(end).split(' ').value(1);
            buffer.remove(0, end + 4);
            if (m_mode == Mode::busy) {
                // As the app does beyond its open connections.
                const QByteArray busy = R"({"error":"too many connections"})";
                socket->write("HTTP/1.1 503 Service Unavailable\r\ncontent-type: application/json\r\n"
                              "content-length: "
                    + QByteArray::number(busy.size()) + "\r\nconnection: close\r\n\r\n" + busy);
                socket->disconnectFromHost();
                // The connection is being closed, so further heads in the buffer get no answer.
                return;
            }
            // What the app would answer for an empty task list. A script that did not check the
            // proof would take it as a success.
            QByteArray body = "[]";
            if (target.startsWith("/challenge")) {
                if (m_mode == Mode::wrongProof)
                    body = R"({"proof":")" + QByteArray(64, 'a') + R"("})";
                else if (m_mode == Mode::relays)
                    // The real app's answer for the same nonce, asked on its own port.
                    body = callApi(m_relayTo, "GET", QString::fromLatin1(target)).body;
            }
            socket->write("HTTP/1.1 200 OK\r\ncontent-type: application/json\r\ncontent-length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

    Mode m_mode;
    quint16 m_relayTo;
    QTcpServer m_server;
    QByteArray m_received;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace

// The expected text depends on what the script can find out: no proof or a wrong one, no answer at
// all, or a plain statement that the server is busy. The relay row fails because the proof covers
// the port that the app was asked on, not the port the script asked.
void TestLocalApi::connectorSendsNoTokenToAnotherListener_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("answers every request as the app would")
        << int(PortTaker::Mode::pretends) << "could not prove it is Quorent";
    QTest::newRow("answers the challenge with a made-up proof")
        << int(PortTaker::Mode::wrongProof) << "could not prove it is Quorent";
    QTest::newRow("hands on the app's proof from its own port")
        << int(PortTaker::Mode::relays) << "could not prove it is Quorent";
    QTest::newRow("closes every connection") << int(PortTaker::Mode::hangsUp) << "not running";
    // Busy is what it says; the token still stays home.
    QTest::newRow("answers 503") << int(PortTaker::Mode::busy) << "busy";
}

// Points the discovery files at the other listener while the real server runs elsewhere, calls two
// tools, and then searches all bytes the listener received for the token.
void TestLocalApi::connectorSendsNoTokenToAnotherListener()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script")))
        QSKIP("node is not installed");
    Fixture f;
    // The app runs on a port of its own; the files left by a run that was
    // killed name the port another process took since.
    QuorentLocalServer& real = f.startOnFreePort();
    const QByteArray token = real.token().toUtf8();
    PortTaker taker(PortTaker::Mode(mode), real.port());
    QVERIFY(taker.port() != 0);
    // Written over the files of the running server, which keeps running; just the port in them is
    // now wrong, while the token is the right one.
    QVERIFY(privatefiles::writeAtomically(f.support() + QStringLiteral("/mcp-port"), QByteArray::number(taker.port()),
        privatefiles::AtomicWriter::Links::replace));
    QVERIFY(privatefiles::writeAtomically(
        f.support() + QStringLiteral("/mcp-token"), token, privatefiles::AtomicWriter::Links::replace));

    // One call that reads and one that deletes. Both have to be refused before the token is sent;
    // the id is passed to both, though only the second needs it.
    for (const QString& tool : { QStringLiteral("list_tasks"), QStringLiteral("delete_task") }) {
        const QJsonObject result = callConnector(real.connectorScriptPath(), tool, { { QStringLiteral("id"), idA } });
        QCOMPARE(result.value(QStringLiteral("isError")).toBool(), true);
        QVERIFY2(connectorText(result).contains(shown), qPrintable(connectorText(result)));
    }
    QVERIFY2(!taker.received().contains(token), taker.received().constData());
    // Shows that the script did reach the listener and began with the challenge; otherwise the
    // missing token would prove nothing. In the mode that hangs up nothing is read, so there is
    // nothing to look for.
    if (PortTaker::Mode(mode) != PortTaker::Mode::hangsUp)
        QVERIFY2(taker.received().contains("GET /challenge?nonce="), taker.received().constData());
    // The delete call reached neither the listener's answer nor the real store.
    QCOMPARE(f.store->tasks().size(), 4);

    // Once the files name the app again, the same script reaches it.
    QVERIFY(privatefiles::writeAtomically(f.support() + QStringLiteral("/mcp-port"), QByteArray::number(real.port()),
        privatefiles::AtomicWriter::Links::replace));
    // The same script and token succeed with nothing but the port changed, so the refusals above
    // were due to the listener.
    const QJsonObject listed = callConnector(real.connectorScriptPath(), QStringLiteral("list_tasks"), {});
    QVERIFY2(!listed.value(QStringLiteral("isError")).toBool(), qPrintable(connectorText(listed)));
    QCOMPARE(QJsonDocument::fromJson(connectorText(listed).toUtf8()).array().size(), 4);
}

// Fills the server's few connections and checks that the script reports a busy server as such,
// without the advice it gives when the proof fails. When one connection is released the same call
// has to work.
void TestLocalApi::connectorTellsABusyApiFromAnImpostor()
{
    if (toolMissing(QStringLiteral("node"), QStringLiteral("to run the connector script")))
        QSKIP("node is not installed");
    Fixture f;
    LocalHttpServer::Limits limits;
    // A small number, so that three sockets are enough to fill the server.
    limits.maxConnections = 3;
    f.makeServer().setHttpLimits(limits);
    f.server->restart(freePort());
    QuorentLocalServer& server = *f.server;
    QVERIFY(server.isRunning());
    // Every connection the API takes has a request under way (idle ones would make room).
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < limits.maxConnections; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(held.back()->waitForConnected(10000));
        // The head announces 100 bytes and one is sent, so the server goes on waiting for the rest
        // and the request counts as under way.
        held.back()->write("POST /tasks HTTP/1.1\r\nauthorization: Bearer " + server.token().toLatin1()
            + "\r\ncontent-length: 100\r\n\r\n{");
    }
    // Handles events for a moment so that the server, which runs in this same thread, can accept
    // the sockets and read their heads before the script connects.
    QTest::qWait(100);

    const QJsonObject busy = callConnector(server.connectorScriptPath(), QStringLiteral("list_tasks"), {});
    QCOMPARE(busy.value(QStringLiteral("isError")).toBool(), true);
    const QString text = connectorText(busy);
    QVERIFY2(text.contains(QLatin1String("busy")) && text.contains(QLatin1String("try again"), Qt::CaseInsensitive),
        qPrintable(text));
    // Not the advice for an impostor: switching the API off and on would not help.
    QVERIFY2(!text.contains(QLatin1String("could not prove")) && !text.contains(QLatin1String("off and on")),
        qPrintable(text));

    // Once a connection is let go, the same call goes through.
    held.front()->disconnectFromHost();
    held.erase(held.begin());
    // Gives the server time to notice the closed connection and free its place.
    QTest::qWait(200);
    const QJsonObject listed = callConnector(server.connectorScriptPath(), QStringLiteral("list_tasks"), {});
    QVERIFY2(!listed.value(QStringLiteral("isError")).toBool(), qPrintable(connectorText(listed)));
    // The four fixture tasks: the held requests were never complete, so none of them created
    // anything.
    QCOMPARE(QJsonDocument::fromJson(connectorText(listed).toUtf8()).array().size(), 4);
}

void TestLocalApi::staleDiscoveryFilesGoAtLaunch_data()
{
    // The files a killed run left, and how the API is set at the next launch.
    QTest::addColumn<QString>("api");
    QTest::newRow("switched off") << "off";
    QTest::newRow("on, its new port held by another process") << "held port";
    QTest::newRow("on, its port free") << "free port";
}

// Leaves files as a killed run would, clears them the way a launch does, and then lets the server
// start or not, as the row says. At the end files may exist only if the server runs, and they must
// name its own port and token.
void TestLocalApi::staleDiscoveryFilesGoAtLaunch()
{
    QFETCH(QString, api);
    Fixture f(false);
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const QString portPath = f.support() + QStringLiteral("/mcp-port");
    const QString tokenPath = f.support() + QStringLiteral("/mcp-token");
    // The killed run's port, held now by the process that took it.
    QVERIFY(privatefiles::writeAtomically(
        portPath, QByteArray::number(holder.serverPort()), privatefiles::AtomicWriter::Links::replace));
    QVERIFY(privatefiles::writeAtomically(
        tokenPath, "0123456789abcdef0123456789abcdef", privatefiles::AtomicWriter::Links::replace));

    // What a launch does before the API starts, whatever its setting.
    QuorentLocalServer::removeStaleDiscoveryFiles(f.support());
    QuorentLocalServer& server = f.makeServer();
    if (api == QLatin1String("held port")) {
        // A second listener with a port of its own, so the failing start is on another port than
        // the one in the old files. It lives until the end of this block, which is long enough to
        // make restart() fail.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to start")));
        server.restart(other.serverPort());
        QVERIFY(!server.isRunning());
    } else if (api == QLatin1String("free port")) {
        server.restart(freePort());
        QVERIFY(server.isRunning());
    }
    // Also called when the server was never started or failed to start, so that file work still
    // pending cannot put a file back after the checks.
    server.waitForFiles();
    if (server.isRunning()) {
        QFile port(portPath);
        QVERIFY(port.open(QIODevice::ReadOnly));
        QCOMPARE(port.readAll(), QByteArray::number(server.port()));
        QFile token(tokenPath);
        QVERIFY(token.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(token.readAll()), server.token());
    } else {
        QVERIFY(!QFileInfo::exists(portPath));
        QVERIFY(!QFileInfo::exists(tokenPath));
    }
    // Nothing in this test may have tried to reach the port named by the old files.
    QVERIFY(!holder.waitForNewConnection(0));
}

QTEST_MAIN(TestLocalApi)
#include "tst_localapi.moc"
