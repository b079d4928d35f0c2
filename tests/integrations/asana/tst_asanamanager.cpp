// The Asana client against the fake Asana service (every request and answer
// held to Asana's published description): the token check, workspaces, the
// task request and its reading, disconnecting, late answers, and how each
// kind of misbehaving server ends.

#include "integrations/ClientFixture.h"
#include "integrations/asana/AsanaManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The account name comes from the same constant catalogue as the product's, so storedToken() looks
// the token up by that constant and not by a copied string.
const QString kAccount = QString::fromLatin1(keychain_account::asanaPat);
// The token the fake accepts. tokenCheck() also spells it out in its padded row and in the
// expected authorization header, so a change here must be made there too.
const QString kGoodToken = QStringLiteral("asana-token");

// Text that does not parse, or is not an object, gives an empty object and no error. In
// tokenCheck() an empty object means an ordinary server, so a typo in a row's JSON would quietly
// turn the misbehaviour off.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The manager is declared last and the settings and keyring sit in the base, so the manager is
// destroyed before the things it was built on. Keep that order when adding members.
struct Fixture : ClientFixture {
    Clock clock;
    std::unique_ptr<AsanaManager> asana;

    explicit Fixture(const QUrl& base)
    {
        // The address reaches the manager through the settings alone, as make() passes none. It
        // has to be written before the manager is built.
        settings::asanaBaseUrl.write(defaults, base.toString());
        make();
    }
    // Also stands in for a restart: a second call replaces the manager but keeps the same
    // settings, keyring and clock. The new manager is built before the old one is destroyed, so
    // for a moment both exist.
    void make()
    {
        asana = std::make_unique<AsanaManager>(defaults, keychain, clock);
        // Each new manager needs its own recorder. The recorder holds the fixture's address and
        // appends to the same `events`, so the list carries on across make().
        asana->setUsageRecorder(recorder());
    }
    // Reads the keyring itself and does not ask the manager, so a test sees what was really saved.
    // A read that fails gives no value, just like a missing entry.
    std::optional<QString> storedToken() const { return storedSecret(kAccount); }
};

// Waits for the manager to come to rest: no check and no task request running.
bool settle(AsanaManager& asana, int timeoutMs = quorent_test::waitDeadlineMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // The wait comes before the first look, and it runs the event loop, without which no
        // network answer would be delivered. Even an idle manager therefore costs about 20 ms.
        QTest::qWait(20);
        // Only these two flags are watched. A caller that needs the workspaces or the first task
        // list must wait for those as well, as connectAndLoad() does.
        if (!asana.isVerifying() && !asana.isFetchingTasks())
            return true;
    }
    return false;
}

// Connects with the fake's token and waits for workspaces and tasks.
bool connectAndLoad(Fixture& f)
{
    f.asana->verify(kGoodToken);
    if (!settle(*f.asana))
        return false;
    // A refused token ends here at once, instead of waiting out the full deadline for tasks that
    // will not come.
    if (!f.asana->isConnected())
        return false;
    // Needs at least one task on the fake: with an empty list this runs to the deadline and
    // returns false. Tests that want an empty list change the fake's state after connecting.
    return QTest::qWaitFor(
        [&] { return !f.asana->tasks().isEmpty() && !f.asana->isFetchingTasks(); }, quorent_test::waitDeadlineMs);
}

// Keeps the order and the number of the requests, so a comparison with a full list also catches
// repeated or extra ones. An entry without a path becomes an empty string.
QStringList paths(const QJsonArray& requests)
{
    QStringList out;
    for (const QJsonValue& r : requests)
        out << r.toObject().value(QStringLiteral("path")).toString();
    return out;
}

} // namespace

