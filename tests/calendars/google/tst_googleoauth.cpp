// Google sign-in, token refresh and disconnect against the fake sign-in
// server (oauth2-mock-server) and the fake Calendar API, with curl as the
// browser. Run inside run_keychain_secret_service.sh, disconnect is also
// checked against a real keyring with secret-tool.

#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/Waits.h"

#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {
// item() and storeTokens() use the same service name as the store itself, so they reach the
// entries that the manager reads and writes.
const QString kService = QString::fromLatin1(KeychainStore::service);
// Nothing in these tests tells the fake server about this id and e-mail, so both must match the
// identity it hands out by itself. The id also ends the names of the token items and of the stored
// calendar selection.
const QString kSub = QStringLiteral("1234567890");
const QString kEmail = QStringLiteral("ada@example.com");

// Exactly "1" counts. An unset variable reads as an empty string and so means no keyring session.
bool inKeyringSession() { return qEnvironmentVariable("QUORENT_KEYRING_SESSION") == QLatin1String("1"); }

// Holds everything one test needs. The manager is built on defaults, clock and keychain, so it is
// declared after them and is destroyed before them. The browser opener captures this, so a Fixture
// has to stay where it was constructed.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(12, 0)) };
    // Not owned: the keychain owns the backend. It is null when the real keyring is used, so only
    // tests on the in-memory variant may read items() through it.
    MemoryKeychainBackend* memory = nullptr;
    std::unique_ptr<KeychainStore> keychain;
    std::unique_ptr<GoogleOAuthManager> manager;
    // Every page curl was sent to, with the status of the last page it got.
    QList<QProcess*> browsers;

    Fixture(FakeServices& fakes, bool realKeyring = false)
    {
        // The three sign-in addresses all lead to one fake server, so consent page, token endpoint
        // and user info land in one request log and are told apart by path. The settings are
        // written before makeManager() so that the first manager already starts with them.
        const QString signin = fakes.baseUrl(QStringLiteral("google-signin")).toString();
        settings::googleAccountsBaseUrl.write(defaults, signin);
        settings::googleOAuthBaseUrl.write(defaults, signin);
        settings::googleUserInfoBaseUrl.write(defaults, signin);
        settings::googleCalendarBaseUrl.write(defaults, fakes.baseUrl(QStringLiteral("google-calendar")).toString());
        settings::googleOAuthClientId.write(defaults, QStringLiteral("quorent-test-client"));
        settings::googleOAuthClientSecret.write(defaults, QStringLiteral("quorent-test-secret"));
        if (realKeyring) {
            keychain = std::make_unique<KeychainStore>(std::make_unique<SecretServiceKeychainBackend>(30000));
        } else {
            // The raw pointer is kept before ownership passes to the store. Without it a test
            // could not look at the whole list of items, only at single ones by name.
            memory = new MemoryKeychainBackend;
            keychain = std::make_unique<KeychainStore>(std::unique_ptr<KeychainBackend>(memory));
        }
        makeManager();
    }
    ~Fixture()
    {
        // A test can end, or fail, while a curl is still running. Each one is killed and waited
        // for before it is deleted; for a curl that has already ended the kill does nothing.
        for (QProcess* p : std::as_const(browsers)) {
            p->kill();
            p->waitForFinished(2000);
            delete p;
        }
    }
    // Called again by tests that change the defaults and want a fresh start, as after restarting
    // the program. The new manager is built before the old one is destroyed. Spies and references
    // taken from the old manager or its loopback do not carry over, and neither does a replaced
    // browser opener, so take them after the last call.
    void makeManager()
    {
        manager = std::make_unique<GoogleOAuthManager>(defaults, clock, *keychain);
        // Port 0 asks the system for a free port, so parallel runs do not collide. The actual
        // number is known only once the loopback listens.
        manager->setListeningPort(0);
        manager->setTransferTimeout(FakeServices::clientTimeoutMs());
        // A retry after a 429 comes at once.
        manager->requests().setRetryWaits(20, 20);
        manager->loopback().setBrowserOpener([this](const QUrl& url) { return browse(url); });
    }
    // Plays the browser. With -L curl follows the consent page's redirect to the loopback
    // listener, the body is thrown away, and -w leaves the last status code as the only output. It
    // must not wait for curl: the listener lives in this process and answers from the same event
    // loop, so blocking here would stall both sides.
    bool browse(const QUrl& url)
    {
        auto* curl = new QProcess;
        curl->start(QStringLiteral("curl"),
            { QStringLiteral("-s"), QStringLiteral("-L"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("-w"), QStringLiteral("%{http_code}"), QStringLiteral("--max-time"),
                QStringLiteral("10"), url.toString(QUrl::FullyEncoded) });
        // The position in this list is the index browserStatus() takes, counting the curls the
        // manager opened together with those a test started itself.
        browsers << curl;
        return true;
    }
    // The status of the last page curl `index` ended on.
    int browserStatus(int index)
    {
        // Gives -1 when no such curl was started, -2 when it still runs at the deadline, and 0
        // when it got no HTTP answer, for which curl prints 000.
        QProcess* curl = browsers.value(index);
        if (!curl)
            return -1;
        // qWaitFor keeps the event loop turning, which the loopback needs to serve the page that
        // curl is waiting for.
        if (!QTest::qWaitFor([curl] { return curl->state() == QProcess::NotRunning; }, quorent_test::waitDeadlineMs))
            return -2;
        // Reading empties the buffer, so the status can be asked for once per curl; a second call
        // would give 0.
        return curl->readAllStandardOutput().toInt();
    }
    // Tests take an empty text to mean that there is no such item.
    QString item(const QString& account) const { return keychain->loadString(kService, account).text(); }
    // An empty refresh token is not written at all, which gives the "no refresh token stored" row
    // an absent item instead of an empty one.
    void storeTokens(const QString& id, const QString& access, const QString& refresh)
    {
        keychain->saveString(kService, QStringLiteral("google_access_token_") + id, access);
        if (!refresh.isEmpty())
            keychain->saveString(kService, QStringLiteral("google_refresh_token_") + id, refresh);
    }
};

