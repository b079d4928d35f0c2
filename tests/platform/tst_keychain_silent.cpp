// The Secret Service backend with a keyring that takes every call and never
// replies, on a private session bus: a blocking call gives up after a short
// wait, later ones fail at once while the main thread keeps its beat, and a
// keyring that answers again is used again.
#include "platform/KeychainStore.h"
#include "support/HostileWatch.h"
#include "support/LogCapture.h"
#include "support/SilentSecretService.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("com.movrallc.quorent.test");

// The worst lateness of the main thread's beat while `work` runs (from the
// event loop), less what a loaded machine's other work made it wait.
qint64 worstLateness(const std::function<void()>& work, int runMs)
{
    HostileWatch watch;
    QTimer trigger;
    trigger.setInterval(50);
    QObject::connect(&trigger, &QTimer::timeout, work);
    trigger.start();
    QTest::qWait(runMs);
    watch.stop();
    return watch.worstGapMs() - HostileWatch::beatMs;
}

} // namespace

class TestKeychainSilent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run through tests/support/run_on_private_bus.sh");
        // The Secret Service, not a desktop's own wallet.
        qputenv("XDG_CURRENT_DESKTOP", "");
        qputenv("DESKTOP_SESSION", "");
        qunsetenv("KDE_FULL_SESSION");
    }

    void aSilentKeyringFailsBlockingCallsFast()
    {
        auto silent = std::make_unique<SilentSecretService>();
        silent->start();
        QTRY_VERIFY_WITH_TIMEOUT(silent->ready.loadAcquire() != 0, 10000);
        const auto stop = qScopeGuard([&silent] {
            if (!silent)
                return;
            silent->quit();
            silent->wait(10000);
        });
        QCOMPARE(silent->ready.loadAcquire(), 1);

        LogCapture log;
        auto owned = std::make_unique<SecretServiceKeychainBackend>(120000, 1000);
        SecretServiceKeychainBackend& backend = *owned;
        KeychainStore store(std::move(owned));

        // The first call waits a short while, not the job's two minutes.
        QElapsedTimer timer;
        timer.start();
        const KeychainResult first = store.loadString(kService, QStringLiteral("first"));
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(first.failed());
        QCOMPARE(first.code, -2);
        QVERIFY(backend.isSilent());
        QVERIFY(silent->calls.loadAcquire() > 0);

        // Later calls, of every kind, do not wait at all: the event loop
        // keeps its beat while they are made over and over.
        int made = 0;
        bool allFailed = true;
        const qint64 worst = worstLateness(
            [&] {
                allFailed = store.loadString(kService, QStringLiteral("later")).failed() && allFailed;
                allFailed
                    = store.saveString(kService, QStringLiteral("later"), QStringLiteral("x")).failed() && allFailed;
                allFailed = store.remove(kService, QStringLiteral("later")).failed() && allFailed;
                ++made;
            },
            1500);
        QVERIFY(made > 5);
        QVERIFY(allFailed);
        QVERIFY2(worst < 100, qPrintable(QString::number(worst)));
        QVERIFY(backend.isSilent());
        // Told once for each kind of call, not for every call.
        QCOMPARE(log.warnings().filter(QStringLiteral("read failed")).size(), 1);

        // A keyring that answers again is used again: calls made while it
        // counts as silent ask it, without waiting.
        silent->answerProperties.storeRelease(1);
        QTRY_VERIFY_WITH_TIMEOUT(
            !backend.isSilent() || (store.loadString(kService, QStringLiteral("again")), false), 30000);
    }
};

QTEST_GUILESS_MAIN(TestKeychainSilent)
#include "tst_keychain_silent.moc"
