// The local task API with a keyring that does not answer: start() returns
// at once, the main thread keeps running, and the server listens once the
// keyring hands over the token. Runs on a private session bus where a name
// of the Secret Service accepts every call and never replies.

#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "support/FreePort.h"
#include "support/HeldKeychainBackend.h"
#include "support/HostileWatch.h"
#include "support/LogCapture.h"
#include "support/OwnTime.h"
#include "support/SilentSecretService.h"

#include <QDBusConnection>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Members are declared in the order they depend on each other: the store takes defaults and clock,
// and the server is handed all of them. C++ destroys them in reverse, so the server goes first and
// the temporary directory last. Keep that order when adding a member.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    TaskManager store { defaults, clock };
    std::unique_ptr<KeychainStore> keychain;
    std::unique_ptr<QuorentLocalServer> server;

    // The backend is moved into the keychain store, so a test that wants to drive it must take its
    // reference before building the fixture.
    explicit Fixture(std::unique_ptr<KeychainBackend> backend)
        : keychain(std::make_unique<KeychainStore>(std::move(backend)))
    {
        server = std::make_unique<QuorentLocalServer>(defaults, store, *keychain, clock,
            dir.filePath(QStringLiteral("support")), dir.filePath(QStringLiteral("home")));
    }
};

} // namespace

class TestLocalApiKeyring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The Secret Service, not a desktop's own wallet.
        qputenv("XDG_CURRENT_DESKTOP", "");
        qputenv("DESKTOP_SESSION", "");
        qunsetenv("KDE_FULL_SESSION");
    }

    void startWaitsForTheKeyringWithoutBlocking_data();
    void startWaitsForTheKeyringWithoutBlocking();
    void stopWhileWaitingStartsNothingLater();
    void aLongWaitIsToldOnceInTheLog_data();
    void aLongWaitIsToldOnceInTheLog();
    void aKeyringThatNeverRepliesStallsNothing();
};

void TestLocalApiKeyring::startWaitsForTheKeyringWithoutBlocking_data()
{
    // Carried as an int so that the enum needs no metatype for QFETCH; the test casts it back.
    QTest::addColumn<int>("readStatus"); // KeychainResult::Status
    // True where a write must also be answered before the server listens.
    QTest::addColumn<bool>("saved");

    QTest::newRow("token stored") << int(KeychainResult::Status::ok) << false;
    QTest::newRow("no token yet") << int(KeychainResult::Status::notFound) << true;
    QTest::newRow("keyring failed") << int(KeychainResult::Status::failed) << false;
}

void TestLocalApiKeyring::startWaitsForTheKeyringWithoutBlocking()
{
    QFETCH(int, readStatus);
    QFETCH(bool, saved);

    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& backend = *owned;
    Fixture f(std::move(owned));
    QuorentLocalServer& server = *f.server;
    // The spy is attached before restart(), so the change into waiting is counted as well: one
    // signal for waiting, a second once the server runs.
    QSignalSpy state(&server, &QuorentLocalServer::stateChanged);
    server.restart(freePort());
    QVERIFY(!server.isRunning());
    QVERIFY(server.isWaitingForKeyring());
    QCOMPARE(state.count(), 1);
    // A second start while waiting asks nothing more.
    server.start();
    QCOMPARE(backend.held.size(), 1);

    const QString stored = QStringLiteral("0123456789abcdef0123456789abcdef");
    const auto status = KeychainResult::Status(readStatus);
    // Only the failed row expects this warning. It has to be announced before answer() delivers
    // the failure, and Qt Test fails the row if the message never comes.
    if (status == KeychainResult::Status::failed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("read failed for .*/mcp_server_token")));
    // answer() returns a label for the request it completed, so this checks both the kind of call
    // and its key, not just that something was pending.
    QCOMPARE(
        backend.answer(status == KeychainResult::Status::ok  ? KeychainResult::success(stored.toUtf8())
                : status == KeychainResult::Status::notFound ? KeychainResult::missing()
                                                             : KeychainResult::failure(1, QStringLiteral("locked"))),
        QStringLiteral("read mcp_server_token"));
    if (saved) {
        // Listening waits for the new token to be stored.
        QVERIFY(!server.isRunning());
        QVERIFY(server.isWaitingForKeyring());
        // The missing token led to a second request. The first answer completed the read, this one
        // completes the write, and only then may the server run.
        QCOMPARE(backend.answer(KeychainResult::success()), QStringLiteral("write mcp_server_token"));
        QCOMPARE(QString::fromUtf8(backend.written), server.token());
    }
    QVERIFY(server.isRunning());
    QVERIFY(!server.isWaitingForKeyring());
    // Still two with the extra write step: storing a new token announces no state of its own.
    QCOMPARE(state.count(), 2);
    if (status == KeychainResult::Status::ok)
        QCOMPARE(server.token(), stored);
    // Holds for the failed row too: the server runs with a 32-character token although the read
    // gave none, and the empty queue below shows that no write was left pending for it.
    QCOMPARE(server.token().size(), 32);
    QVERIFY(backend.held.isEmpty());
    QCOMPARE(backend.blockingCalls, 0);
}

