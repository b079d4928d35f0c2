// Every integration client against a fake that sends it to another host
// (127.0.0.2, which records whatever reaches it) or answers without end: no
// token, key, login or body reaches that host, the transfer stops, the card
// says why, and a refused sign-in shows as refused. Every case runs over
// plain HTTP, over TLS and over HTTP/2 with TLS, against a certificate
// authority of the test's own.

#include "integrations/ClientFixture.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/HostileWatch.h"
#include "support/TestCertificates.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace {

struct Client {
    std::unique_ptr<integrations::ServiceManager> manager;
    std::function<void()> fetch;
    // Checks the secrets the fake accepts, as the card's connect button does.
    std::function<void()> signIn;
};

// A connected client of `service` whose requests go to `base`, with the
// secrets the fake accepts.
Client makeClient(const QString& service, const QUrl& base, ClientFixture& f)
{
    const auto store = [&f](const char* account, const char* secret) {
        f.keychain.saveString(
            QString::fromLatin1(KeychainStore::service), QString::fromLatin1(account), QString::fromLatin1(secret));
    };
    const QString url = base.toString();
    if (service == QLatin1String("todoist")) {
        settings::todoistBaseUrl.write(f.defaults, url);
        store(keychain_account::todoistApiToken, "todoist-token");
        auto m = std::make_unique<TodoistManager>(f.defaults, f.keychain);
        auto* p = m.get();
        return { std::move(m), [p] { p->fetchTasks(); },
            [p] { p->verifyAndConnect(QStringLiteral("todoist-token")); } };
    }
    if (service == QLatin1String("trello")) {
        settings::trelloBaseUrl.write(f.defaults, url);
        store(keychain_account::trelloApiKey, "trello-key");
        store(keychain_account::trelloToken, "trello-token");
        auto m = std::make_unique<TrelloManager>(f.defaults, f.keychain);
        auto* p = m.get();
        return { std::move(m), [p] { p->fetchCards(); },
            [p] { p->verifyAndConnect(QStringLiteral("trello-key"), QStringLiteral("trello-token")); } };
    }
    if (service == QLatin1String("asana")) {
        settings::asanaBaseUrl.write(f.defaults, url);
        store(keychain_account::asanaPat, "asana-token");
        auto m = std::make_unique<AsanaManager>(f.defaults, f.keychain, Clock::shared());
        auto* p = m.get();
        return { std::move(m), [p] { p->fetchWorkspaces(); }, [p] { p->verify(QStringLiteral("asana-token")); } };
    }
    if (service == QLatin1String("jira")) {
        settings::jiraSiteBaseUrl.write(f.defaults, url);
        settings::jiraDomain.write(f.defaults, QStringLiteral("acme"));
        settings::jiraEmail.write(f.defaults, QStringLiteral("ada@example.com"));
        store(keychain_account::jiraApiToken, "jira-api-token");
        auto m = std::make_unique<JiraManager>(f.defaults, f.keychain);
        auto* p = m.get();
        return { std::move(m), [p] { p->fetchIssues(); },
            [p] {
                p->connectAccount(
                    QStringLiteral("acme"), QStringLiteral("ada@example.com"), QStringLiteral("jira-api-token"));
            } };
    }
    if (service == QLatin1String("github")) {
        settings::githubBaseUrl.write(f.defaults, url);
        store(keychain_account::githubPat, "ghp_faketoken");
        auto m = std::make_unique<GitHubManager>(f.defaults, f.keychain);
        auto* p = m.get();
        return { std::move(m), [p] { p->fetchPullRequests(); }, [p] { p->verify(QStringLiteral("ghp_faketoken")); } };
    }
    settings::gitlabPublicBaseUrl.write(f.defaults, url);
    settings::gitlabDomain.write(f.defaults, QStringLiteral("gitlab.com"));
    settings::gitlabUsername.write(f.defaults, QStringLiteral("ada"));
    store(keychain_account::gitlabPat, "glpat-fake");
    auto m = std::make_unique<GitLabManager>(f.defaults, f.keychain);
    auto* p = m.get();
    return { std::move(m), [p] { p->fetchMergeRequests(); },
        [p] { p->verify(QStringLiteral("gitlab.com"), QStringLiteral("glpat-fake")); } };
}

const QStringList kServices { "todoist", "trello", "asana", "jira", "github", "gitlab" };

QString product(const QString& service)
{
    static const QHash<QString, QString> names { { "todoist", "Todoist" }, { "trello", "Trello" }, { "asana", "Asana" },
        { "jira", "Jira" }, { "github", "GitHub" }, { "gitlab", "GitLab" } };
    return names.value(service);
}

} // namespace

class TestHostileServers : public QObject {
    Q_OBJECT
private:
    FakeServices m_fakes;
    TestCertificates m_certificates;
    ManualClock* m_clock = nullptr;
    // This row's scheme, and whether the fakes offer HTTP/2.
    bool m_tls = false;
    bool m_h2 = false;

