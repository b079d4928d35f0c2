// The Jira client against the fake Jira site (every request and answer held
// to Atlassian's published description): the account check and its Basic
// authorization, the site address, the exact search text, reading projects
// and issues, the project filter, disconnecting, late answers, and how each
// kind of misbehaving server ends.

#include "integrations/ClientFixture.h"
#include "integrations/jira/JiraManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Drives a JiraManager against a local fake server and checks both ends: what the manager shows
// and stores, and which requests the fake recorded. A Fixture ties settings, keychain and manager
// together, settle() waits for running work to end, and connectAndLoad() brings a fixture to the
// connected state with both lists read, from which the list, selection and disconnect cases start.
// One fake serves the whole class, so it is reset before each row, and a case sets up its state or
// misbehaviour before it starts the request meant to meet it. The cases for the static parsing and
// text functions call them directly.
const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kAccount = QString::fromLatin1(keychain_account::jiraApiToken);
// Read straight from the settings, so that a stored empty list can be told from a key that was
// never written.
const QString kSelectionKey = QString::fromLatin1(settings::jiraSelectedProjectsKey);
// This address and the token below are the login the fake accepts unless setState gives it
// another; any other token gets a 401 without further set-up.
const QString kEmail = QStringLiteral("ada@example.com");
const QString kToken = QStringLiteral("jira-api-token");
// The project filter goes in front of this text and the whole is compared character for character,
// so a change to the client's search text has to be made here as well.
const QString kBaseJql = QStringLiteral("assignee = currentUser() AND statusCategory != Done ORDER BY updated DESC");

// Text that does not parse gives an empty object, which connect() takes as no misbehaviour at all.
// A typo in a row therefore shows up as a wrong outcome, not as a parse error.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

struct Fixture : ClientFixture {
    // Declared in the derived struct, so it is destroyed before the settings and keychain of the
    // base, which the manager was built on.
    std::unique_ptr<JiraManager> jira;

    // The fake's address is written before the manager is made, so it is in place whenever the
    // manager reads it.
    explicit Fixture(const QUrl& base)
    {
        settings::jiraSiteBaseUrl.write(defaults, base.toString());
        make();
    }
    // Called a second time, this plays a restart: the new manager gets the same settings and
    // keychain, and only what was stored there carries over. The new one is built before the
    // assignment destroys the old one, so for a moment both exist.
    void make()
    {
        jira = std::make_unique<JiraManager>(defaults, keychain);
        jira->setUsageRecorder(recorder());
    }
    std::optional<QString> storedToken() const { return storedSecret(kAccount); }
    QStringList storedSelection() const { return storedTexts(kSelectionKey); }
};

// True means only that neither the account check nor an issue search is running; it says nothing
// about success. A project request is not seen here, so cases that start one wait on projects() or
// fetchError() instead. Call it right after starting the work, because an idle manager passes at
// the first look.
bool settle(JiraManager& jira, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Waiting this way runs the event loop, without which no answer would be delivered and the
        // flags below would never change.
        QTest::qWait(20);
        if (!jira.isVerifying() && !jira.isFetchingIssues())
            return true;
    }
    return false;
}

// Returns false when the login fails or a list stays empty, so a case that wants an empty list has
// to empty the fake after this call. On success the first load is over, and misbehaviour set up
// afterwards meets the case's own request.
bool connectAndLoad(Fixture& f)
{
    f.jira->connectAccount(QStringLiteral("acme"), kEmail, kToken);
    if (!settle(*f.jira) || !f.jira->isConnected())
        return false;
    // Connecting starts both lists, and settle() does not look at the project request, so this
    // waits until each list has entries and the search has ended.
    return QTest::qWaitFor(
        [&] { return !f.jira->issues().isEmpty() && !f.jira->projects().isEmpty() && !f.jira->isFetchingIssues(); },
        15000);
}

// Gives texts such as "GET /rest/api/3/project", so that one comparison covers the method, path,
// order and number of the requests.
QStringList paths(const QJsonArray& requests)
{
    QStringList out;
    for (const QJsonValue& r : requests)
        out << r.toObject().value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                + r.toObject().value(QStringLiteral("path")).toString();
    return out;
}

// Searches from the end, because connectAndLoad() has already sent a search without a filter and
// the later one is under test. With no match the object is empty, its fields read as empty values,
// and the caller's comparison fails.
QJsonObject lastRequestTo(const QJsonArray& requests, const QString& path)
{
    for (qsizetype i = requests.size() - 1; i >= 0; --i)
        if (requests.at(i).toObject().value(QStringLiteral("path")).toString() == path)
            return requests.at(i).toObject();
    return {};
}

} // namespace

