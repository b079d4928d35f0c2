// The Notion client against the fake Notion service (every request and answer
// held to Notion's description and documented shapes): connecting, the token's
// place, the databases and their columns, to-dos and one day's items, the
// write-back, and how each kind of misbehaving server ends.

#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kAccount = QString::fromLatin1(keychain_account::notionToken);
const QString kToken = QStringLiteral("secret_notiontoken");

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }
QJsonArray array(const char* json) { return QJsonDocument::fromJson(json).array(); }

// Every log line, to check what a run leaves in the log.
QMutex g_logMutex;
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_logMutex);
    g_log << message;
}

QJsonObject page(const QString& id, const QString& title, const QJsonObject& extra = {})
{
    QJsonObject properties { { QStringLiteral("Name"),
        QJsonObject { { QStringLiteral("id"), QStringLiteral("title") },
            { QStringLiteral("type"), QStringLiteral("title") },
            { QStringLiteral("title"),
                QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("text") },
                    { QStringLiteral("text"), QJsonObject { { QStringLiteral("content"), title } } },
                    { QStringLiteral("plain_text"), title } } } } } } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        properties.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("object"), QStringLiteral("page") }, { QStringLiteral("id"), id },
        { QStringLiteral("created_time"), QStringLiteral("2026-12-01T00:00:00.000Z") },
        { QStringLiteral("last_edited_time"), QStringLiteral("2026-12-01T00:00:00.000Z") },
        { QStringLiteral("archived"), false },
        { QStringLiteral("parent"),
            QJsonObject { { QStringLiteral("type"), QStringLiteral("database_id") },
                { QStringLiteral("database_id"), QStringLiteral("db-1") } } },
        { QStringLiteral("url"), QStringLiteral("https://www.notion.so/") + id },
        { QStringLiteral("properties"), properties } };
}

// The client with its column list settable, as a loaded database sets it.
class Notion : public NotionCalendarManager {
public:
    using NotionCalendarManager::NotionCalendarManager;
    using NotionCalendarManager::setProperties;
};

struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    ManualClock clock { QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC) };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<Notion> notion;
    QList<QPair<QString, QMap<QString, QString>>> events;

    explicit Fixture(const QUrl& base, bool connected = true)
    {
        settings::notionBaseUrl.write(defaults, base.toString());
        if (connected) {
            keychain.saveString(kService, kAccount, kToken);
            settings::notionDatabaseID.write(defaults, QStringLiteral("db-1"));
            settings::notionDateProperty.write(defaults, QStringLiteral("Due"));
            settings::notionDoneProperty.write(defaults, QStringLiteral("Done"));
        }
    }
    void make(const QList<Task>& tasks = {})
    {
        if (!tasks.isEmpty())
            defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(tasks));
        store = std::make_unique<TaskManager>(defaults, clock);
        notion = std::make_unique<Notion>(defaults, *store, keychain, clock);
        notion->setTimeZone(QTimeZone(2 * 3600));
        notion->setTransferTimeout(FakeServices::clientTimeoutMs());
        notion->setUsageRecorder([this](const QString& event, const QMap<QString, QString>& properties) {
            events.append({ event, properties });
        });
    }
    std::optional<QString> storedToken() const
    {
        const KeychainResult result = keychain.loadString(kService, kAccount);
        return result.ok() ? std::optional<QString>(result.text()) : std::nullopt;
    }
    // Loads the columns, then the pages, and waits for both.
    bool loadColumnsAndPages()
    {
        notion->fetchProperties(QStringLiteral("db-1"));
        return QTest::qWaitFor([&] { return !notion->properties().isEmpty(); }, quorent_test::waitDeadlineMs)
            && QTest::qWaitFor([&] { return !notion->isFetchingPages(); }, quorent_test::waitDeadlineMs);
    }
};

QStringList titles(const QList<NotionTodo>& todos)
{
    QStringList out;
    for (const NotionTodo& todo : todos)
        out << todo.title;
    return out;
}

QJsonArray requestsTo(FakeServices& fakes, const QString& path)
{
    QJsonArray out;
    for (const QJsonValue& r : fakes.requests(QStringLiteral("notion"))) {
        if (r.toObject().value(QStringLiteral("path")).toString() == path)
            out.append(r);
    }
    return out;
}

QString iso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate); }

} // namespace

class TestNotionManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;
    QUrl base() const { return m_fakes.baseUrl(QStringLiteral("notion")); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "notion" });
    }
    void init() { QVERIFY(m_fakes.reset(QStringLiteral("notion"))); }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // --- Reading pages (no network) ---

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc"); // empty: no date

        QTest::newRow("milliseconds and offset") << "2026-12-16T09:30:00.000+02:00"
                                                 << "2026-12-16T07:30:00Z";
        QTest::newRow("no milliseconds, same instant") << "2026-12-16T09:30:00+02:00"
                                                       << "2026-12-16T07:30:00Z";
        QTest::newRow("utc designator") << "2026-12-16T07:30:00Z"
                                        << "2026-12-16T07:30:00Z";
        QTest::newRow("date only: midnight in the zone (UTC+2)") << "2026-12-16"
                                                                 << "2026-12-15T22:00:00Z";
        QTest::newRow("day/month/year") << "16/12/2026"
                                        << "";
        QTest::newRow("short month") << "2026-1-16"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        Fixture f(QUrl(QStringLiteral("http://127.0.0.1:9")));
        f.make();
        const std::optional<QDateTime> parsed = f.notion->parseNotionDate(text);
        QCOMPARE(parsed ? iso(*parsed) : QString(), utc);
    }

    void plainText_data()
    {
        QTest::addColumn<QJsonValue>("richText");
        QTest::addColumn<QString>("text"); // empty: none

        QTest::newRow("joined in order") << QJsonValue(array(R"([{"plain_text":"Plan "},{"plain_text":"week"}])"))
                                         << "Plan week";
        QTest::newRow("all empty gives none") << QJsonValue(array(R"([{"plain_text":""},{"plain_text":""}])")) << "";
        QTest::newRow("non-text parts skipped")
            << QJsonValue(array(R"([{"plain_text":5},"x",{"plain_text":"ok"}])")) << "ok";
        QTest::newRow("no list") << QJsonValue() << "";
    }
    void plainText()
    {
        QFETCH(QJsonValue, richText);
        QFETCH(QString, text);
        const std::optional<QString> joined = NotionCalendarManager::plainText(
            richText.isArray() ? std::optional<QJsonArray>(richText.toArray()) : std::nullopt);
        QCOMPARE(joined.value_or(QString()), text);
        QCOMPARE(joined.has_value(), !text.isEmpty());
    }

    void todoFromPage_data()
    {
        QTest::addColumn<QJsonObject>("page");
        QTest::addColumn<QString>("titleProperty"); // "-": never stored
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("due"); // UTC; empty: none
        QTest::addColumn<QString>("url"); // empty: none

        const QJsonObject open = object(R"({"Done":{"type":"checkbox","checkbox":false}})");
        QTest::newRow("open, date-only due") << page(QStringLiteral("p1"), QStringLiteral("Plan"),
            object(R"({"Due":{"type":"date","date":{"start":"2026-12-16","end":null}}})"))
                                             << "-" << true << "Plan"
                                             << "2026-12-15T22:00:00Z"
                                             << "https://www.notion.so/p1";
        QTest::newRow("date-time due") << page(QStringLiteral("p2"), QStringLiteral("Call"),
            object(R"({"Due":{"type":"date","date":{"start":"2026-12-16T15:00:00.000-05:00"}}})"))
                                       << "-" << true << "Call"
                                       << "2026-12-16T20:00:00Z"
                                       << "https://www.notion.so/p2";
        QTest::newRow("checkbox true: done") << page(QStringLiteral("p3"), QStringLiteral("X"),
            object(R"({"Done":{"type":"checkbox","checkbox":true,"status":{"name":"Open"}}})"))
                                             << "-" << false << ""
                                             << ""
                                             << "";
        QTest::newRow("status DONE in capitals: done") << page(
            QStringLiteral("p4"), QStringLiteral("X"), object(R"({"Done":{"type":"status","status":{"name":"DONE"}}})"))
                                                       << "-" << false << ""
                                                       << ""
                                                       << "";
        QTest::newRow("checkbox given as text: open") << page(
            QStringLiteral("p5"), QStringLiteral("Y"), object(R"({"Done":{"type":"checkbox","checkbox":"true"}})"))
                                                      << "-" << true << "Y"
                                                      << ""
                                                      << "https://www.notion.so/p5";
        QJsonObject noTitle = page(QStringLiteral("p6"), QString(), open);
        QTest::newRow("no title text: Untitled") << noTitle << "-" << true << "Untitled"
                                                 << ""
                                                 << "https://www.notion.so/p6";
        QTest::newRow("mapped title missing: the title column")
            << page(QStringLiteral("p7"), QStringLiteral("Z")) << "Task" << true << "Z"
            << ""
            << "https://www.notion.so/p7";
        QJsonObject script = page(QStringLiteral("p8"), QStringLiteral("Link"));
        script.insert(QStringLiteral("url"), QStringLiteral("javascript:alert(1)"));
        QTest::newRow("link not http(s): dropped") << script << "-" << true << "Link"
                                                   << ""
                                                   << "";
        QJsonObject file = page(QStringLiteral("p9"), QStringLiteral("Link"));
        file.insert(QStringLiteral("url"), QStringLiteral("file:///etc/passwd"));
        QTest::newRow("file link: dropped") << file << "-" << true << "Link"
                                            << ""
                                            << "";
        QJsonObject noId = page(QStringLiteral("p10"), QStringLiteral("No id"));
        noId.insert(QStringLiteral("id"), 42);
        QTest::newRow("id not text: skipped") << noId << "-" << false << ""
                                              << ""
                                              << "";
        QTest::newRow("unreadable due: no date") << page(QStringLiteral("p11"), QStringLiteral("D"),
            object(R"({"Due":{"type":"date","date":{"start":"16/12/2026"}}})"))
                                                 << "-" << true << "D"
                                                 << ""
                                                 << "https://www.notion.so/p11";
    }
    void todoFromPage()
    {
        QFETCH(QJsonObject, page);
        QFETCH(QString, titleProperty);
        QFETCH(bool, kept);
        QFETCH(QString, title);
        QFETCH(QString, due);
        QFETCH(QString, url);
        Fixture f(QUrl(QStringLiteral("http://127.0.0.1:9")));
        if (titleProperty != QLatin1String("-"))
            settings::notionTitleProperty.write(f.defaults, titleProperty);
        f.make();
        const std::optional<NotionTodo> todo = f.notion->makeTodo(page);
        QCOMPARE(todo.has_value(), kept);
        if (!todo)
            return;
        QCOMPARE(todo->id, page.value(QStringLiteral("id")).toString());
        QCOMPARE(todo->title, title);
        QCOMPARE(todo->dueDate ? iso(*todo->dueDate) : QString(), due);
        QCOMPARE(todo->pageURL.value_or(QString()), url);
    }

    void eventFromPage_data()
    {
        QTest::addColumn<QJsonObject>("date"); // the "Due" column's "date"; empty: no column
        QTest::addColumn<QString>("start"); // UTC; empty: skipped
        QTest::addColumn<QString>("end");

        QTest::newRow("date-only: midnight to one (UTC+2)")
            << object(R"({"start":"2026-12-16","end":null})") << "2026-12-15T22:00:00Z"
            << "2026-12-15T23:00:00Z";
        QTest::newRow("date-only range ends at midnight of its last day")
            << object(R"({"start":"2026-12-16","end":"2026-12-17"})") << "2026-12-15T22:00:00Z"
            << "2026-12-16T22:00:00Z";
        QTest::newRow("times with an offset") << object(R"({"start":"2026-12-16T09:30:00.000+02:00",
                                                          "end":"2026-12-16T11:00:00+02:00"})")
                                              << "2026-12-16T07:30:00Z"
                                              << "2026-12-16T09:00:00Z";
        QTest::newRow("no end: one hour") << object(R"({"start":"2026-12-16T09:30:00Z"})") << "2026-12-16T09:30:00Z"
                                          << "2026-12-16T10:30:00Z";
        QTest::newRow("unreadable end: one hour")
            << object(R"({"start":"2026-12-16T09:30:00Z","end":"soon"})") << "2026-12-16T09:30:00Z"
            << "2026-12-16T10:30:00Z";
        QTest::newRow("start not text: skipped") << object(R"({"start":20261216})") << ""
                                                 << "";
        QTest::newRow("no date column: skipped") << QJsonObject() << ""
                                                 << "";
    }
    void eventFromPage()
    {
        QFETCH(QJsonObject, date);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Fixture f(QUrl(QStringLiteral("http://127.0.0.1:9")));
        f.make();
        QJsonObject extra;
        if (!date.isEmpty())
            extra.insert(QStringLiteral("Due"),
                QJsonObject { { QStringLiteral("type"), QStringLiteral("date") }, { QStringLiteral("date"), date } });
        const std::optional<GoogleCalendarEvent> event
            = f.notion->makeCalendarEvent(page(QStringLiteral("p1"), QStringLiteral("Standup"), extra));
        QCOMPARE(event.has_value(), !start.isEmpty());
        if (!event)
            return;
        QCOMPARE(event->id, QStringLiteral("notion-p1"));
        QCOMPARE(event->summary, std::optional<QString>(QStringLiteral("Standup")));
        QCOMPARE(iso(event->start), start);
        QCOMPARE(iso(event->end), end);
        QCOMPARE(event->calendarId, QStringLiteral("notion"));
        QCOMPARE(event->calendarName, std::optional<QString>(QStringLiteral("Notion")));
    }

    // --- Connecting ---

    void tokenCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QString>("error"); // empty: accepted

        QTest::newRow("accepted, spaces trimmed")
            << QStringLiteral("  secret_notiontoken\n") << QJsonObject() << QString();
        QTest::newRow("401: the service's message")
            << kToken << object(R"({"mode": "unauthorized", "message": "API token is invalid."})")
            << QStringLiteral("API token is invalid.");
        QTest::newRow("html page") << kToken << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not connect to Notion. Make sure the token starts with "
                                                     "\"secret_\" or \"ntn_\".");
        QTest::newRow("cut connection") << kToken << object(R"({"mode": "cut"})")
                                        << QStringLiteral(
                                               "Could not reach Notion. Check the connection and try again.");
        QTest::newRow("429") << kToken << object(R"({"mode": "rateLimited", "message": ""})")
                             << QStringLiteral("Notion asks to wait. Try again in 2 second(s).");
    }
    void tokenCheck()
    {
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(QString, error);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(QStringLiteral("notion"), misbehave).isEmpty());
        Fixture f(base(), false);
        f.make();
        QVERIFY(!f.notion->isConnected());
        f.notion->verifyToken(token);
        QVERIFY(f.notion->isVerifying());
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isVerifying(); }, quorent_test::waitDeadlineMs));
        if (!error.isEmpty()) {
            QCOMPARE(f.notion->verifyError().value_or(QString()), error);
            QVERIFY(!f.notion->isConnected());
            QCOMPARE(f.storedToken(), std::nullopt);
            QVERIFY(f.events.isEmpty());
            return;
        }
        QCOMPARE(f.notion->verifyError(), std::nullopt);
        QVERIFY(f.notion->isConnected());
        QCOMPARE(f.storedToken(), std::optional<QString>(kToken));
        QVERIFY(!f.defaults.contains(QStringLiteral("notionToken")));
        QCOMPARE(f.events.size(), 1);
        QCOMPARE(f.events.at(0).second.value(QStringLiteral("type")), QStringLiteral("notion"));
        // The database search follows at once.
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->databases().isEmpty(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(
            f.notion->databases(), (QList<NotionDatabase> { { QStringLiteral("db-1"), QStringLiteral("Tasks") } }));
        QCOMPARE(f.notion->statusMessage(), QStringLiteral("Found 1 database(s)"));
        QVERIFY(!f.notion->isFetchingDatabases());
        const QJsonObject search = requestsTo(m_fakes, QStringLiteral("/v1/search")).at(0).toObject();
        QCOMPARE(search.value(QStringLiteral("body")).toObject(),
            object(R"({"filter":{"value":"database","property":"object"},"page_size":100})"));
        const QJsonObject headers = search.value(QStringLiteral("headers")).toObject();
        QCOMPARE(headers.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer ") + kToken);
        QCOMPARE(headers.value(QStringLiteral("notion-version")).toString(), QStringLiteral("2022-06-28"));
    }

    void tokenInSettingsMovesToKeyring_data()
    {
        QTest::addColumn<bool>("keyringWorks");
        QTest::newRow("keyring takes it: removed from the file") << true;
        QTest::newRow("keyring refuses: kept in the file") << false;
    }
    void tokenInSettingsMovesToKeyring()
    {
        QFETCH(bool, keyringWorks);
        Fixture f(base(), false);
        f.defaults.set(QStringLiteral("notionToken"), kToken);
        f.backend->setUnavailable(!keyringWorks);
        f.make();
        f.notion->refreshIfConfigured();
        QCOMPARE(f.defaults.contains(QStringLiteral("notionToken")), !keyringWorks);
        QCOMPARE(f.notion->isConnected(), keyringWorks);
        f.backend->setUnavailable(false);
        QCOMPARE(f.storedToken(), keyringWorks ? std::optional<QString>(kToken) : std::nullopt);
    }

    void launch_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("token, no database: nothing sent") << false << QStringList();
        QTest::newRow("token and database: columns, then pages")
            << true << QStringList { QStringLiteral("/v1/databases/db-1"), QStringLiteral("/v1/databases/db-1/query") };
    }
    void launch()
    {
        QFETCH(bool, withDatabase);
        QFETCH(QStringList, paths);
        Fixture f(base());
        if (!withDatabase)
            settings::notionDatabaseID.reset(f.defaults);
        f.make();
        f.notion->refreshIfConfigured();
        QVERIFY(f.notion->isConnected());
        if (withDatabase)
            QVERIFY(QTest::qWaitFor([&] { return !f.notion->todos().isEmpty(); }, quorent_test::waitDeadlineMs));
        else
            QTest::qWait(200);
        QStringList sent;
        for (const QJsonValue& r : m_fakes.requests(QStringLiteral("notion")))
            sent << r.toObject().value(QStringLiteral("path")).toString();
        QCOMPARE(sent, paths);
        if (withDatabase)
            QCOMPARE(titles(f.notion->todos()), QStringList { QStringLiteral("Plan the week") });
    }

    void disconnectForgets()
    {
        Fixture f(base());
        settings::notionTitleProperty.write(f.defaults, QStringLiteral("Name"));
        f.make();
        QVERIFY(f.loadColumnsAndPages());
        QVERIFY(!f.notion->todos().isEmpty());
        f.notion->disconnect();
        QVERIFY(!f.notion->isConnected());
        QVERIFY(f.notion->todos().isEmpty());
        QVERIFY(f.notion->properties().isEmpty());
        QVERIFY(f.notion->databases().isEmpty());
        QVERIFY(f.notion->todaysEvents().isEmpty());
        QCOMPARE(f.notion->statusMessage(), QStringLiteral("Disconnected"));
        QCOMPARE(f.storedToken(), std::nullopt);
        for (const char* key :
            { "notionToken", "notionDatabaseID", "notionDateProperty", "notionDoneProperty", "notionTitleProperty" })
            QVERIFY2(!f.defaults.contains(QString::fromLatin1(key)), key);
        QVERIFY(m_fakes.reset(QStringLiteral("notion")));
        f.notion->refreshIfConfigured();
        QTest::qWait(200);
        QVERIFY(m_fakes.requests(QStringLiteral("notion")).isEmpty());
    }

    // --- Databases and columns ---

    void databaseList_data()
    {
        QTest::addColumn<QJsonArray>("results");
        QTest::addColumn<QStringList>("read"); // each result read on its own, in answer order
        QTest::addColumn<QStringList>("listed"); // the search's list, as the fake answers it
        QTest::addColumn<QString>("status");

        QTest::newRow("upper-case first")
            << array(R"([
            {"id":"d1","title":[{"type":"text","text":{"content":"b"},"plain_text":"b"}]},
            {"id":"d2","title":[{"type":"text","text":{"content":"B"},"plain_text":"B"}]},
            {"id":"d3","title":[{"type":"text","text":{"content":"a"},"plain_text":"a"}]}])")
            << QStringList { "b", "B", "a" } << QStringList { "B", "a", "b" } << "Found 3 database(s)";
        QTest::newRow("empty title: from properties, else Untitled")
            << array(R"([
            {"id":"d1","title":[],"properties":{"title":{"title":[{"plain_text":"Fallback"}]}}},
            {"id":"d2","title":[{"type":"text","text":{"content":""},"plain_text":""}]}])")
            << QStringList { "Fallback", "Untitled" } << QStringList { "Untitled", "Untitled" }
            << "Found 2 database(s)";
        QTest::newRow("none") << QJsonArray() << QStringList() << QStringList()
                              << "No databases found — make sure the integration is added to your databases.";
    }
    void databaseList()
    {
        QFETCH(QJsonArray, results);
        QFETCH(QStringList, read);
        QFETCH(QStringList, listed);
        QFETCH(QString, status);
        QStringList titles;
        for (const QJsonValue& r : results)
            titles << NotionCalendarManager::makeDatabase(r.toObject()).value_or(NotionDatabase {}).title;
        QCOMPARE(titles, read);
        // The whole search against the fake, its database copied under each id and title.
        QJsonArray databases;
        const QJsonObject db
            = m_fakes.state(QStringLiteral("notion")).value(QStringLiteral("databases")).toArray().at(0).toObject();
        for (const QJsonValue& r : results) {
            QJsonObject copy = db;
            copy.insert(QStringLiteral("id"), r.toObject().value(QStringLiteral("id")));
            copy.insert(QStringLiteral("title"), r.toObject().value(QStringLiteral("title")));
            databases.append(copy);
        }
        QVERIFY(m_fakes.setState(QStringLiteral("notion"),
            QJsonObject { { QStringLiteral("databases"), databases }, { QStringLiteral("pages"), QJsonArray() } },
            true));
        Fixture f(base());
        f.make();
        f.notion->fetchDatabases();
        QCOMPARE(f.notion->statusMessage(), QStringLiteral("Fetching databases…"));
        QVERIFY(f.notion->isFetchingDatabases());
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isFetchingDatabases(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(f.notion->statusMessage(), status);
        QStringList got;
        for (const NotionDatabase& d : f.notion->databases())
            got << d.title;
        QCOMPARE(got, listed);
    }

    void columnsAndTitleChoice_data()
    {
        QTest::addColumn<QString>("stored"); // "-": never stored
        QTest::addColumn<QString>("after"); // "-": still not stored
        QTest::newRow("never stored: stays unset, Name is read") << "-"
                                                                 << "-";
        QTest::newRow("stored empty: the title column is chosen") << ""
                                                                  << "Name";
        QTest::newRow("stored name kept though absent") << "Task"
                                                        << "Task";
    }
    void columnsAndTitleChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        Fixture f(base());
        if (stored != QLatin1String("-"))
            settings::notionTitleProperty.write(f.defaults, stored);
        f.make();
        QVERIFY(f.loadColumnsAndPages());
        QCOMPARE(f.notion->properties(),
            (QList<NotionProperty> { { QStringLiteral("c1"), QStringLiteral("Done"), QStringLiteral("checkbox") },
                { QStringLiteral("d1"), QStringLiteral("Due"), QStringLiteral("date") },
                { QStringLiteral("title"), QStringLiteral("Name"), QStringLiteral("title") } }));
        const std::optional<QString> now = settings::notionTitleProperty.stored(f.defaults);
        QCOMPARE(now.value_or(QStringLiteral("-")), after);
        // Loading the columns ends with the pages.
        QCOMPARE(requestsTo(m_fakes, QStringLiteral("/v1/databases/db-1/query")).size(), 1);
    }

    // --- Page queries ---

    void todoQuery_data()
    {
        QTest::addColumn<QString>("doneType"); // type of the "Done" column; empty: not in the columns
        QTest::addColumn<QString>("doneName");
        QTest::addColumn<QJsonObject>("filter"); // empty: none sent

        QTest::newRow("checkbox") << "checkbox"
                                  << "Done" << object(R"({"property":"Done","checkbox":{"equals":false}})");
        QTest::newRow("status") << "status"
                                << "Done" << object(R"({"property":"Done","status":{"does_not_equal":"Done"}})");
        QTest::newRow("select: no filter") << "select"
                                           << "Done" << QJsonObject();
        QTest::newRow("name not among the columns: no filter") << "checkbox"
                                                               << "Finished" << QJsonObject();
        QTest::newRow("no done column: no filter") << "checkbox"
                                                   << "" << QJsonObject();
    }
    void todoQuery()
    {
        QFETCH(QString, doneType);
        QFETCH(QString, doneName);
        QFETCH(QJsonObject, filter);
        QJsonObject state = m_fakes.state(QStringLiteral("notion"));
        QJsonArray databases = state.value(QStringLiteral("databases")).toArray();
        QJsonObject db = databases.at(0).toObject();
        QJsonObject properties = db.value(QStringLiteral("properties")).toObject();
        QJsonObject done = properties.value(QStringLiteral("Done")).toObject();
        done.remove(QStringLiteral("checkbox"));
        done.insert(QStringLiteral("type"), doneType);
        done.insert(doneType, QJsonObject());
        properties.insert(QStringLiteral("Done"), done);
        db.insert(QStringLiteral("properties"), properties);
        databases.replace(0, db);
        QVERIFY(m_fakes.setState(
            QStringLiteral("notion"), QJsonObject { { QStringLiteral("databases"), databases } }, true));
        Fixture f(base());
        settings::notionDoneProperty.write(f.defaults, doneName);
        f.make();
        QVERIFY(f.loadColumnsAndPages());
        const QJsonArray queries = requestsTo(m_fakes, QStringLiteral("/v1/databases/db-1/query"));
        QCOMPARE(queries.size(), 1);
        QJsonObject expected
            = object(R"({"page_size":100,"sorts":[{"timestamp":"last_edited_time","direction":"descending"}]})");
        if (!filter.isEmpty())
            expected.insert(QStringLiteral("filter"), filter);
        QCOMPARE(queries.at(0).toObject().value(QStringLiteral("body")).toObject(), expected);
    }

    void todosKeepOrderAndDropDone()
    {
        QJsonArray pages {
            page(QStringLiteral("p1"), QStringLiteral("Newest"),
                object(R"({"Done":{"id":"c1","type":"checkbox","checkbox":false}})")),
            page(QStringLiteral("p2"), QStringLiteral("Finished"),
                object(R"({"Done":{"id":"c1","type":"checkbox","checkbox":true}})")),
            page(QStringLiteral("p3"), QStringLiteral("Older"),
                object(R"({"Due":{"id":"d1","type":"date","date":{"start":"2026-12-20","end":null}}})")),
        };
        QVERIFY(m_fakes.setState(QStringLiteral("notion"), QJsonObject { { QStringLiteral("pages"), pages } }, true));
        Fixture f(base());
        f.make();
        f.notion->refreshPages();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->todos().isEmpty(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(titles(f.notion->todos()), (QStringList { QStringLiteral("Newest"), QStringLiteral("Older") }));
        QCOMPARE(iso(*f.notion->todos().at(1).dueDate), QStringLiteral("2026-12-19T22:00:00Z"));
    }

    void noDatabaseEmptiesTodosWithoutRequest()
    {
        Fixture f(base());
        f.make();
        f.notion->refreshPages();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->todos().isEmpty(); }, quorent_test::waitDeadlineMs));
        settings::notionDatabaseID.reset(f.defaults);
        QVERIFY(m_fakes.reset(QStringLiteral("notion")));
        f.notion->refreshPages();
        QVERIFY(f.notion->todos().isEmpty());
        QTest::qWait(100);
        QVERIFY(m_fakes.requests(QStringLiteral("notion")).isEmpty());
    }

    void dayItems_data()
    {
        QTest::addColumn<int>("zoneOffsetHours");
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QString>("onOrAfter");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("today");

        const auto utc = [](int d, int h) { return QDateTime(QDate(2026, 12, d), QTime(h, 0), Qt::UTC); };
        QTest::newRow("today at UTC+2") << 2 << utc(16, 12) << "2026-12-15T22:00:00.000Z"
                                        << "2026-12-16T22:00:00.000Z" << true;
        QTest::newRow("late evening UTC is the next day at UTC+2") << 2 << utc(16, 23) << "2026-12-16T22:00:00.000Z"
                                                                   << "2026-12-17T22:00:00.000Z" << false;
        QTest::newRow("today at UTC-5") << -5 << utc(16, 12) << "2026-12-16T05:00:00.000Z"
                                        << "2026-12-17T05:00:00.000Z" << true;
        QTest::newRow("yesterday leaves today alone") << 2 << utc(15, 12) << "2026-12-14T22:00:00.000Z"
                                                      << "2026-12-15T22:00:00.000Z" << false;
    }
    void dayItems()
    {
        QFETCH(int, zoneOffsetHours);
        QFETCH(QDateTime, day);
        QFETCH(QString, onOrAfter);
        QFETCH(QString, before);
        QFETCH(bool, today);
        Fixture f(base());
        f.make();
        f.notion->setTimeZone(QTimeZone(zoneOffsetHours * 3600));
        int calls = 0;
        QList<GoogleCalendarEvent> got;
        f.notion->fetchEvents(day, [&](const QList<GoogleCalendarEvent>& events) {
            ++calls;
            got = events;
        });
        QVERIFY(QTest::qWaitFor([&] { return calls > 0; }, quorent_test::waitDeadlineMs));
        QTest::qWait(50);
        QCOMPARE(calls, 1);
        // The fake does not filter by date: its one page comes back.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.at(0).id, QStringLiteral("notion-page-1"));
        QCOMPARE(f.notion->todaysEvents().size(), today ? 1 : 0);
        const QJsonObject body = requestsTo(m_fakes, QStringLiteral("/v1/databases/db-1/query"))
                                     .at(0)
                                     .toObject()
                                     .value(QStringLiteral("body"))
                                     .toObject();
        QJsonObject expected = object(R"({"filter":{"property":"Due","date":{}},"page_size":100})");
        QJsonObject filter = expected.value(QStringLiteral("filter")).toObject();
        filter.insert(QStringLiteral("date"),
            QJsonObject { { QStringLiteral("on_or_after"), onOrAfter }, { QStringLiteral("before"), before } });
        expected.insert(QStringLiteral("filter"), filter);
        QCOMPARE(body, expected);
    }

    void dayFetchWithoutDateColumnAnswersAtOnce()
    {
        Fixture f(base());
        settings::notionDateProperty.reset(f.defaults);
        f.make();
        int calls = 0;
        f.notion->fetchEvents(f.clock.now(), [&](const QList<GoogleCalendarEvent>& events) {
            ++calls;
            QVERIFY(events.isEmpty());
        });
        QCOMPARE(calls, 1);
        QTest::qWait(100);
        QVERIFY(m_fakes.requests(QStringLiteral("notion")).isEmpty());
    }

    // --- Write-back ---

    void writeBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("doneType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");

        QTest::newRow("time") << "time"
                              << ""
                              << "/v1/pages/page-1"
                              << object(R"({"properties":{"Due":{"date":{"start":"2026-12-16T07:30:00.000Z",
                                                                            "end":"2026-12-16T08:30:00.000Z"}}}})");
        QTest::newRow("done, checkbox") << "done"
                                        << "checkbox"
                                        << "/v1/pages/page-1" << object(R"({"properties":{"Done":{"checkbox":true}}})");
        QTest::newRow("done, status") << "done"
                                      << "status"
                                      << "/v1/pages/page-1"
                                      << object(R"({"properties":{"Done":{"status":{"name":"Done"}}}})");
        QTest::newRow("notes") << "notes"
                               << ""
                               << "/v1/blocks/page-1/children" << object(R"({"children":[{
            "object":"block","type":"paragraph","paragraph":{"rich_text":[{"type":"text",
            "text":{"content":"📝 Call Bob"}}]}}]})");
    }
    void writeBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, doneType);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        Fixture f(base());
        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Plan");
        task.createdAt = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
        task.notionPageID = QStringLiteral("page-1");
        task.startTime = QDateTime(QDate(2026, 12, 16), QTime(7, 30), Qt::UTC);
        task.endTime = QDateTime(QDate(2026, 12, 16), QTime(8, 30), Qt::UTC);
        f.make({ task });
        if (kind == QLatin1String("time")) {
            f.notion->writeBackTaskTime(task.id);
        } else if (kind == QLatin1String("done")) {
            f.notion->setProperties({ { QStringLiteral("c1"), QStringLiteral("Done"), doneType } });
            f.notion->markPageDone(task.id);
        } else {
            f.notion->appendNotes(task.id, QStringLiteral("Call Bob"));
        }
        QVERIFY(QTest::qWaitFor([&] { return !requestsTo(m_fakes, path).isEmpty(); }, quorent_test::waitDeadlineMs));
        const QJsonObject sent = requestsTo(m_fakes, path).at(0).toObject();
        QCOMPARE(sent.value(QStringLiteral("method")).toString(), QStringLiteral("PATCH"));
        QCOMPARE(sent.value(QStringLiteral("body")).toObject(), body);
        QCOMPARE(sent.value(QStringLiteral("headers")).toObject().value(QStringLiteral("authorization")).toString(),
            QStringLiteral("Bearer ") + kToken);
        QTest::qWait(100); // the answer, unread, must not break anything
        QCOMPARE(m_fakes.requests(QStringLiteral("notion")).size(), 1);
    }

    // A note over Notion's text limit reaches the fake in pieces it accepts,
    // in order and whole.
    void longNoteReachesTheFakeInPieces()
    {
        Fixture f(base());
        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Plan");
        task.createdAt = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
        task.notionPageID = QStringLiteral("page-1");
        f.make({ task });
        QString note;
        for (int i = 0; note.size() < 5000; ++i)
            note += QStringLiteral("%1 ").arg(i % 10);
        note.truncate(5000);
        f.notion->appendNotes(task.id, note);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !m_fakes.state(QStringLiteral("notion"))
                            .value(QStringLiteral("blocks"))
                            .toObject()
                            .value(QStringLiteral("page-1"))
                            .toArray()
                            .isEmpty();
            },
            quorent_test::waitDeadlineMs));
        const QJsonArray blocks = m_fakes.state(QStringLiteral("notion"))
                                      .value(QStringLiteral("blocks"))
                                      .toObject()
                                      .value("page-1")
                                      .toArray();
        QCOMPARE(blocks.size(), 1);
        const QJsonArray pieces = blocks.at(0)
                                      .toObject()
                                      .value(QStringLiteral("paragraph"))
                                      .toObject()
                                      .value(QStringLiteral("rich_text"))
                                      .toArray();
        QCOMPARE(pieces.size(), 3);
        QString joined;
        for (const QJsonValue& piece : pieces)
            joined += piece.toObject()
                          .value(QStringLiteral("text"))
                          .toObject()
                          .value(QStringLiteral("content"))
                          .toString();
        QCOMPARE(joined, QStringLiteral("📝 ") + note);
    }

    // --- Misbehaving servers ---

    void listFailures_data()
    {
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QString>("error"); // empty: loads
        QTest::addColumn<int>("todos");

        const QString unreadable = QStringLiteral("Notion sent an answer that could not be read.");
        QTest::newRow("html page") << object(R"({"mode": "html"})") << "Could not load from Notion (status 502)." << 1;
        QTest::newRow("empty body") << object(R"({"mode": "empty"})") << unreadable << 1;
        QTest::newRow("wrong types") << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("missing fields") << object(R"({"mode": "missingFields"})") << unreadable << 1;
        QTest::newRow("10,000 items: one page read") << object(R"({"mode": "bigList"})") << QString() << 100;
        QTest::newRow("slow answer") << object(R"({"mode": "slow", "delayMs": 20000})")
                                     << "Could not reach Notion. Check the connection and try again." << 1;
        QTest::newRow("cut connection") << object(R"({"mode": "cut"})")
                                        << "Could not reach Notion. Check the connection and try again." << 1;
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})")
                             << "Notion no longer accepts the token. Sign out and connect again." << 1;
        QTest::newRow("403") << object(R"({"mode": "forbidden"})")
                             << "Notion no longer accepts the token. Sign out and connect again." << 1;
        QTest::newRow("404") << object(R"({"mode": "notFound"})")
                             << "Notion could not find the database. Share it with the integration or choose another."
                             << 1;
        QTest::newRow("429 with Retry-After") << object(R"({"mode": "rateLimited", "retryAfter": 30})")
                                              << "Notion asks to wait. Try again in 30 second(s)." << 1;
        QTest::newRow("429 with one second") << object(R"({"mode": "rateLimited", "retryAfter": 1})")
                                             << "Notion asks to wait. Try again in 1 second(s)." << 1;
        QTest::newRow("429 with no usable wait") << object(R"({"mode": "rateLimited", "retryAfter": "soon"})")
                                                 << "Notion asks to wait. Try again in a moment." << 1;
        QTest::newRow("500") << object(R"({"mode": "serverError"})") << "Could not load from Notion (status 500)." << 1;
        // As a hostile server answers; the redirect goes to another host that records what reaches it.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status) << QJsonObject { { "mode", "redirect" }, { "status", status } }
                                                        << "Notion sent us to another address." << 1;
        const QString tooLarge = QStringLiteral("Notion sent an answer too large to read.");
        QTest::newRow("200 MiB answer") << object(R"({"mode": "huge"})") << tooLarge << 1;
        QTest::newRow("200 MiB answer without a length")
            << object(R"({"mode": "huge", "chunked": true})") << tooLarge << 1;
        QTest::newRow("endless answer") << object(R"({"mode": "endless"})") << tooLarge << 1;
        QTest::newRow("stall after the headers")
            << object(R"({"mode": "stall"})") << "Could not reach Notion. Check the connection and try again." << 1;
        QTest::newRow("invalid UTF-8") << object(R"({"mode": "invalidUtf8"})") << unreadable << 1;
    }
    void listFailures()
    {
        QFETCH(QJsonObject, misbehave);
        QFETCH(QString, error);
        QFETCH(int, todos);
        Fixture f(base());
        f.make();
        f.notion->refreshPages();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->todos().isEmpty(); }, quorent_test::waitDeadlineMs));
        const QList<NotionTodo> before = f.notion->todos();

        misbehave.insert(QStringLiteral("path"), QStringLiteral("/v1/databases/db-1/query"));
        QVERIFY(!m_fakes.misbehave(QStringLiteral("notion"), misbehave).isEmpty());
        const bool stall = misbehave.value(QStringLiteral("mode")) == QLatin1String("stall");
        f.notion->setTransferTimeout(stall ? 1500 : FakeServices::clientTimeoutMs(misbehave));
        {
            QMutexLocker lock(&g_logMutex);
            g_log.clear();
        }
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        HostileWatch watch;
        f.notion->refreshPages();
        const bool settled
            = QTest::qWaitFor([&] { return !f.notion->isFetchingPages(); }, quorent_test::waitDeadlineMs);
        qInstallMessageHandler(previous);
        QVERIFY(settled);
        watch.stop();
        // Reading 10,000 pages is the client's own work; the watch is for what a broken answer costs.
        if (misbehave.value(QStringLiteral("mode")) != QLatin1String("bigList"))
            QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("notion")), QJsonArray());

        QCOMPARE(f.notion->fetchError().value_or(QString()), error);
        QCOMPARE(f.notion->todos().size(), todos);
        if (!error.isEmpty())
            QCOMPARE(f.notion->todos(), before); // nothing shown is lost
        // The log names what failed, never the token or what came back.
        QMutexLocker lock(&g_logMutex);
        for (const QString& line : std::as_const(g_log)) {
            QVERIFY2(!line.contains(kToken), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("Plan the week")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("<html")), qPrintable(line));
        }
        if (!error.isEmpty())
            QVERIFY(!g_log.isEmpty());
        lock.unlock();
        // The one retry after a short wait asked for lands and clears the message.
        if (misbehave.value(QStringLiteral("retryAfter")).toDouble() == 1) {
            QTRY_VERIFY(!f.notion->fetchError());
            QCOMPARE(f.notion->todos(), before);
        }
    }

    void searchFailures_data()
    {
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QString>("status");
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})")
                             << "Notion no longer accepts the token. Sign out and connect again.";
        QTest::newRow("403") << object(R"({"mode": "forbidden"})")
                             << "Notion no longer accepts the token. Sign out and connect again.";
        QTest::newRow("429") << object(R"({"mode": "rateLimited", "retryAfter": 5})")
                             << "Notion asks to wait. Try again in 5 second(s).";
        QTest::newRow("cut") << object(R"({"mode": "cut"})")
                             << "Could not reach Notion. Check the connection and try again.";
    }
    void searchFailures()
    {
        QFETCH(QJsonObject, misbehave);
        QFETCH(QString, status);
        Fixture f(base());
        f.make();
        f.notion->fetchDatabases();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->databases().isEmpty(); }, quorent_test::waitDeadlineMs));
        misbehave.insert(QStringLiteral("path"), QStringLiteral("/v1/search"));
        QVERIFY(!m_fakes.misbehave(QStringLiteral("notion"), misbehave).isEmpty());
        f.notion->fetchDatabases();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isFetchingDatabases(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(f.notion->statusMessage(), status);
        QCOMPARE(f.notion->fetchError().value_or(QString()), status);
        QCOMPARE(f.notion->databases().size(), 1); // the list stays
    }

    void columnFailureKeepsColumnsAndTodos()
    {
        Fixture f(base());
        f.make();
        QVERIFY(f.loadColumnsAndPages());
        const QList<NotionProperty> columns = f.notion->properties();
        const QList<NotionTodo> todos = f.notion->todos();
        QVERIFY(!todos.isEmpty());
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("notion"),
                         object(R"({"mode": "unauthorized", "method": "GET", "path": "/v1/databases/db-1"})"))
                     .isEmpty());
        f.notion->fetchProperties(QStringLiteral("db-1"));
        QVERIFY(QTest::qWaitFor([&] { return f.notion->fetchError().has_value(); }, quorent_test::waitDeadlineMs));
        QTest::qWait(100);
        QCOMPARE(
            *f.notion->fetchError(), QStringLiteral("Notion no longer accepts the token. Sign out and connect again."));
        QCOMPARE(f.notion->properties(), columns);
        QCOMPARE(f.notion->todos(), todos);
        // No page request follows a failed column request.
        QCOMPARE(requestsTo(m_fakes, QStringLiteral("/v1/databases/db-1/query")).size(), 1);
    }

    // The columns' load is under way only until its answer, failed or not,
    // and each list keeps its own failure: a database search that works
    // later clears the last failure, not why the columns or pages failed.
    void eachListEndsAndKeepsItsOwnFailure()
    {
        Fixture f(base());
        f.make();
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("notion"),
                         object(R"({"mode": "serverError", "method": "GET", "path": "/v1/databases/db-1"})"))
                     .isEmpty());
        f.notion->fetchProperties(QStringLiteral("db-1"));
        QVERIFY(f.notion->isFetchingProperties());
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isFetchingProperties(); }, quorent_test::waitDeadlineMs));
        const std::optional<QString> failure = f.notion->propertiesError();
        QVERIFY(failure);
        QCOMPARE(f.notion->fetchError(), failure);
        QVERIFY(!f.notion->todosError());

        f.notion->fetchDatabases();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isFetchingDatabases(); }, quorent_test::waitDeadlineMs));
        QVERIFY(!f.notion->fetchError());
        QCOMPARE(f.notion->propertiesError(), failure);

        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("notion"),
                         object(R"({"mode": "serverError", "path": "/v1/databases/db-1/query"})"))
                     .isEmpty());
        f.notion->refreshPages();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isFetchingPages(); }, quorent_test::waitDeadlineMs));
        QVERIFY(f.notion->todosError());

        // The columns load, then the pages: both failures go.
        QVERIFY(f.loadColumnsAndPages());
        QVERIFY(!f.notion->isFetchingProperties());
        QVERIFY(!f.notion->propertiesError());
        QVERIFY(!f.notion->todosError());
        QVERIFY(!f.notion->fetchError());
    }

    void keyringRefusingTheCheckedToken()
    {
        Fixture f(base(), false);
        f.make();
        f.backend->setUnavailable(true);
        f.notion->verifyToken(kToken);
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->isVerifying(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(f.notion->verifyError().value_or(QString()),
            QStringLiteral("The token could not be saved in the keyring."));
        QVERIFY(!f.notion->isConnected());
        QVERIFY(f.events.isEmpty());
        QVERIFY(requestsTo(m_fakes, QStringLiteral("/v1/search")).isEmpty());
        QVERIFY(!f.defaults.contains(QStringLiteral("notionToken")));
    }

    void lateAnswerAfterDisconnectDropped()
    {
        Fixture f(base());
        f.make();
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("notion"),
                         object(R"({"mode": "slow", "delayMs": 600, "path": "/v1/databases/db-1/query", "times": 2})"))
                     .isEmpty());
        int calls = 0;
        f.notion->refreshPages();
        f.notion->fetchEvents(f.clock.now(), [&](const QList<GoogleCalendarEvent>& events) {
            ++calls;
            QVERIFY(events.isEmpty());
        });
        QTest::qWait(100);
        f.notion->disconnect();
        QCOMPARE(calls, 1); // the day fetch's caller is told at once
        QTest::qWait(1200);
        QCOMPARE(calls, 1);
        QVERIFY(f.notion->todos().isEmpty());
        QVERIFY(f.notion->todaysEvents().isEmpty());
        QVERIFY(!f.notion->isFetchingPages());
        QCOMPARE(f.notion->fetchError(), std::nullopt);
    }

    void olderAnswerDropped()
    {
        Fixture f(base());
        f.make();
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("notion"),
                         object(R"({"mode": "slow", "delayMs": 800, "path": "/v1/databases/db-1/query"})"))
                     .isEmpty());
        f.notion->refreshPages(); // answers late with the first page list
        QTest::qWait(150);
        QVERIFY(m_fakes.setState(QStringLiteral("notion"),
            QJsonObject {
                { QStringLiteral("pages"), QJsonArray { page(QStringLiteral("p2"), QStringLiteral("Newer")) } } },
            true));
        f.notion->refreshPages();
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->todos().isEmpty(); }, quorent_test::waitDeadlineMs));
        QTest::qWait(1200);
        QCOMPARE(titles(f.notion->todos()), QStringList { QStringLiteral("Newer") });
    }

    void oddIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path"); // empty: nothing sent
        QTest::newRow("dots and slashes stay one segment") << "../search"
                                                           << "/v1/databases/..%2Fsearch";
        QTest::newRow("query marks escaped") << "db-1?x=1"
                                             << "/v1/databases/db-1%3Fx%3D1";
        QTest::newRow("only dots: refused") << ".."
                                            << "";
        QTest::newRow("white space: refused") << "db 1"
                                              << "";
        QTest::newRow("line break: refused") << "db-1\nX-Evil: 1"
                                             << "";
        QTest::newRow("empty: refused") << ""
                                        << "";
    }
    void oddIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        // The fake holds a database under that id, so the request is answered.
        QJsonObject db
            = m_fakes.state(QStringLiteral("notion")).value(QStringLiteral("databases")).toArray().at(0).toObject();
        db.insert(QStringLiteral("id"), id);
        QVERIFY(m_fakes.setState(
            QStringLiteral("notion"), QJsonObject { { QStringLiteral("databases"), QJsonArray { db } } }, true));
        Fixture f(base());
        f.make();
        f.notion->fetchProperties(id);
        if (path.isEmpty()) {
            QTest::qWait(150);
            QVERIFY(m_fakes.requests(QStringLiteral("notion")).isEmpty());
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return !f.notion->properties().isEmpty(); }, quorent_test::waitDeadlineMs));
        QCOMPARE(
            m_fakes.requests(QStringLiteral("notion")).at(0).toObject().value(QStringLiteral("path")).toString(), path);
    }
};

QTEST_GUILESS_MAIN(TestNotionManager)
#include "tst_notionmanager.moc"
