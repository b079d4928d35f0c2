// The GitHub and GitLab clients against their fake services (requests and
// answers held to the services' published descriptions where one exists):
// token checks, the list requests and their reading, disconnecting, late
// answers, and how each kind of misbehaving server ends.

#include "integrations/codereview/CodeReviewItems.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// Home::storedToken looks tokens up under KeychainStore's own service name, so the tests read the
// entry the managers wrote and not one of their own making.
const QString kService = QString::fromLatin1(KeychainStore::service);
const QString kGitHub = QStringLiteral("github");
const QString kGitHubToken = QStringLiteral("ghp_faketoken");
const QString kGitLab = QStringLiteral("gitlab");
const QString kGitLabToken = QStringLiteral("glpat-fake");
// These two texts are keys in the fake's "searches" state, which picks an answer by the search
// string it receives. They have to match the strings inside the GraphQL document character for
// character. If the document pinned in gitHubDocumentIsExact changes, change these too, or
// gitHubListOrder no longer feeds its lists to the client.
const QString kAuthoredQuery = QStringLiteral("is:pr is:open author:@me sort:updated-desc");
const QString kReviewingQuery = QStringLiteral("is:pr is:open review-requested:@me sort:updated-desc");

// Malformed JSON, or JSON that is not an object, yields an empty object without any error. In the
// token check tables an empty object means "the server behaves", so a typing slip in a row would
// quietly turn it into a test of the normal answer.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The local storage one test works on: a settings file in a temporary directory and a keychain
// held in memory. Members are built in the order written and that order matters: the directory
// must exist before the settings file is named in it, and the backend before the keychain that
// takes it over.
struct Home {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // Owned by the keychain, through the unique_ptr on the next line. This raw pointer is kept
    // only to steer the backend during a test, for example to make it refuse a save, and must not
    // be deleted or used after the keychain is gone.
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    // Usage events in the order they were reported, each as its name and its properties. The list
    // belongs to the fixture and not to the manager, so it also runs on across a relaunch made
    // with make().
    QList<QPair<QString, QMap<QString, QString>>> events;

    // Gives no value both when the account has no entry and when the keychain could not be read. A
    // test that expects "nothing stored" therefore can't tell those two apart here.
    std::optional<QString> storedToken(const char* account) const
    {
        const KeychainResult result = keychain.loadString(kService, QString::fromLatin1(account));
        return result.ok() ? std::optional<QString>(result.text()) : std::nullopt;
    }
    // The returned callback holds a pointer to this object, so a fixture must stay where it was
    // built while its manager lives. The managers are members of the derived fixtures and are
    // destroyed before Home, so the event list outlives the callback that writes to it.
    auto recorder()
    {
        return [this](const QString& event, const QMap<QString, QString>& properties) {
            events.append({ event, properties });
        };
    }
};

// Deriving from Home, rather than holding it as a member after the manager, makes sure the
// settings and keychain exist before the manager that is given them and go away after it.
struct GitHubFixture : Home {
    std::unique_ptr<GitHubManager> github;

    // The fake's address is written to the settings before the first manager is built, so no
    // manager of this fixture ever exists with the default address in its settings.
    explicit GitHubFixture(const QUrl& base)
    {
        settings::githubBaseUrl.write(defaults, base.toString());
        make();
    }
    // Called a second time, this plays an application relaunch: the manager starts from the stored
    // settings and keychain alone, and whatever the old one held in memory is lost. The new
    // manager is built before the assignment destroys the old one, so for a moment both exist. The
    // recorder has to be set again because it is handed to a manager, not to the storage.
    void make()
    {
        github = std::make_unique<GitHubManager>(defaults, keychain);
        github->setUsageRecorder(recorder());
    }
    // Runs the event loop until nothing is under way, or returns false at the timeout. Both flags
    // are needed because a successful token check goes straight on to the list: gitHubTokenCheck
    // expects both requests to have been made by the time this returns.
    bool settle(int timeoutMs = quorent_test::waitDeadlineMs)
    {
        return QTest::qWaitFor([&] { return !github->isVerifying() && !github->isFetching(); }, timeoutMs);
    }
    // Success includes a list that isn't empty, so the fake must have at least one pull request to
    // give. With an empty answer this returns false even though the connection worked.
    bool connectAndLoad()
    {
        github->verify(kGitHubToken);
        return settle() && github->isConnected() && !github->prs().isEmpty();
    }
};

// One pull-request node as GitHub's search returns it.
QJsonObject prNode(int number, const QString& repo, const QString& decision, const QStringList& reviewers = {})
{
    // Each reviewer becomes one review in state COMMENTED. That is enough for the client to count
    // it as a review by that login; an approval is not needed. The login is what ties a review to
    // the viewer.
    QJsonArray reviews;
    for (const QString& login : reviewers)
        reviews.append(QJsonObject { { QStringLiteral("state"), QStringLiteral("COMMENTED") },
            { QStringLiteral("author"),
                QJsonObject {
                    { QStringLiteral("__typename"), QStringLiteral("User") }, { QStringLiteral("login"), login } } } });
    return QJsonObject { { QStringLiteral("__typename"), QStringLiteral("PullRequest") },
        { QStringLiteral("number"), number }, { QStringLiteral("title"), QStringLiteral("PR %1").arg(number) },
        { QStringLiteral("url"), QStringLiteral("https://github.com/%1/pull/%2").arg(repo).arg(number) },
        { QStringLiteral("isDraft"), false },
        { QStringLiteral("repository"), QJsonObject { { QStringLiteral("nameWithOwner"), repo } } },
        { QStringLiteral("reviewDecision"), decision.isEmpty() ? QJsonValue() : QJsonValue(decision) },
        { QStringLiteral("reviews"), QJsonObject { { QStringLiteral("nodes"), reviews } } } };
}

// The GitLab counterpart of GitHubFixture. The setting it writes replaces the address of the
// public site only: a test that names another domain is sent to that domain and not to the fake,
// while messages and stored settings still say gitlab.com.
struct GitLabFixture : Home {
    std::unique_ptr<GitLabManager> gitlab;

    explicit GitLabFixture(const QUrl& base)
    {
        settings::gitlabPublicBaseUrl.write(defaults, base.toString());
        make();
    }
    // As in GitHubFixture, a second call is a relaunch on the same storage. Writing a setting
    // between two calls shows what the next start makes of it, which gitLabDisconnectAndRelaunch
    // uses to start with an empty domain.
    void make()
    {
        gitlab = std::make_unique<GitLabManager>(defaults, keychain);
        gitlab->setUsageRecorder(recorder());
    }
    // Waits for the token check and the two lists. The approvals follow once a list is shown, so
    // tests that depend on them wait again with QTRY_VERIFY or QTRY_COMPARE on the counts or on
    // the request log.
    bool settle(int timeoutMs = quorent_test::waitDeadlineMs)
    {
        return QTest::qWaitFor([&] { return !gitlab->isVerifying() && !gitlab->isFetching(); }, timeoutMs);
    }
    // The empty domain stands for the public site, whose address the constructor has pointed at
    // the fake. As with GitHub, the fake must have something to list, or this returns false.
    bool connectAndLoad()
    {
        gitlab->verify(QString(), kGitLabToken);
        return settle() && gitlab->isConnected() && !gitlab->mrs().isEmpty();
    }
};

// One merge request as GitLab lists it.
QJsonObject mergeRequest(int id, int iid, const QString& project, const QStringList& reviewers = {})
{
    // Every reviewer gets id 2, even "ada", who has id 1 as an author. The review list is asked
    // for by reviewer_username, so it is the name that has to be right here.
    QJsonArray people;
    for (const QString& name : reviewers)
        people.append(QJsonObject {
            { QStringLiteral("id"), 2 }, { QStringLiteral("username"), name }, { QStringLiteral("name"), name } });
    // The project id is 7 whatever path is passed. Approvals are addressed by project id and iid,
    // for example "7/3" for !3, so two merge requests in one test need different iids even when
    // their project paths differ.
    return QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("iid"), iid },
        { QStringLiteral("project_id"), 7 }, { QStringLiteral("title"), QStringLiteral("MR %1").arg(iid) },
        { QStringLiteral("state"), QStringLiteral("opened") }, { QStringLiteral("draft"), false },
        { QStringLiteral("web_url"),
            QStringLiteral("https://gitlab.example.com/%1/-/merge_requests/%2").arg(project).arg(iid) },
        { QStringLiteral("updated_at"), QStringLiteral("2026-12-14T10:00:00.000Z") },
        { QStringLiteral("references"),
            QJsonObject { { QStringLiteral("full"), QStringLiteral("%1!%2").arg(project).arg(iid) } } },
        { QStringLiteral("author"),
            QJsonObject { { QStringLiteral("id"), 1 }, { QStringLiteral("username"), QStringLiteral("ada") },
                { QStringLiteral("name"), QStringLiteral("Ada Lovelace") } } },
        { QStringLiteral("reviewers"), people } };
}

// Keeps the order in which the fake logged the requests, so callers may cut the list by position.
// An entry without a path gives an empty string rather than being left out, which keeps the
// positions in step with the log.
QStringList paths(const QJsonArray& requests)
{
    QStringList out;
    for (const QJsonValue& r : requests)
        out << r.toObject().value(QStringLiteral("path")).toString();
    return out;
}

} // namespace

