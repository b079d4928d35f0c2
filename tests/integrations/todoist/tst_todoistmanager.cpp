// The Todoist client against the fake Todoist service, which answers as
// Todoist's API v1 does (every request and answer held to its description, the
// retired REST v2 and Sync v9 refused with 410): the token check, projects and
// tasks page by page, the project filter and how a filter of retired ids is
// carried over, disconnecting, late answers, and how each kind of misbehaving
// server ends. Dues, big accounts and old blocks: tst_todoistlists.

#include "integrations/todoist/TodoistFixture.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace todoist_test;

class TestTodoistManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    // Runs once, before any row. Test mode moves QStandardPaths' writable locations to separate
    // test directories, so it has to be on before anything looks up a settings path.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "todoist" });
    }
    // Qt Test calls this before each data row as well as each plain test, so requests, state and
    // misbehaviours left by one row cannot reach the next.
    void init() { QVERIFY(m_fakes.reset(kTodoist)); }
    // Fails a row whose requests broke the service's description, even if its own checks passed. A
    // test that provokes such a refusal on purpose has to reset the fake before it returns.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void tokenCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");

        const QString ada = QStringLiteral("Ada Lovelace");
        // Builds the expected message from the HTTP status. Status 0 stands for no HTTP answer at
        // all, which is what the rows with no server, a slow answer and a cut connection expect.
        const auto status
            = [](int code) { return QStringLiteral("Could not connect to Todoist (status %1)").arg(code); };
        QTest::newRow("200 with a name, token trimmed")
            << QStringLiteral("  todoist-token\n") << QJsonObject() << QJsonObject() << false << ada << QString();
        // The path limits the misbehaviour to the token check, so the lists loaded after it are
        // answered normally. A readable object without a name still proves the token good.
        QTest::newRow("200 with {}: the stand-in name")
            << kGoodToken << object(R"({"mode": "missingFields", "path": "/api/v1/user"})") << QJsonObject() << false
            << QStringLiteral("Todoist User") << QString();
        // No misbehaviour is needed here: the fake itself refuses a token it does not know. 401
        // and 403 share one message without a status, unlike the other failures.
        QTest::newRow("401") << QStringLiteral("wrong-token") << QJsonObject() << QJsonObject() << false << QString()
                             << QStringLiteral("Invalid API token");
        QTest::newRow("403") << kGoodToken << object(R"({"mode": "forbidden"})") << QJsonObject() << false << QString()
                             << QStringLiteral("Invalid API token");
        QTest::newRow("no server") << kGoodToken << QJsonObject() << QJsonObject() << true << QString() << status(0);
        QTest::newRow("html page") << kGoodToken << object(R"({"mode": "html"})") << QJsonObject() << false << QString()
                                   << status(502);
        // A success status is not enough to connect. The body has to be readable too, so this row
        // fails with "status 200", while the row answering {} above connects.
        QTest::newRow("empty body") << kGoodToken << object(R"({"mode": "empty"})") << QJsonObject() << false
                                    << QString() << status(200);
        // The fake holds the answer for 20 seconds; the client's shorter transfer timeout gives up
        // first, and the check ends with status 0 like a lost connection.
        QTest::newRow("slow answer") << kGoodToken << object(R"({"mode": "slow", "delayMs": 20000})") << QJsonObject()
                                     << false << QString() << status(0);
        QTest::newRow("cut connection") << kGoodToken << object(R"({"mode": "cut"})") << QJsonObject() << false
                                        << QString() << status(0);
        QTest::newRow("404") << kGoodToken << object(R"({"mode": "notFound"})") << QJsonObject() << false << QString()
                             << status(404);
        QTest::newRow("429") << kGoodToken << object(R"({"mode": "rateLimited"})") << QJsonObject() << false
                             << QString() << status(429);
        QTest::newRow("500") << kGoodToken << object(R"({"mode": "serverError"})") << QJsonObject() << false
                             << QString() << status(500);
    }
    void tokenCheck()
    {
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(bool, noServer);
        QFETCH(QString, name);
        QFETCH(QString, error);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(kTodoist, misbehave).isEmpty());
        // Port 1 on this machine: nothing listens there.
        Fixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(kTodoist));
        // Staged first so that both outcomes can be told apart afterwards: success empties the
        // staged token, failure leaves it exactly as given, untrimmed.
        f.todoist->setStagedToken(token);
        // Has to come before the request starts. The timeout is worked out from the row's
        // misbehaviour, so the slow row does not have to sit out the full delay.
        f.todoist->setTransferTimeout(FakeServices::clientTimeoutMs(misbehave));

        f.todoist->verifyAndConnect(token);
        // Checked before the event loop runs again, so no answer can have been handled yet: the
        // flag must be up as soon as the call returns.
        QVERIFY(f.todoist->isVerifying());
        QVERIFY(settle(*f.todoist));

        if (error.isEmpty()) {
            QVERIFY(f.todoist->isConnected());
            QVERIFY(!f.todoist->verifyError());
            QCOMPARE(f.todoist->displayName(), std::optional<QString>(name));
            QCOMPARE(settings::todoistDisplayName.stored(f.defaults), std::optional<QString>(name));
            QCOMPARE(f.storedToken(), std::optional<QString>(kGoodToken));
            QCOMPARE(f.todoist->stagedToken(), QString());
            // Exactly one event, and with the type as its whole content: an added property, such
            // as the name or the token, would fail the comparison.
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second, (QMap<QString, QString> { { "type", "todoist" } }));
            // Connecting starts the list requests by itself. Waiting until the tasks request is in
            // the log makes sure that last() below is a list request and not the token check,
            // which is also the first entry.
            QTRY_VERIFY(paths(m_fakes.requests(kTodoist)).contains(QStringLiteral("/api/v1/tasks")));
            const QJsonObject first = m_fakes.requests(kTodoist).first().toObject();
            const QJsonObject headers = first.value(QStringLiteral("headers")).toObject();
            QCOMPARE(headers.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer todoist-token"));
            // Later requests take the stored token and ask for JSON.
            const QJsonObject last = m_fakes.requests(kTodoist).last().toObject();
            const QJsonObject lastHeaders = last.value(QStringLiteral("headers")).toObject();
            QCOMPARE(
                lastHeaders.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer todoist-token"));
            QCOMPARE(lastHeaders.value(QStringLiteral("accept")).toString(), QStringLiteral("application/json"));
        } else {
            QVERIFY(!f.todoist->isConnected());
            QCOMPARE(f.todoist->verifyError(), std::optional<QString>(error));
            // A failed check leaves no trace of an account: neither token nor name is stored, and
            // no event is reported.
            QVERIFY(!f.storedToken());
            QVERIFY(!settings::todoistDisplayName.isSet(f.defaults));
            QCOMPARE(f.todoist->stagedToken(), token);
            QVERIFY(f.events.isEmpty());
        }
    }

    // A wrong token first leaves an error behind, so the test can see that the blank one neither
    // clears nor replaces it. The request count stays at 1, from the wrong token alone.
    void blankTokenDoesNothing()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist->verifyAndConnect(QStringLiteral("wrong"));
        QVERIFY(settle(*f.todoist));
        const auto before = f.todoist->verifyError();
        QVERIFY(before);
        // Not empty, but empty once trimmed. The call has to return before verification starts,
        // which is why isVerifying() is checked at once and nothing is waited for.
        f.todoist->verifyAndConnect(QStringLiteral(" \n\t "));
        QVERIFY(!f.todoist->isVerifying());
        QCOMPARE(f.todoist->verifyError(), before);
        QCOMPARE(m_fakes.requests(kTodoist).size(), 1);
    }

    // The service accepts this token, yet being connected also depends on the keyring taking it.
    // Otherwise the account would look connected now and be gone after a restart.
    void refusedKeyringSaveDoesNotConnect()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.backend->setUnavailable(true);
        f.todoist->verifyAndConnect(kGoodToken);
        QVERIFY(settle(*f.todoist));
        QVERIFY(!f.todoist->isConnected());
        // Just the start of the message is compared, which leaves the text after it free to give
        // details.
        QVERIFY(f.todoist->verifyError().value_or(QString()).startsWith(
            QStringLiteral("The token could not be saved in the keyring")));
        QVERIFY(f.events.isEmpty());
    }

    // Projects sorted by code point, equal names in the service's order, bad
    // ones skipped; tasks named from the projects, filtered by the selection.
    void projectsAndTasks_data()
    {
        QTest::addColumn<QJsonArray>("projects");
        QTest::addColumn<QJsonArray>("tasks");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("projectNames");
        QTest::addColumn<QStringList>("taskIds");
        QTest::addColumn<QStringList>("taskProjects");

        // By code point "B" (66) comes before "a" (97) and "b" (98), so P1 "b", P2 "B", P3 "a" are
        // listed as B, a, b; an order that ignores case would put "a" first. Task t3 names P9,
        // which is not among the projects: it is kept and has no project name, shown as "" in the
        // expected list.
        const QJsonArray three { project("P1", "b"), project("P2", "B"), project("P3", "a") };
        const QJsonArray tasks { task("t1", "P1"), task("t2", "P2"), task("t3", "P9") };
        QTest::newRow("all projects") << three << tasks << QStringList() << QStringList { "B", "a", "b" }
                                      << QStringList { "t1", "t2", "t3" } << QStringList { "b", "B", "" };
        // The filter applies to tasks and not to projects: t2 and t3 disappear, while the three
        // projects stay listed so that they can still be chosen.
        QTest::newRow("selection {P1}: others dropped")
            << three << tasks << QStringList { "P1" } << QStringList { "B", "a", "b" } << QStringList { "t1" }
            << QStringList { "b" };
        // P5 is named "a" like P3 and comes after it, so a sort that is not stable could swap
        // them. The names look the same either way; the test body compares the ids.
        QJsonArray twins = three;
        twins.append(project("P5", "a"));
        QTest::newRow("equal names keep the service's order")
            << twins << tasks << QStringList() << QStringList { "B", "a", "a", "b" } << QStringList { "t1", "t2", "t3" }
            << QStringList { "b", "B", "" };
    }
    void projectsAndTasks()
    {
        QFETCH(QJsonArray, projects);
        QFETCH(QJsonArray, tasks);
        QFETCH(QStringList, selection);
        QFETCH(QStringList, projectNames);
        QFETCH(QStringList, taskIds);
        QFETCH(QStringList, taskProjects);
        QVERIFY(m_fakes.setState(kTodoist, QJsonObject { { "projects", projects }, { "tasks", tasks } }, true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        // Set before connecting, so that the first tasks request already carries the filter and
        // the log holds no unfiltered one.
        f.todoist->setSelectedProjectIDs(QSet<QString>(selection.begin(), selection.end()));
        QVERIFY(connectAndLoad(f));
        QCOMPARE(names(f.todoist->projects()), projectNames);
        // Equal names stay in the order they came.
        QStringList sent;
        for (const QJsonValue& p : projects)
            sent << p.toObject().value(QStringLiteral("id")).toString();
        const QList<TodoistProject>& got = f.todoist->projects();
        // Comparing neighbours is enough, since sorting puts equal names next to each other. In
        // the twins row P3 was sent at position 2 and P5 at 3, so P3 has to come first.
        for (qsizetype i = 1; i < got.size(); ++i)
            if (got[i].name == got[i - 1].name)
                QVERIFY(sent.indexOf(got[i - 1].id) < sent.indexOf(got[i].id));
        // The namespace is needed: QFETCH has made a local variable called taskIds, which hides
        // the helper function of the same name.
        QCOMPARE(todoist_test::taskIds(f.todoist->tasks()), taskIds);
        QStringList named;
        for (const TodoistTask& t : f.todoist->tasks())
            named << t.projectName.value_or(QString());
        QCOMPARE(named, taskProjects);
        const QJsonArray requests = m_fakes.requests(kTodoist);
        // The whole sequence is compared. Projects have to be loaded before tasks, since the tasks
        // take their project names from them, and an extra request would fail here as well.
        QCOMPARE(paths(requests), QStringList({ "/api/v1/user", "/api/v1/projects", "/api/v1/tasks" }));
        // The one chosen project's tasks are asked for by its id.
        for (qsizetype i = 1; i < requests.size(); ++i) {
            // Position 0 is the token check, 1 the projects and 2 the tasks. The complete query is
            // compared, so a stray cursor or a filter on the projects request fails too. For the
            // selection {P1} the tasks query is limit=200 and project_id=P1.
            QJsonObject query { { "limit", "200" } };
            if (i == 2 && !selection.isEmpty())
                query.insert(QStringLiteral("project_id"), selection.first());
            QCOMPARE(requests[i][QStringLiteral("query")].toObject(), query);
        }
    }

    void parseTask_data()
    {
        // The rows set two kinds of bad input apart. A required field that is missing, or a field
        // of the wrong type, drops the task; a due date that is text in an unknown form drops just
        // the due date and raises the flag the caller passed in.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("hasDue");
        QTest::addColumn<bool>("dueUnreadable");
        QTest::addColumn<bool>("hasDescription");

        // An empty description is still a description: the optional holds "", while the rows
        // without the field expect it to hold nothing.
        QTest::newRow("full") << QByteArray(R"({"id": "1", "content": "A", "priority": 4, "project_id": "2",
            "due": {"date": "2026-12-16", "string": "Dec 16"}, "description": ""})")
                              << true << true << false << true;
        // A null due, like a due object without a date in the next row, means the task has no due
        // date. Neither counts as unreadable.
        QTest::newRow("due null") << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "due": null})") << true
                                  << false << false << false;
        QTest::newRow("due without date") << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "due": {}})")
                                          << true << false << false << false;
        QTest::newRow("due in no form of v1's: kept without it")
            << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "due": {"date": "Dec 16"}})") << true << false
            << true << false;
        // A number where text belongs makes the whole task invalid, unlike the unknown text form
        // above. The unreadable flag stays down, since no due date was dropped from a kept task.
        QTest::newRow("due date not text skipped")
            << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "due": {"date": 20261216}})") << false << false
            << false << false;
        QTest::newRow("unknown fields ignored")
            << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "x": [1]})") << true << false << false << false;
        QTest::newRow("numeric id skipped")
            << QByteArray(R"({"id": 1, "content": "A", "priority": 1})") << false << false << false << false;
        QTest::newRow("no content skipped")
            << QByteArray(R"({"id": "1", "priority": 1})") << false << false << false << false;
        QTest::newRow("priority as text skipped")
            << QByteArray(R"({"id": "1", "content": "A", "priority": "1"})") << false << false << false << false;
        // 1.5 is a JSON number, so checking the type alone would let it through; the priority has
        // to be whole as well.
        QTest::newRow("fractional priority skipped")
            << QByteArray(R"({"id": "1", "content": "A", "priority": 1.5})") << false << false << false << false;
        QTest::newRow("numeric project skipped")
            << QByteArray(R"({"id": "1", "content": "A", "priority": 1, "project_id": 2})") << false << false << false
            << false;
        QTest::newRow("not an object skipped") << QByteArray(R"("task")") << false << false << false << false;
    }
    void parseTask()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(bool, hasDue);
        QFETCH(bool, dueUnreadable);
        QFETCH(bool, hasDescription);
        // Wrapped in an array because a QJsonDocument holds an array or an object at its top, and
        // one row is a bare string.
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().first();
        bool unreadable = false;
        const std::optional<TodoistTask> t = TodoistManager::parseTask(value, &unreadable);
        QCOMPARE(t.has_value(), kept);
        // Compared before the early return, so the flag is also checked for tasks that were
        // skipped.
        QCOMPARE(unreadable, dueUnreadable);
        if (!t)
            return;
        QCOMPARE(t->due.has_value(), hasDue);
        QCOMPARE(t->description.has_value(), hasDescription);
    }

    // Each misbehaviour of a list request ends in a message, keeps what was
    // shown and lets the next request work.
    void misbehavingListAnswers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        // The number of tasks shown after the failed request. The fake's own state holds one, so 1
        // means the old list is still there.
        QTest::addColumn<int>("tasks");

        // The three shared texts follow how far the request got: an answer came but made no sense,
        // no answer came at all, or the service turned the token down. Other error statuses are
        // named in the message instead.
        const QString unreadable = QStringLiteral("Todoist sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach Todoist. Check the connection and try again.");
        const QString refused = QStringLiteral("Todoist no longer accepts the token. Sign out and connect again.");
        const QString tasks = QStringLiteral("/api/v1/tasks");
        const QString projects = QStringLiteral("/api/v1/projects");
        QTest::newRow("html page") << tasks << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not load from Todoist (status 502).") << 1;
        QTest::newRow("empty body") << tasks << object(R"({"mode": "empty"})") << unreadable << 1;
        // An answer like this has to count as unreadable and not as an empty list, or the task
        // already shown would vanish without a word.
        QTest::newRow("wrong types") << tasks << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("missing fields") << tasks << object(R"({"mode": "missingFields"})") << unreadable << 1;
        // The one row without an error: too many items are cut at maxListed, and what was read
        // replaces the old list.
        QTest::newRow("10,000 items on one page: the first 1,000")
            << tasks << object(R"({"mode": "bigList"})") << QString() << TodoistManager::maxListed;
        QTest::newRow("slow answer") << tasks << object(R"({"mode": "slow", "delayMs": 20000})") << unreachable << 1;
        QTest::newRow("cut connection") << tasks << object(R"({"mode": "cut"})") << unreachable << 1;
        QTest::newRow("401") << tasks << object(R"({"mode": "unauthorized"})") << refused << 1;
        QTest::newRow("403") << tasks << object(R"({"mode": "forbidden"})") << refused << 1;
        QTest::newRow("404") << tasks << object(R"({"mode": "notFound"})")
                             << QStringLiteral("Could not load from Todoist (status 404).") << 1;
        // The seconds in the message are the ones the server named, here 7.
        QTest::newRow("429 with Retry-After") << tasks << object(R"({"mode": "rateLimited", "retryAfter": 7})")
                                              << QStringLiteral("Todoist asks to wait. Try again in 7 second(s).") << 1;
        QTest::newRow("500") << tasks << object(R"({"mode": "serverError"})")
                             << QStringLiteral("Could not load from Todoist (status 500).") << 1;
        QTest::newRow("projects: wrong types") << projects << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("projects: 500") << projects << object(R"({"mode": "serverError"})")
                                       << QStringLiteral("Could not load from Todoist (status 500).") << 1;
    }
    void misbehavingListAnswers()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, tasks);
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        QVERIFY(connectAndLoad(f));
        // Copies, not references, so they keep the state from before the failure while the
        // manager's own lists may change.
        const QList<TodoistTask> before = f.todoist->tasks();
        const QList<TodoistProject> projectsBefore = f.todoist->projects();

        // Added after the good load, and with a path, so that just the chosen list's request is
        // affected.
        how.insert(QStringLiteral("path"), path);
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
        QElapsedTimer call;
        call.start();
        // For the projects rows the measured time includes waiting for the message. They answer
        // without delay; a slow projects row could run past the limit checked below.
        if (path.endsWith(QStringLiteral("projects"))) {
            f.todoist->fetchProjects();
            QTRY_COMPARE(f.todoist->fetchError().value_or(QString()), message);
        } else {
            f.todoist->fetchTasks();
            QVERIFY(f.todoist->isFetchingTasks());
        }
        // The request runs in the background: the call returns at once.
        QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
        QVERIFY(settle(*f.todoist));

        QCOMPARE(f.todoist->fetchError().value_or(QString()), message);
        QCOMPARE(f.todoist->tasks().size(), tasks);
        // Skipped for the 10,000 item row, where 1,000 tasks have replaced the single one. In the
        // other rows the tasks themselves must be unchanged, not just their number.
        if (tasks == before.size())
            QCOMPARE(f.todoist->tasks(), before);
        QCOMPARE(f.todoist->projects(), projectsBefore);
        // Holds for 401 and 403 too: a refused list request shows a message but neither
        // disconnects nor deletes the stored token.
        QVERIFY(f.todoist->isConnected());
        QCOMPARE(f.storedToken(), std::optional<QString>(kGoodToken));

        // The next request, answered properly, clears the message.
        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        QVERIFY(!f.todoist->fetchError());
        // The misbehaviour was not taken back, so this relies on it being used up by a single
        // request. After the 10,000 item row, too, the list has to return to the one original
        // task.
        QCOMPARE(f.todoist->tasks(), before);
    }

    // A hostile server: the token never reaches another host, answers past
    // the limit stop, a refused token shows as such, and the next list that
    // loads clears it all.
    void hostileServerKeepsTheToken_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        // The four codes differ in whether they are permanent and whether the method may change,
        // but the client must treat them alike: stop and report, without following.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("%d to another host", status)
                << QJsonObject { { "mode", "redirect" }, { "status", status } }
                << QStringLiteral("Todoist sent us to another address.") << false;
        QTest::newRow("endless answer") << object(R"({"mode": "endless"})")
                                        << QStringLiteral("Todoist sent an answer too large to read.") << false;
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})")
                             << QStringLiteral("Todoist no longer accepts the token. Sign out and connect again.")
                             << true;
    }
    void hostileServerKeepsTheToken()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(connectAndLoad(f));
        how.insert(QStringLiteral("path"), QStringLiteral("/api/v1/tasks"));
        QVERIFY(!m_fakes.misbehave(kTodoist, how).isEmpty());
        f.todoist->fetchTasks();
        // QTRY checks normally wait five seconds. An endless answer first has to be read up to the
        // size limit, so this wait is given 30.
        QTRY_COMPARE_WITH_TIMEOUT(f.todoist->fetchError().value_or(QString()), message, 30000);
        // Raised for 401 alone. A redirect or an oversized answer says nothing about the token, so
        // those rows must not ask the user to sign in again.
        QCOMPARE(f.todoist->isSignInRefused(), refused);
        QCOMPARE(f.todoist->tasks().size(), 1);
        // The trap stands in for the other host. An empty log means that no request reached it,
        // and so no Authorization header either.
        QCOMPARE(m_fakes.trapRequests(kTodoist), QJsonArray());

        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        QTRY_VERIFY(!f.todoist->fetchError());
        QVERIFY(!f.todoist->isSignInRefused());
    }

    // v1 answers lists in pages: each is asked for with the largest page, the
    // next with the cursor the last one named, in the service's order, until
    // there are no more or 1,000 are read.
    void pagesAreFollowed_data()
    {
        QTest::addColumn<int>("projectCount");
        QTest::addColumn<int>("taskCount");
        QTest::addColumn<int>("projectPages");
        QTest::addColumn<int>("taskPages");
        QTest::addColumn<int>("tasksListed");

        // An empty list still costs one request, since the client learns that there is nothing
        // from the answer.
        QTest::newRow("no tasks") << 1 << 0 << 1 << 1 << 0;
        // A full page does not by itself mean that more follows: with 200 tasks the answer names
        // no cursor, so no second, empty page is asked for.
        QTest::newRow("one full page") << 1 << 200 << 1 << 1 << 200;
        QTest::newRow("one more than a page") << 1 << 201 << 1 << 2 << 201;
        QTest::newRow("five full pages") << 1 << 1000 << 1 << 5 << 1000;
        // 1,500 tasks would fill eight pages of 200. Reading stops after five, at 5 x 200 = 1,000,
        // though the fifth answer still has more behind it.
        QTest::newRow("more than 1,000: the first 1,000") << 1 << 1500 << 1 << 5 << 1000;
        // 450 projects take pages of 200, 200 and 50. Here the projects are the long list, which
        // shows that they are paged as well.
        QTest::newRow("projects over three pages") << 450 << 3 << 3 << 1 << 3;
    }
    void pagesAreFollowed()
    {
        QFETCH(int, projectCount);
        QFETCH(int, taskCount);
        QFETCH(int, projectPages);
        QFETCH(int, taskPages);
        QFETCH(int, tasksListed);
        QJsonArray projects;
        for (int i = 0; i < projectCount; ++i)
            projects.append(
                project(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Project %1").arg(i)));
        QJsonArray tasks;
        // Ids are padded to four digits, so 7 becomes "T0007", and the tasks all belong to the
        // first project, "P0000".
        for (int i = 0; i < taskCount; ++i)
            tasks.append(task(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("P0000")));
        QVERIFY(m_fakes.setState(kTodoist, QJsonObject { { "projects", projects }, { "tasks", tasks } }, true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist->verifyAndConnect(kGoodToken);
        QTRY_VERIFY(f.todoist->isConnected());
        // The count is waited for together with the flag, so that a flag which is down before the
        // tasks have arrived does not end the wait early in rows that expect some.
        QTRY_VERIFY(!f.todoist->isFetchingTasks() && f.todoist->tasks().size() == tasksListed);
        QVERIFY(!f.todoist->fetchError());
        QCOMPARE(f.todoist->projects().size(), projectCount);

        QStringList expected;
        for (int i = 0; i < tasksListed; ++i)
            expected << QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
        QCOMPARE(taskIds(f.todoist->tasks()), expected);
        const QJsonArray requests = m_fakes.requests(kTodoist);
        QCOMPARE(countOf(requests, QStringLiteral("/api/v1/projects")), projectPages);
        QCOMPARE(countOf(requests, QStringLiteral("/api/v1/tasks")), taskPages);
        // The first page without a cursor, each later one with one.
        for (const QString& list : { QStringLiteral("/api/v1/projects"), QStringLiteral("/api/v1/tasks") }) {
            // Counted separately for each list, because requests for both are in the same log and
            // each list starts again without a cursor.
            int page = 0;
            for (const QJsonValue& r : requests) {
                if (r[QStringLiteral("path")].toString() != list)
                    continue;
                const QJsonObject query = r[QStringLiteral("query")].toObject();
                QCOMPARE(query.value(QStringLiteral("limit")).toString(), QStringLiteral("200"));
                // The counter is raised after the comparison: the first page compares with false,
                // the second (1 > 0) and later ones with true. QCOMPARE evaluates its arguments
                // once, so it advances by one per request.
                QCOMPARE(query.contains(QStringLiteral("cursor")), page++ > 0);
            }
        }
    }

    // What the retired APIs answer is a status like any other: the card's
    // message names it (a base address under /sync/v9 or /rest/v2 reaches them).
    void retiredApiShowsItsStatus_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("message");
        QTest::newRow("token check") << "/sync/v9" << true << "Could not connect to Todoist (status 410)";
        QTest::newRow("list") << "/rest/v2" << false << "Could not load from Todoist (status 410).";
    }
    void retiredApiShowsItsStatus()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, check);
        QFETCH(QString, message);
        Fixture f(m_fakes.baseUrl(kTodoist));
        if (check) {
            // The address is changed in the settings after the Fixture has built its manager, so
            // this relies on the manager picking up the new address without being rebuilt.
            settings::todoistBaseUrl.write(f.defaults, m_fakes.baseUrl(kTodoist).toString() + prefix);
            f.todoist->verifyAndConnect(kGoodToken);
            QVERIFY(settle(*f.todoist));
            QCOMPARE(f.todoist->verifyError(), std::optional<QString>(message));
            QVERIFY(!f.todoist->isConnected());
        } else {
            // Connecting has to succeed at the proper address first; the list request is then the
            // first to go to the retired one.
            QVERIFY(connectAndLoad(f));
            settings::todoistBaseUrl.write(f.defaults, m_fakes.baseUrl(kTodoist).toString() + prefix);
            f.todoist->fetchTasks();
            QVERIFY(settle(*f.todoist));
            QCOMPARE(f.todoist->fetchError(), std::optional<QString>(message));
            QCOMPARE(f.todoist->tasks().size(), 1);
        }
        // The fake says why it refused; that is this test's point, not a fault.
        QVERIFY(m_fakes.violationText().contains(QStringLiteral("an API Todoist retired")));
        // The refused request was recorded as a violation, and cleanup() would fail the test for
        // it. The reset has to come after the text has been checked, since it wipes the record.
        QVERIFY(m_fakes.reset(kTodoist));
    }

    // A filter stored before v1 holds the retired APIs' ids: it is mapped to
    // v1's through the id mapping once, stored under the same key, and the
    // same projects stay chosen; an id without a mapping is dropped, and a
    // filter left empty means every project. The chosen projects' tasks come
    // project by project, in the order of their names.
    void storedFilterIsCarriedOver_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("carried");
        // The asked column is the full mapping path expected in the log; an empty string means
        // that no mapping request may be sent.
        QTest::addColumn<QStringList>("taskIds");
        QTest::addColumn<QString>("asked");

        // Both ids go into one request, joined by a comma, rather than one request for each.
        QTest::newRow("retired ids mapped")
            << QStringList { "2203306141", "2203306142" } << QStringList { "6Home0000000000a", "6Work0000000000b" }
            << QStringList { "6tHome000000000a", "6tWork000000000b" }
            << "/api/v1/id_mappings/projects/2203306141,2203306142";
        QTest::newRow("an id without a mapping dropped")
            << QStringList { "2203306142", "999" } << QStringList { "6Work0000000000b" }
            << QStringList { "6tWork000000000b" } << "/api/v1/id_mappings/projects/2203306142,999";
        // Without a filter the tasks come as one list in the service's order, so the Garden task
        // is last here, while in the next row, read project by project, it is first.
        QTest::newRow("nothing left: every project")
            << QStringList { "999" } << QStringList()
            << QStringList { "6tHome000000000a", "6tWork000000000b", "6tGarden0000000c" }
            << "/api/v1/id_mappings/projects/999";
        // The id already in v1's form is left out of the request and kept as it is; just the
        // retired one is looked up and replaced.
        QTest::newRow("retired and v1 ids together")
            << QStringList { "2203306141", "6Garden00000000c" }
            << QStringList { "6Garden00000000c", "6Home0000000000a" }
            << QStringList { "6tGarden0000000c", "6tHome000000000a" } << "/api/v1/id_mappings/projects/2203306141";
        QTest::newRow("v1 ids: nothing to map")
            << QStringList { "6Work0000000000b" } << QStringList { "6Work0000000000b" }
            << QStringList { "6tWork000000000b" } << QString();
    }
    void storedFilterIsCarriedOver()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, taskIds);
        QFETCH(QString, asked);
        QVERIFY(m_fakes.setState(kTodoist, carriedOverState(), true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        // The Fixture's first manager was built before this value was written. make() builds a new
        // one from the same settings, which then starts with the old filter.
        f.defaults.set(kSelectionKey, stored);
        f.make();
        QVERIFY(connectAndLoad(f));
        // Sorted because the selection is a set and has no order of its own.
        QCOMPARE(sorted(f.todoist->selectedProjectIDs()), carried);
        QCOMPARE(f.storedSelection(), carried);
        QCOMPARE(todoist_test::taskIds(f.todoist->tasks()), taskIds);
        QStringList mappings;
        for (const QString& path : paths(m_fakes.requests(kTodoist)))
            if (path.startsWith(QStringLiteral("/api/v1/id_mappings/")))
                mappings << path;
        QCOMPARE(mappings, asked.isEmpty() ? QStringList() : QStringList { asked });
        // Once: later lists ask for no mapping.
        f.todoist->fetchProjects();
        QVERIFY(settle(*f.todoist));
        // A fresh manager knows just what was stored. If the mapped ids had been held in memory
        // alone, it would ask for the mapping again and the count below would go up.
        f.make();
        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        QCOMPARE(countOf(m_fakes.requests(kTodoist), QStringLiteral("/api/v1/id_mappings/")), mappings.size());
        QCOMPARE(todoist_test::taskIds(f.todoist->tasks()), taskIds);
    }

    // Connected from the keyring after the upgrade, with no projects loaded:
    // the tasks asked for first carry the filter over, so the chosen
    // project's tasks show, not none.
    void storedFilterIsCarriedOverAfterARestart()
    {
        QVERIFY(m_fakes.setState(kTodoist, carriedOverState(), true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.defaults.set(kSelectionKey, QStringList { "2203306142" });
        // The name in the settings and the token in the keyring are what an earlier session leaves
        // behind. Both have to be there before make(), which builds the manager that finds them.
        settings::todoistDisplayName.write(f.defaults, QStringLiteral("Ada Lovelace"));
        f.keychain.saveString(QString::fromLatin1(KeychainStore::service), kAccount, kGoodToken);
        f.make();
        QTRY_VERIFY(f.todoist->isConnected());
        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        QCOMPARE(todoist_test::taskIds(f.todoist->tasks()), QStringList { "6tWork000000000b" });
        QCOMPARE(f.storedSelection(), QStringList { "6Work0000000000b" });
        // Two requests and no more: the mapping has to come first, because the tasks request needs
        // the new id, and neither the token nor the projects are asked for.
        QCOMPARE(paths(m_fakes.requests(kTodoist)),
            QStringList({ "/api/v1/id_mappings/projects/2203306142", "/api/v1/tasks" }));
    }

    // A mapping that fails leaves the filter as stored and says why; the next
    // list asks again.
    void failedMappingKeepsTheFilter()
    {
        QVERIFY(m_fakes.setState(kTodoist, carriedOverState(), true));
        // The path is the part that mapping requests have in common, so the token check is still
        // answered properly and connecting can succeed.
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "serverError", "path": "/api/v1/id_mappings/"})"))
                     .isEmpty());
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.defaults.set(kSelectionKey, QStringList { "2203306141" });
        f.make();
        f.todoist->verifyAndConnect(kGoodToken);
        QVERIFY(settle(*f.todoist));
        // The message comes from loading the lists after the token was accepted, so it shows up as
        // fetchError() and the connection stands.
        QTRY_COMPARE(f.todoist->fetchError(),
            std::optional<QString>(QStringLiteral("Could not load from Todoist (status 500).")));
        QVERIFY(f.todoist->isConnected());
        QVERIFY(!f.todoist->isFetchingTasks());
        QCOMPARE(f.storedSelection(), QStringList { "2203306141" });
        // The mapping comes before the lists; when it fails, no projects are loaded either.
        QVERIFY(f.todoist->projects().isEmpty());

        // One call is enough to recover: it repeats the mapping, stores the new id, loads the
        // projects and then brings in the tasks, which are what the next line waits for.
        f.todoist->fetchProjects();
        QTRY_VERIFY(!f.todoist->isFetchingTasks() && !f.todoist->tasks().isEmpty());
        QCOMPARE(f.storedSelection(), QStringList { "6Home0000000000a" });
        QCOMPARE(todoist_test::taskIds(f.todoist->tasks()), QStringList { "6tHome000000000a" });
        QVERIFY(!f.todoist->fetchError());
    }

    void disconnectForgetsTheAccount()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(connectAndLoad(f));
        // Filled before disconnecting, so that the checks below can tell a cleared selection from
        // one that was empty all along.
        f.todoist->setSelectedProjectIDs({ QStringLiteral("6Jf8VQXxpwv56VQ7") });
        f.todoist->setStagedToken(QStringLiteral("next"));
        f.todoist->disconnect();
        QVERIFY(!f.todoist->isConnected());
        QVERIFY(!f.storedToken());
        QVERIFY(!settings::todoistDisplayName.isSet(f.defaults));
        // The key stays, holding an empty list; it is not removed the way the display name is.
        QVERIFY(f.defaults.contains(kSelectionKey));
        QCOMPARE(f.storedSelection(), QStringList());
        QVERIFY(f.todoist->selectedProjectIDs().isEmpty());
        QVERIFY(f.todoist->projects().isEmpty());
        QVERIFY(f.todoist->tasks().isEmpty());
        // The staged token is text not yet used to connect and does not belong to the account
        // being left, so it survives.
        QCOMPARE(f.todoist->stagedToken(), QStringLiteral("next"));
        // Nothing without a token.
        const int sent = m_fakes.requests(kTodoist).size();
        f.todoist->fetchTasks();
        QVERIFY(!f.todoist->isFetchingTasks());
        // Gives a request sent by mistake time to reach the fake's log before the count is
        // compared.
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(kTodoist).size(), sent);
    }

    void lateAnswerAfterDisconnectIsDropped()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(connectAndLoad(f));
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "slow", "delayMs": 800, "path": "/api/v1/tasks"})"))
                     .isEmpty());
        // The answer is held back for 800 ms, so disconnect() runs while the request is still
        // open, and the fetching flag has to drop at once rather than when the request ends.
        f.todoist->fetchTasks();
        f.todoist->disconnect();
        QVERIFY(!f.todoist->isFetchingTasks());
        // Well past the 800 ms, so a late answer would have come in by now and filled the list
        // again. The missing error shows that dropping the request is not reported as a failure.
        QTest::qWait(1500);
        QVERIFY(f.todoist->tasks().isEmpty());
        QVERIFY(!f.todoist->fetchError());
    }

    void olderAnswerIsDropped()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(connectAndLoad(f));
        QVERIFY(!m_fakes.misbehave(kTodoist, object(R"({"mode": "slow", "delayMs": 800, "path": "/api/v1/tasks"})"))
                     .isEmpty());
        f.todoist->fetchTasks(); // answered late, with the old list
        QVERIFY(m_fakes.setState(kTodoist, object(R"({"tasks": []})"), true));
        f.todoist->fetchTasks(); // answered at once, with none
        QTRY_VERIFY(f.todoist->tasks().isEmpty());
        // Waits beyond the 800 ms delay of the first request. Its answer holds the old task, so
        // the list would fill again if the answer that arrives last won instead of the one asked
        // for last.
        QTest::qWait(1200);
        QVERIFY(f.todoist->tasks().isEmpty());
        QVERIFY(!f.todoist->isFetchingTasks());
    }

    void storedSelection_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("loaded");

        // An invalid QVariant marks the row in which the key is missing altogether.
        QTest::newRow("none: an empty array is written") << QVariant() << QStringList();
        QTest::newRow("repeats collapse") << QVariant(QVariantList { "b", "a", "b" }) << QStringList { "a", "b" };
        // One wrong element spoils the whole array: "a" is not kept by itself, and the selection
        // is empty, which means every project.
        QTest::newRow("not texts: none") << QVariant(QVariantList { "a", 3 }) << QStringList();
        QTest::newRow("not an array: none") << QVariant(QStringLiteral("a")) << QStringList();
    }
    void storedSelection()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, loaded);
        // Building the Fixture creates a manager, which may already have written the key. It is
        // therefore set or removed afterwards, and make() then loads exactly this row's value.
        Fixture f(m_fakes.baseUrl(kTodoist));
        if (stored.isValid())
            f.defaults.set(kSelectionKey, stored);
        else
            f.defaults.remove(kSelectionKey);
        f.make();
        QStringList ids(f.todoist->selectedProjectIDs().begin(), f.todoist->selectedProjectIDs().end());
        ids.sort();
        QCOMPARE(ids, loaded);
        QVERIFY(f.defaults.contains(kSelectionKey));
        // What was read is also what is stored afterwards: repeats are gone, and a value that
        // could not be used has been replaced by an empty list.
        QCOMPARE(f.storedSelection(), loaded);
    }

    // After a restart: connected from the keyring alone, with the stored name;
    // tasks asked for then carry no project names, the selection still filters.
    void restartKeepsTheStoredAccount()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("P1", "One"), project("P2", "Two") } },
                { "tasks", QJsonArray { task("t1", "P1"), task("t2", "P2") } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(connectAndLoad(f));
        // P2 rather than P1, so that the filter has to drop the first task and keep the second.
        f.todoist->setSelectedProjectIDs({ QStringLiteral("P2") });
        const int sent = m_fakes.requests(kTodoist).size();
        // Replaces the manager but keeps the settings and the keyring, which is what a restart
        // comes down to.
        f.make();
        QVERIFY(f.todoist->isConnected());
        QCOMPARE(f.todoist->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        QVERIFY(f.todoist->projects().isEmpty());
        // Starting up must not send anything by itself. The short wait lets a request sent by
        // mistake reach the log before the counts are compared.
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(kTodoist).size(), sent);
        f.todoist->fetchTasks();
        QVERIFY(settle(*f.todoist));
        // The filter works on project ids, so t1 is dropped even though no projects have been
        // loaded.
        QCOMPARE(taskIds(f.todoist->tasks()), QStringList { "t2" });
        // No value at all, rather than an empty name: the names come from the loaded projects, and
        // there are none yet.
        QVERIFY(!f.todoist->tasks().first().projectName);
    }
};

// Gives the tests a QCoreApplication, whose event loop the network requests need, without
// requiring a display. The .moc include after it is needed because a class with Q_OBJECT is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestTodoistManager)
#include "tst_todoistmanager.moc"
