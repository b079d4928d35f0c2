// The real app against services that answer as a hostile or broken server
// would: a redirect to another host, an answer of 200 MiB, one that never
// ends, headers and then silence, HTML or bytes that are no UTF-8 with a 200,
// a 429 asking for two seconds, a refused token. Each row launches the binary
// connected to one fake service (its token in a private keyring) whose
// answers to the launch's list requests misbehave, and checks that nothing
// reaches the other host, the memory stays near its level before the answer,
// the main thread keeps answering the local task API promptly while the
// answer streams, the failure is reported (and goes after the retry), and
// SIGTERM ends the app with code 0 within two seconds.
//
// QUORENT_HOSTILE_SERVICES (fake names, comma-separated) picks the services a
// run takes, so ctest can run groups of them side by side; unset, all. With
// QUORENT_HOSTILE_TOGETHER=1 the run takes instead the rows where every one of
// its services misbehaves at once (header lines without end, a gzip bomb).
// With QUORENT_HOSTILE_TLS=1 the fakes answer over TLS, with a certificate
// the app trusts through SSL_CERT_FILE.

#include "platform/KeychainStore.h"
#include "support/AppHome.h"
#include "support/FakeServices.h"
#include "support/FreePort.h"
#include "support/OwnTime.h"
#include "support/Processes.h"
#include "support/TestCertificates.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>