// Qt Test runs each private slot as a case, once for each row of its partner ending in _data, with
// init() before and cleanup() after every row.
class TestJiraManager : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        // Moves the standard paths to test folders, so a run does not touch the user's own
        // settings. It has to come before anything looks up such a path.
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "jira" });
    }
    // Cases compare whole request lists and rely on the default login, so nothing may carry over
    // from the row before.
    void init() { QVERIFY(m_fakes.reset(QStringLiteral("jira"))); }
    // Checked after each row, so a request that breaks the description fails the case that sent it
    // and not a later one.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void siteAddress_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("address");
        QTest::newRow("bare name gets the suffix") << "acme"
                                                   << "https://acme.atlassian.net";
        QTest::newRow("suffix already there") << "acme.atlassian.net"
                                              << "https://acme.atlassian.net";
        QTest::newRow("suffix in capitals gets another") << "acme.ATLASSIAN.NET"
                                                         << "https://acme.ATLASSIAN.NET.atlassian.net";
        QTest::newRow("typed scheme is kept") << "https://acme"
                                              << "https://https://acme.atlassian.net";
    }
    void siteAddress()
    {
        QFETCH(QString, domain);
        QFETCH(QString, address);
        QCOMPARE(JiraManager::siteAddress(domain), address);
    }

    // Domain and token are given as typed, blanks included, because connect() also checks that
    // they are trimmed before they are sent and stored.
    void connect_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<bool>("noServer");
        // Empty marks the row that must connect; connect() chooses its set of checks by it.
        QTest::addColumn<QString>("error");

        // Only 401, 403 and 404 have texts of their own; the other failures in these rows end in
        // this one. It names the trimmed entry: the row that types " acme " still expects "acme".
        const QString unreachable = QStringLiteral("Could not reach Jira at acme");
        QTest::newRow("200, entries trimmed")
            << QStringLiteral("  acme\n") << QStringLiteral(" jira-api-token\n") << QJsonObject() << false << QString();
        // No misbehaviour is needed here: the fake compares the token itself and refuses "wrong".
        QTest::newRow("401") << QStringLiteral("acme") << QStringLiteral("wrong") << QJsonObject() << false
                             << QStringLiteral("Invalid credentials — check your email and API token");
        QTest::newRow("403") << QStringLiteral("acme") << kToken << object(R"({"mode": "forbidden"})") << false
                             << QStringLiteral("Access denied — ensure the token has project read permissions");
        QTest::newRow("404") << QStringLiteral("acme") << kToken << object(R"({"mode": "notFound"})") << false
                             << QStringLiteral("Jira site not found — check your domain");
        // A 200 is not enough to connect; the answer must also hold the display name. The path
        // limits the missing field to the account check.
        QTest::newRow("200 without displayName")
            << QStringLiteral(" acme ") << kToken
            << object(R"({"mode": "missingFields", "fields": ["displayName"], "path": "/rest/api/3/myself"})") << false
            << unreachable;
        QTest::newRow("500") << QStringLiteral("acme") << kToken << object(R"({"mode": "serverError"})") << false
                             << unreachable;
        QTest::newRow("429") << QStringLiteral("acme") << kToken << object(R"({"mode": "rateLimited"})") << false
                             << unreachable;
        QTest::newRow("html page") << QStringLiteral("acme") << kToken << object(R"({"mode": "html"})") << false
                                   << unreachable;
        QTest::newRow("empty body") << QStringLiteral("acme") << kToken << object(R"({"mode": "empty"})") << false
                                    << unreachable;
        QTest::newRow("wrong types") << QStringLiteral("acme") << kToken << object(R"({"mode": "wrongTypes"})") << false
                                     << unreachable;
        // The answer takes 4000 ms while connect() allows a transfer 1500 ms, so the client gives
        // up first, well inside the 15 s that settle() waits.
        QTest::newRow("slow answer") << QStringLiteral("acme") << kToken
                                     << object(R"({"mode": "slow", "delayMs": 4000})") << false << unreachable;
        QTest::newRow("cut connection") << QStringLiteral("acme") << kToken << object(R"({"mode": "cut"})") << false
                                        << unreachable;
        QTest::newRow("no server") << QStringLiteral("acme") << kToken << QJsonObject() << true << unreachable;
    }
    void connect()
    {
        QFETCH(QString, domain);
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(bool, noServer);
        QFETCH(QString, error);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(QStringLiteral("jira"), misbehave).isEmpty());
        // Port 1 on this machine: nothing listens there.
        Fixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(QStringLiteral("jira")));
        f.jira->setTransferTimeout(1500);
        // The staged values stand for what is typed in the form. connectAccount() gets its own
        // arguments, so these are set only to see what becomes of them: cleared on success, kept
        // on failure.
        f.jira->setStagedDomain(domain);
        f.jira->setStagedEmail(kEmail);
        f.jira->setStagedToken(token);

        // The blank before the address makes every row send an untrimmed e-mail; the success row
        // then expects the stored one without it.
        f.jira->connectAccount(domain, QStringLiteral(" ") + kEmail, token);
        // The flag must be up as soon as the call returns. If it rose later, settle() could find
        // the manager idle at its first look and the checks below would run too early.
        QVERIFY(f.jira->isVerifying());
        QVERIFY(settle(*f.jira));

        if (error.isEmpty()) {
            QVERIFY(f.jira->isConnected());
            QVERIFY(!f.jira->verifyError());
            QCOMPARE(f.jira->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            QCOMPARE(f.storedToken(), std::optional<QString>(kToken));
            QCOMPARE(settings::jiraDomain.stored(f.defaults), std::optional<QString>(QStringLiteral("acme")));
            QCOMPARE(settings::jiraEmail.stored(f.defaults), std::optional<QString>(kEmail));
            QCOMPARE(
                settings::jiraDisplayName.stored(f.defaults), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            QCOMPARE(f.jira->stagedDomain(), QString());
            QCOMPARE(f.jira->stagedEmail(), QString());
            QCOMPARE(f.jira->stagedToken(), QString());
            // Exactly one usage event, sent for the connection; the failure branch expects none.
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second.value(QStringLiteral("type")), QStringLiteral("jira"));
            // Both lists follow, read with the stored credentials.
            QTRY_COMPARE(f.jira->projects().size(), 1);
            QTRY_COMPARE(f.jira->issues().size(), 1);
            // Compared as a whole, so a further request, a repeated one or a different order
            // fails: first the account check, then projects, then issues.
            QCOMPARE(paths(m_fakes.requests(QStringLiteral("jira"))),
                QStringList({ QStringLiteral("GET /rest/api/3/myself"), QStringLiteral("GET /rest/api/3/project"),
                    QStringLiteral("POST /rest/api/3/search/jql") }));
        } else {
            // A failed attempt leaves no trace in storage: neither token, domain, e-mail nor name,
            // so a restart would not find half an account.
            QVERIFY(!f.jira->isConnected());
            QCOMPARE(f.jira->verifyError(), std::optional<QString>(error));
            QVERIFY(!f.storedToken());
            QVERIFY(!settings::jiraDomain.isSet(f.defaults));
            QVERIFY(!settings::jiraEmail.isSet(f.defaults));
            QVERIFY(!settings::jiraDisplayName.isSet(f.defaults));
            // Compared with the entry as typed, blanks included: after a failure the user can
            // correct the token instead of typing it again.
            QCOMPARE(f.jira->stagedToken(), token);
            QVERIFY(f.events.isEmpty());
        }
    }

    // The header the site receives decodes, with an independent decoder, to
    // the e-mail address, a colon and the token.
    void basicAuthorizationDecodes_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("token");
        QTest::newRow("plain") << kEmail << kToken;
        QTest::newRow("non-ASCII and a colon in the token")
            << QStringLiteral("zoë@example.com") << QStringLiteral("tok:en/+=é");
    }
    void basicAuthorizationDecodes()
    {
        QFETCH(QString, email);
        QFETCH(QString, token);
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            // With CI set to "true" a missing decoder fails the case, so the check cannot drop out
            // unnoticed there; elsewhere the case is only skipped.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("python3 is needed to check the Basic authorization");
            QSKIP("python3 not installed; the Basic authorization is not checked");
        }
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        // The fake must know this login before the client connects, or it would answer 401 and no
        // list request would follow.
        QVERIFY(m_fakes.setState(QStringLiteral("jira"),
            QJsonObject { { QStringLiteral("email"), email }, { QStringLiteral("token"), token } }, true));
        f.jira->connectAccount(QStringLiteral("acme"), email, token);
        QVERIFY(settle(*f.jira));
        QVERIFY(f.jira->isConnected());
        // Three requests: the account check, the projects and the search. The lists start only
        // after the check succeeds, hence the wait, and each of the three must carry the header.
        QTRY_COMPARE(m_fakes.requests(QStringLiteral("jira")).size(), 3);
        for (const QJsonValue& request : m_fakes.requests(QStringLiteral("jira"))) {
            const QString header = request.toObject()
                                       .value(QStringLiteral("headers"))
                                       .toObject()
                                       .value(QStringLiteral("authorization"))
                                       .toString();
            QVERIFY(header.startsWith(QStringLiteral("Basic ")));
            QProcess decode;
            // Without validate=True the decoder would drop characters outside the alphabet, such
            // as a line break in a long value; with it they raise an error and the exit code is
            // not 0. mid(6) cuts off "Basic " with its space.
            decode.start(python,
                { QStringLiteral("-c"),
                    QStringLiteral("import base64,sys; sys.stdout.buffer.write(base64.b64decode(sys.argv[1], "
                                   "validate=True))"),
                    header.mid(6) });
            QVERIFY(decode.waitForFinished(10000));
            QCOMPARE(decode.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(decode.readAllStandardOutput()), email + QLatin1Char(':') + token);
        }
    }

    // An entry counts as blank when nothing is left after trimming, and one blank among the three
    // is enough to stop the attempt.
    void blankEntryDoesNothing_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("token");
        QTest::newRow("domain of spaces") << "   " << kEmail << kToken;
        QTest::newRow("empty e-mail") << "acme" << QString() << kToken;
        QTest::newRow("token of a newline") << "acme" << kEmail << "\n";
    }
    void blankEntryDoesNothing()
    {
        QFETCH(QString, domain);
        QFETCH(QString, email);
        QFETCH(QString, token);
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        // The spy is attached before the call, so even a change sent from inside connectAccount()
        // would be counted.
        QSignalSpy changes(f.jira.get(), &JiraManager::stateChanged);
        f.jira->connectAccount(domain, email, token);
        QVERIFY(!f.jira->isVerifying());
        QVERIFY(!f.jira->verifyError());
        QCOMPARE(changes.size(), 0);
        // Gives a request sent by mistake time to reach the fake; without the wait the empty list
        // would prove nothing.
        QTest::qWait(100);
        QVERIFY(m_fakes.requests(QStringLiteral("jira")).isEmpty());
    }

    void refusedKeyringSaveDoesNotConnect()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        // Switched off only after the manager is built, so what fails is the save. The server
        // accepts the login here, yet the account must not count as connected until its token is
        // stored, and the domain must not remain on its own.
        f.backend->setUnavailable(true);
        f.jira->connectAccount(QStringLiteral("acme"), kEmail, kToken);
        QVERIFY(settle(*f.jira));
        QVERIFY(!f.jira->isConnected());
        QVERIFY(f.jira->verifyError().value_or(QString()).startsWith(
            QStringLiteral("The token could not be saved in the keyring")));
        QVERIFY(!settings::jiraDomain.isSet(f.defaults));
        QVERIFY(f.events.isEmpty());
    }

    void searchJql_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("jql");
        QTest::newRow("no selection: every project") << QStringList() << kBaseJql;
        // The keys come from a set, which has no fixed order; sorting them gives the same text for
        // the same selection every time.
        QTest::newRow("two keys, sorted")
            << QStringList({ "WEB", "API" }) << QStringLiteral("project IN (\"API\", \"WEB\") AND ") + kBaseJql;
        // In the search text A"B becomes "A\"B" and C\D becomes "C\\D". Unescaped, the quote would
        // end the string early and the rest of the key would be read as part of the query.
        QTest::newRow("quote and backslash escaped")
            << QStringList({ "A\"B", "C\\D" }) << QStringLiteral("project IN (\"A\\\"B\", \"C\\\\D\") AND ") + kBaseJql;
    }
    void searchJql()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, jql);
        const QSet<QString> selection(keys.begin(), keys.end());
        QCOMPARE(JiraManager::searchJql(selection), jql);

        // And the site receives exactly that, with one page of four fields.
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        f.jira->setSelectedProjectKeys(selection);
        f.jira->fetchIssues();
        QVERIFY(settle(*f.jira));
        // The body is taken from the latest search, since the one sent by connectAndLoad() had no
        // filter.
        const QJsonObject body
            = lastRequestTo(m_fakes.requests(QStringLiteral("jira")), QString::fromLatin1(JiraManager::searchPath))
                  .value(QStringLiteral("body"))
                  .toObject();
        QCOMPARE(body.value(QStringLiteral("jql")).toString(), jql);
        // The page size asked for. The row with 10,000 items in misbehavingLists_data() expects
        // the same 50 to be kept, so the two change together.
        QCOMPARE(body.value(QStringLiteral("maxResults")).toInt(), 50);
        QCOMPARE(body.value(QStringLiteral("fields")).toArray(),
            QJsonArray({ QStringLiteral("summary"), QStringLiteral("status"), QStringLiteral("priority"),
                QStringLiteral("issuetype") }));
    }

    void parseProject_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::newRow("full, unknown fields ignored")
            << QByteArray(R"({"id": "1", "key": "ENG", "name": "Engine", "style": "classic"})") << true;
        // Types are not converted: an id sent as a number makes the whole entry unusable, just as
        // a missing key does.
        QTest::newRow("numeric id skipped") << QByteArray(R"({"id": 1, "key": "ENG", "name": "Engine"})") << false;
        QTest::newRow("no key skipped") << QByteArray(R"({"id": "1", "name": "Engine"})") << false;
        QTest::newRow("null name skipped") << QByteArray(R"({"id": "1", "key": "ENG", "name": null})") << false;
        QTest::newRow("not an object skipped") << QByteArray(R"("ENG")") << false;
    }
    void parseProject()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        // Qt's parser wants an array or object at the top level, so the value is wrapped in an
        // array and taken out again; otherwise the row with a bare text could not be read.
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().first();
        const std::optional<JiraProject> project = JiraManager::parseProject(value);
        QCOMPARE(project.has_value(), kept);
        if (project)
            QCOMPARE(*project, (JiraProject { "1", "ENG", "Engine" }));
    }

    void parseIssue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("type");

        QTest::newRow("full") << QByteArray(R"({"id": "1", "key": "ENG-1", "fields": {"summary": "S",
            "status": {"name": "To Do", "statusCategory": {"name": "New"}}, "priority": {"name": "High"},
            "issuetype": {"name": "Bug"}}})")
                              << true << "New"
                              << "High"
                              << "Bug";
        // Only id, key, summary and status name are required. A missing category becomes an empty
        // text, a missing priority stays unset, and a missing type becomes "Task".
        QTest::newRow("no priority, type or category") << QByteArray(R"({"id": "1", "key": "ENG-1",
            "fields": {"summary": "S", "status": {"name": "To Do"}}})")
                                                       << true << ""
                                                       << ""
                                                       << "Task";
        QTest::newRow("priority null") << QByteArray(R"({"id": "1", "key": "ENG-1",
            "fields": {"summary": "S", "status": {"name": "To Do"}, "priority": null}})")
                                       << true << ""
                                       << ""
                                       << "Task";
        // In the rows that are skipped the last three columns are empty fillers; parseIssue()
        // returns before it compares them.
        QTest::newRow("no summary skipped") << QByteArray(R"({"id": "1", "key": "ENG-1",
            "fields": {"status": {"name": "To Do"}}})")
                                            << false << ""
                                            << ""
                                            << "";
        QTest::newRow("status as text skipped") << QByteArray(R"({"id": "1", "key": "ENG-1",
            "fields": {"summary": "S", "status": "To Do"}})")
                                                << false << ""
                                                << ""
                                                << "";
        QTest::newRow("no fields skipped") << QByteArray(R"({"id": "1", "key": "ENG-1"})") << false << ""
                                           << ""
                                           << "";
        QTest::newRow("numeric id skipped") << QByteArray(R"({"id": 1, "key": "ENG-1",
            "fields": {"summary": "S", "status": {"name": "To Do"}}})")
                                            << false << ""
                                            << ""
                                            << "";
    }
    void parseIssue()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(QString, category);
        QFETCH(QString, priority);
        QFETCH(QString, type);
        const QJsonValue value = QJsonDocument::fromJson("[" + json + "]").array().first();
        const std::optional<JiraIssue> issue = JiraManager::parseIssue(value);
        QCOMPARE(issue.has_value(), kept);
        if (!issue)
            return;
        QCOMPARE(issue->id, QStringLiteral("1"));
        QCOMPARE(issue->key, QStringLiteral("ENG-1"));
        QCOMPARE(issue->summary, QStringLiteral("S"));
        QCOMPARE(issue->status, QStringLiteral("To Do"));
        QCOMPARE(issue->statusCategory, category);
        // An empty text in the row stands for no priority. Checking has_value() as well tells an
        // unset priority from one that holds an empty name, which value_or() alone would hide.
        QCOMPARE(issue->priority.has_value(), !priority.isEmpty());
        QCOMPARE(issue->priority.value_or(QString()), priority);
        QCOMPARE(issue->issueTypeName, type);
    }

    // A bad issue is dropped; the rest stay in their order.
    void badIssueIsSkipped()
    {
        // The list is in place before the client connects, so the first load already meets the bad
        // entry. ENG-2 has no summary and is dropped, ENG-1 and ENG-3 remain, and no error is
        // shown: one bad entry does not fail the list.
        QVERIFY(m_fakes.setState(QStringLiteral("jira"), object(R"({"issues": [
            {"id": "1", "key": "ENG-1", "fields": {"summary": "One", "status": {"name": "To Do"}}},
            {"id": "2", "key": "ENG-2", "fields": {"status": {"name": "To Do"}}},
            {"id": "3", "key": "ENG-3", "fields": {"summary": "Three", "status": {"name": "Done"}}}]})"),
            true));
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        QCOMPARE(f.jira->issues().size(), 2);
        QCOMPARE(f.jira->issues().at(0).key, QStringLiteral("ENG-1"));
        QCOMPARE(f.jira->issues().at(1).key, QStringLiteral("ENG-3"));
        QVERIFY(!f.jira->fetchError());
    }

    // An empty selection means every project. Switching one off from there must therefore write
    // out the others: with API, ENG and WEB listed, taking WEB off gives API and ENG.
    void toggledSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("result");
        // Three projects listed: API, ENG, WEB.
        QTest::newRow("all shown, one off") << QStringList() << "WEB" << false << QStringList({ "API", "ENG" });
        QTest::newRow("one chosen, another on")
            << QStringList({ "API" }) << "WEB" << true << QStringList({ "API", "WEB" });
        // API and ENG plus WEB covers all three listed projects, so the result goes back to the
        // empty set. Kept as three names it would leave out a project added to the site later.
        QTest::newRow("last missing on means all") << QStringList({ "API", "ENG" }) << "WEB" << true << QStringList();
        QTest::newRow("one chosen, off") << QStringList({ "API", "ENG" }) << "ENG" << false << QStringList({ "API" });
        // OLD is selected but no longer listed. Taking ENG off leaves API and OLD: a key that is
        // not listed stays when another one is switched off.
        QTest::newRow("stale key does not count as listed")
            << QStringList({ "API", "ENG", "OLD" }) << "ENG" << false << QStringList({ "API", "OLD" });
        // Whether all are on is judged by the listed projects alone. With WEB added, API, ENG and
        // WEB are all selected, so the result is empty although OLD was selected too.
        QTest::newRow("stale key kept when all listed are on")
            << QStringList({ "API", "ENG", "OLD" }) << "WEB" << true << QStringList();
    }
    void toggledSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, key);
        QFETCH(bool, on);
        QFETCH(QStringList, result);
        const QList<JiraProject> projects { { "1", "API", "Api" }, { "2", "ENG", "Engine" }, { "3", "WEB", "Web" } };
        const QSet<QString> next
            = JiraManager::toggledSelection(QSet<QString>(selected.begin(), selected.end()), projects, key, on);
        // A set has no fixed order, so the result is sorted before it is compared with the row.
        QStringList sorted(next.begin(), next.end());
        sorted.sort();
        QCOMPARE(sorted, result);
    }

    // Each misbehaviour of a list request ends in a message, keeps what was
    // shown and lets the next request work.
    void misbehavingLists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        // How many issues are shown afterwards: 1 is the list loaded before the failure, still in
        // place.
        QTest::addColumn<int>("issues");

        const QString search = QString::fromLatin1(JiraManager::searchPath);
        const QString projects = QStringLiteral("/rest/api/3/project");
        const QString unreadable = QStringLiteral("Jira sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach Jira. Check the connection and try again.");
        const QString refused = QStringLiteral("Jira no longer accepts the API token. Sign out and connect again.");
        // Without a status of its own the fake's HTML page comes with a 502, and the status is
        // judged before the body, so the message names the status and not an unreadable answer.
        QTest::newRow("search: html page")
            << search << object(R"({"mode": "html"})") << QStringLiteral("Could not load from Jira (status 502).") << 1;
        QTest::newRow("search: empty body") << search << object(R"({"mode": "empty"})") << unreadable << 1;
        QTest::newRow("search: wrong types") << search << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("search: missing fields") << search << object(R"({"mode": "missingFields"})") << unreadable << 1;
        // The one row that ends without a message: the answer is valid but longer than asked for,
        // and the client keeps the first page's worth.
        QTest::newRow("search: 10,000 items, one page kept")
            << search << object(R"({"mode": "bigList"})") << QString() << 50;
        QTest::newRow("search: slow answer")
            << search << object(R"({"mode": "slow", "delayMs": 4000})") << unreachable << 1;
        QTest::newRow("search: cut connection") << search << object(R"({"mode": "cut"})") << unreachable << 1;
        // On a list request 401 and 403 give the same text, whereas the account check in connect()
        // tells them apart.
        QTest::newRow("search: 401") << search << object(R"({"mode": "unauthorized"})") << refused << 1;
        QTest::newRow("search: 403") << search << object(R"({"mode": "forbidden"})") << refused << 1;
        QTest::newRow("search: 404") << search << object(R"({"mode": "notFound"})")
                                     << QStringLiteral("Could not load from Jira (status 404).") << 1;
        // The number in the message comes from the Retry-After header: 7 there gives "7
        // second(s)".
        QTest::newRow("search: 429 with Retry-After")
            << search << object(R"({"mode": "rateLimited", "retryAfter": 7})")
            << QStringLiteral("Jira asks to wait. Try again in 7 second(s).") << 1;
        QTest::newRow("search: 500") << search << object(R"({"mode": "serverError"})")
                                     << QStringLiteral("Could not load from Jira (status 500).") << 1;
        QTest::newRow("projects: html page") << projects << object(R"({"mode": "html"})")
                                             << QStringLiteral("Could not load from Jira (status 502).") << 1;
        QTest::newRow("projects: wrong types") << projects << object(R"({"mode": "wrongTypes"})") << unreadable << 1;
        QTest::newRow("projects: cut connection") << projects << object(R"({"mode": "cut"})") << unreachable << 1;
    }
    void misbehavingLists()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, issues);
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        // Set before connecting, so it also holds for the first load. The 4000 ms rows run past it
        // and end as unreachable.
        f.jira->setTransferTimeout(1500);
        QVERIFY(connectAndLoad(f));
        const QList<JiraIssue> beforeIssues = f.jira->issues();
        const QList<JiraProject> beforeProjects = f.jira->projects();

        how.insert(QStringLiteral("path"), path);
        // Set up only after the first load, which would otherwise use it up. It applies to one
        // request, so the second fetch further down gets a proper answer. The path keeps it away
        // from the other list.
        QVERIFY(!m_fakes.misbehave(QStringLiteral("jira"), how).isEmpty());
        QElapsedTimer call;
        call.start();
        const bool searching = path == QString::fromLatin1(JiraManager::searchPath);
        if (searching)
            f.jira->fetchIssues();
        else
            f.jira->fetchProjects();
        // The request runs in the background: the call returns at once.
        QVERIFY(call.elapsed() < 500);
        // Only the issue search has a flag to wait on. Every project row expects a message, so
        // there the message itself marks the end.
        if (searching) {
            QVERIFY(f.jira->isFetchingIssues());
            QVERIFY(settle(*f.jira));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(f.jira->fetchError().has_value(), 15000);
        }
        QCOMPARE(f.jira->fetchError().value_or(QString()), message);
        QVERIFY(!f.jira->isFetchingIssues());
        QCOMPARE(f.jira->issues().size(), issues);
        // Where the count is the same, the entries must be too. The row with 50 issues really
        // replaces the list and is left out of this comparison.
        if (issues == beforeIssues.size())
            QCOMPARE(f.jira->issues(), beforeIssues);
        QCOMPARE(f.jira->projects(), beforeProjects);
        // Even after a 401 or 403 the account stays connected and the token stays stored; only the
        // user's own disconnect removes them.
        QVERIFY(f.jira->isConnected());
        QCOMPARE(f.storedToken(), std::optional<QString>(kToken));

        // The next request, answered properly, clears the message.
        if (searching)
            f.jira->fetchIssues();
        else
            f.jira->fetchProjects();
        // The message alone is not enough to wait for: in the 10,000 item row it is already empty,
        // and only the flag shows that the second search has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!f.jira->fetchError() && !f.jira->isFetchingIssues(), 15000);
        QCOMPARE(f.jira->issues(), beforeIssues);
    }

    // The Basic login and the search body never reach another host, whatever
    // the redirect; a refused login shows as refused until a list loads.
    void hostileServerKeepsTheLogin_data()
    {
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        // The login header is at stake with all four codes. The search body matters most with 307
        // and 308, which require the method and body to be repeated, while clients commonly turn a
        // POST into a GET after 301 or 302.
        for (const int status : { 301, 302, 307, 308 })
            QTest::addRow("search: %d to another host", status)
                << QJsonObject { { "mode", "redirect" }, { "status", status } }
                << QStringLiteral("Jira sent us to another address.") << false;
        QTest::newRow("search: 200 MiB answer")
            << object(R"({"mode": "huge"})") << QStringLiteral("Jira sent an answer too large to read.") << false;
        QTest::newRow("search: 401") << object(R"({"mode": "unauthorized"})")
                                     << QStringLiteral(
                                            "Jira no longer accepts the API token. Sign out and connect again.")
                                     << true;
    }
    void hostileServerKeepsTheLogin()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        how.insert(QStringLiteral("path"), QString::fromLatin1(JiraManager::searchPath));
        QVERIFY(!m_fakes.misbehave(QStringLiteral("jira"), how).isEmpty());
        f.jira->fetchIssues();
        // Waits for the message itself, with more time than settle() gives, because the 200 MiB
        // answer has to be read up to the limit first.
        QTRY_COMPARE_WITH_TIMEOUT(f.jira->fetchError().value_or(QString()), message, 30000);
        QCOMPARE(f.jira->isSignInRefused(), refused);
        // Checked in every row, not just the redirects: the second host must have received no
        // request at all.
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("jira")), QJsonArray());

        f.jira->fetchIssues();
        QVERIFY(settle(*f.jira));
        QTRY_VERIFY_WITH_TIMEOUT(!f.jira->fetchError(), 15000);
        QVERIFY(!f.jira->isSignInRefused());
    }

    void disconnectForgetsTheAccount()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        f.jira->setSelectedProjectKeys({ QStringLiteral("ENG") });
        QCOMPARE(f.storedSelection(), QStringList({ QStringLiteral("ENG") }));
        // Typed before disconnecting, to show that an entry for the next account is not wiped
        // together with the old one.
        f.jira->setStagedEmail(QStringLiteral("next@example.com"));
        f.jira->disconnect();
        QVERIFY(!f.jira->isConnected());
        QVERIFY(!f.jira->displayName());
        QVERIFY(!f.storedToken());
        QVERIFY(!settings::jiraDomain.isSet(f.defaults));
        QVERIFY(!settings::jiraEmail.isSet(f.defaults));
        QVERIFY(!settings::jiraDisplayName.isSet(f.defaults));
        QVERIFY(f.jira->selectedProjectKeys().isEmpty());
        // The key stays and holds an empty list, the same state as after the first creation,
        // instead of being removed.
        QVERIFY(f.defaults.contains(kSelectionKey));
        QCOMPARE(f.storedSelection(), QStringList());
        QVERIFY(f.jira->projects().isEmpty());
        QVERIFY(f.jira->issues().isEmpty());
        QCOMPARE(f.jira->stagedEmail(), QStringLiteral("next@example.com"));
        // Nothing without credentials.
        const int sent = m_fakes.requests(QStringLiteral("jira")).size();
        // Both calls must return without starting anything. The short wait lets a stray request
        // arrive before the count is compared with the one taken earlier.
        f.jira->fetchIssues();
        f.jira->fetchProjects();
        QVERIFY(!f.jira->isFetchingIssues());
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(QStringLiteral("jira")).size(), sent);
    }

    void lateAnswerAfterDisconnectIsDropped()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("jira"),
                         object(R"({"mode": "slow", "delayMs": 800, "path": "/rest/api/3/search/jql"})"))
                     .isEmpty());
        // The search is still waiting for its answer when the account goes. The flag must fall at
        // once and not only when the answer comes, or the card would show loading for an account
        // that is gone.
        f.jira->fetchIssues();
        f.jira->disconnect();
        QVERIFY(!f.jira->isFetchingIssues());
        // The answer is held for 800 ms, so after 1500 ms it has had time to arrive. It must
        // neither bring the issues back nor leave an error.
        QTest::qWait(1500);
        QVERIFY(f.jira->issues().isEmpty());
        QVERIFY(!f.jira->fetchError());
    }

    void olderAnswerIsDropped()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(connectAndLoad(f));
        // The delay applies to one search only, so the first is held back and the second is
        // answered at once; that makes the answers arrive in the reverse order of the requests.
        QVERIFY(!m_fakes
                     .misbehave(QStringLiteral("jira"),
                         object(R"({"mode": "slow", "delayMs": 800, "path": "/rest/api/3/search/jql"})"))
                     .isEmpty());
        f.jira->fetchIssues(); // answered late, with the old list
        QVERIFY(m_fakes.setState(QStringLiteral("jira"), object(R"({"issues": []})"), true));
        f.jira->fetchIssues(); // answered at once, with none
        QTRY_VERIFY(f.jira->issues().isEmpty());
        // Passes the 800 ms delay, so the older answer has had its chance to overwrite the newer,
        // empty list. The flag must be down as well: a dropped answer may not leave the search
        // marked as running.
        QTest::qWait(1200);
        QVERIFY(f.jira->issues().isEmpty());
        QVERIFY(!f.jira->isFetchingIssues());
    }

    // First creation stores an empty selection; a restart keeps the account
    // and the selection and fetches nothing by itself.
    void creationAndRestart()
    {
        Fixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        QVERIFY(!f.jira->isConnected());
        QVERIFY(!f.jira->displayName());
        // The key must exist from the start, because an empty selection has a meaning of its own:
        // every project.
        QVERIFY(f.defaults.contains(kSelectionKey));
        QCOMPARE(f.storedSelection(), QStringList());

        QVERIFY(connectAndLoad(f));
        f.jira->setSelectedProjectKeys({ QStringLiteral("WEB"), QStringLiteral("API") });
        const int sent = m_fakes.requests(QStringLiteral("jira")).size();
        // The account and selection are read back from storage, but the lists are not stored, so
        // issues() is empty until something asks for them. The wait below would expose a request
        // sent on start.
        f.make();
        QVERIFY(f.jira->isConnected());
        QCOMPARE(f.jira->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        QCOMPARE(f.jira->selectedProjectKeys(), (QSet<QString> { QStringLiteral("API"), QStringLiteral("WEB") }));
        QVERIFY(f.jira->issues().isEmpty());
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(QStringLiteral("jira")).size(), sent);

        // Without the token the stored account is not connected.
        f.keychain.remove(kService, kAccount);
        // Domain and e-mail are still stored, but without the token they do not make a connection,
        // and the display name is no longer reported either.
        f.make();
        QVERIFY(!f.jira->isConnected());
        QVERIFY(!f.jira->displayName());
    }
};

// Runs on a core application without a GUI, so no display is needed, while the event loop for
// network and timers is there. The moc file has to be included because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestJiraManager)
#include "tst_jiramanager.moc"