void TestLocalApiKeyring::stopWhileWaitingStartsNothingLater()
{
    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& backend = *owned;
    Fixture f(std::move(owned));
    QuorentLocalServer& server = *f.server;
    server.restart(freePort());
    // Attached after restart(), so the signal for entering the wait is not counted and the one
    // expected below belongs to stop().
    QSignalSpy state(&server, &QuorentLocalServer::stateChanged);
    server.stop();
    QCOMPARE(state.count(), 1);
    QVERIFY(!server.isWaitingForKeyring());
    // The read outlives stop() and is answered late; the reply must not bring the server up.
    backend.answer(KeychainResult::success("0123456789abcdef0123456789abcdef"));
    QVERIFY(!server.isRunning());
    // The token read serves the next start at once.
    server.start();
    // No further answer is given here, so running straight after start() means the token came from
    // the earlier reply.
    QVERIFY(server.isRunning());
}

void TestLocalApiKeyring::aLongWaitIsToldOnceInTheLog_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("told");
    QTest::newRow("keyring silent") << QString() << 1;
    QTest::newRow("answered in time") << QStringLiteral("answer") << 0;
    QTest::newRow("stopped") << QStringLiteral("stop") << 0;
}

// The manual clock stands one millisecond short of the notice when the row's action happens, then
// crosses it. With the keyring silent the count goes 0, 1, 1; after an answer or a stop it stays
// 0, 0, 0.
void TestLocalApiKeyring::aLongWaitIsToldOnceInTheLog()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, told);
    auto owned = std::make_unique<HeldKeychainBackend>();
    HeldKeychainBackend& backend = *owned;
    Fixture f(std::move(owned));
    LogCapture log;
    f.server->restart(freePort());
    f.clock.advance(QuorentLocalServer::keyringNoticeMs - 1);
    if (meanwhile == QLatin1String("answer"))
        backend.answer(KeychainResult::success("0123456789abcdef0123456789abcdef"));
    else if (meanwhile == QLatin1String("stop"))
        f.server->stop();
    // Filters the captured lines afresh on each call, so the same check serves before, at and long
    // after the limit.
    const auto toldLines = [&log] {
        return log.lines().filter(QStringLiteral("Waiting for the keyring to hand over the API token")).size();
    };
    QCOMPARE(toldLines(), 0);
    f.clock.advance(1);
    QCOMPARE(toldLines(), told);
    // Told once, however long the keyring stays silent.
    f.clock.advance(10 * QuorentLocalServer::keyringNoticeMs);
    QCOMPARE(toldLines(), told);
}

void TestLocalApiKeyring::aKeyringThatNeverRepliesStallsNothing()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus: run through tests/support/run_on_private_bus.sh");
    SilentSecretService silent;
    silent.start();
    // Zero means the service is still starting. Waiting for any other value, then comparing with
    // 1, makes a different outcome fail at once instead of running out the ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(silent.ready.loadAcquire() != 0, 10000);
    QCOMPARE(silent.ready.loadAcquire(), 1);

    {
        // The inner scope destroys the fixture while the silent service is still up, so tearing
        // down a server that is still waiting is exercised too.
        Fixture f(std::make_unique<SecretServiceKeychainBackend>(120000));
        QuorentLocalServer& server = *f.server;
        // Timed less the time the thread stood ready while a loaded machine ran others.
        OwnTime timer;
        server.restart(freePort());
        const qint64 took = timer.elapsedMs();
        QVERIFY2(took < 100, qPrintable(QString::number(took)));
        QVERIFY(server.isWaitingForKeyring());

        // The main thread keeps its beat while the keyring holds the call.
        HostileWatch watch;
        // qWait() keeps processing events, which a plain sleep would not, so the watch sees the
        // main thread as it runs in use.
        QTest::qWait(2000);
        watch.stop();
        QUORENT_VERIFY_HOSTILE_WATCH(watch);
        // The keyring was really asked, and is still silent.
        QVERIFY(silent.calls.loadAcquire() > 0);
        QVERIFY(server.isWaitingForKeyring());
        QVERIFY(!server.isRunning());
    }
    silent.quit();
    // The service is a local object, so it has to have finished before the function returns and
    // destroys it.
    QVERIFY(silent.wait(10000));
}

// Runs on a QCoreApplication: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestLocalApiKeyring)
#include "tst_localapi_keyring.moc"
