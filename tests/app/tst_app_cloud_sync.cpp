#include "support/AppHome.h"

#include <QProcess>
#include <QTest>
#include <QUuid>

namespace {

QProcessEnvironment appEnvironment(const AppHome& home)
{
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-test-bus"));
    return env;
}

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

// Lines of a normal run that speak of sync problems.
void verifyQuietAboutSync(const QByteArray& out)
{
    for (const QByteArray& line : out.split('\n'))
        QVERIFY2(!line.contains("[Ck") && !line.contains("[CloudSync") && !line.contains("[SyncFolder")
                && !line.contains("[CloudKeyValue"),
            line.constData());
}

} // namespace

// Two copies of the app, each with its own home, share one sync folder: a
// task made in one reaches the other's saved store, and so does a setting.
class TestAppCloudSync : public QObject {
    Q_OBJECT
private slots:
    void taskMadeInOneAppearsInTheOther()
    {
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        const QJsonObject sync { { QStringLiteral("syncFolderPath"), AppHome::typed("string", shared.path()) } };
        AppHome homeA(sync), homeB(sync);
        QVERIFY(homeA.isValid() && homeB.isValid());

        QProcess b;
        b.setProcessEnvironment(appEnvironment(homeB));
        b.setProcessChannelMode(QProcess::MergedChannels);
        b.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(b.waitForStarted(10000), qPrintable(b.errorString()));

        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString title = QStringLiteral("Synced block ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject task = AppHome::task(title, now.addSecs(60 * 60), now.addSecs(90 * 60));
        QProcess a;
        QProcessEnvironment envA = appEnvironment(homeA);
        envA.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task));
        a.setProcessEnvironment(envA);
        a.setProcessChannelMode(QProcess::MergedChannels);
        a.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(a.waitForStarted(10000), qPrintable(a.errorString()));

        QByteArray outA;
        QTRY_VERIFY_WITH_TIMEOUT((outA += a.readAll(), outA.contains("[Test] task added")), 20000);
        // A record file for it in the shared folder, then in B's saved store.
        const QString record = shared.filePath(QStringLiteral("iCloud.com.quorent.QuorentApp/zones/QuorentZone/%1.json")
                                                   .arg(task.value(QStringLiteral("id")).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(homeB.savedTasks().contains(title.toUtf8()), 30000);

        stop(a);
        stop(b);
        const QByteArray outB = b.readAll();
        outA += a.readAll();
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        // A normal run prints nothing about sync.
        verifyQuietAboutSync(outA);
        verifyQuietAboutSync(outB);
    }

    // The theme chosen in one running app becomes the other's, and a later
    // change follows it; neither bounces back.
    void themeChangedInOneChangesTheOther()
    {
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        const QJsonObject sync { { QStringLiteral("syncFolderPath"), AppHome::typed("string", shared.path()) } };
        AppHome homeA(sync), homeB(sync);
        QVERIFY(homeA.isValid() && homeB.isValid());
        const auto theme = [](const AppHome& home) {
            return home.savedSetting(QStringLiteral("selectedTheme")).value(QStringLiteral("value")).toString();
        };

        QProcess b;
        b.setProcessEnvironment(appEnvironment(homeB));
        b.setProcessChannelMode(QProcess::MergedChannels);
        b.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(b.waitForStarted(10000), qPrintable(b.errorString()));
        QByteArray outB;
        QTRY_VERIFY_WITH_TIMEOUT((outB += b.readAll(), outB.contains("[AppDelegate] launched")), 20000);

        const auto withTheme = [&homeA](const char* name) {
            QProcessEnvironment env = appEnvironment(homeA);
            env.insert(QStringLiteral("QUORENT_TEST_SET_SETTINGS"),
                QStringLiteral("{\"selectedTheme\":\"%1\"}").arg(QLatin1String(name)));
            return env;
        };
        QProcess a;
        a.setProcessEnvironment(withTheme("Dark"));
        a.setProcessChannelMode(QProcess::MergedChannels);
        a.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(a.waitForStarted(10000), qPrintable(a.errorString()));
        QByteArray outA;
        QTRY_VERIFY_WITH_TIMEOUT((outA += a.readAll(), outA.contains("[Test] settings set")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(theme(homeB), QStringLiteral("Dark"), 30000);

        // A second launch on A's home hands its change to the running A.
        QProcess again;
        again.setProcessEnvironment(withTheme("Light"));
        again.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY(again.waitForFinished(20000));
        QCOMPARE(again.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(theme(homeB), QStringLiteral("Light"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            (outB += b.readAll(), outB.contains("SettingsSyncManagerDidApplyRemoteChanges")), 5000);
        // Some seconds on, both still hold the last choice.
        QTest::qWait(2500);
        QCOMPARE(theme(homeA), QStringLiteral("Light"));
        QCOMPARE(theme(homeB), QStringLiteral("Light"));

        stop(a);
        stop(b);
        outA += a.readAll();
        outB += b.readAll();
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        verifyQuietAboutSync(outA);
        verifyQuietAboutSync(outB);
    }
};

QTEST_GUILESS_MAIN(TestAppCloudSync)
#include "tst_app_cloud_sync.moc"