// One pair of fake servers serves the whole run, and init resets them before each test and each
// row of a data table. A network test sets the fake's state or misbehaviour, builds a fixture on
// the fake's address, starts a manager call and lets the event loop run until it settles; then it
// compares the manager, the storage and the fake's request log. The parsing, badge and task tests
// call plain functions and need no server. Each name ending in _data fills the table for the test
// of the same name.
class TestCodeReview : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    // Test mode moves Qt's standard locations to test directories, so nothing lands among the
    // user's own settings. It is switched on before the fakes start so that it is in force for
    // everything that follows.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "github", "gitlab" });
    }
    // Qt Test calls this before every test and every row. Tests rely on it: they count requests
    // from zero, and a state or misbehaviour set by one row must not reach the next.
    void init()
    {
        QVERIFY(m_fakes.reset(kGitHub));
        QVERIFY(m_fakes.reset(QStringLiteral("gitlab")));
    }
    // Runs after every test and every row, so a request the fakes objected to fails that row even
    // when the test's own comparisons passed.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    // ---- GitHub ----

    void gitHubDocumentIsExact()
    {
        // Both searches ask for the same fields, because one parser reads the nodes of both. The
        // reviewing search is broken over two literals only to fit the page: the compiler joins
        // them, and the document has it on one line.
        const QString expected = QStringLiteral(
            "{\n"
            "  viewer { login }\n"
            "  authored: search(query: \"is:pr is:open author:@me sort:updated-desc\", type: ISSUE, first: 30) {\n"
            "    nodes {\n"
            "      ... on PullRequest {\n"
            "        number title url isDraft\n"
            "        repository { nameWithOwner }\n"
            "        reviewDecision\n"
            "        reviews(last: 30) { nodes { state author { login } } }\n"
            "      }\n"
            "    }\n"
            "  }\n"
            "  reviewing: search(query: \"is:pr is:open review-requested:@me sort:updated-desc\", type: ISSUE, "
            "first: 30) {\n"
            "    nodes {\n"
            "      ... on PullRequest {\n"
            "        number title url isDraft\n"
            "        repository { nameWithOwner }\n"
            "        reviewDecision\n"
            "        reviews(last: 30) { nodes { state author { login } } }\n"
            "      }\n"
            "    }\n"
            "  }\n"
            "}");
        QCOMPARE(GitHubManager::graphQLDocument(), expected);
        // The size and line count guard the expected text itself, which is easy to change by
        // accident together with the document. The text is plain ASCII, so 655 is both bytes and
        // characters. There is no final newline: one more would make split return 24 parts.
        QCOMPARE(GitHubManager::graphQLDocument().toUtf8().size(), 655);
        QCOMPARE(GitHubManager::graphQLDocument().split(QLatin1Char('\n')).size(), 23);
    }

    // One row is one token check. An empty error means the check must succeed, and only then is
    // the name column compared. The misbehave column is handed to the fake as it stands; empty
    // means a normal answer.
    void gitHubTokenCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("name");

        const QString ada = QStringLiteral("Ada Lovelace");
        // The blanks and the newline must be gone from what is sent and stored: the test compares
        // both with the bare ghp_faketoken, as a pasted token often brings such characters along.
        QTest::newRow("200, token trimmed")
            << QStringLiteral("  ghp_faketoken\n") << QJsonObject() << QJsonObject() << false << QString() << ada;
        // GitHub accounts need not have a display name. Only the name is left out here, so the
        // login takes its place on screen and in the settings. The row "200 without login" shows
        // the other side: without a login the check fails.
        QTest::newRow("200 without a name: the login")
            << kGitHubToken << object(R"({"mode": "missingFields", "path": "/user", "fields": ["name"]})")
            << QJsonObject() << false << QString() << QStringLiteral("ada");
        QTest::newRow("401") << QStringLiteral("wrong") << QJsonObject() << QJsonObject() << false
                             << QStringLiteral("Invalid token — check your Personal Access Token") << QString();
        const QString unreachable = QStringLiteral("Could not reach GitHub");
        // Any answer from the server is reported with its status, including 200 when the body
        // can't be used. "Could not reach" is kept for requests that got no complete answer: no
        // server, a cut connection or a timeout.
        const auto status
            = [](int code) { return QStringLiteral("Could not connect to GitHub (status %1)").arg(code); };
        QTest::newRow("no server") << kGitHubToken << QJsonObject() << QJsonObject() << true << unreachable
                                   << QString();
        QTest::newRow("200 without login") << kGitHubToken << object(R"({"mode": "missingFields", "path": "/user"})")
                                           << QJsonObject() << false << status(200) << QString();
        // The fake sends its HTML page with status 502, like a proxy in front of a dead service,
        // so the message names that status and not the unreadable body.
        QTest::newRow("html page") << kGitHubToken << object(R"({"mode": "html"})") << QJsonObject() << false
                                   << status(502) << QString();
        QTest::newRow("empty body") << kGitHubToken << object(R"({"mode": "empty"})") << QJsonObject() << false
                                    << status(200) << QString();
        QTest::newRow("wrong types") << kGitHubToken << object(R"({"mode": "wrongTypes"})") << QJsonObject() << false
                                     << status(200) << QString();
        // The delay of 20 seconds is far beyond the transfer timeout the test sets for this row.
        // The client gives up by itself and reports the same as for a missing server.
        QTest::newRow("slow answer") << kGitHubToken << object(R"({"mode": "slow", "delayMs": 20000})") << QJsonObject()
                                     << false << unreachable << QString();
        QTest::newRow("cut connection") << kGitHubToken << object(R"({"mode": "cut"})") << QJsonObject() << false
                                        << unreachable << QString();
        QTest::newRow("403") << kGitHubToken << object(R"({"mode": "forbidden"})") << QJsonObject() << false
                             << status(403) << QString();
        QTest::newRow("404") << kGitHubToken << object(R"({"mode": "notFound"})") << QJsonObject() << false
                             << status(404) << QString();
        QTest::newRow("429") << kGitHubToken << object(R"({"mode": "rateLimited"})") << QJsonObject() << false
                             << status(429) << QString();
        QTest::newRow("500") << kGitHubToken << object(R"({"mode": "serverError"})") << QJsonObject() << false
                             << status(500) << QString();
    }
    void gitHubTokenCheck()
    {
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(QJsonObject, state);
        QFETCH(bool, noServer);
        QFETCH(QString, error);
        QFETCH(QString, name);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(kGitHub, misbehave).isEmpty());
        if (!state.isEmpty())
            QVERIFY(m_fakes.setState(kGitHub, state, true));
        // Port 1 on this machine: nothing listens there.
        GitHubFixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(kGitHub));
        // The timeout is chosen from the misbehaviour, so the slow row doesn't hold up the run for
        // its full delay. It has to be set before verify starts the request.
        f.github->setTransferTimeout(FakeServices::clientTimeoutMs(misbehave));
        // The staged token is the text in the entry field. It is set as typed, untrimmed, so the
        // checks below can tell whether it was cleared after success or left exactly as it was
        // after a failure.
        f.github->setStagedToken(token);

        f.github->verify(token);
        // verify only starts the request. The flag must be up at once, both for the user interface
        // and because settle would otherwise return before anything had happened.
        QVERIFY(f.github->isVerifying());
        QVERIFY(f.settle());

        if (error.isEmpty()) {
            QVERIFY(f.github->isConnected());
            QVERIFY(!f.github->verifyError());
            QCOMPARE(f.github->displayName(), std::optional<QString>(name));
            QCOMPARE(f.github->viewerLogin(), std::optional<QString>(QStringLiteral("ada")));
            QCOMPARE(settings::githubName.stored(f.defaults), std::optional<QString>(name));
            QCOMPARE(settings::githubLogin.stored(f.defaults), std::optional<QString>(QStringLiteral("ada")));
            QCOMPARE(f.storedToken(keychain_account::githubPat), std::optional<QString>(kGitHubToken));
            QCOMPARE(f.github->stagedToken(), QString());
            // Exactly one event, although a list was loaded as well: connecting is reported,
            // fetching is not.
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second.value(QStringLiteral("type")), kGitHub);
            // The check is followed by the list, with the same token.
            const QJsonArray requests = m_fakes.requests(kGitHub);
            // The token check and one list request, nothing more. A repeated check or a second
            // fetch at connect time would show up here.
            QCOMPARE(requests.size(), 2);
            const QJsonObject check = requests.at(0).toObject();
            QCOMPARE(check.value(QStringLiteral("path")).toString(), QStringLiteral("/user"));
            const QJsonObject headers = check.value(QStringLiteral("headers")).toObject();
            QCOMPARE(headers.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer ghp_faketoken"));
            QCOMPARE(headers.value(QStringLiteral("accept")).toString(), QStringLiteral("application/vnd.github+json"));
            QCOMPARE(f.github->prs().size(), 2);
        } else {
            // A failed check must leave no trace: no token, no login or name in the settings and
            // no event. The typed token stays in the field so that it can be corrected.
            QVERIFY(!f.github->isConnected());
            QCOMPARE(f.github->verifyError(), std::optional<QString>(error));
            QVERIFY(!f.storedToken(keychain_account::githubPat));
            QVERIFY(!settings::githubLogin.isSet(f.defaults));
            QVERIFY(!settings::githubName.isSet(f.defaults));
            QCOMPARE(f.github->stagedToken(), token);
            QVERIFY(f.events.isEmpty());
        }
    }

    // Blanks, tabs and newlines trim to nothing, so verify returns without starting. The short
    // wait gives a request sent by mistake time to reach the fake before its log is checked for
    // being empty.
    void gitHubBlankTokenDoesNothing()
    {
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        f.github->verify(QStringLiteral(" \n\t "));
        QVERIFY(!f.github->isVerifying());
        QTest::qWait(100);
        QVERIFY(m_fakes.requests(kGitHub).isEmpty());
    }

    // The fake accepts the token, so it is the save that fails. The manager must then not count as
    // connected, since the token would be gone at the next start, and it must not report the
    // event. Only the beginning of the message is pinned; the missing-error case becomes an empty
    // string and fails the comparison.
    void gitHubRefusedKeyringSaveDoesNotConnect()
    {
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        f.backend->setUnavailable(true);
        f.github->verify(kGitHubToken);
        QVERIFY(f.settle());
        QVERIFY(!f.github->isConnected());
        QVERIFY(f.github->verifyError().value_or(QString()).startsWith(
            QStringLiteral("The token could not be saved in the keyring")));
        QVERIFY(f.events.isEmpty());
    }

    // The decision travels as an int because the table holds plain types. For rows with kept false
    // the columns after it are fillers: the test returns before it looks at them.
    void gitHubParseNode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<int>("decision");
        QTest::addColumn<bool>("viewerReviewed");

        const int none = int(GitHubReviewDecision::none);
        // The id is built from the repository and number, o/n and 42 giving o/n#42. It has to hold
        // the repository, since numbers repeat from one repository to the next.
        QTest::newRow("full, approved") << QByteArray(R"({"number": 42, "title": "T", "url": "u42",
            "isDraft": true, "repository": {"nameWithOwner": "o/n"}, "reviewDecision": "APPROVED"})")
                                        << true << "o/n#42" << true << int(GitHubReviewDecision::approved) << false;
        QTest::newRow("changes requested")
            << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "reviewDecision": "CHANGES_REQUESTED"})")
            << true << "o/n#1" << false << int(GitHubReviewDecision::changesRequested) << false;
        QTest::newRow("review required") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "reviewDecision": "REVIEW_REQUIRED"})")
                                         << true << "o/n#1" << false << int(GitHubReviewDecision::reviewRequired)
                                         << false;
        QTest::newRow("null decision: none") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "reviewDecision": null})")
                                             << true << "o/n#1" << false << none << false;
        // Decisions are matched by exact spelling, so lower-case "approved" is an unknown value.
        // An unknown decision leaves the pull request in the list with none, where a missing url
        // or repository drops it.
        QTest::newRow("unknown decision: none") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "reviewDecision": "approved"})")
                                                << true << "o/n#1" << false << none << false;
        QTest::newRow("draft not a boolean: not a draft") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "isDraft": "yes"})")
                                                          << true << "o/n#1" << false << none << false;
        QTest::newRow("viewer commented: reviewed") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"},
            "reviews": {"nodes": [{"state": "COMMENTED", "author": {"login": "ada"}}]}})")
                                                    << true << "o/n#1" << false << none << true;
        // Logins are compared as they are, without folding case: "Ada" is not the viewer "ada", so
        // even an APPROVED review does not count.
        QTest::newRow("login differs in case: not reviewed") << QByteArray(R"({"number": 1, "title": "T",
            "url": "u", "repository": {"nameWithOwner": "o/n"},
            "reviews": {"nodes": [{"state": "APPROVED", "author": {"login": "Ada"}}]}})")
                                                             << true << "o/n#1" << false << none << false;
        // GitHub's schema lets a review have no author, for example once the account is deleted.
        // Such a review belongs to nobody, and the pull request is kept.
        QTest::newRow("review without author") << QByteArray(R"({"number": 1, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}, "reviews": {"nodes": [{"state": "APPROVED", "author": null}]}})")
                                               << true << "o/n#1" << false << none << false;
        QTest::newRow("number as text skipped") << QByteArray(R"({"number": "1", "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}})")
                                                << false << "" << false << none << false;
        // JSON numbers are read as doubles, so 1.5 could be cut to 1 and open the wrong pull
        // request. The parser demands a whole number instead.
        QTest::newRow("fractional number skipped") << QByteArray(R"({"number": 1.5, "title": "T", "url": "u",
            "repository": {"nameWithOwner": "o/n"}})")
                                                   << false << "" << false << none << false;
        QTest::newRow("no url skipped") << QByteArray(R"({"number": 1, "title": "T",
            "repository": {"nameWithOwner": "o/n"}})")
                                        << false << "" << false << none << false;
        QTest::newRow("no repository skipped")
            << QByteArray(R"({"number": 1, "title": "T", "url": "u"})") << false << "" << false << none << false;
        // A search of type ISSUE covers issues as well as pull requests. A node that isn't a pull
        // request matches nothing in the "... on PullRequest" fragment and arrives as an empty
        // object.
        QTest::newRow("empty node (an issue, not a pull request) skipped")
            << QByteArray("{}") << false << "" << false << none << false;
        QTest::newRow("not an object skipped") << QByteArray("7") << false << "" << false << none << false;
    }
    void gitHubParseNode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(QString, id);
        QFETCH(bool, isDraft);
        QFETCH(int, decision);
        QFETCH(bool, viewerReviewed);
        // QJsonDocument is built on an object or an array, so the text is wrapped in brackets and
        // the first element taken out. That lets a bare value such as 7 reach the parser as well.
        const QJsonValue node = QJsonDocument::fromJson("[" + json + "]").array().first();
        // The second argument is the list the node came from and ends up in isAuthored unchanged.
        // The third is the login that reviews are compared with. Neither is read from the node.
        const std::optional<GitHubPR> pr = GitHubManager::parseNode(node, true, QStringLiteral("ada"));
        QCOMPARE(pr.has_value(), kept);
        if (!pr)
            return;
        QCOMPARE(pr->id, id);
        QCOMPARE(pr->isDraft, isDraft);
        QCOMPARE(int(pr->reviewDecision), decision);
        QCOMPARE(pr->viewerReviewed, viewerReviewed);
        QVERIFY(pr->isAuthored);
        // Without a viewer login no review is the viewer's.
        QVERIFY(!GitHubManager::parseNode(node, false, QString())->viewerReviewed);
    }

    // The written pull requests first, then those awaiting review, each in
    // the order GitHub sent them; the same pull request may be in both.
    void gitHubListOrder()
    {
        // The numbers are out of order on purpose (3 before 1, 9 before 3), so sorting by the
        // client would show. ada/a#3 is in both searches, and bob/b#9 carries a review by ada, the
        // viewer.
        QJsonObject searches { { kAuthoredQuery,
                                   QJsonArray { prNode(3, QStringLiteral("ada/a"), QString()),
                                       prNode(1, QStringLiteral("ada/a"), QStringLiteral("APPROVED")) } },
            { kReviewingQuery,
                QJsonArray { prNode(9, QStringLiteral("bob/b"), QStringLiteral("REVIEW_REQUIRED"), { "ada" }),
                    prNode(3, QStringLiteral("ada/a"), QString()) } } };
        QVERIFY(m_fakes.setState(kGitHub, QJsonObject { { QStringLiteral("searches"), searches } }, true));
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        QVERIFY(f.connectAndLoad());
        QStringList ids;
        QList<bool> authored;
        for (const GitHubPR& pr : f.github->prs()) {
            ids << pr.id;
            authored << pr.isAuthored;
        }
        // The two lists are joined end to end: 3 and 1 from the first search, 9 and 3 from the
        // second. ada/a#3 stays in twice, once with isAuthored true and once with false, so
        // removing repeats by id would break this.
        QCOMPARE(ids,
            QStringList({ QStringLiteral("ada/a#3"), QStringLiteral("ada/a#1"), QStringLiteral("bob/b#9"),
                QStringLiteral("ada/a#3") }));
        QCOMPARE(authored, QList<bool>({ true, true, false, false }));
        // Entry 2 is bob/b#9, reviewed by ada. This ties the steps together: the login learned by
        // the token check is the one the list's reviews are compared with.
        QVERIFY(f.github->prs().at(2).viewerReviewed);
        QCOMPARE(f.github->prs().at(1).reviewDecision, GitHubReviewDecision::approved);
        // The request: one POST with exactly the document and nothing else.
        const QJsonObject request = m_fakes.requests(kGitHub).last().toObject();
        QCOMPARE(request.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        QCOMPARE(request.value(QStringLiteral("body")).toObject(),
            QJsonObject({ { QStringLiteral("query"), GitHubManager::graphQLDocument() } }));
        QCOMPARE(request.value(QStringLiteral("headers")).toObject().value(QStringLiteral("authorization")).toString(),
            QStringLiteral("Bearer ghp_faketoken"));
    }

    // Each misbehaviour of the list request ends in a message, keeps the
    // list shown before and lets the next request work.
    void gitHubMisbehavingListAnswers_data()
    {
        // An empty message means the fetch must end without an error. The count is what the list
        // shows afterwards: 2 is the fake's normal data, loaded before the trouble starts.
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");

        const QString unreadable = QStringLiteral("GitHub sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach GitHub. Check the connection and try again.");
        // 401 and 403 share this text. The manager asks the user to sign out but does not do so
        // itself: the test checks that it is still connected and still has the token.
        const QString refused = QStringLiteral("GitHub no longer accepts the token. Sign out and connect again.");
        QTest::newRow("html page") << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not load from GitHub (status 502).") << 2;
        QTest::newRow("empty body") << object(R"({"mode": "empty"})") << unreadable << 2;
        QTest::newRow("wrong types") << object(R"({"mode": "wrongTypes"})") << unreadable << 2;
        QTest::newRow("missing fields") << object(R"({"mode": "missingFields"})") << unreadable << 2;
        // A count of 31 is one more than the 30 a search asks for, so the limit holds for a single
        // search and not for the joined list. Without a limit all the sent items would end up on
        // the card.
        QTest::newRow("10,000 items: one page kept") << object(R"({"mode": "bigList"})") << QString() << 31;
        QTest::newRow("slow answer") << object(R"({"mode": "slow", "delayMs": 20000})") << unreachable << 2;
        QTest::newRow("cut connection") << object(R"({"mode": "cut"})") << unreachable << 2;
        QTest::newRow("401") << object(R"({"mode": "unauthorized"})") << refused << 2;
        QTest::newRow("403") << object(R"({"mode": "forbidden"})") << refused << 2;
        QTest::newRow("404") << object(R"({"mode": "notFound"})")
                             << QStringLiteral("Could not load from GitHub (status 404).") << 2;
        // The seconds in the message come from the Retry-After header the fake is told to send.
        QTest::newRow("429 with Retry-After") << object(R"({"mode": "rateLimited", "retryAfter": 7})")
                                              << QStringLiteral("GitHub asks to wait. Try again in 7 second(s).") << 2;
        QTest::newRow("500") << object(R"({"mode": "serverError"})")
                             << QStringLiteral("Could not load from GitHub (status 500).") << 2;
    }
    void gitHubMisbehavingListAnswers()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, count);
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        // Set before the first load, so the manager keeps one timeout throughout the row. The
        // first load still succeeds because the misbehaviour is only registered after it.
        f.github->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        QVERIFY(f.connectAndLoad());
        // A copy of its own, needed because the manager replaces its list while the test goes on.
        // It is compared twice: after the failed request and after the one that follows it.
        const QList<GitHubPR> before = f.github->prs();

        // Limits the trouble to the list request. QFETCH made a local copy of the table's object,
        // so adding a key here leaves the row as it was.
        how.insert(QStringLiteral("path"), QStringLiteral("/graphql"));
        QVERIFY(!m_fakes.misbehave(kGitHub, how).isEmpty());
        // If fetchPullRequests waited for its answer, the slow row would hold it for at least the
        // client's timeout, and the elapsed time would show that.
        QElapsedTimer call;
        call.start();
        f.github->fetchPullRequests();
        // The request runs in the background: the call returns at once.
        QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
        QVERIFY(f.github->isFetching());
        QVERIFY(f.settle());

        QCOMPARE(f.github->fetchError().value_or(QString()), message);
        QCOMPARE(f.github->prs().size(), count);
        // With equal counts the whole list is compared, so a list of two wrong entries can't pass.
        // The row with 31 items is the one where the count differs and this is skipped.
        if (count == before.size())
            QCOMPARE(f.github->prs(), before);
        QVERIFY(f.github->isConnected());
        QCOMPARE(f.storedToken(keychain_account::githubPat), std::optional<QString>(kGitHubToken));

        // The misbehaviour was used up by one request, so this one gets a normal answer. It must
        // also clear the earlier message and, after the big list, bring back the usual two
        // entries.
        f.github->fetchPullRequests();
        QVERIFY(f.settle());
        QVERIFY(!f.github->fetchError());
        QCOMPARE(f.github->prs(), before);
    }

    void gitHubDisconnectAndRelaunch()
    {
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        QVERIFY(f.connectAndLoad());
        // A relaunch while connected: the stored account, nothing sent.
        const int sent = m_fakes.requests(kGitHub).size();
        f.make();
        QVERIFY(f.github->isConnected());
        QCOMPARE(f.github->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
        QCOMPARE(f.github->viewerLogin(), std::optional<QString>(QStringLiteral("ada")));
        // The list is not stored: after a relaunch it is empty until the next fetch, while the
        // account name and login come from the settings.
        QVERIFY(f.github->prs().isEmpty());

        // The staged token is text the user may be typing for the next account. Disconnecting
        // removes the stored token and the account settings but leaves that text alone.
        f.github->setStagedToken(QStringLiteral("next"));
        f.github->disconnect();
        QVERIFY(!f.github->isConnected());
        QVERIFY(!f.storedToken(keychain_account::githubPat));
        QVERIFY(!settings::githubLogin.isSet(f.defaults));
        QVERIFY(!settings::githubName.isSet(f.defaults));
        QCOMPARE(f.github->stagedToken(), QStringLiteral("next"));
        // Without a connection a fetch must end at once and not raise the flag, or a card waiting
        // for it would never settle.
        f.github->fetchPullRequests();
        QVERIFY(!f.github->isFetching());
        f.make();
        QVERIFY(!f.github->isConnected());
        QVERIFY(!f.github->displayName());
        QTest::qWait(100);
        // Compared with the count taken before the relaunch, so it covers everything since: two
        // starts, the disconnect and the fetch without a connection. The wait above lets a stray
        // request arrive first.
        QCOMPARE(m_fakes.requests(kGitHub).size(), sent);
    }

    void gitHubLateAnswersAreDropped()
    {
        GitHubFixture f(m_fakes.baseUrl(kGitHub));
        QVERIFY(f.connectAndLoad());
        QVERIFY(
            !m_fakes.misbehave(kGitHub, object(R"({"mode": "slow", "delayMs": 800, "path": "/graphql"})")).isEmpty());
        // After a disconnect.
        f.github->fetchPullRequests();
        f.github->disconnect();
        QVERIFY(!f.github->isFetching());
        // The answer is held for 800 ms, so after 1200 ms it would have come in. Until then an
        // empty list proves nothing, since disconnecting has just emptied it.
        QTest::qWait(1200);
        QVERIFY(f.github->prs().isEmpty());
        QVERIFY(!f.github->viewerLogin());

        // Overtaken by a newer request.
        QVERIFY(f.connectAndLoad());
        QVERIFY(
            !m_fakes.misbehave(kGitHub, object(R"({"mode": "slow", "delayMs": 800, "path": "/graphql"})")).isEmpty());
        f.github->fetchPullRequests(); // answered late, with the old list
        // The "default" entry answers searches that have no entry of their own, so both searches
        // now come back empty.
        QVERIFY(m_fakes.setState(kGitHub, object(R"({"searches": {"default": []}})"), true));
        f.github->fetchPullRequests(); // answered at once, with none
        QTRY_VERIFY(f.github->prs().isEmpty());
        // The list is already empty from the newer answer. The wait runs past the 800 ms of the
        // older one, which would fill the list again if the manager took answers in order of
        // arrival instead of by its newest request.
        QTest::qWait(1200);
        QVERIFY(f.github->prs().isEmpty());
        QVERIFY(!f.github->isFetching());
    }
    // ---- GitLab ----

    void gitLabTokenCheck_data()
    {
        // As for GitHub, an empty error means success. The domain column is passed as typed, since
        // cleaning it up is part of what is tested.
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("misbehave");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("error");

        // A domain of blanks trims to nothing and stands for the public site. The row after it
        // gets to the same place from " gitlab.com/ " by losing the blanks and the slash. Both
        // must store gitlab.com.
        QTest::newRow("200, blank domain: the public site")
            << QStringLiteral("  ") << QStringLiteral(" glpat-fake\n") << QJsonObject() << false << QString();
        QTest::newRow("200, public site named")
            << QStringLiteral(" gitlab.com/ ") << kGitLabToken << QJsonObject() << false << QString();
        QTest::newRow("401") << QString() << QStringLiteral("wrong") << QJsonObject() << false
                             << QStringLiteral("Invalid token — check your Personal Access Token");
        // Unlike the GitHub check, 403 and 404 have messages of their own. Here they point to
        // something the user can put right: the scope of the token or the typed domain.
        QTest::newRow("403") << QString() << kGitLabToken << object(R"({"mode": "forbidden"})") << false
                             << QStringLiteral("Access denied — token needs read_api scope");
        QTest::newRow("404") << QString() << kGitLabToken << object(R"({"mode": "notFound"})") << false
                             << QStringLiteral("GitLab site not found — check your domain");
        const QString unreachable = QStringLiteral("Could not reach GitLab at gitlab.com");
        const auto status = [](int code) {
            return QStringLiteral("Could not connect to GitLab at gitlab.com (status %1)").arg(code);
        };
        QTest::newRow("no server") << QString() << kGitLabToken << QJsonObject() << true << unreachable;
        // The message shows the domain trimmed, its slash kept.
        QTest::newRow("own site not reachable") << QStringLiteral(" 127.0.0.1:1/ ") << kGitLabToken << QJsonObject()
                                                << false << QStringLiteral("Could not reach GitLab at 127.0.0.1:1/");
        // The field takes a domain and not an address. A text with "://" is turned down before any
        // request, so the token is not sent anywhere, and the result reads like a 404.
        QTest::newRow("typed scheme: refused, nothing sent")
            << QStringLiteral("https://gitlab.example.org") << kGitLabToken << QJsonObject() << false
            << QStringLiteral("GitLab site not found — check your domain");
        // A 200 answer whose body can't be used is reported as "Could not reach" here, where the
        // GitHub client names status 200. Only statuses that signal an error are shown as numbers.
        QTest::newRow("200 without username")
            << QString() << kGitLabToken << object(R"({"mode": "missingFields", "fields": ["username"]})") << false
            << unreachable;
        QTest::newRow("html page") << QString() << kGitLabToken << object(R"({"mode": "html"})") << false
                                   << status(502);
        QTest::newRow("empty body") << QString() << kGitLabToken << object(R"({"mode": "empty"})") << false
                                    << unreachable;
        QTest::newRow("wrong types") << QString() << kGitLabToken << object(R"({"mode": "wrongTypes"})") << false
                                     << unreachable;
        QTest::newRow("slow answer") << QString() << kGitLabToken << object(R"({"mode": "slow", "delayMs": 20000})")
                                     << false << unreachable;
        QTest::newRow("cut connection") << QString() << kGitLabToken << object(R"({"mode": "cut"})") << false
                                        << unreachable;
        QTest::newRow("429") << QString() << kGitLabToken << object(R"({"mode": "rateLimited"})") << false
                             << status(429);
        QTest::newRow("500") << QString() << kGitLabToken << object(R"({"mode": "serverError"})") << false
                             << status(500);
    }
    void gitLabTokenCheck()
    {
        QFETCH(QString, domain);
        QFETCH(QString, token);
        QFETCH(QJsonObject, misbehave);
        QFETCH(bool, noServer);
        QFETCH(QString, error);
        if (!misbehave.isEmpty())
            QVERIFY(!m_fakes.misbehave(kGitLab, misbehave).isEmpty());
        GitLabFixture f(noServer ? QUrl(QStringLiteral("http://127.0.0.1:1")) : m_fakes.baseUrl(kGitLab));
        f.gitlab->setTransferTimeout(FakeServices::clientTimeoutMs(misbehave));
        // Both fields are staged as typed. Success must clear the two together, and a failure must
        // leave both, blanks and slash included.
        f.gitlab->setStagedDomain(domain);
        f.gitlab->setStagedToken(token);

        f.gitlab->verify(domain, token);
        QVERIFY(f.settle());

        if (error.isEmpty()) {
            QVERIFY(f.gitlab->isConnected());
            QVERIFY(!f.gitlab->verifyError());
            QCOMPARE(f.gitlab->displayName(), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            QCOMPARE(f.gitlab->username(), std::optional<QString>(QStringLiteral("ada")));
            QCOMPARE(settings::gitlabDomain.stored(f.defaults), std::optional<QString>(QStringLiteral("gitlab.com")));
            QCOMPARE(settings::gitlabUsername.stored(f.defaults), std::optional<QString>(QStringLiteral("ada")));
            QCOMPARE(
                settings::gitlabDisplayName.stored(f.defaults), std::optional<QString>(QStringLiteral("Ada Lovelace")));
            QCOMPARE(f.storedToken(keychain_account::gitlabPat), std::optional<QString>(kGitLabToken));
            QCOMPARE(f.gitlab->stagedDomain(), QString());
            QCOMPARE(f.gitlab->stagedToken(), QString());
            QCOMPARE(f.events.size(), 1);
            QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
            QCOMPARE(f.events.first().second.value(QStringLiteral("type")), kGitLab);
            // Only the first request is looked at. The lists and approvals follow it, and how many
            // have arrived at this moment is not fixed, so the total is not compared here.
            const QJsonObject check = m_fakes.requests(kGitLab).first().toObject();
            QCOMPARE(check.value(QStringLiteral("path")).toString(), QStringLiteral("/api/v4/user"));
            // The token goes in GitLab's own Private-Token header, without the "Bearer" prefix the
            // GitHub client uses, and trimmed like the stored one.
            QCOMPARE(
                check.value(QStringLiteral("headers")).toObject().value(QStringLiteral("private-token")).toString(),
                kGitLabToken);
            QTRY_COMPARE(f.gitlab->mrs().size(), 1);
        } else {
            QVERIFY(!f.gitlab->isConnected());
            QCOMPARE(f.gitlab->verifyError(), std::optional<QString>(error));
            QVERIFY(!f.storedToken(keychain_account::gitlabPat));
            QVERIFY(!settings::gitlabDomain.isSet(f.defaults));
            QVERIFY(!settings::gitlabUsername.isSet(f.defaults));
            QCOMPARE(f.gitlab->stagedDomain(), domain);
            QCOMPARE(f.gitlab->stagedToken(), token);
            QVERIFY(f.events.isEmpty());
            if (domain.contains(QLatin1String("://")))
                QVERIFY(m_fakes.requests(kGitLab).isEmpty());
        }
    }

    // The created list, then the reviewer list, each with its query in order;
    // then one approvals request per entry.
    void gitLabListRequests()
    {
        // The comparison is on the encoded text, so the order of the parameters counts too.
        // per_page=30 is the page size that the bigList row of gitLabMisbehavingLists relies on.
        QCOMPARE(GitLabManager::createdQuery().toString(QUrl::FullyEncoded),
            QStringLiteral("scope=created_by_me&state=opened&per_page=30&order_by=updated_at"));
        QCOMPARE(GitLabManager::reviewingQuery(QStringLiteral("ada")).toString(QUrl::FullyEncoded),
            QStringLiteral("reviewer_username=ada&state=opened&per_page=30&order_by=updated_at"));

        // !4 is Bob's, with the user as reviewer.
        QJsonObject bobs = mergeRequest(12, 4, QStringLiteral("grp/sub/loom"), { "ada" });
        // Replaces the author "ada" that mergeRequest() writes. With ada as author, !4 would
        // belong to the created list as well and be shown twice.
        bobs.insert(QStringLiteral("author"),
            QJsonObject { { QStringLiteral("id"), 2 }, { QStringLiteral("username"), QStringLiteral("bob") },
                { QStringLiteral("name"), QStringLiteral("Bob") } });
        const QJsonArray list { mergeRequest(11, 3, QStringLiteral("ada/mill")), bobs };
        QVERIFY(m_fakes.setState(kGitLab, QJsonObject { { QStringLiteral("mergeRequests"), list } }, true));
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        QVERIFY(f.connectAndLoad());
        QCOMPARE(f.gitlab->mrs().size(), 2);
        QCOMPARE(f.gitlab->mrs().at(0).id, 11);
        QVERIFY(f.gitlab->mrs().at(0).isAuthored);
        QCOMPARE(f.gitlab->mrs().at(1).id, 12);
        QVERIFY(!f.gitlab->mrs().at(1).isAuthored);
        // The project is the part of the full reference before the "!": grp/sub/loom!4 gives
        // grp/sub/loom, with its subgroup.
        QCOMPARE(f.gitlab->mrs().at(1).project, QStringLiteral("grp/sub/loom"));

        // Five requests: one token check, two lists and two approvals. The approvals go out after
        // the list is shown, so the log has to be waited for.
        QTRY_COMPARE(m_fakes.requests(kGitLab).size(), 5);
        const QJsonArray requests = m_fakes.requests(kGitLab);
        const QStringList sent = paths(requests);
        // These three have a fixed order: the check, then the created list, then the reviewer
        // list. The two lists share a path, so the queries compared below are what tells them
        // apart.
        QCOMPARE(sent.mid(0, 3),
            QStringList({ QStringLiteral("/api/v4/user"), QStringLiteral("/api/v4/merge_requests"),
                QStringLiteral("/api/v4/merge_requests") }));
        QCOMPARE(requests.at(1).toObject().value(QStringLiteral("query")).toObject().value(QStringLiteral("scope")),
            QJsonValue(QStringLiteral("created_by_me")));
        QCOMPARE(requests.at(2)
                     .toObject()
                     .value(QStringLiteral("query"))
                     .toObject()
                     .value(QStringLiteral("reviewer_username")),
            QJsonValue(QStringLiteral("ada")));
        // The approvals are compared as a set because their order is left open. Together with the
        // total of five, two different paths mean that neither was asked for twice.
        QCOMPARE(QSet<QString>(sent.begin() + 3, sent.end()),
            QSet<QString>({ QStringLiteral("/api/v4/projects/7/merge_requests/3/approvals"),
                QStringLiteral("/api/v4/projects/7/merge_requests/4/approvals") }));
    }

    void gitLabParseMergeRequest_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("isDraft");

        // The fields each row needs, without the outer braces and without references, so a row can
        // add its own part. Alone it is not enough: the "no references" row is skipped.
        const QByteArray base = R"("id": 1, "iid": 2, "project_id": 3, "title": "T", "web_url": "u")";
        QTest::newRow("subgroups kept") << "{" + base + R"(, "references": {"full": "a/b/c!2"}})" << true << "a/b/c"
                                        << false;
        QTest::newRow("no bang: the whole text")
            << "{" + base + R"(, "references": {"full": "a/b"}})" << true << "a/b" << false;
        // "draft" decides whenever it is a boolean. The older "work_in_progress" is read only if
        // draft is absent or of another type, as the next two rows show.
        QTest::newRow("draft false wins over work_in_progress")
            << "{" + base + R"(, "references": {"full": "p!2"}, "draft": false, "work_in_progress": true})" << true
            << "p" << false;
        QTest::newRow("work_in_progress without draft")
            << "{" + base + R"(, "references": {"full": "p!2"}, "work_in_progress": true})" << true << "p" << true;
        QTest::newRow("draft not a boolean, then work_in_progress")
            << "{" + base + R"(, "references": {"full": "p!2"}, "draft": "yes", "work_in_progress": true})" << true
            << "p" << true;
        QTest::newRow("no references skipped") << "{" + base + "}" << false << "" << false;
        QTest::newRow("full not a string skipped")
            << "{" + base + R"(, "references": {"full": 5}})" << false << "" << false;
        QTest::newRow("id as text skipped")
            << QByteArray(R"({"id": "1", "iid": 2, "project_id": 3, "title": "T", "web_url": "u",
                "references": {"full": "p!2"}})")
            << false << "" << false;
        QTest::newRow("fractional iid skipped")
            << QByteArray(R"({"id": 1, "iid": 2.5, "project_id": 3, "title": "T", "web_url": "u",
                "references": {"full": "p!2"}})")
            << false << "" << false;
        QTest::newRow("not an object skipped") << QByteArray("[]") << false << "" << false;
    }
    void gitLabParseMergeRequest()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(QString, project);
        QFETCH(bool, isDraft);
        const QJsonValue element = QJsonDocument::fromJson("[" + json + "]").array().first();
        const std::optional<GitLabMR> mr = GitLabManager::parseMergeRequest(element, true);
        QCOMPARE(mr.has_value(), kept);
        if (!mr)
            return;
        QCOMPARE(mr->project, project);
        QCOMPARE(mr->isDraft, isDraft);
        // A merge request fresh from the list has zeros here, but they are not an answer.
        // approvalsKnown stays false until the approvals request has brought real counts, and the
        // badge depends on that difference.
        QCOMPARE(mr->approvedByCount, 0);
        QCOMPARE(mr->approvalsRequired, 0);
        QVERIFY(!mr->youApproved);
        QVERIFY(!mr->approvalsKnown);
    }

    // "read" says whether the answer counts as approvals at all. Only a body that is not a JSON
    // object, or an empty one, is refused; inside an object, odd fields count as nothing.
    void gitLabParseApprovals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("you");

        QTest::newRow("you and one more, two required")
            << QByteArray(R"({"approvals_required": 2, "approved_by": [{"user": {"username": "ada"}},
                {"user": {"username": "bob"}}]})")
            << true << 2 << 2 << true;
        QTest::newRow("required absent") << QByteArray(R"({"approved_by": [{"user": {"username": "bob"}}]})") << true
                                         << 1 << 0 << false;
        // A number sent as text is not converted: "2" gives 0 required and not 2.
        QTest::newRow("required as text: none")
            << QByteArray(R"({"approvals_required": "2", "approved_by": []})") << true << 0 << 0 << false;
        // The approval is still counted, but "Ada" is not the user "ada", so the row has count 1
        // and you false.
        QTest::newRow("username differs in case")
            << QByteArray(R"({"approved_by": [{"user": {"username": "Ada"}}]})") << true << 1 << 0 << false;
        // The count is taken over entries that are objects, not from the length of the array: two
        // entries, none counted.
        QTest::newRow("entries not objects not counted")
            << QByteArray(R"({"approved_by": ["ada", 3]})") << true << 0 << 0 << false;
        QTest::newRow("approved_by not a list")
            << QByteArray(R"({"approved_by": {"user": {"username": "ada"}}})") << true << 0 << 0 << false;
        QTest::newRow("not an object") << QByteArray("[]") << false << 0 << 0 << false;
        QTest::newRow("empty body") << QByteArray() << false << 0 << 0 << false;
    }
    void gitLabParseApprovals()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QFETCH(int, count);
        QFETCH(int, required);
        QFETCH(bool, you);
        // This parser takes the raw body, where the list parsers take one JSON value. So no
        // brackets are put round the text, and an empty body can be tested as it comes.
        const std::optional<GitLabApprovals> approvals = GitLabManager::parseApprovals(json, QStringLiteral("ada"));
        QCOMPARE(approvals.has_value(), read);
        if (!approvals)
            return;
        QCOMPARE(approvals->approvedByCount, count);
        QCOMPARE(approvals->approvalsRequired, required);
        QCOMPARE(approvals->youApproved, you);
    }

    // A merge request the user both wrote and reviews is listed twice; both
    // copies get its approvals. A failed approvals request leaves the counts
    // unknown, not 0.
    void gitLabApprovalsReachEveryCopy()
    {
        QVERIFY(m_fakes.setState(kGitLab,
            QJsonObject { { QStringLiteral("mergeRequests"),
                              QJsonArray { mergeRequest(11, 3, QStringLiteral("ada/mill"), { "ada" }),
                                  mergeRequest(12, 4, QStringLiteral("ada/mill")) } },
                { QStringLiteral("approvals"),
                    object(R"({"7/3": {"approved": false, "approvals_required": 2, "approvals_left": 1,
                        "approved_by": [{"user": {"id": 1, "username": "ada", "name": "Ada Lovelace"}}]}})") } },
            true));
        // The approvals of !4 fail.
        QVERIFY(!m_fakes
                     .misbehave(kGitLab,
                         object(R"({"mode": "serverError", "path": "/api/v4/projects/7/merge_requests/4/approvals"})"))
                     .isEmpty());
        // ada wrote both merge requests and reviews only !3. The joined list is therefore 11, 12,
        // 11: positions 0 and 2 are the copies of !3, and position 1 is !4, whose approvals fail.
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        QVERIFY(f.connectAndLoad());
        QCOMPARE(f.gitlab->mrs().size(), 3);
        QTRY_VERIFY(f.gitlab->mrs().at(0).youApproved && f.gitlab->mrs().at(2).youApproved);
        // One approvals request per merge request, not per copy.
        QTRY_COMPARE(m_fakes.requests(kGitLab).size(), 5);
        // Gives the failed answer for !4 time to come in. Before that its approvals would be
        // unknown anyway and the check below would show nothing.
        QTest::qWait(100);
        for (const int i : { 0, 2 }) {
            QCOMPARE(f.gitlab->mrs().at(i).id, 11);
            QCOMPARE(f.gitlab->mrs().at(i).approvedByCount, 1);
            QCOMPARE(f.gitlab->mrs().at(i).approvalsRequired, 2);
        }
        QCOMPARE(f.gitlab->mrs().at(1).id, 12);
        QVERIFY(!f.gitlab->mrs().at(1).approvalsKnown);
        // No badge at all, rather than one worked out from zeros. The failure isn't raised as a
        // fetch error either, since both lists did load.
        QVERIFY(!codereview::mergeRequestBadge(f.gitlab->mrs().at(1)));
        QVERIFY(!f.gitlab->fetchError());
    }

    // Two full pages (30 written, 30 to review): every listed merge request
    // has its approvals asked for, once a refresh, and every count shown was
    // answered by the service: none for a merge request before its answer,
    // the last answer's until the next one lands.
    void gitLabApprovalsAskedForEveryListedRequest()
    {
        QJsonArray list;
        QJsonObject approvals;
        for (int i = 0; i < 60; ++i) {
            // The first 30 are ada's without a reviewer, the other 30 are bob's with ada as
            // reviewer. So nothing is in both lists and each list exactly fills its page of 30,
            // iids 1 to 60.
            const bool written = i < 30;
            QJsonObject mr = mergeRequest(
                100 + i, i + 1, QStringLiteral("ada/mill"), written ? QStringList() : QStringList { "ada" });
            if (!written)
                mr.insert(QStringLiteral("author"),
                    QJsonObject { { QStringLiteral("id"), 3 }, { QStringLiteral("username"), QStringLiteral("bob") },
                        { QStringLiteral("name"), QStringLiteral("Bob") } });
            list.append(mr);
            // Merge request !n has n % 3 approvals of 3 required.
            QJsonArray by;
            // The expected count follows from the iid alone, so any shown number can be checked
            // without a table: !5 has 5 % 3 = 2 approvals, !6 has none.
            for (int k = 0; k < (i + 1) % 3; ++k)
                by.append(QJsonObject { { QStringLiteral("user"),
                    QJsonObject { { QStringLiteral("id"), 10 + k },
                        { QStringLiteral("username"), QStringLiteral("u%1").arg(k) },
                        { QStringLiteral("name"), QStringLiteral("U%1").arg(k) } } } });
            approvals.insert(QStringLiteral("7/%1").arg(i + 1),
                QJsonObject { { QStringLiteral("approved"), false }, { QStringLiteral("approvals_required"), 3 },
                    { QStringLiteral("approvals_left"), 3 - by.size() }, { QStringLiteral("approved_by"), by } });
        }
        QVERIFY(m_fakes.setState(kGitLab,
            QJsonObject { { QStringLiteral("mergeRequests"), list }, { QStringLiteral("approvals"), approvals } },
            true));
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        // The approvals requests so far, in order of arrival. That order lets the second refresh
        // be cut off the end of the list with mid(60).
        const auto approvalPaths = [this] {
            QStringList out;
            for (const QString& path : paths(m_fakes.requests(kGitLab)))
                if (path.endsWith(QLatin1String("/approvals")))
                    out << path;
            return out;
        };
        // What every published list shows: a count only where the service gave one.
        QStringList invented;
        int published = 0;
        // Connected before the first load so that it sees the lists as they are first published,
        // still without counts, and each change after that. Mismatches are collected because a
        // QCOMPARE in here would only leave the lambda, and the test would run on.
        connect(f.gitlab.get(), &GitLabManager::stateChanged, f.gitlab.get(), [&] {
            for (const GitLabMR& mr : f.gitlab->mrs()) {
                ++published;
                if (!mr.approvalsKnown)
                    continue;
                // A count marked as known must be the service's: for !5 that is 2 of 3. Showing 0
                // of 3 as known, say during the refresh, would be noted here.
                if (mr.approvedByCount != mr.iid % 3 || mr.approvalsRequired != 3)
                    invented << QStringLiteral("!%1: %2 of %3")
                                    .arg(mr.iid)
                                    .arg(mr.approvedByCount)
                                    .arg(mr.approvalsRequired);
            }
        });
        QVERIFY(f.connectAndLoad());
        QCOMPARE(f.gitlab->mrs().size(), 60);
        QTRY_VERIFY(std::all_of(
            f.gitlab->mrs().cbegin(), f.gitlab->mrs().cend(), [](const GitLabMR& mr) { return mr.approvalsKnown; }));
        const QStringList first = approvalPaths();
        QCOMPARE(first.size(), 60);
        // 60 requests with 60 different paths: nothing left out and nothing asked for twice.
        QCOMPARE(QSet<QString>(first.cbegin(), first.cend()).size(), 60);
        for (const GitLabMR& mr : f.gitlab->mrs()) {
            const std::optional<codereview::ReviewBadge> badge = codereview::mergeRequestBadge(mr);
            QVERIFY(badge);
            // What is left is the 3 required less the approvals given: !5 shows "1 left", !6 shows
            // "3 left". At most two are given, so no entry gets as far as "Approved".
            QCOMPARE(badge->label, QStringLiteral("%1 left").arg(3 - mr.iid % 3));
        }

        // A refresh asks again; the counts known meanwhile are the last answers.
        f.gitlab->fetchMergeRequests();
        QTRY_COMPARE(approvalPaths().size(), 120);
        QTRY_VERIFY(!f.gitlab->isFetching());
        // The log has reached 120, and this wait lets a request too many arrive. The second half
        // is read after it, so a further one would make its size 61.
        QTest::qWait(200);
        const QStringList second = approvalPaths().mid(60);
        QCOMPARE(second.size(), 60);
        QCOMPARE(QSet<QString>(second.cbegin(), second.cend()), QSet<QString>(first.cbegin(), first.cend()));
        // Without this an empty list of mismatches could also mean that the signal never came.
        QVERIFY(published > 0);
        QVERIFY2(invented.isEmpty(), qPrintable(invented.join(u'\n')));
    }

    // Each misbehaviour of a list request ends in a message, keeps the list
    // shown before and lets the next fetch work.
    void gitLabMisbehavingLists_data()
    {
        // The normal list has one entry, written by ada. Most rows spoil only the created list, so
        // what remains is the empty review list and the count is 0.
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");

        const QString unreadable = QStringLiteral("GitLab sent an answer that could not be read.");
        const QString unreachable = QStringLiteral("Could not reach GitLab. Check the connection and try again.");
        const QString refused = QStringLiteral("GitLab no longer accepts the token. Sign out and connect again.");
        QTest::newRow("html page") << object(R"({"mode": "html"})")
                                   << QStringLiteral("Could not load from GitLab (status 502).") << 0;
        QTest::newRow("empty body") << object(R"({"mode": "empty"})") << unreadable << 0;
        QTest::newRow("wrong types") << object(R"({"mode": "wrongTypes"})") << unreadable << 0;
        QTest::newRow("missing fields") << object(R"({"mode": "missingFields"})") << unreadable << 0;
        // The count is the page size of 30: the spoilt list is cut to one page, and the review
        // list adds nothing to it.
        QTest::newRow("10,000 items: one page kept") << object(R"({"mode": "bigList"})") << QString() << 30;
        QTest::newRow("slow answer") << object(R"({"mode": "slow", "delayMs": 20000})") << unreachable << 0;
        QTest::newRow("cut connection") << object(R"({"mode": "cut"})") << unreachable << 0;
        // "times": 2 spoils both lists. With nothing loaded, the manager keeps the list it had,
        // hence 1 and not 0.
        QTest::newRow("401 on both lists") << object(R"({"mode": "unauthorized", "times": 2})") << refused << 1;
        QTest::newRow("403") << object(R"({"mode": "forbidden"})") << refused << 0;
        QTest::newRow("404") << object(R"({"mode": "notFound"})")
                             << QStringLiteral("Could not load from GitLab (status 404).") << 0;
        QTest::newRow("429 with Retry-After") << object(R"({"mode": "rateLimited", "retryAfter": 7})")
                                              << QStringLiteral("GitLab asks to wait. Try again in 7 second(s).") << 0;
        QTest::newRow("500") << object(R"({"mode": "serverError"})")
                             << QStringLiteral("Could not load from GitLab (status 500).") << 0;
    }
    void gitLabMisbehavingLists()
    {
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        QFETCH(int, count);
        // One misbehaviour hits the list of merge requests one authored, which
        // then contributes nothing: the other list (empty here) shows.
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        f.gitlab->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        QVERIFY(f.connectAndLoad());
        // Waits for the approvals of the first load before the copy is taken. Otherwise the counts
        // could change afterwards, and the later comparisons with the copy would fail.
        QTRY_VERIFY(f.gitlab->mrs().first().approvalsRequired == 1);
        const QList<GitLabMR> before = f.gitlab->mrs();

        how.insert(QStringLiteral("path"), QStringLiteral("/api/v4/merge_requests"));
        // Both lists use the same path. Rows without "times" are narrowed to the created list by
        // its query; the 401 row must stay open to both.
        if (!how.contains(QStringLiteral("times")))
            how.insert(QStringLiteral("query"), QJsonObject { { "scope", "created_by_me" } });
        QVERIFY(!m_fakes.misbehave(kGitLab, how).isEmpty());
        QElapsedTimer call;
        call.start();
        f.gitlab->fetchMergeRequests();
        QVERIFY(call.elapsed() < FakeServices::slowClientTimeoutMs);
        QVERIFY(f.gitlab->isFetching());
        QVERIFY(f.settle());

        QCOMPARE(f.gitlab->fetchError().value_or(QString()), message);
        QCOMPARE(f.gitlab->mrs().size(), count);
        if (count == before.size())
            QCOMPARE(f.gitlab->mrs(), before);
        QVERIFY(f.gitlab->isConnected());
        QCOMPARE(f.storedToken(keychain_account::gitlabPat), std::optional<QString>(kGitLabToken));

        f.gitlab->fetchMergeRequests();
        QVERIFY(f.settle());
        QVERIFY(!f.gitlab->fetchError());
        // After settle the list is back, but its approvals may still be on their way, so the
        // comparison is repeated until the counts match too.
        QTRY_COMPARE(f.gitlab->mrs(), before);
    }

    // One list failing and the other loading shows the loaded list with a
    // message for the failed one; the next fetch brings both back.
    void gitLabOneListFailingShowsTheOther_data()
    {
        // The failing list is named by its scope value. The review list sends no such scope in its
        // query, so it is given as an empty text.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("authored list fails") << QStringLiteral("created_by_me") << QStringLiteral("Review the loom");
        QTest::newRow("review list fails") << QString() << QStringLiteral("Mend the mill");
    }
    void gitLabOneListFailingShowsTheOther()
    {
        QFETCH(QString, failing);
        QFETCH(QString, shown);
        // The state is read, extended and written back whole, so the merge request that is already
        // there, "Mend the mill", keeps its own data.
        QJsonObject state = m_fakes.state(kGitLab);
        QJsonArray mrs = state.value(QStringLiteral("mergeRequests")).toArray();
        // Bo's merge request, which Ada reviews.
        QJsonObject loom = mrs.first().toObject();
        loom.insert(QStringLiteral("id"), 12);
        loom.insert(QStringLiteral("iid"), 4);
        loom.insert(QStringLiteral("project_id"), 8);
        loom.insert(QStringLiteral("title"), QStringLiteral("Review the loom"));
        loom.insert(QStringLiteral("web_url"), QStringLiteral("https://gitlab.example.com/bo/loom/-/merge_requests/4"));
        loom.insert(QStringLiteral("references"), QJsonObject { { "full", "bo/loom!4" } });
        loom.insert(QStringLiteral("author"), QJsonObject { { "id", 2 }, { "username", "bo" }, { "name", "Bo" } });
        loom.insert(QStringLiteral("reviewers"),
            QJsonArray { QJsonObject { { "id", 1 }, { "username", "ada" }, { "name", "Ada Lovelace" } } });
        mrs.append(loom);
        state.insert(QStringLiteral("mergeRequests"), mrs);
        QVERIFY(m_fakes.setState(kGitLab, state));
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        QVERIFY(f.connectAndLoad());
        QTRY_COMPARE(f.gitlab->mrs().size(), 2);

        // Picks the request to spoil by a parameter only that list has: scope=created_by_me for
        // the created one, reviewer_username=ada for the other.
        const QJsonObject query
            = failing.isEmpty() ? QJsonObject { { "reviewer_username", "ada" } } : QJsonObject { { "scope", failing } };
        QVERIFY(!m_fakes
                     .misbehave(kGitLab,
                         { { "mode", "serverError" }, { "path", "/api/v4/merge_requests" }, { "query", query } })
                     .isEmpty());
        f.gitlab->fetchMergeRequests();
        QVERIFY(f.settle());
        QCOMPARE(
            f.gitlab->fetchError().value_or(QString()), QStringLiteral("Could not load from GitLab (status 500)."));
        // Here the failed list's old entry is gone, not kept: a partly successful fetch replaces
        // the whole list. Compare the 401 row above, where both lists fail and the old list stays.
        QCOMPARE(f.gitlab->mrs().size(), 1);
        QCOMPARE(f.gitlab->mrs().first().title, shown);

        f.gitlab->fetchMergeRequests();
        QVERIFY(f.settle());
        QVERIFY(!f.gitlab->fetchError());
        QCOMPARE(f.gitlab->mrs().size(), 2);
    }

    void gitLabDisconnectAndRelaunch()
    {
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        QVERIFY(f.connectAndLoad());
        f.make();
        QVERIFY(f.gitlab->isConnected());
        QCOMPARE(f.gitlab->username(), std::optional<QString>(QStringLiteral("ada")));
        QVERIFY(f.gitlab->mrs().isEmpty());
        QCOMPARE(f.gitlab->siteDomain(), QStringLiteral("gitlab.com"));
        // The same manager sees the new domain at once, without a relaunch: the address is worked
        // out from the setting when asked for. A path after the host is kept, for GitLab installed
        // below one.
        settings::gitlabDomain.write(f.defaults, QStringLiteral("git.example.org/gl"));
        QCOMPARE(f.gitlab->baseURL(), QUrl(QStringLiteral("https://git.example.org/gl")));
        // Connected only with a domain stored beside the token.
        settings::gitlabDomain.write(f.defaults, QString());
        f.make();
        QVERIFY(!f.gitlab->isConnected());
        // Puts the domain back so that the next manager is connected again and the disconnect
        // below has something to remove.
        settings::gitlabDomain.write(f.defaults, QStringLiteral("gitlab.com"));
        f.make();

        f.gitlab->setStagedToken(QStringLiteral("next"));
        f.gitlab->disconnect();
        QVERIFY(!f.gitlab->isConnected());
        QVERIFY(!f.storedToken(keychain_account::gitlabPat));
        QVERIFY(!settings::gitlabDomain.isSet(f.defaults));
        QVERIFY(!settings::gitlabUsername.isSet(f.defaults));
        QVERIFY(!settings::gitlabDisplayName.isSet(f.defaults));
        QCOMPARE(f.gitlab->stagedToken(), QStringLiteral("next"));
        // What the manager sent before the disconnect may still be on its way
        // to the fake (a loaded machine takes its time): counted once it is in.
        int sent = m_fakes.requests(kGitLab).size();
        // Ends after three waits in a row without a new request, at least 300 ms. Each arrival
        // starts the count again: log sizes 4, 5, 5, 5 after a start of 4 give quiet 1, 0, 1, 2,
        // and one more 5 ends it.
        for (int quiet = 0; quiet < 3;) {
            QTest::qWait(100);
            const int now = m_fakes.requests(kGitLab).size();
            quiet = now == sent ? quiet + 1 : 0;
            sent = now;
        }
        f.gitlab->fetchMergeRequests();
        QVERIFY(!f.gitlab->isFetching());
        f.make();
        QVERIFY(!f.gitlab->isConnected());
        QTest::qWait(100);
        QCOMPARE(m_fakes.requests(kGitLab).size(), sent);
    }

    void gitLabLateAnswersAreDropped()
    {
        GitLabFixture f(m_fakes.baseUrl(kGitLab));
        QVERIFY(f.connectAndLoad());
        // Registered twice below, once for each half of the test. It names only the path, so it
        // may hold back either of the two lists.
        const QJsonObject slow = object(R"({"mode": "slow", "delayMs": 800, "path": "/api/v4/merge_requests"})");
        QVERIFY(!m_fakes.misbehave(kGitLab, slow).isEmpty());
        f.gitlab->fetchMergeRequests();
        f.gitlab->disconnect();
        QVERIFY(!f.gitlab->isFetching());
        // Longer than the 800 ms delay, so the held answer would have arrived by the time the
        // empty list is checked.
        QTest::qWait(1200);
        QVERIFY(f.gitlab->mrs().isEmpty());

        // Overtaken by a newer fetch.
        QVERIFY(f.connectAndLoad());
        QVERIFY(!m_fakes.misbehave(kGitLab, slow).isEmpty());
        f.gitlab->fetchMergeRequests(); // answered late, with the old list
        QVERIFY(m_fakes.setState(kGitLab, object(R"({"mergeRequests": []})"), true));
        f.gitlab->fetchMergeRequests(); // answered at once, with none
        QTRY_VERIFY(f.gitlab->mrs().isEmpty());
        // Outlasts the older fetch. Its answers carry the old merge request and would bring it
        // back if they were still accepted after the newer fetch.
        QTest::qWait(1200);
        QVERIFY(f.gitlab->mrs().isEmpty());
        QVERIFY(!f.gitlab->isFetching());
    }
    // ---- What the card shows and adds ----

    void pullRequestBadge_data()
    {
        // The rows also fix which rule wins when several apply. An empty label means no badge, and
        // the colour 0 beside it is a filler that is not compared.
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<int>("decision");
        QTest::addColumn<bool>("isAuthored");
        QTest::addColumn<bool>("viewerReviewed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("colour");

        using D = GitHubReviewDecision;
        using C = codereview::BadgeColour;
        QTest::newRow("draft wins over approved")
            << true << int(D::approved) << false << false << "Draft" << int(C::gray);
        QTest::newRow("approved") << false << int(D::approved) << true << true << "Approved" << int(C::green);
        QTest::newRow("changes requested")
            << false << int(D::changesRequested) << false << false << "Changes" << int(C::red);
        QTest::newRow("own, review required: awaiting")
            << false << int(D::reviewRequired) << true << false << "Awaiting" << int(C::orange);
        // GitHub still requires a review, and that outranks the viewer's own: the badge stays
        // "Needs Review". Having reviewed only counts when there is no decision, as in the next
        // row.
        QTest::newRow("review required, already reviewed: still needs review")
            << false << int(D::reviewRequired) << false << true << "Needs Review" << int(C::blue);
        QTest::newRow("no decision, reviewed") << false << int(D::none) << false << true << "Reviewed" << int(C::green);
        // One's own pull request without a decision has nothing to say. The same state on someone
        // else's asks the user for a review.
        QTest::newRow("no decision, own: no badge") << false << int(D::none) << true << false << "" << 0;
        QTest::newRow("no decision, someone else's")
            << false << int(D::none) << false << false << "Needs Review" << int(C::blue);
    }
    void pullRequestBadge()
    {
        QFETCH(bool, isDraft);
        QFETCH(int, decision);
        QFETCH(bool, isAuthored);
        QFETCH(bool, viewerReviewed);
        QFETCH(QString, label);
        QFETCH(int, colour);
        GitHubPR pr;
        pr.isDraft = isDraft;
        pr.reviewDecision = GitHubReviewDecision(decision);
        pr.isAuthored = isAuthored;
        pr.viewerReviewed = viewerReviewed;
        const std::optional<codereview::ReviewBadge> badge = codereview::pullRequestBadge(pr);
        QCOMPARE(badge.has_value(), !label.isEmpty());
        if (!badge)
            return;
        QCOMPARE(badge->label, label);
        QCOMPARE(int(badge->colour), colour);
    }

    void mergeRequestBadge_data()
    {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<bool>("youApproved");
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("given");
        QTest::addColumn<bool>("isAuthored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("known");

        using C = codereview::BadgeColour;
        // Approvals not answered yet: no state made up from them.
        QTest::newRow("not known yet, someone else's") << false << false << 0 << 0 << false << "" << 0 << false;
        QTest::newRow("not known yet, draft") << true << false << 0 << 0 << false << "Draft" << int(C::gray) << false;
        QTest::newRow("draft you approved") << true << true << 2 << 1 << false << "Draft" << int(C::gray) << true;
        // The user's own approval comes before the count: 3 required and 1 given would otherwise
        // read "2 left".
        QTest::newRow("you approved, more required")
            << false << true << 3 << 1 << false << "You Approved" << int(C::green) << true;
        QTest::newRow("2 required, 1 given: 1 left")
            << false << false << 2 << 1 << false << "1 left" << int(C::orange) << true;
        QTest::newRow("3 required, none given: 3 left")
            << false << false << 3 << 0 << true << "3 left" << int(C::orange) << true;
        // More approvals than required must not give a negative number left: 2 - 3 counts as
        // approved.
        QTest::newRow("2 required, 3 given: approved")
            << false << false << 2 << 3 << false << "Approved" << int(C::green) << true;
        // The tick marks an approval that was given though none was required, as distinct from a
        // requirement that was met.
        QTest::newRow("none required, 1 given: tick")
            << false << false << 0 << 1 << true << "Approved ✓" << int(C::green) << true;
        QTest::newRow("negative required counts as none")
            << false << false << -1 << 1 << false << "Approved ✓" << int(C::green) << true;
        QTest::newRow("none required, none given, own: no badge")
            << false << false << 0 << 0 << true << "" << 0 << true;
        QTest::newRow("none required, none given, someone else's")
            << false << false << 0 << 0 << false << "Needs Review" << int(C::blue) << true;
    }
    void mergeRequestBadge()
    {
        QFETCH(bool, isDraft);
        QFETCH(bool, youApproved);
        QFETCH(int, required);
        QFETCH(int, given);
        QFETCH(bool, isAuthored);
        QFETCH(QString, label);
        QFETCH(int, colour);
        QFETCH(bool, known);
        GitLabMR mr;
        mr.approvalsKnown = known;
        mr.isDraft = isDraft;
        mr.youApproved = youApproved;
        mr.approvalsRequired = required;
        mr.approvedByCount = given;
        mr.isAuthored = isAuthored;
        const std::optional<codereview::ReviewBadge> badge = codereview::mergeRequestBadge(mr);
        // An empty label in the row stands for "no badge", so whether there is one is checked
        // before its text and colour are read.
        QCOMPARE(badge.has_value(), !label.isEmpty());
        if (!badge)
            return;
        QCOMPARE(badge->label, label);
        QCOMPARE(int(badge->colour), colour);
    }

    // Two spaces separate the project from the number, "#" for GitHub and "!" for GitLab. The
    // five-digit number shows that no thousands separator is put in.
    void subtitles()
    {
        GitHubPR pr;
        pr.repo = QStringLiteral("ada/engine");
        pr.number = 12345;
        QCOMPARE(codereview::pullRequestSubtitle(pr), QStringLiteral("ada/engine  #12345"));
        GitLabMR mr;
        mr.project = QStringLiteral("grp/sub/mill");
        mr.iid = 7;
        QCOMPARE(codereview::mergeRequestSubtitle(mr), QStringLiteral("grp/sub/mill  !7"));
    }

    // A row opens only web pages: nothing a server sends may start another program.
    void openableUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");

        QTest::newRow("https") << QStringLiteral("https://github.com/ada/engine/pull/7") << true;
        QTest::newRow("http") << QStringLiteral("http://gitlab.local/ada/mill/-/merge_requests/3") << true;
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://github.com/a") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("other scheme") << QStringLiteral("ssh://host/repo") << false;
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        QTest::newRow("relative") << QStringLiteral("/ada/engine/pull/7") << false;
    }
    void openableUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(codereview::openableUrl(text).has_value(), opens);
    }

    void addedTask_data()
    {
        QTest::addColumn<bool>("pullRequest");
        QTest::addColumn<bool>("isAuthored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("taskTitle");
        // The emoji is given as a Unicode code point. It depends on isAuthored alone and is the
        // same for both services: 0x1F440 for something to review, 0x1F500 for the user's own work
        // to merge.
        QTest::addColumn<uint>("emoji");

        QTest::newRow("PR to review") << true << false << "Fix the engine"
                                      << "Review PR: Fix the engine" << uint(0x1F440);
        QTest::newRow("own PR") << true << true << "Fix the engine"
                                << "Merge PR: Fix the engine" << uint(0x1F500);
        QTest::newRow("own MR") << false << true << "Mend the mill"
                                << "Merge MR: Mend the mill" << uint(0x1F500);
        // An empty title leaves the prefix with its trailing space. It is neither trimmed nor
        // replaced by a text of its own.
        QTest::newRow("MR to review, empty title") << false << false << ""
                                                   << "Review MR: " << uint(0x1F440);
    }
    void addedTask()
    {
        QFETCH(bool, pullRequest);
        QFETCH(bool, isAuthored);
        QFETCH(QString, title);
        QFETCH(QString, taskTitle);
        QFETCH(uint, emoji);
        // The 31 seconds are there on purpose: the task must start at exactly this time, not at a
        // rounded minute, and end one hour later at 15:07:31.
        const QDateTime now(QDate(2026, 12, 15), QTime(14, 7, 31));
        const QString url = QStringLiteral("https://example.com/item/1");
        Task task;
        if (pullRequest) {
            GitHubPR pr;
            pr.title = title;
            pr.url = url;
            pr.isAuthored = isAuthored;
            task = codereview::makePullRequestTask(pr, now);
        } else {
            GitLabMR mr;
            mr.title = title;
            mr.url = url;
            mr.isAuthored = isAuthored;
            task = codereview::makeMergeRequestTask(mr, now);
        }
        QCOMPARE(task.title, taskTitle);
        // Both code points lie above 0xFFFF and take two UTF-16 units, so the string is built from
        // one 32-bit character rather than from a QChar, which could not hold them.
        QCOMPARE(task.emoji, QString::fromUcs4(reinterpret_cast<const char32_t*>(&emoji), 1));
        QVERIFY(task.codeReviewURL == url);
        QCOMPARE(task.startTime, now);
        QCOMPARE(task.endTime, now.addSecs(3600));
        QCOMPARE(task.createdAt, now);
        QCOMPARE(task.durationIndex, 2);
        QCOMPARE(task.colorIndex, 0);
        QCOMPARE(task.timeIndex, 0);
        QVERIFY(!task.asanaTaskGID);
        QVERIFY(!task.notes);
        QVERIFY(task.checklist.isEmpty());
    }
};

// Sets up an application object with an event loop but no display, which is all that timers, waits
// and network answers need. The moc include after it is required because the class with Q_OBJECT
// is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCodeReview)
#include "tst_codereview.moc"
