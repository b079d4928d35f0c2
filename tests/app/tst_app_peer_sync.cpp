#include "support/AppHome.h"

#include <QProcess>
#include <QTest>

namespace {

void stop(QProcess& app)
{
    if (app.state() == QProcess::NotRunning)
        return;
    app.terminate();
    if (!app.waitForFinished(15000)) {
        app.kill();
        app.waitForFinished(5000);
    }
}

} // namespace

// Two copies of the app on one machine, with local network sync on, one
// sync folder (so one account) and one discovery folder: each starts peer
// sync at launch and verifies the other over TLS on 127.0.0.1.
class TestAppPeerSync : public QObject {
    Q_OBJECT
private slots:
    void twoAppsVerifyEachOther()
    {
        QTemporaryDir shared, discovery;
        QVERIFY(shared.isValid() && discovery.isValid());
        const QJsonObject values { { QStringLiteral("syncFolderPath"), AppHome::typed("string", shared.path()) },
            { QStringLiteral("localNetworkSyncEnabled"), AppHome::typed("bool", true) } };
        AppHome homeA(values), homeB(values);
        QVERIFY(homeA.isValid() && homeB.isValid());

        QProcess apps[2];
        AppHome* homes[2] = { &homeA, &homeB };
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment env = homes[i]->offscreenEnvironment();
            env.insert(QStringLiteral("QUORENT_PEER_DISCOVERY_DIR"), discovery.path());
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorent.sync.peer.info=true"));
            apps[i].setProcessEnvironment(env);
            apps[i].setProcessChannelMode(QProcess::MergedChannels);
            apps[i].start(QStringLiteral(QUORENT_BINARY), {});
            QVERIFY2(apps[i].waitForStarted(10000), qPrintable(apps[i].errorString()));
        }
        QByteArray out[2];
        auto verified
            = [&](int i) { return (out[i] += apps[i].readAll()).contains("[LocalPeerSync] LAN peer verified"); };
        QTRY_VERIFY_WITH_TIMEOUT(verified(0), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(verified(1), 30000);

        for (int i = 0; i < 2; ++i) {
            stop(apps[i]);
            out[i] += apps[i].readAll();
            QCOMPARE(apps[i].exitCode(), 0);
            // Nothing but the verification was worth a line.
            for (const QByteArray& line : out[i].split('\n'))
                QVERIFY2(!line.contains("[LocalPeerSync]") || line.contains("LAN peer verified"), line.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestAppPeerSync)
#include "tst_app_peer_sync.moc"