QJsonObject signinState(const QJsonObject& extra = {})
{
    QJsonObject state { { "clientId", "quorent-test-client" }, { "clientSecret", "quorent-test-secret" },
        { "requirePkce", true }, { "accessToken", "google-access-token" } };
    // insert() replaces an existing key, so a value in extra wins over the default above: passing
    // requirePkce as false would turn that one setting off and keep the rest.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        state.insert(it.key(), it.value());
    return state;
}

// Method and path must both match exactly. The query is a separate field of the record, so one
// path matches whatever parameters were sent with it.
int countRequests(FakeServices& fakes, const QString& service, const QString& method, const QString& path)
{
    int n = 0;
    for (const QJsonValue& v : fakes.requests(service)) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("method")).toString() == method
            && r.value(QStringLiteral("path")).toString() == path)
            ++n;
    }
    return n;
}

// Takes the earliest match, so a later request to the same page does not change the result. With
// no match the object is empty and its fields read as empty strings.
QJsonObject firstRequest(FakeServices& fakes, const QString& service, const QString& method, const QString& path)
{
    for (const QJsonValue& v : fakes.requests(service)) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("method")).toString() == method
            && r.value(QStringLiteral("path")).toString() == path)
            return r;
    }
    return {};
}

// An exit code of -1 stays when the tool could not be started or did not finish in time, so it
// cannot be mistaken for the 0 of a success.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

ToolResult secretTool(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral("secret-tool"), arguments);
    if (!process.waitForStarted(10000))
        return {};
    // Null and empty differ here: the default argument is null and leaves standard input alone.
    // When there is input the channel has to be closed after writing, because the tool reads the
    // secret up to the end of input and would otherwise wait until the timeout.
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Both streams are joined, so a search for a piece of text finds it whichever stream the tool
    // printed it on.
    return { process.exitCode(), process.readAllStandardOutput() + process.readAllStandardError() };
}

// What `secret-tool search` finds for one account name, of any service.
QByteArray searchAccount(const QString& account)
{
    return secretTool({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("user"), account }).output;
}
} // namespace