// One fake service is shared by all tests and reset before each data row, while every test builds
// its own Fixture. Settings, keyring and events therefore never pass from one row to the next.
class TestAsanaManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        // Sends standard paths to Qt's test locations, so that nothing run from here touches the
        // user's own files. It comes before any manager exists.
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "asana" });
    }
    // Runs before each data row, and a failure here keeps the row from running. Tests that count
    // requests from the start, such as blankTokenDoesNothing(), rely on it.
    void init() { QVERIFY(m_fakes.reset(QStringLiteral("asana"))); }
    // Runs after each data row, failed ones too, so a violation is reported against the row that
    // caused it even if the row's own checks passed.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // An empty `error` means the check should succeed, an empty `misbehave` leaves the fake
    // behaving normally, and `noServer` swaps the fake's address for a dead port.
    void tokenCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("error");

        // The padding is deliberate: the spaces and the newline must be gone from both the saved
        // token and the sent header.
        QTest::newRow("200 with a name") << QStringLiteral("  asana-token\n") << QJsonObject() << QJsonObject() << false
                                         << QString();
        // A good status is not enough to connect. Without the expected fields the check fails, and
        // the message still reports the 200 that came.
        QTest::newRow("200 with {}") << kGoodToken
                                     << object(R"({"mode": "missingFields", "path": "/api/1.0/users/me"})")
                                     << QJsonObject() << false
                                     << QStringLiteral("Could not connect to Asana (status 200)");
        // No misbehaviour is needed, as the fake itself refuses a token it does not know. 401 and
        // 403 have messages of their own; the other failures share one that carries the status.
        QTest::newRow("401") << QStringLiteral("wrong-token") << QJsonObject() << QJsonObject() << false
                             << QStringLiteral("Invalid token — check your Personal Access Token");
        QTest::newRow("403") << kGoodToken << object(R"({"mode": "forbidden"})") << QJsonObject() << false
                             << QStringLiteral("Access denied");
        // Status 0 stands for no HTTP answer at all. The slow and the cut connection below end the
        // same way.
        QTest::newRow("no server") << kGoodToken << QJsonObject() << QJsonObject() << true
                                   << QStringLiteral("Could not connect to Asana (status 0)");
        // A misbehaving server: the message names what came, and nothing is stored.
        const auto status = [](int code) { return QStringLiteral("Could not connect to Asana (status %1)").arg(code); };
        QTest::newRow("html page") << kGoodToken << object(R"({"mode": "html"})") << QJsonObject() << false
                                   << status(502);
        QTest::newRow("empty body") << kGoodToken << object(R"({"mode": "empty"})") << QJsonObject() << false
                                    << status(200);
        QTest::newRow("wrong types") << kGoodToken << object(R"({"mode": "wrongTypes"})") << QJsonObject() << false
                                     << status(200);
        // The 20 second delay has to outlast the client's transfer timeout set in tokenCheck().
        // The client then gives up first and there is no status to report.
        QTest::newRow("slow answer") << kGoodToken << object(R"({"mode": "slow", "delayMs": 20000})") << QJsonObject()
                                     << false << status(0);
        QTest::newRow("cut connection") << kGoodToken << object(R"({"mode": "cut"})") << QJsonObject() << false
                                        << status(0);
        QTest::newRow("404") << kGoodToken << object(R"({"mode": "notFound"})") << QJsonObject() << false
                             << status(404);
        QTest::newRow("429") << kGoodToken << object(R"({"mode": "rateLimited"})") << QJsonObject() << false
                             << status(429);
        QTest::newRow("500") << kGoodToken << object(R"({"mode": "serverError"})") << QJsonObject() << false
                             << status(500);
    }
    void tokenCheck()
    {
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(QJsonObject, state);
        QFETCH(bool, noServer);
        QFETCH(QString, error);
        // misbehave() returns something non-empty when the fake took the rule. Checking it keeps a
        // row from passing against a server that behaves normally.
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(QStringLiteral("asana"), misbehave).isEmpty());
        if (!state.isEmpty())
            QVERIFY(m_fakes.setState(QStringLiteral("asana"), state, true));
        // Port 1 on this machine: nothing listens there.
        Fixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(QStringLiteral("asana")));
        // Puts the same text in the token field as is verified, so the end of the test can tell a
        // cleared field (success) from a kept one (failure).
        f.asana->setStagedToken(token);
        // Set before verify(), so that it already applies to the request verify() sends.
        f.asana->setTransferTimeout(FakeServices::clientTimeoutMs(misbehave));

        f.asana->verify(token);
        // No event loop has run since verify(), so the check cannot have finished yet and the flag
        // must be up.
        QVERIFY(f.asana->isVerifying());
        QVERIFY(settle(*f.asana));

        if (error.isEmpty()) {
            QVERIFY(f.asana->isConnected());
            QVERIFY(!f.asana->verifyError());
            QCOMPARE(f.asana->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            // The name must be in the settings as well as in memory, since a manager built later
            // has only the settings to read it from.
            QCOMPARE(
                settings::asanaDisplayName.stored(f.defaults), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            // Stored and sent trimmed.
            QCOMPARE(f.storedToken(), std::optional<QString>(kGoodToken));
            QCOMPARE(f.asana->stagedToken(), QString());
            // Exactly one event: a successful check must not be recorded twice.
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second.value(QStringLiteral("type")), QStringLiteral("asana"));
            // Polled, because the workspaces request follows the check and settle() does not wait
            // for it.
            QTRY_VERIFY(
                paths(m_fakes.requests(QStringLiteral("asana"))).contains(QStringLiteral("/api/1.0/workspaces")));
            // The first request is the token check itself. The fake records header names in lower
            // case, hence the lookup of "authorization".
            const QJsonObject first = m_fakes.requests(QStringLiteral("asana")).first().toObject();
            QCOMPARE(
                first.value(QStringLiteral("headers")).toObject().value(QStringLiteral("authorization")).toString(),
                QStringLiteral("Bearer asana-token"));
            QCOMPARE(first.value(QStringLiteral("query")).toObject().value(QStringLiteral("opt_fields")).toString(),
                QStringLiteral("name,email"));
        } else {
            QVERIFY(!f.asana->isConnected());
            QCOMPARE(f.asana->verifyError(), std::optional<QString>(error));
            QVERIFY(!f.storedToken());
            QVERIFY(!settings::asanaDisplayName.isSet(f.defaults));
            // After a failure the text stays exactly as typed, padding included, so that it can be
            // corrected and tried again.
            QCOMPARE(f.asana->stagedToken(), token);
            QVERIFY(f.events.isEmpty());
        }
    }

    void blankTokenDoesNothing()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        // A failed check comes first so that there is an error to preserve. Without it, the
        // comparison below would hold between two absent messages and prove little.
        f.asana->verify(QStringLiteral("wrong"));
        QVERIFY(settle(*f.asana));
        const auto before = f.asana->verifyError();
        QVERIFY(before);
        // Nothing is left of this text once trimmed, so verify() must return before raising its
        // flag, clearing the old error or sending a request.
        f.asana->verify(QStringLiteral(" \n\t "));
        QVERIFY(!f.asana->isVerifying());
        QCOMPARE(f.asana->verifyError(), before);
        // The single request is the one for "wrong".
        QCOMPARE(m_fakes.requests(QStringLiteral("asana")).size(), 1);
    }

    // A keyring that refuses the token: not connected, and the card says so.
    void refusedKeyringSaveDoesNotConnect()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        // The keyring fails while the fake still accepts the token, so the save is the only step
        // that can go wrong. `backend` is owned by `keychain`; the fixture merely keeps a pointer
        // to it.
        f.backend->setUnavailable(true);
        f.asana->verify(kGoodToken);
        QVERIFY(settle(*f.asana));
        QVERIFY(!f.asana->isConnected());
        QVERIFY(f.asana->verifyError());
        // Only the start of the message is fixed here, leaving room for details after it. The
        // check above guards this dereference.
        QVERIFY(f.asana->verifyError()->startsWith(QStringLiteral("The token could not be saved in the keyring")));
        QVERIFY(f.events.isEmpty());
    }

    // An empty `selected` means no workspace should be chosen. `requested` is the workspace the
    // task request must name, which is set even then.
    void workspaces_data()
    {
        QTest::addColumn<QJsonArray>("workspaces");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("requested");

        QTest::newRow("one is chosen")
            << QJsonDocument::fromJson(R"([{"gid": "2001", "resource_type": "workspace", "name": "Engines"}])").array()
            << QStringLiteral("2001") << QStringLiteral("2001");
        // With two usable workspaces the choice is left open and nothing is stored, yet tasks are
        // still asked for, from the first in the list.
        QTest::newRow("two: none chosen, the first asked") << QJsonDocument::fromJson(
            R"([{"gid": "2001", "resource_type": "workspace", "name": "Engines"},
                {"gid": "2002", "resource_type": "workspace", "name": "Looms"}])")
                                                                  .array()
                                                           << QString() << QStringLiteral("2001");
        // The nameless entry is dropped before the workspaces are counted. One of the two remains,
        // so it is chosen as if it had come alone.
        QTest::newRow("one without a name skipped, the other chosen")
            << QJsonDocument::fromJson(
                   R"([{"gid": "2001", "resource_type": "workspace", "name": "Engines"},
                {"gid": "2002", "resource_type": "workspace"}])")
                   .array()
            << QStringLiteral("2001") << QStringLiteral("2001");
    }
    void workspaces()
    {
        QFETCH(QJsonArray, workspaces);
        QFETCH(QString, selected);
        QFETCH(QString, requested);
        QVERIFY(m_fakes.setState(
            QStringLiteral("asana"), QJsonObject { { QStringLiteral("workspaces"), workspaces } }, true));
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));

        // With a choice expected, one workspace must remain: 1 of 1 in the first row, 1 of 2 in
        // the last. With none expected, both must be kept.
        QCOMPARE(f.asana->workspaces().size(), selected.isEmpty() ? workspaces.size() : 1);
        QCOMPARE(f.asana->selectedWorkspaceGID().value_or(QString()), selected);
        // The choice must be stored as well as held in memory. An unset value reads as an empty
        // string here, which matches the row with no choice.
        QCOMPARE(settings::asanaSelectedWorkspace.stored(f.defaults).value_or(QString()), selected);
        const QJsonArray requests = m_fakes.requests(QStringLiteral("asana"));
        // Compares the whole list, so the order counts and a second task request after connecting
        // would fail.
        QCOMPARE(paths(requests),
            QStringList({ QStringLiteral("/api/1.0/users/me"), QStringLiteral("/api/1.0/workspaces"),
                QStringLiteral("/api/1.0/tasks") }));
        // The comparison above has shown that the last request is the one for tasks.
        const QJsonObject query = requests.last().toObject().value(QStringLiteral("query")).toObject();
        QCOMPARE(query.value(QStringLiteral("workspace")).toString(), requested);
        QCOMPARE(f.asana->tasks().size(), 1);
        QCOMPARE(f.asana->tasks().first().name, QStringLiteral("Write the notes"));
    }

    void tasksQueryIsExact()
    {
        // Compared fully encoded, the form used in a URL. This also fixes the order of the items
        // and that the commas stay as they are.
        QCOMPARE(AsanaManager::tasksQuery(QStringLiteral("2001")).toString(QUrl::FullyEncoded),
            QStringLiteral("assignee=me&workspace=2001&completed_since=now&opt_fields=name,notes,due_on,memberships."
                           "project.name&limit=50"));
        // And the fake saw exactly those five items.
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));
        const QJsonObject query
            = m_fakes.requests(QStringLiteral("asana")).last().toObject().value(QStringLiteral("query")).toObject();
        // QJsonObject returns its keys sorted, so the expected names are alphabetical and not in
        // the order sent. An item too many fails as surely as one missing.
        QCOMPARE(query.keys(),
            QStringList({ QStringLiteral("assignee"), QStringLiteral("completed_since"), QStringLiteral("limit"),
                QStringLiteral("opt_fields"), QStringLiteral("workspace") }));
    }

    // An empty `project` or `dueOn` means the task must have none. For rows that are not kept,
    // neither is looked at.
    void parseTask_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("dueOn");

        QTest::newRow("full") << QByteArray(R"({"gid": "1", "name": "A", "due_on": "2026-12-16", "notes": "n",
            "memberships": [{"project": {"name": "P"}}]})")
                              << true << "P"
                              << "2026-12-16";
        QTest::newRow("empty name skipped") << QByteArray(R"({"gid": "1", "name": ""})") << false << ""
                                            << "";
        // The number 1 is not turned into "1": an identifier has to arrive as a string or the task
        // is dropped.
        QTest::newRow("numeric gid skipped") << QByteArray(R"({"gid": 1, "name": "A"})") << false << ""
                                             << "";
        QTest::newRow("no name skipped") << QByteArray(R"({"gid": "1"})") << false << ""
                                         << "";
        QTest::newRow("not an object skipped") << QByteArray(R"("task")") << false << ""
                                               << "";
        // A null date counts as no date; it does not cost the task its place in the list.
        QTest::newRow("due_on null") << QByteArray(R"({"gid": "1", "name": "A", "due_on": null})") << true << ""
                                     << "";
        QTest::newRow("first membership counts") << QByteArray(R"({"gid": "1", "name": "A",
            "memberships": [{"project": {"name": "First"}}, {"project": {"name": "Second"}}]})")
                                                 << true << "First"
                                                 << "";
        QTest::newRow("no memberships") << QByteArray(R"({"gid": "1", "name": "A", "memberships": []})") << true << ""
                                        << "";
        // The project has an identifier but no name. The task is kept and simply has no project
        // name.
        QTest::newRow("project without name") << QByteArray(R"({"gid": "1", "name": "A",
            "memberships": [{"project": {"gid": "9"}}]})")
                                              << true << ""
                                              << "";
        QTest::newRow("unknown fields ignored") << QByteArray(R"({"gid": "1", "name": "A", "color": 3})") << true << ""
                                                << "";
    }
    void parseTask()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(QString, project);
        QFETCH(QString, dueOn);
        // A QJsonDocument holds an object or an array, so the bare string row could not be parsed
        // alone. In brackets it becomes ["task"], and first() gives back the value itself.
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().first();
        const std::optional<AsanaTask> task = AsanaManager::parseTask(value);
        QCOMPARE(task.has_value(), kept);
        if (!task)
            return;
        QCOMPARE(task->projectName.value_or(QString()), project);
        // Checked apart from the text, because value_or() would make a present but empty name look
        // the same as an absent one.
        QCOMPARE(task->projectName.has_value(), !project.isEmpty());
        QCOMPARE(task->dueOn.has_value(), !dueOn.isEmpty());
        QCOMPARE(task->dueOn.value_or(QString()), dueOn);
    }

    // Each misbehaviour of the task request ends in a message, keeps the list
    // shown before and lets the next request work.
    void misbehavingTaskAnswers_data()
    {
        // An empty `message` means no error is expected. `tasks` is the list's length afterwards:
        // 1 where the earlier list must survive, 50 where a new one replaces it.
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tasks");

        const QString unreadable = QStringLiteral("Asana sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach Asana. Check the connection and try again.");
        const QString refused = QStringLiteral("Asana no longer accepts the token. Sign out and connect again.");
        QTest::newRow("html page") << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not load from Asana (status 502).") << 1;
        QTest::newRow("empty body") << object(R"({"mode": "empty"})") << unreadable << 1;
        QTest::newRow("wrong types") << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("missing fields") << object(R"({"mode": "missingFields"})") << unreadable << 1;
        // An oversized answer is no error. The 50 tasks kept equal the limit that tasksQuery()
        // asks for.
        QTest::newRow("10,000 items: one page kept") << object(R"({"mode": "bigList"})") << QString() << 50;
        QTest::newRow("slow answer") << object(R"({"mode": "slow", "delayMs": 20000})") << unreachable << 1;
        QTest::newRow("cut connection") << object(R"({"mode": "cut"})") << unreachable << 1;
        // 401 and 403 share one message here, unlike in the token check, because either way a
        // token that used to work no longer does.
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})") << refused << 1;
        QTest::newRow("403") << object(R"({"mode": "forbidden"})") << refused << 1;
        QTest::newRow("404") << object(R"({"mode": "notFound"})")
                             << QStringLiteral("Could not load from Asana (status 404).") << 1;
        // The 7 from the fake's rule must come back in the message as the number of seconds to
        // wait.
        QTest::newRow("429 with Retry-After") << object(R"({"mode": "rateLimited", "retryAfter": 7})")
                                              << QStringLiteral("Asana asks to wait. Try again in 7 second(s).") << 1;
        QTest::newRow("500") << object(R"({"mode": "serverError"})")
                             << QStringLiteral("Could not load from Asana (status 500).") << 1;
    }
    void misbehavingTaskAnswers()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, tasks);
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.asana->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        // Connecting happens before the rule is set, so there is a proper list on show for the
        // failed request to leave alone.
        QVERIFY(connectAndLoad(f));
        const QList<AsanaTask> before = f.asana->tasks();

        // Ties the misbehaviour to the task request. The rule is spent on one request: the second
        // fetchTasks() below is answered properly without a reset.
        how.insert(QStringLiteral("path"), QStringLiteral("/api/1.0/tasks"));
        QVERIFY(!m_fakes.misbehave(QStringLiteral("asana"), how).isEmpty());
        QElapsedTimer call;
        call.start();
        f.asana->fetchTasks();
        // The request runs in the background: the call returns at once.
        QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
        QVERIFY(f.asana->isFetchingTasks());
        QVERIFY(settle(*f.asana));

        QCOMPARE(f.asana->fetchError().value_or(QString()), message);
        QCOMPARE(f.asana->tasks().size(), tasks);
        // The same length is not enough; the tasks themselves must be unchanged. The big list row,
        // 50 against 1, skips this.
        if (tasks == before.size())
            QCOMPARE(f.asana->tasks(), before);
        // Even a 401 or 403 leaves the account connected and the token saved; the message asks the
        // user to sign out, and the manager does not do it for them.
        QVERIFY(f.asana->isConnected());
        QCOMPARE(f.storedToken(), std::optional<QString>(kGoodToken));

        // The next request, answered properly, clears the message.
        f.asana->fetchTasks();
        QVERIFY(settle(*f.asana));
        QVERIFY(!f.asana->fetchError());
        // After the big list row this also shows that a new answer replaces the list and is not
        // added to it: 50 tasks go back to 1.
        QCOMPARE(f.asana->tasks(), before);
    }

    void disconnectForgetsTheAccount()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));
        // Set after connecting, since a successful check clears the field. Text typed for the next
        // account must outlive the disconnect.
        f.asana->setStagedToken(QStringLiteral("next"));
        f.asana->disconnect();
        QVERIFY(!f.asana->isConnected());
        QVERIFY(!f.storedToken());
        QVERIFY(!settings::asanaDisplayName.isSet(f.defaults));
        QVERIFY(!settings::asanaSelectedWorkspace.isSet(f.defaults));
        QVERIFY(f.asana->workspaces().isEmpty());
        QVERIFY(f.asana->tasks().isEmpty());
        QCOMPARE(f.asana->stagedToken(), QStringLiteral("next"));
        // Nothing without a token.
        const int sent = m_fakes.requests(QStringLiteral("asana")).size();
        // Without a token the call must return before raising its flag or sending anything.
        f.asana->fetchTasks();
        QVERIFY(!f.asana->isFetchingTasks());
        // Gives an unwanted request time to reach the fake. Counting at once could miss one still
        // on its way.
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(QStringLiteral("asana")).size(), sent);
    }

    void lateAnswerAfterDisconnectIsDropped()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("asana"),
                         object(R"({"mode": "slow", "delayMs": 800, "path": "/api/1.0/tasks"})"))
                     .isEmpty());
        // No event loop runs between these two calls, so the request is certainly still open when
        // the account is disconnected.
        f.asana->fetchTasks();
        f.asana->disconnect();
        // The flag must drop at once, without waiting for the answer to arrive.
        QVERIFY(!f.asana->isFetchingTasks());
        // Longer than the 800 ms delay by 700 ms, so a late answer would have come by now. A wait
        // below 800 ms would pass without proving anything.
        QTest::qWait(1500);
        QVERIFY(f.asana->tasks().isEmpty());
        // A request given up by disconnecting must not show up as a failure.
        QVERIFY(!f.asana->fetchError());
    }

    // Two requests in flight: only the newer one's answer counts.
    void olderAnswerIsDropped()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("asana"),
                         object(R"({"mode": "slow", "delayMs": 800, "path": "/api/1.0/tasks"})"))
                     .isEmpty());
        f.asana->fetchTasks(); // answered late, with the old list
        QVERIFY(m_fakes.setState(QStringLiteral("asana"), object(R"({"tasks": []})"), true));
        f.asana->fetchTasks(); // answered at once, with none
        // The list held one task after connecting, so its turning empty shows that the newer
        // answer has been taken.
        QTRY_VERIFY(f.asana->tasks().isEmpty());
        // Outlasts the 800 ms delay of the older answer. If that one were accepted, its task would
        // be back in the list by the next check.
        QTest::qWait(1200);
        QVERIFY(f.asana->tasks().isEmpty());
        // The older request must not leave the flag raised once the newer one is done.
        QVERIFY(!f.asana->isFetchingTasks());
    }

    // After a restart: connected from the keyring alone, with the stored name
    // and workspace; nothing is fetched until asked.
    void restartKeepsTheStoredAccount()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        QVERIFY(connectAndLoad(f));
        const int sent = m_fakes.requests(QStringLiteral("asana")).size();
        // Only the manager is new. What it knows from here on comes from the settings and the
        // keyring.
        f.make();
        QVERIFY(f.asana->isConnected());
        QCOMPARE(f.asana->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        QCOMPARE(f.asana->selectedWorkspaceGID(), std::optional<QString>(QStringLiteral("2001")));
        // The choice of workspace is stored but the list of workspaces is not, so it starts out
        // empty.
        QVERIFY(f.asana->workspaces().isEmpty());
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(QStringLiteral("asana")).size(), sent);
        f.asana->fetchTasks();
        QVERIFY(settle(*f.asana));
        // The stored token and workspace are enough to load tasks, without another token check
        // first.
        QCOMPARE(f.asana->tasks().size(), 1);
    }
};

// Runs on a QCoreApplication, which gives the network code its event loop without needing a
// display. The moc file is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestAsanaManager)
#include "tst_asanamanager.moc"