namespace {

// An answer to a request sent as the app quits comes this long after it.
// One to a request of the launch is held until the memory before it has been
// read, and comes at once then.
constexpr int kAnswerAfterMs = 1000;
constexpr qint64 kRssAllowance = 64 * 1024 * 1024;
constexpr qint64 kMainThreadLateMs = 100;
// The most a lone late probe may take (see the check).
constexpr qint64 kLoneLateMs = 1000;
constexpr int kStepWait = 30000; // a loaded two-core machine

// What the row waits for once the answer has come.
enum class Outcome { fails, failsThenClears, quitMidAnswer, stalls, quitDuringUpload };

struct Service {
    const char* fake;
    // Settings beyond the fake's base address.
    QJsonObject settings;
    const char* baseSetting;
    // Keyring items: account and secret.
    QList<QPair<const char*, const char*>> secrets;
    // Requests the launch sends that the switch takes.
    int requests;
    QString path;
    QString failedLine;
    QString clearedLine;
    // The 429 row's outcome: by default the one retry after the wait clears it.
    Outcome afterRateLimit = Outcome::failsThenClears;
    // Sends only as the app quits: each row is a SIGTERM during that answer.
    bool atQuit = false;
};

QJsonObject dataValue(const QJsonValue& json)
{
    const QByteArray bytes = json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    return AppHome::typed("data", QString::fromLatin1(bytes.toBase64()));
}

QJsonObject textList(const QStringList& texts)
{
    QJsonArray list;
    for (const QString& text : texts)
        list.append(AppHome::typed("string", text));
    return AppHome::typed("array", list);
}

QJsonObject text(const QString& value) { return AppHome::typed("string", value); }

// A calendar account's sign-in hosts: a closed local port, so a token refresh
// after a 401 fails here and never reaches the internet.
constexpr auto kClosedPort = "http://127.0.0.1:9";

// The calendars are read when the drawer shows, which a window does at launch.
QJsonObject calendarSettings(QJsonObject values)
{
    values.insert(QStringLiteral("drawerPresentation"), text(QStringLiteral("window")));
    return values;
}

const QList<Service>& services()
{
    static const QList<Service> list {
        { "jira",
            { { QStringLiteral("jira_domain"), AppHome::typed("string", QStringLiteral("example.atlassian.net")) },
                { QStringLiteral("jira_email"), AppHome::typed("string", QStringLiteral("ada@example.com")) } },
            "serviceBaseUrl_jiraSite", { { keychain_account::jiraApiToken, "jira-api-token" } }, 2, QString(),
            QStringLiteral("[Jira] list request failed"), QStringLiteral("[Jira] lists load again") },
        { "github", {}, "serviceBaseUrl_github", { { keychain_account::githubPat, "ghp_faketoken" } }, 1,
            QStringLiteral("/graphql"), QStringLiteral("[GitHub] list request failed"),
            QStringLiteral("[GitHub] lists load again") },
        { "notion", { { QStringLiteral("notionDatabaseID"), AppHome::typed("string", QStringLiteral("db-1")) } },
            "serviceBaseUrl_notion", { { keychain_account::notionToken, "secret_notiontoken" } }, 1,
            QStringLiteral("/v1/databases/"), QStringLiteral("[NotionCalendarManager] column request failed"),
            QStringLiteral("[NotionCalendarManager] columns load again") },
        { "slack", {}, "serviceBaseUrl_slack",
            { { keychain_account::slackUserToken, "xoxc-fake-token" },
                { keychain_account::slackUserCookie, "xoxd-fake-cookie" } },
            1, QStringLiteral("/api/conversations.list"), QStringLiteral("The channel list failed"),
            QStringLiteral("The channel list loads again") },
        { "discord", {}, "serviceBaseUrl_discord", { { keychain_account::discordUserToken, "discord-user-token" } }, 1,
            QStringLiteral("/api/v10/users/@me/guilds"), QStringLiteral("[DiscordManager] request failed"),
            QStringLiteral("[DiscordManager] servers load again") },
        { "gitlab",
            { { QStringLiteral("gitlab_domain"), text(QStringLiteral("gitlab.com")) },
                { QStringLiteral("gitlab_username"), text(QStringLiteral("ada")) } },
            "serviceBaseUrl_gitlabPublic", { { keychain_account::gitlabPat, "glpat-fake" } }, 2,
            QStringLiteral("/api/v4/merge_requests"), QStringLiteral("[GitLab] list request failed"),
            QStringLiteral("[GitLab] lists load again") },
        { "google-calendar",
            calendarSettings({ { QStringLiteral("google_accounts"),
                                   dataValue(QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("g1") },
                                       { QStringLiteral("email"), QStringLiteral("ada@example.com") } } }) },
                { QStringLiteral("selected_google_calendar_ids_g1"),
                    textList({ QStringLiteral("primary@example.com") }) },
                { QStringLiteral("google_calendar_list_g1"),
                    dataValue(
                        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("primary@example.com") },
                            { QStringLiteral("summary"), QStringLiteral("Ada") } } }) },
                { QStringLiteral("serviceBaseUrl_googleOAuth"), text(QLatin1String(kClosedPort)) },
                { QStringLiteral("serviceBaseUrl_googleAccounts"), text(QLatin1String(kClosedPort)) },
                { QStringLiteral("serviceBaseUrl_googleUserInfo"), text(QLatin1String(kClosedPort)) } }),
            "serviceBaseUrl_googleCalendar",
            { { "google_access_token_g1", "google-access-token" },
                { "google_refresh_token_g1", "google-refresh-token" } },
            1, QStringLiteral("/calendar/v3/calendars/"), QStringLiteral("[Google Calendar] events request failed"),
            QStringLiteral("[Google Calendar] events load again") },
        { "msgraph",
            calendarSettings({ { QStringLiteral("outlook_accounts"),
                                   dataValue(QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("o1") },
                                       { QStringLiteral("email"), QStringLiteral("ada@example.com") } } }) },
                { QStringLiteral("serviceBaseUrl_microsoftLogin"), text(QLatin1String(kClosedPort)) } }),
            "serviceBaseUrl_microsoftGraph",
            { { "outlook_access_token_o1", "graph-access-token" },
                { "outlook_refresh_token_o1", "graph-refresh-token" } },
            1, QStringLiteral("/v1.0/me/calendarView"), QStringLiteral("[Microsoft 365] events request failed"),
            QStringLiteral("[Microsoft 365] events load again") },
        { "calendly",
            calendarSettings({ { QStringLiteral("calendly_user_uri"),
                text(QStringLiteral("https://api.calendly.com/users/AAAA")) } }),
            // Read once as the account loads and again as the drawer shows.
            "serviceBaseUrl_calendly", { { keychain_account::calendlyPat, "calendly-pat" } }, 2,
            QStringLiteral("/scheduled_events"), QStringLiteral("[Calendly] events request failed"),
            QStringLiteral("[Calendly] events load again") },
        // The update check asks once per check, without a retry: the next
        // check is the periodic one, hours later.
        { "updates", {}, "updateChecker_apiBase", {}, 1, QStringLiteral("/api/updates/latest"),
            QStringLiteral("[UpdateChecker] check failed"), QString(), Outcome::fails },
        // Cloud sync on a WebDAV server.
        { "webdav",
            { { QStringLiteral("syncBackend"), text(QStringLiteral("webdav")) },
                { QStringLiteral("webDavUserName"), text(QStringLiteral("ada")) } },
            "webDavServerUrl", { { keychain_account::webDavPassword, "webdav-app-password" } }, 1,
            QStringLiteral("/iCloud.com.quorent.QuorentApp/account.json"),
            QStringLiteral("[CloudSyncEngine] account check failed"),
            QStringLiteral("[CloudSyncEngine] the account check passes again") },
        // The usage data goes every five minutes, or as the app quits.
        { "analytics",
            { { QStringLiteral("analyticsOptIn"), AppHome::typed("bool", true) },
                { QStringLiteral("analyticsAppToken"), text(QStringLiteral("analytics-app-token")) } },
            "analyticsApiBase", {}, 1, QStringLiteral("/api/analytics/events"), QString(), QString(),
            Outcome::quitDuringUpload, true },
    };
    return list;
}