// The fake servers are started once and shared by all tests. Qt Test runs init() and cleanup()
// around every data row, so each row begins with reset servers and is checked for violations on
// its own. Tests therefore count requests from zero.
class TestGoogleOAuth : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("curl");
        QUORENT_START_FAKES(m_fakes, { "google-signin", "google-calendar" });
    }
    void init()
    {
        QVERIFY(m_fakes.reset(QStringLiteral("google-signin")));
        QVERIFY(m_fakes.reset(QStringLiteral("google-calendar")));
        // Set after the resets, so this is the state a test starts from. refresh() puts its own
        // state in place afterwards.
        QVERIFY(m_fakes.setState(QStringLiteral("google-signin"), signinState(), true));
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void signInEndToEnd()
    {
        // Created before the manager, so that everything logged from its construction onwards is
        // searched for secrets further down.
        LogCapture log;
        Fixture f(m_fakes);
        // Both spies exist before the sign-in starts, so no signal is missed. wait() needs an
        // emission that comes after it is called; that holds here because startAuthorization()
        // only launches curl, and the rest needs the event loop.
        QSignalSpy signedIn(f.manager.get(), &GoogleOAuthManager::signedIn);
        // The calendars may already arrive while browserStatus() runs the event loop. wait()
        // further down counts only new emissions, so in that case the filled list decides.
        QSignalSpy calendars(f.manager.get(), &GoogleOAuthManager::calendarsChanged);
        QVERIFY(f.manager->startAuthorization());
        QVERIFY(f.manager->isSigningIn());
        QVERIFY(signedIn.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(f.browserStatus(0), 200);

        const GoogleAccount account { kSub, kEmail };
        QCOMPARE(f.manager->accounts(), QList<GoogleAccount> { account });
        QCOMPARE(f.manager->selectedAccount(), std::optional<GoogleAccount>(account));
        QVERIFY(f.manager->isAuthorized());
        QVERIFY(!f.manager->isSigningIn());
        // The access token is fixed by signinState() and can be compared. The refresh token is
        // chosen by the server, so it is only checked for being there.
        QCOMPARE(f.item(QStringLiteral("google_access_token_") + kSub), QStringLiteral("google-access-token"));
        QVERIFY(!f.item(QStringLiteral("google_refresh_token_") + kSub).isEmpty());
        const QJsonArray stored = QJsonDocument::fromJson(f.defaults.data(QStringLiteral("google_accounts"))).array();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).toObject().value(QStringLiteral("email")).toString(), kEmail);

        // The consent page got state and an S256 challenge; the exchange the
        // verifier (the server refuses a wrong one) and the same redirect URI.
        const QJsonObject authorize
            = firstRequest(m_fakes, QStringLiteral("google-signin"), "GET", "/o/oauth2/v2/auth");
        const QJsonObject query = authorize.value(QStringLiteral("query")).toObject();
        QCOMPARE(query.value(QStringLiteral("code_challenge_method")).toString(), QStringLiteral("S256"));
        // The loopback still holds state and verifier after the sign-in has ended, which is what
        // allows comparing them with what the server received.
        QCOMPARE(query.value(QStringLiteral("state")).toString().toLatin1(), f.manager->loopback().state());
        QCOMPARE(query.value(QStringLiteral("scope")).toString(),
            QStringLiteral("https://www.googleapis.com/auth/calendar.readonly email openid profile"));
        // Google issues a refresh token for offline access; without one the user would have to
        // sign in again once the access token expires.
        QCOMPARE(query.value(QStringLiteral("access_type")).toString(), QStringLiteral("offline"));
        const QJsonObject token = firstRequest(m_fakes, QStringLiteral("google-signin"), "POST", "/token");
        const QJsonObject form = token.value(QStringLiteral("body")).toObject();
        QCOMPARE(
            form.value(QStringLiteral("code_verifier")).toString().toLatin1(), f.manager->loopback().codeVerifier());
        // OAuth compares the redirect URI of the exchange with that of the consent request as
        // text, so even an added slash would make it a different one.
        QCOMPARE(form.value(QStringLiteral("redirect_uri")).toString(),
            query.value(QStringLiteral("redirect_uri")).toString());
        QVERIFY(!form.value(QStringLiteral("redirect_uri")).toString().endsWith(QLatin1Char('/')));

        // Every calendar of a new account starts chosen; nothing is stored for it yet.
        QVERIFY(calendars.wait(quorent_test::waitDeadlineMs) || !f.manager->calendars().isEmpty());
        QCOMPARE(f.manager->calendars().size(), 1);
        QCOMPARE(f.manager->selectedCalendarIDs(), QSet<QString> { QStringLiteral("primary@example.com") });
        QVERIFY(!f.defaults.value(QStringLiteral("selected_google_calendar_ids_") + kSub).isValid());

        // No secret of the sign-in reaches the log, not even at debug level.
        const QString logged = log.lines().join(QLatin1Char('\n'));
        const QStringList secrets { form.value(QStringLiteral("code")).toString(),
            QString::fromLatin1(f.manager->loopback().codeVerifier()),
            QString::fromLatin1(f.manager->loopback().state()), f.item(QStringLiteral("google_access_token_") + kSub),
            f.item(QStringLiteral("google_refresh_token_") + kSub) };
        for (const QString& secret : secrets) {
            // An empty string is contained in every text, and a very short one could turn up by
            // chance. The length check makes a missing secret fail here, with a clear cause,
            // before the log is searched.
            QVERIFY(secret.size() >= 8);
            QVERIFY2(!logged.contains(secret), qPrintable(logged));
        }

        // Signing in again with the same account keeps one entry.
        QVERIFY(f.manager->startAuthorization());
        // The emission of the first sign-in does not count, so this waits for the second one to
        // finish.
        QVERIFY(signedIn.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(f.manager->accounts().size(), 1);
    }

    // Redirects the loopback must not take: none of them reaches the token endpoint again.
    void refusedRedirects_data()
    {
        QTest::addColumn<QString>("kind");
        // Also the number of accounts expected at the end: a completed sign-in makes one exchange
        // and one account, a refused or declined one makes neither.
        QTest::addColumn<int>("tokenRequests");
        QTest::newRow("wrong state") << "wrong state" << 0;
        QTest::newRow("second code for the same sign-in") << "second code" << 1;
        QTest::newRow("code after the sign-in ended") << "after end" << 0;
    }
    void refusedRedirects()
    {
        QFETCH(QString, kind);
        QFETCH(int, tokenRequests);
        Fixture f(m_fakes);
        QUrl consent;
        // In these rows the opener reports success without opening anything. The sign-in stays
        // pending with no code, and the test plays the redirect itself.
        if (kind != QLatin1String("second code"))
            f.manager->loopback().setBrowserOpener([&consent](const QUrl& url) {
                consent = url;
                return true;
            });
        QSignalSpy signedIn(f.manager.get(), &GoogleOAuthManager::signedIn);
        QSignalSpy refused(&f.manager->loopback(), &LoopbackSignIn::refused);
        QVERIFY(f.manager->startAuthorization());
        // State and port are read after the start, because the system picks the port only when the
        // listener opens.
        const QString state = QString::fromLatin1(f.manager->loopback().state());
        const QString loopback = QStringLiteral("http://127.0.0.1:%1/").arg(f.manager->loopback().port());
        if (kind == QLatin1String("wrong state")) {
            f.browse(QUrl(loopback + QStringLiteral("?code=guessed&state=forged")));
            QCOMPARE(f.browserStatus(0), 400);
            // A redirect with a foreign state gets an error page but does not end the sign-in, so
            // the user's own redirect can still complete it.
            QVERIFY(f.manager->isSigningIn());
        } else if (kind == QLatin1String("second code")) {
            QVERIFY(signedIn.wait(quorent_test::waitDeadlineMs));
            // The consent page once more: the server hands out a new code for the same state.
            const QJsonObject authorize
                = firstRequest(m_fakes, QStringLiteral("google-signin"), "GET", "/o/oauth2/v2/auth");
            // The recorded query is rebuilt whole, so state and redirect URI are those of the
            // finished sign-in and curl ends at the same loopback port. Curl 0 was the manager's
            // own, which makes this one index 1.
            QUrlQuery again;
            const QJsonObject q = authorize.value(QStringLiteral("query")).toObject();
            for (auto it = q.begin(); it != q.end(); ++it)
                again.addQueryItem(it.key(), it.value().toString());
            QUrl url(m_fakes.baseUrl(QStringLiteral("google-signin")).toString() + QStringLiteral("/o/oauth2/v2/auth"));
            url.setQuery(again);
            f.browse(url);
            QCOMPARE(f.browserStatus(1), 400);
        } else {
            // The user declined; a code for that sign-in arriving later is not taken.
            f.browse(QUrl(loopback + QStringLiteral("?error=access_denied&state=") + state));
            // Declining is a valid answer with the right state: the page is a normal 200, the
            // sign-in ends with a message, and it does not count as refused. Only the late code
            // below does.
            QCOMPARE(f.browserStatus(0), 200);
            QVERIFY(!f.manager->isSigningIn());
            QVERIFY(f.manager->errorMessage().has_value());
            f.browse(QUrl(loopback + QStringLiteral("?code=late&state=") + state));
            QCOMPARE(f.browserStatus(1), 400);
        }
        // Leaves time for a wrongly started token exchange to reach the server, so that the count
        // below would show it.
        QTest::qWait(100);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(countRequests(m_fakes, QStringLiteral("google-signin"), "POST", "/token"), tokenRequests);
        QCOMPARE(f.manager->accounts().size(), tokenRequests);
    }

    void signInFailures_data()
    {
        // Each row spoils one step. In the token rows no token is obtained; in the user info rows
        // the exchange has already succeeded, so they show that a half-finished sign-in leaves
        // nothing behind.
        QTest::addColumn<QJsonObject>("misbehaviour");
        QTest::newRow("token endpoint 500") << QJsonObject { { "mode", "serverError" }, { "path", "/token" } };
        QTest::newRow("token endpoint html") << QJsonObject { { "mode", "html" }, { "path", "/token" } };
        QTest::newRow("token endpoint empty") << QJsonObject { { "mode", "empty" }, { "path", "/token" } };
        QTest::newRow("userinfo 401") << QJsonObject { { "mode", "unauthorized" }, { "path", "/v1/userinfo" } };
        QTest::newRow("userinfo html") << QJsonObject { { "mode", "html" }, { "path", "/v1/userinfo" } };
        QTest::newRow("token endpoint 307 to another host")
            << QJsonObject { { "mode", "redirect" }, { "status", 307 }, { "path", "/token" } };
        QTest::newRow("userinfo 302 to another host")
            << QJsonObject { { "mode", "redirect" }, { "status", 302 }, { "path", "/v1/userinfo" } };
        QTest::newRow("oversized token answer") << QJsonObject { { "mode", "huge" }, { "path", "/token" } };
        // The code is good for one exchange: it is not sent again after a 429.
        QTest::newRow("token endpoint 429") << QJsonObject { { "mode", "rateLimited" }, { "path", "/token" } };
    }
    void signInFailures()
    {
        QFETCH(QJsonObject, misbehaviour);
        Fixture f(m_fakes);
        QVERIFY(!m_fakes.misbehave(QStringLiteral("google-signin"), misbehaviour).isEmpty());
        QSignalSpy signing(f.manager.get(), &GoogleOAuthManager::signingInChanged);
        QVERIFY(f.manager->startAuthorization());
        // Waits for the state itself, since a failed sign-in has no signedIn signal to wait for.
        QVERIFY(QTest::qWaitFor([&f] { return !f.manager->isSigningIn(); }, quorent_test::waitDeadlineMs));
        QVERIFY(f.manager->errorMessage().has_value());
        QVERIFY(!f.manager->errorMessage()->isEmpty());
        QVERIFY(f.manager->accounts().isEmpty());
        QVERIFY(!f.manager->isAuthorized());
        // Holds for the user info rows too: a token that was received must not stay stored while
        // no account owns it.
        QVERIFY(f.memory->items().isEmpty());
        // Neither the code nor a token went to another host.
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("google-signin")), QJsonArray());
        QCOMPARE(countRequests(m_fakes, QStringLiteral("google-signin"), "POST", "/token"), 1);
    }

    void notSetUpSaysSo()
    {
        Fixture f(m_fakes);
        // The manager was built with a client id in place, so this also requires the setting to be
        // read when a sign-in starts, not when the manager is made.
        settings::googleOAuthClientId.write(f.defaults, QString());
        QVERIFY(!f.manager->startAuthorization());
        QVERIFY(f.manager->errorMessage().has_value());
        // The missing setting has to be noticed first: no browser is opened and no port is left
        // listening.
        QVERIFY(f.browsers.isEmpty());
        QVERIFY(!f.manager->loopback().isListening());
    }

    void refresh_data()
    {
        // An empty expected value stands for a refresh that yields no token. The requests column
        // counts every POST to the token endpoint, retries included.
        QTest::addColumn<QString>("storedRefresh");
        QTest::addColumn<QJsonObject>("misbehaviour");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        QTest::newRow("no refresh token stored") << QString() << QJsonObject() << QString() << 0;
        QTest::newRow("accepted") << "known-refresh" << QJsonObject() << "fresh-access" << 1;
        QTest::newRow("refused by Google") << "unknown-refresh" << QJsonObject() << QString() << 1;
        QTest::newRow("server error") << "known-refresh" << QJsonObject { { "mode", "serverError" } } << QString() << 1;
        QTest::newRow("empty body") << "known-refresh" << QJsonObject { { "mode", "empty" } } << QString() << 1;
        // A 307 would repeat the form, refresh token and all, at the other host.
        QTest::newRow("307 to another host")
            << "known-refresh" << QJsonObject { { "mode", "redirect" }, { "status", 307 } } << QString() << 1;
        QTest::newRow("oversized answer") << "known-refresh" << QJsonObject { { "mode", "huge" } } << QString() << 1;
        // A refresh is safe to send again after the wait asked.
        QTest::newRow("429, then success")
            << "known-refresh" << QJsonObject { { "mode", "rateLimited" } } << "fresh-access" << 2;
        // Two refusals against two requests show that there is one retry and no more: the first
        // 429 is followed by a second try, and the second 429 ends the refresh.
        QTest::newRow("429 twice") << "known-refresh" << QJsonObject { { "mode", "rateLimited" }, { "times", 2 } }
                                   << QString() << 2;
    }
    void refresh()
    {
        QFETCH(QString, storedRefresh);
        QFETCH(QJsonObject, misbehaviour);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        // Only known-refresh is registered, which is what turns the unknown-refresh row into a
        // refusal. The new access token differs from the stored stale-access, so a replaced item
        // can be told from an untouched one.
        QVERIFY(m_fakes.setState(QStringLiteral("google-signin"),
            QJsonObject { { "refreshTokens", QJsonArray { "known-refresh" } }, { "accessToken", "fresh-access" } },
            true));
        if (!misbehaviour.isEmpty())
            QVERIFY(!m_fakes.misbehave(QStringLiteral("google-signin"), misbehaviour).isEmpty());
        Fixture f(m_fakes);
        f.storeTokens(kSub, QStringLiteral("stale-access"), storedRefresh);
        // The callback has to come exactly once. It may come during the call or later, as the wait
        // below accepts both, and the short extra wait after it gives a second call the chance to
        // show up.
        int calls = 0;
        std::optional<QString> got;
        f.manager->refreshAccessToken({ kSub, kEmail }, [&](std::optional<QString> token) {
            ++calls;
            got = token;
        });
        QVERIFY(QTest::qWaitFor([&calls] { return calls > 0; }, quorent_test::waitDeadlineMs));
        QTest::qWait(20);
        QCOMPARE(calls, 1);
        // No token and an empty token compare equal here, so the failure rows can expect an empty
        // string.
        QCOMPARE(got.value_or(QString()), expected);
        // A failed refresh leaves the old access token in place: "accepted" ends with fresh-access
        // stored, "429 twice" still with stale-access.
        QCOMPARE(f.item(QStringLiteral("google_access_token_") + kSub),
            expected.isEmpty() ? QStringLiteral("stale-access") : expected);
        // The refresh token survives every outcome, a refusal included, so a failed refresh alone
        // does not throw the sign-in away.
        QCOMPARE(f.item(QStringLiteral("google_refresh_token_") + kSub), storedRefresh);
        QCOMPARE(countRequests(m_fakes, QStringLiteral("google-signin"), "POST", "/token"), requests);
        QCOMPARE(m_fakes.trapRequests(QStringLiteral("google-signin")), QJsonArray());
    }

    void startUpSelectsTheFirstAccount_data()
    {
        QTest::addColumn<QByteArray>("accounts");
        QTest::addColumn<QVariantList>("selection");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSet<QString>>("selected");
        QTest::newRow("two accounts") << QByteArray(R"([{"id":"a","email":"a@x"},{"id":"b","email":"b@x"}])")
                                      << QVariantList { "cal-1", "cal-2" } << 2 << QSet<QString> { "cal-1", "cal-2" };
        // One entry that is not a string voids the whole list: cal-1 and 7 give an empty
        // selection, not cal-1 alone.
        QTest::newRow("selection with a number")
            << QByteArray(R"([{"id":"a","email":"a@x"}])") << QVariantList { "cal-1", 7 } << 1 << QSet<QString>();
        QTest::newRow("not a list of accounts")
            << QByteArray(R"({"id":"a"})") << QVariantList() << 0 << QSet<QString>();
        // An entry lacking a field is dropped, so no account is left to select and the stored
        // cal-1 is not reported either.
        QTest::newRow("account without e-mail")
            << QByteArray(R"([{"id":"a"}])") << QVariantList { "cal-1" } << 0 << QSet<QString>();
    }
    void startUpSelectsTheFirstAccount()
    {
        QFETCH(QByteArray, accounts);
        QFETCH(QVariantList, selection);
        QFETCH(int, count);
        QFETCH(QSet<QString>, selected);
        Fixture f(m_fakes);
        f.defaults.set(QStringLiteral("google_accounts"), accounts);
        // Stored for account "a", the first in each list, so the selection comes back only if that
        // account is the one selected at the start.
        f.defaults.set(QStringLiteral("selected_google_calendar_ids_a"), selection);
        // The fixture's first manager started on empty defaults. A second one is needed to read
        // what was just stored.
        f.makeManager();
        QCOMPARE(f.manager->accounts().size(), count);
        QCOMPARE(f.manager->isAuthorized(), count > 0);
        QCOMPARE(f.manager->selectedAccount().has_value(), count > 0);
        QCOMPARE(f.manager->selectedCalendarIDs(), selected);
        // Restoring accounts works from the stored data alone, without asking the sign-in server.
        QVERIFY(m_fakes.requests(QStringLiteral("google-signin")).isEmpty());
    }

    void disconnectRemovesOnlyThisAccount()
    {
        const bool real = inKeyringSession();
        // On a CI machine the keyring variant is required, so its absence fails the test.
        // Elsewhere the test falls back to the in-memory backend.
        if (!real && qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("needs the private keyring session of run_keychain_secret_service.sh");
        Fixture f(m_fakes, real);
        const GoogleAccount ada { QStringLiteral("sub-ada"), QStringLiteral("ada@example.com") };
        const GoogleAccount bob { QStringLiteral("sub-bob"), QStringLiteral("bob@example.com") };
        // The order matters: ada is added first and is therefore the account selected after the
        // restart below.
        f.manager->accountsManager().addAccount(ada.id, ada.email);
        f.manager->accountsManager().addAccount(bob.id, bob.email);
        f.storeTokens(ada.id, QStringLiteral("ada-access"), QStringLiteral("ada-refresh"));
        f.storeTokens(bob.id, QStringLiteral("bob-access"), QStringLiteral("bob-refresh"));
        f.manager->saveSelectedCalendarIDs({ QStringLiteral("cal-1") }, ada.id);
        f.makeManager(); // starts with ada selected
        // The foreign item shares the user attribute and differs in the server attribute, so a
        // removal that matched on the account name alone would take it as well.
        if (real) {
            // Another program's item under the same account name stays.
            QCOMPARE(secretTool({ QStringLiteral("store"), QStringLiteral("--label=other"), QStringLiteral("server"),
                                    QStringLiteral("org.example.other"), QStringLiteral("user"),
                                    QStringLiteral("google_access_token_sub-ada") },
                         "other-secret")
                         .exitCode,
                0);
        }
        QVariantList usage;
        // Each event adds two entries, the name and then its properties, so values 0 and 1 below
        // belong to the first event. It is set after makeManager(), because a new manager does not
        // know the old one's recorder.
        f.manager->setUsageRecorder([&usage](const QString& event, const QVariantMap& p) { usage << event << p; });
        QCOMPARE(f.manager->selectedAccount(), std::optional<GoogleAccount>(ada));

        // The checks follow without running the event loop, so the account, the selection and the
        // tokens must be gone by the time this returns.
        f.manager->disconnect(ada);

        QCOMPARE(f.manager->accounts(), QList<GoogleAccount> { bob });
        // The selection becomes empty; it does not move on to bob, who is still connected.
        QCOMPARE(f.manager->selectedAccount(), std::nullopt);
        QVERIFY(!f.manager->isAuthorized());
        QCOMPARE(f.item(QStringLiteral("google_access_token_sub-ada")), QString());
        QCOMPARE(f.item(QStringLiteral("google_refresh_token_sub-ada")), QString());
        QCOMPARE(f.item(QStringLiteral("google_access_token_sub-bob")), QStringLiteral("bob-access"));
        QCOMPARE(f.item(QStringLiteral("google_refresh_token_sub-bob")), QStringLiteral("bob-refresh"));
        // The choice of calendars outlives the account: disconnecting removes the account entry
        // and its two tokens, not this setting.
        QCOMPARE(f.manager->selectedCalendarIDs(ada.id), QSet<QString> { QStringLiteral("cal-1") });
        QCOMPARE(usage.value(0).toString(), QStringLiteral("integration_disconnected"));
        QCOMPARE(usage.value(1).toMap().value(QStringLiteral("type")).toString(), QStringLiteral("google_calendar"));
        const QJsonArray stored = QJsonDocument::fromJson(f.defaults.data(QStringLiteral("google_accounts"))).array();
        QCOMPARE(stored.size(), 1);
        if (real) {
            // Looks into the keyring with a separate program, so the result does not depend on the
            // store's own idea of what it deleted. The same output must lack this program's item
            // and still show the foreign one.
            const QByteArray adaAccess = searchAccount(QStringLiteral("google_access_token_sub-ada"));
            QVERIFY2(!adaAccess.contains("com.movrallc.quorent"), adaAccess.constData());
            QVERIFY2(adaAccess.contains("org.example.other"), adaAccess.constData());
            QVERIFY(!searchAccount(QStringLiteral("google_refresh_token_sub-ada")).contains("com.movrallc.quorent"));
            QVERIFY(searchAccount(QStringLiteral("google_access_token_sub-bob")).contains("com.movrallc.quorent"));
            QVERIFY(searchAccount(QStringLiteral("google_refresh_token_sub-bob")).contains("com.movrallc.quorent"));
        } else {
            // Four tokens were stored and ada's two are gone, which leaves bob's access and
            // refresh token.
            QCOMPARE(f.memory->items().size(), 2);
        }

        // Disconnecting the other, unselected account leaves the selection alone.
        f.manager->disconnect(bob);
        QVERIFY(f.manager->accounts().isEmpty());
    }
};

// Runs with a core application and no display. The event loop it provides is what the spies, the
// loopback and the network requests depend on.
QTEST_GUILESS_MAIN(TestGoogleOAuth)
#include "tst_googleoauth.moc"