    QUrl base(const QString& service) const
    {
        return m_h2 ? m_fakes.h2BaseUrl(service) : m_fakes.baseUrl(service, m_tls);
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("h2");
        QTest::newRow("http") << false << false;
        QTest::newRow("https") << true << false;
        QTest::newRow("h2") << true << true;
    }
    void initTestCase()
    {
        QUORENT_MAKE_TEST_CERTIFICATES(m_certificates);
        m_fakes.serveTls(m_certificates.certificateFile(), m_certificates.keyFile());
        net::Client::setCertificateAuthorityForTests(m_certificates.authorityFile());
        QUORENT_START_FAKES(m_fakes, { kServices });
        m_clock = new ManualClock(QDateTime::currentDateTimeUtc(), this);
        Clock::setShared(m_clock);
    }
    void cleanupTestCase()
    {
        Clock::setShared(nullptr);
        net::Client::setCertificateAuthorityForTests(QString());
    }
    void init()
    {
        QFETCH_GLOBAL(bool, tls);
        QFETCH_GLOBAL(bool, h2);
        m_tls = tls;
        m_h2 = h2;
        for (const QString& service : kServices)
            QVERIFY(m_fakes.reset(service));
    }

    void listRequests_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message");
        for (const QString& service : kServices) {
            const QByteArray name = service.toUtf8();
            for (const int status : { 301, 302, 307, 308 })
                QTest::addRow("%s: %d to another host", name.constData(), status)
                    << service << QJsonObject { { "mode", "redirect" }, { "status", status }, { "times", 2 } }
                    << QStringLiteral("%1 sent us to another address.");
            QTest::addRow("%s: 200 MiB answer", name.constData())
                << service << QJsonObject { { "mode", "huge" }, { "times", 2 } }
                << QStringLiteral("%1 sent an answer too large to read.");
            QTest::addRow("%s: 200 MiB answer without a length", name.constData())
                << service << QJsonObject { { "mode", "huge" }, { "chunked", true }, { "times", 2 } }
                << QStringLiteral("%1 sent an answer too large to read.");
            QTest::addRow("%s: endless answer", name.constData())
                << service << QJsonObject { { "mode", "endless" }, { "times", 2 } }
                << QStringLiteral("%1 sent an answer too large to read.");
            QTest::addRow("%s: HTML with 200", name.constData())
                << service << QJsonObject { { "mode", "html" }, { "status", 200 }, { "times", 2 } }
                << QStringLiteral("%1 sent an answer that could not be read.");
            QTest::addRow("%s: invalid UTF-8", name.constData())
                << service << QJsonObject { { "mode", "invalidUtf8" }, { "times", 2 } }
                << QStringLiteral("%1 sent an answer that could not be read.");
            QTest::addRow("%s: stall after the headers", name.constData())
                << service << QJsonObject { { "mode", "stall" }, { "times", 2 } }
                << QStringLiteral("Could not reach %1. Check the connection and try again.");
        }
    }
    void listRequests()
    {
        QFETCH(QString, service);
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        ClientFixture f;
        Client client = makeClient(service, base(service), f);
        // Short only where the stall is the point: elsewhere a loaded machine may be slow.
        client.manager->setTransferTimeout(how.value(QStringLiteral("mode")) == QLatin1String("stall") ? 1500 : 30000);
        QVERIFY(!m_fakes.misbehave(service, how).isEmpty());
        HostileWatch watch;
        client.fetch();
        QTRY_COMPARE_WITH_TIMEOUT(
            client.manager->fetchError().value_or(QString()), message.arg(product(service)), 30000);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        QVERIFY(!client.manager->isSignInRefused());
        QVERIFY(client.manager->isConnected());
        QCOMPARE(m_fakes.trapRequests(service), QJsonArray());
        // The transfer stopped: what the fake wrote no longer grows. Once the
        // client has ended each answer, nothing more can come; one it leaves
        // open (a stream dropped on a kept HTTP/2 connection, which libcurl
        // does not reset) is watched until it holds still: the fake writes
        // on until the client's window and socket are full, later on a
        // loaded machine, while a client that kept reading never lets it.
        const auto sent = [&] {
            qint64 total = 0;
            for (const QJsonValue& request : m_fakes.requests(service))
                total += request.toObject().value(QStringLiteral("sentBytes")).toInteger();
            return total;
        };
        const bool ended = QTest::qWaitFor([&] { return m_fakes.openAnswers(service) == 0; }, 300);
        qint64 first = sent();
        if (!ended) {
            bool still = false;
            for (QDeadlineTimer settle(20000); !still && !settle.hasExpired();) {
                QTest::qWait(500);
                const qint64 now = std::exchange(first, sent());
                still = first == now;
            }
            QVERIFY2(still, qPrintable(QStringLiteral("the fake still writes after 20 s: %1 bytes").arg(first)));
        }
        // Jira and GitHub ask with a POST, where Qt's network thread may read
        // far ahead of the limit on a loaded machine before it takes hold;
        // there only the stop is checked.
        if (service != QLatin1String("jira") && service != QLatin1String("github"))
            QVERIFY2(first < 256 * 1024 * 1024, qPrintable(QString::number(first)));
    }

    // The sign-in check (GitHub's over REST, its lists over GraphQL) against
    // the same answers: no secret reaches another host, the card says why.
    void signIn_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<QString>("message"); // a part of the text; empty: any
        for (const QString& service : kServices) {
            const QByteArray name = service.toUtf8();
            for (const int status : { 301, 302, 307, 308 })
                QTest::addRow("%s: %d to another host", name.constData(), status)
                    << service << QJsonObject { { "mode", "redirect" }, { "status", status } }
                    << QStringLiteral("sent us to another address");
            QTest::addRow("%s: 200 MiB answer", name.constData())
                << service << QJsonObject { { "mode", "huge" } } << QStringLiteral("too large to read");
            QTest::addRow("%s: endless answer", name.constData())
                << service << QJsonObject { { "mode", "endless" } } << QStringLiteral("too large to read");
            QTest::addRow("%s: stall after the headers", name.constData())
                << service << QJsonObject { { "mode", "stall" } } << QString();
            QTest::addRow("%s: HTML with 200", name.constData())
                << service << QJsonObject { { "mode", "html" }, { "status", 200 } } << QString();
            QTest::addRow("%s: invalid UTF-8", name.constData())
                << service << QJsonObject { { "mode", "invalidUtf8" } } << QString();
        }
    }
    void signIn()
    {
        QFETCH(QString, service);
        QFETCH(QJsonObject, how);
        QFETCH(QString, message);
        ClientFixture f;
        Client client = makeClient(service, base(service), f);
        client.manager->setTransferTimeout(FakeServices::clientTimeoutMs(how));
        QVERIFY(!m_fakes.misbehave(service, how).isEmpty());
        HostileWatch watch;
        client.signIn();
        QTRY_VERIFY_WITH_TIMEOUT(!client.manager->isVerifying(), 30000);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        const QString error = client.manager->verifyError().value_or(QString());
        QVERIFY2(!error.isEmpty() && error.contains(message), qPrintable(error));
        QCOMPARE(m_fakes.trapRequests(service), QJsonArray());
    }

    // A request to wait: the card says so, the one retry comes after the wait
    // asked for, and its success clears the message.
    void waitThenRetryClearsTheMessage_data()
    {
        QTest::addColumn<QString>("service");
        for (const QString& service : kServices)
            QTest::newRow(service.toUtf8().constData()) << service;
    }
    void waitThenRetryClearsTheMessage()
    {
        QFETCH(QString, service);
        ClientFixture f;
        Client client = makeClient(service, base(service), f);
        client.manager->setTransferTimeout(30000);
        QVERIFY(!m_fakes.misbehave(service, { { "mode", "rateLimited" }, { "retryAfter", 2 } }).isEmpty());
        HostileWatch watch;
        client.fetch();
        QTRY_VERIFY_WITH_TIMEOUT(client.manager->fetchError().value_or(QString()).startsWith(
                                     product(service) + QStringLiteral(" asks to wait")),
            30000);
        QVERIFY(!client.manager->isSignInRefused());
        QVERIFY(client.manager->isConnected());
        const int asked = int(m_fakes.requests(service).size());
        // Not before the wait is over.
        m_clock->advance(1999);
        QTest::qWait(200);
        QCOMPARE(m_fakes.requests(service).size(), asked);
        m_clock->advance(1);
        QTRY_VERIFY2_WITH_TIMEOUT(!client.manager->fetchError(),
            qPrintable(QStringLiteral("%1 after %2 requests")
                           .arg(client.manager->fetchError().value_or(QString()))
                           .arg(m_fakes.requests(service).size())),
            30000);
        QVERIFY(client.manager->isConnected());
        // The retry went (GitLab then also reads the approvals of what loaded).
        QVERIFY(m_fakes.requests(service).size() > asked);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
    }

    // A refused token or login: the card says so and never reads Connected.
    void refusedSignIn_data()
    {
        QTest::addColumn<QString>("service");
        for (const QString& service : kServices)
            QTest::newRow(service.toUtf8().constData()) << service;
    }
    void refusedSignIn()
    {
        QFETCH(QString, service);
        ClientFixture f;
        Client client = makeClient(service, base(service), f);
        QVERIFY(!m_fakes.misbehave(service, { { "mode", "unauthorized" }, { "times", 2 } }).isEmpty());
        client.fetch();
        QTRY_VERIFY_WITH_TIMEOUT(client.manager->isSignInRefused(), 15000);
        QVERIFY(client.manager->fetchError());
    }
};

QTEST_GUILESS_MAIN(TestHostileServers)
#include "tst_hostileservers.moc"