// The services this run takes (QUORENT_HOSTILE_SERVICES), in the table's order.
QList<const Service*> chosenServices()
{
    const QStringList names
        = qEnvironmentVariable("QUORENT_HOSTILE_SERVICES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<const Service*> chosen;
    for (const Service& s : services())
        if (names.isEmpty() || names.contains(QLatin1String(s.fake)))
            chosen << &s;
    return chosen;
}

const Service* findService(const QString& name)
{
    for (const Service& s : services())
        if (QLatin1String(s.fake) == name)
            return &s;
    return nullptr;
}

// The row's service name for every service of the run at once.
const QString kEveryService = QStringLiteral("*");

QList<const Service*> servicesOfRow(const QString& name)
{
    if (name == kEveryService)
        return chosenServices();
    return { findService(name) };
}

qint64 rssBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// One GET of the local task API: the milliseconds to its whole answer, -1
// when none came within 5 s.
// Whether the listener on `socket` proves it knows `token` (GET /challenge),
// as every client that follows the discovery files asks before it sends it.
bool provesToken(QTcpSocket& socket, quint16 port, const QByteArray& token)
{
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QByteArray nonce = random.toHex();
    socket.write("GET /challenge?nonce=" + nonce + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    qsizetype end = -1;
    while ((end = answer.indexOf("\r\n\r\n")) < 0 || answer.size() < end + 4 + 76) {
        if (timer.elapsed() >= 5000 || !socket.waitForReadyRead(int(5000 - timer.elapsed())))
            return false;
        answer += socket.readAll();
    }
    const QByteArray expected = QMessageAuthenticationCode::hash(
        "quorent-local-api " + QByteArray::number(port) + ' ' + nonce, token, QCryptographicHash::Sha256)
                                    .toHex();
    return answer.startsWith("HTTP/1.1 200") && answer.mid(end + 4) == R"({"proof":")" + expected + R"("})";
}

qint64 localApiMs(quint16 port, const QByteArray& token)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000) || !provesToken(socket, port, token))
        return -1;
    // Timed from the request that carries the token, as before the check.
    QElapsedTimer timer;
    timer.start();
    socket.write(
        "GET /tasks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 5000) {
        if (socket.waitForReadyRead(int(5000 - timer.elapsed())))
            answer += socket.readAll();
        if (answer.startsWith("HTTP/1.1 200") && answer.contains("\r\n\r\n") && answer.trimmed().endsWith(']'))
            break;
    }
    answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 200") ? timer.elapsed() : -1;
}

} // namespace

class HostileAnswersTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes;
    QProcess m_app;
    QString m_output;
    const bool m_tls = qEnvironmentVariable("QUORENT_HOSTILE_TLS") == QLatin1String("1");
    TestCertificates m_certificates;

    void readOutput() { m_output += QString::fromUtf8(m_app.readAll()); }
    // What the app said last, for a failure's message: Qt Test cuts a message
    // at about a thousand characters, and the start alone says the least.
    QString lastSaid() const { return m_output.size() <= 800 ? m_output : QStringLiteral("…") + m_output.right(800); }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("QUORENT_KEYRING_SESSION") != QLatin1String("1"))
            QSKIP("run through its ctest launcher, which makes a session bus with a keyring");
        QStringList names;
        for (const Service* s : chosenServices())
            names << QLatin1String(s->fake);
        for (const QString& name :
            qEnvironmentVariable("QUORENT_HOSTILE_SERVICES").split(QLatin1Char(','), Qt::SkipEmptyParts))
            QVERIFY2(findService(name), qPrintable(QStringLiteral("no service %1 in the table").arg(name)));
        QVERIFY(!names.isEmpty());
        if (m_tls) {
            QUORENT_MAKE_TEST_CERTIFICATES(m_certificates);
            m_fakes.serveTls(m_certificates.certificateFile(), m_certificates.keyFile());
        }
        QUORENT_START_FAKES(m_fakes, { names });
        // The tokens the app finds at launch, in the private keyring.
        SecretServiceKeychainBackend keyring(30000);
        for (const Service* s : chosenServices())
            for (const auto& [account, secret] : s->secrets)
                QVERIFY2(
                    keyring.write(QLatin1String(KeychainStore::service), QLatin1String(account), secret).ok(), account);
    }

    void cleanup()
    {
        stopProcess(m_app, 3000);
        m_output.clear();
    }

    void hostileAnswer_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QJsonObject>("how");
        QTest::addColumn<int>("outcome");
        if (qEnvironmentVariable("QUORENT_HOSTILE_TOGETHER") == QLatin1String("1")) {
            for (const char* mode : { "endlessHeader", "gzipBomb" })
                QTest::addRow("every service at once, %s", mode)
                    << kEveryService << QJsonObject { { QStringLiteral("mode"), QLatin1String(mode) } }
                    << int(Outcome::fails);
            return;
        }
        for (const Service* service : chosenServices()) {
            const Service& s = *service;
            const auto outcome = [&s](Outcome o) { return int(s.atQuit ? Outcome::quitDuringUpload : o); };
            for (const int status : { 301, 302, 307, 308 })
                QTest::addRow("%s, %d to another host", s.fake, status)
                    << QString::fromLatin1(s.fake)
                    << QJsonObject { { QStringLiteral("mode"), QStringLiteral("redirect") },
                           { QStringLiteral("status"), status } }
                    << outcome(Outcome::fails);
            QTest::addRow("%s, 200 MiB answer", s.fake)
                << QString::fromLatin1(s.fake) << QJsonObject { { QStringLiteral("mode"), QStringLiteral("huge") } }
                << outcome(Outcome::fails);
            QTest::addRow("%s, 200 MiB answer without a length", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("huge") },
                       { QStringLiteral("chunked"), true } }
                << outcome(Outcome::fails);
            if (!s.atQuit)
                QTest::addRow("%s, SIGTERM during a 200 MiB answer", s.fake)
                    << QString::fromLatin1(s.fake)
                    << QJsonObject { { QStringLiteral("mode"), QStringLiteral("huge") },
                           { QStringLiteral("chunked"), true } }
                    << int(Outcome::quitMidAnswer);
            QTest::addRow("%s, endless answer", s.fake)
                << QString::fromLatin1(s.fake) << QJsonObject { { QStringLiteral("mode"), QStringLiteral("endless") } }
                << outcome(Outcome::fails);
            QTest::addRow("%s, header lines without end", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("endlessHeader") } }
                << outcome(Outcome::fails);
            QTest::addRow("%s, gzip bomb", s.fake)
                << QString::fromLatin1(s.fake) << QJsonObject { { QStringLiteral("mode"), QStringLiteral("gzipBomb") } }
                << outcome(Outcome::fails);
            QTest::addRow("%s, stall after the headers", s.fake)
                << QString::fromLatin1(s.fake) << QJsonObject { { QStringLiteral("mode"), QStringLiteral("stall") } }
                << outcome(Outcome::stalls);
            QTest::addRow("%s, HTML with 200", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("html") }, { QStringLiteral("status"), 200 } }
                << outcome(Outcome::fails);
            QTest::addRow("%s, invalid UTF-8", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("invalidUtf8") } } << outcome(Outcome::fails);
            QTest::addRow(s.atQuit ? "%s, 429 with Retry-After 2" : "%s, 429 with Retry-After 2 then success", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("rateLimited") },
                       { QStringLiteral("retryAfter"), 2 } }
                << outcome(s.afterRateLimit);
            QTest::addRow("%s, 401", s.fake)
                << QString::fromLatin1(s.fake)
                << QJsonObject { { QStringLiteral("mode"), QStringLiteral("unauthorized") } }
                << outcome(Outcome::fails);
        }
    }

    void hostileAnswer()
    {
        QFETCH(QString, service);
        QFETCH(QJsonObject, how);
        QFETCH(int, outcome);
        const QList<const Service*> targets = servicesOfRow(service);
        const Service& s = *targets.first();
        // At quit, later when all misbehave (every service's request comes first).
        const int answerAfterMs = targets.size() > 1 ? 3 * kAnswerAfterMs : kAnswerAfterMs;

        for (const Service* other : chosenServices())
            QVERIFY(m_fakes.reset(QLatin1String(other->fake)));
        for (const Service* target : targets) {
            QJsonObject armed = how;
            armed.insert(QStringLiteral("times"), target->requests);
            if (target->atQuit)
                armed.insert(QStringLiteral("afterMs"), answerAfterMs);
            else
                armed.insert(QStringLiteral("held"), true);
            if (!target->path.isEmpty())
                armed.insert(QStringLiteral("path"), target->path);
            QVERIFY(!m_fakes.misbehave(QLatin1String(target->fake), armed).isEmpty());
        }

        const quint16 apiPort = freePort();
        QVERIFY(apiPort != 0);
        // Every service whose token is in the keyring answers from its fake,
        // so no launch reaches for the internet.
        QJsonObject values;
        for (const Service* other : chosenServices())
            values.insert(QLatin1String(other->baseSetting),
                AppHome::typed("string", m_fakes.baseUrl(QLatin1String(other->fake), m_tls).toString()));
        for (const Service* target : targets)
            for (auto it = target->settings.begin(); it != target->settings.end(); ++it)
                values.insert(it.key(), it.value());
        // The local task API, whose answer time shows whether the main thread keeps up.
        values.insert(QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", true));
        values.insert(QStringLiteral("mcpServerPort"), AppHome::typed("integer", apiPort));
        AppHome home(values);
        QVERIFY(home.isValid());
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (m_tls)
            env.insert(QStringLiteral("SSL_CERT_FILE"), m_certificates.authorityFile());
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));
        const qint64 pid = m_app.processId();

        // The requests have come and their answers are held back: the level before.
        const auto misbehaved = [&](const Service& target) {
            for (const QJsonValue& r : m_fakes.requests(QLatin1String(target.fake)))
                if (r.toObject().contains(QStringLiteral("misbehaved")))
                    return true;
            return false;
        };
        const auto said = [&](const QString& line) { return m_output.contains(line); };
        // Of the services that ask at launch, whether each `has` it.
        const auto eachAtLaunch = [&](const std::function<bool(const Service&)>& has) {
            for (const Service* target : targets)
                if (!target->atQuit && !has(*target))
                    return false;
            return true;
        };
        // A service that sends only as the app quits: the launch is what comes first.
        const bool askedAtLaunch
            = std::any_of(targets.begin(), targets.end(), [](const Service* t) { return !t->atQuit; });
        QTRY_VERIFY2_WITH_TIMEOUT(
            (readOutput(), askedAtLaunch ? eachAtLaunch(misbehaved) : said(QStringLiteral("[AppDelegate] launched"))),
            qPrintable(lastSaid()), kStepWait);
        const qint64 rssBefore = rssBytes(pid);
        QVERIFY(rssBefore > 0);
        QByteArray token;
        const QString support = home.filePath(QStringLiteral(".local/share/Quorent"));
        const auto localApiAnswers = [&] {
            QFile file(support + QStringLiteral("/mcp-token"));
            token = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
            return !token.isEmpty() && localApiMs(apiPort, token) >= 0;
        };
        QTRY_VERIFY2_WITH_TIMEOUT((readOutput(), localApiAnswers()),
            qPrintable(QStringLiteral("the local task API did not answer; the app said:\n") + lastSaid()), kStepWait);
        // Every request of the launch has come, its answer held: now it comes.
        for (const Service* target : targets)
            if (!target->atQuit)
                QVERIFY(m_fakes.release(QLatin1String(target->fake)) >= 0);
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();

        // Watched until the outcome shows: memory and the local API's answer
        // time, the latter only once the answer is on its way.
        qint64 rssMax = rssBefore;
        qint64 lateMax = 0;
        qsizetype probes = 0;
        QStringList lateProbes;
        // The time the app's main thread and this one stood ready while a
        // loaded machine's cores ran others: not the app holding its thread.
        const QList<RunQueueWait> path { RunQueueWait::mainThreadOf(pid), RunQueueWait::thisThread() };
        const auto watch = [&](const std::function<bool()>& done, int ms) {
            const QDeadlineTimer deadline(ms);
            while (!deadline.hasExpired()) {
                readOutput();
                rssMax = std::max(rssMax, rssBytes(pid));
                if (sinceAnswer.elapsed() > 100) {
                    OwnTime answer(path);
                    qint64 probe = localApiMs(apiPort, token);
                    if (probe >= 0)
                        probe = answer.elapsedMs();
                    ++probes;
                    if (probe < 0 || probe > kMainThreadLateMs)
                        lateProbes << QString::number(probe);
                    lateMax = std::max(lateMax, probe < 0 ? 5000 : probe);
                }
                if (done())
                    return true;
                QTest::qWait(20);
            }
            return false;
        };

        switch (Outcome(outcome)) {
        case Outcome::fails:
            QVERIFY2(watch(
                         [&] {
                             return eachAtLaunch([&](const Service& target) {
                                 return target.failedLine.isEmpty() || said(target.failedLine);
                             });
                         },
                         kStepWait),
                qPrintable(lastSaid()));
            // A little longer: whatever the answer still does shows here.
            watch([] { return false; }, 200);
            break;
        case Outcome::failsThenClears:
            QVERIFY2(watch([&] { return said(s.failedLine); }, kStepWait), qPrintable(lastSaid()));
            QVERIFY2(!said(s.clearedLine), qPrintable(lastSaid()));
            QVERIFY2(watch([&] { return said(s.clearedLine); }, kStepWait), qPrintable(lastSaid()));
            break;
        case Outcome::quitMidAnswer:
            QVERIFY(watch(
                [&] {
                    for (const QJsonValue& r : m_fakes.requests(service))
                        if (r.toObject().value(QStringLiteral("sentBytes")).toDouble() > 0)
                            return true;
                    return false;
                },
                kStepWait));
            break;
        case Outcome::quitDuringUpload:
            break;
        case Outcome::stalls:
            // The answer has begun and stopped; the app waits on, unhurt.
            watch([&] { return sinceAnswer.elapsed() > 1000; }, kStepWait);
            break;
        }

        QElapsedTimer quitting;
        quitting.start();
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        const bool finished = m_app.waitForFinished(15000);
        const qint64 quitMs = quitting.elapsed();
        readOutput();
        QVERIFY2(finished, qPrintable(lastSaid()));
        QVERIFY2(m_app.exitStatus() == QProcess::NormalExit && m_app.exitCode() == 0,
            qPrintable(QStringLiteral("the app ended with %1 (%2); it said:\n%3")
                           .arg(m_app.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code")
                                                                           : QStringLiteral("a crash, signal"))
                           .arg(m_app.exitCode())
                           .arg(lastSaid())));
        QVERIFY2(quitMs <= 2000, qPrintable(QStringLiteral("SIGTERM took %1 ms").arg(quitMs)));

        qint64 sent = 0;
        for (const Service* target : targets) {
            if (target->atQuit)
                QVERIFY2(misbehaved(*target), "the upload at quitting never came");
            const QJsonArray trapped = m_fakes.trapRequests(QLatin1String(target->fake));
            QVERIFY2(trapped.isEmpty(), QJsonDocument(trapped).toJson().constData());
            for (const QJsonValue& r : m_fakes.requests(QLatin1String(target->fake)))
                sent += qint64(r.toObject().value(QStringLiteral("sentBytes")).toDouble());
        }
        QVERIFY2(rssMax - rssBefore <= kRssAllowance,
            qPrintable(QStringLiteral("RSS grew from %1 to %2 MiB; %3 MiB were sent")
                           .arg(rssBefore >> 20)
                           .arg(rssMax >> 20)
                           .arg(sent >> 20)));
        // A main thread held by the answer is late probe after probe; on a
        // loaded machine the test's own process may miss its turn once in a
        // while, so a lone late probe (one in twenty) under a second is let by.
        QVERIFY2(lateProbes.size() <= std::max<qsizetype>(1, probes / 20) && lateMax <= kLoneLateMs,
            qPrintable(QStringLiteral("local API answers over %1 ms: %2 of %3 probes")
                           .arg(kMainThreadLateMs)
                           .arg(lateProbes.join(u' '))
                           .arg(probes)));
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
    }
};

QTEST_GUILESS_MAIN(HostileAnswersTest)
#include "tst_app_hostile_answers.moc"
