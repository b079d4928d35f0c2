#include "support/AppHome.h"
#include "support/Processes.h"
#include "support/Waits.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QUuid>

namespace {

// Lines of a normal run that speak of sync problems.
void verifyQuietAboutSync(const QByteArray& out)
{
    for (const QByteArray& line : out.split('\n'))
        QVERIFY2(!line.contains("[Ck") && !line.contains("[CloudSync") && !line.contains("[SyncFolder")
                && !line.contains("[CloudKeyValue"),
            line.constData());
}

// The ids of the tasks a home's app saved.
QSet<QString> savedIds(const AppHome& home)
{
    QSet<QString> ids;
    const QJsonArray tasks = QJsonDocument::fromJson(home.savedTasks()).array();
    for (const QJsonValue& t : tasks)
        ids.insert(t.toObject().value(QStringLiteral("id")).toString());
    return ids;
}

int recordFiles(const QTemporaryDir& shared)
{
    return int(QDir(shared.filePath(QStringLiteral("iCloud.com.quorent.QuorentApp/zones/QuorentZone")))
                   .entryList({ QStringLiteral("*.json") }, QDir::Files)
                   .size());
}

// Starts the app on `home` and waits for its launch line.
bool launch(QProcess& app, const AppHome& home, QByteArray& out)
{
    app.setProcessEnvironment(home.offscreenEnvironment());
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUORENT_BINARY), {});
    if (!app.waitForStarted(10000))
        return false;
    return QTest::qWaitFor(
        [&] { return (out += app.readAll()).contains("[AppDelegate] launched"); }, quorent_test::waitDeadlineMs);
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
        b.setProcessEnvironment(homeB.offscreenEnvironment());
        b.setProcessChannelMode(QProcess::MergedChannels);
        b.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(b.waitForStarted(10000), qPrintable(b.errorString()));

        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString title = QStringLiteral("Synced block ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject task = AppHome::task(title, now.addSecs(60 * 60), now.addSecs(90 * 60));
        QProcess a;
        QProcessEnvironment envA = homeA.offscreenEnvironment();
        envA.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task));
        a.setProcessEnvironment(envA);
        a.setProcessChannelMode(QProcess::MergedChannels);
        a.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(a.waitForStarted(10000), qPrintable(a.errorString()));

        QByteArray outA;
        QTRY_VERIFY((outA += a.readAll(), outA.contains("[Test] task added")));
        // A record file for it in the shared folder, then in B's saved store.
        const QString record = shared.filePath(QStringLiteral("iCloud.com.quorent.QuorentApp/zones/QuorentZone/%1.json")
                                                   .arg(task.value(QStringLiteral("id")).toString()));
        QTRY_VERIFY(QFile::exists(record));
        QTRY_VERIFY_WITH_TIMEOUT(homeB.savedTasks().contains(title.toUtf8()), 30000);

        stopProcess(a, 15000);
        stopProcess(b, 15000);
        const QByteArray outB = b.readAll();
        outA += a.readAll();
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        // A normal run prints nothing about sync.
        verifyQuietAboutSync(outA);
        verifyQuietAboutSync(outB);
    }

    // A machine killed while it first receives, at several moments of that
    // fetch, holds every record after its next start, within its launch
    // fetch (well before the next poll); so does one whose saved tasks were
    // lost or damaged since.
    void killedWhileReceivingGetsEverythingAfterRestart_data()
    {
        QTest::addColumn<int>("killAfterMs"); // after the launch line; -2: once the sync state exists
        QTest::addColumn<QString>("damage"); // done to B's saved tasks after a full fetch instead
        QTest::newRow("killed at launch") << 0 << QString();
        // The moment the sync state is first kept: it may list records the
        // task store has not saved yet.
        QTest::newRow("killed as it first keeps its sync state") << -2 << QString();
        QTest::newRow("killed early in the fetch") << 300 << QString();
        QTest::newRow("killed late in the fetch") << 1000 << QString();
        QTest::newRow("saved tasks lost") << -1 << QStringLiteral("lost");
        QTest::newRow("saved tasks unreadable") << -1 << QStringLiteral("unreadable");
    }
    void killedWhileReceivingGetsEverythingAfterRestart()
    {
        QFETCH(int, killAfterMs);
        QFETCH(QString, damage);
        constexpr int count = 1000;
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        const QJsonObject sync { { QStringLiteral("syncFolderPath"), AppHome::typed("string", shared.path()) } };
        QJsonArray tasks;
        QSet<QString> made;
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(1);
        for (int i = 0; i < count; ++i) {
            const QJsonObject t
                = AppHome::task(QStringLiteral("Block %1").arg(i), start.addSecs(i * 60), start.addSecs(i * 60 + 30));
            made.insert(t.value(QStringLiteral("id")).toString());
            tasks.append(t);
        }
        QJsonObject seeded = sync;
        seeded.insert(QStringLiteral("LocalTasksStorage"),
            AppHome::typed(
                "data", QString::fromLatin1(QJsonDocument(tasks).toJson(QJsonDocument::Compact).toBase64())));
        AppHome homeA(seeded), homeB(sync);
        QVERIFY(homeA.isValid() && homeB.isValid());

        // A puts its tasks in the shared folder, then stops.
        {
            QProcess a;
            QByteArray outA;
            QVERIFY2(launch(a, homeA, outA), outA.constData());
            QTRY_VERIFY_WITH_TIMEOUT(recordFiles(shared) >= count, 60000);
            stopProcess(a, 15000);
        }

        QByteArray outB;
        if (damage.isEmpty()) {
            QProcess b;
            QVERIFY2(launch(b, homeB, outB), outB.constData());
            if (killAfterMs > 0)
                QTest::qWait(killAfterMs);
            if (killAfterMs == -2) {
                const QString state = homeB.filePath(QStringLiteral(".local/share/Quorent/sync-metadata.json"));
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(state), 30000);
            }
            b.kill();
            QVERIFY(b.waitForFinished(10000));
        } else {
            QProcess b;
            QVERIFY2(launch(b, homeB, outB), outB.constData());
            QTRY_COMPARE_WITH_TIMEOUT(savedIds(homeB).size(), count, 45000);
            stopProcess(b, 15000);
            // The saved task list is lost or unreadable; the sync state stays.
            QJsonObject values = QJsonDocument::fromJson([&] {
                QFile f(homeB.settingsPath());
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }())
                                     .object();
            QJsonObject inner = values.value(QStringLiteral("values")).toObject();
            QVERIFY(inner.contains(QStringLiteral("LocalTasksStorage")));
            if (damage == QLatin1String("lost"))
                inner.remove(QStringLiteral("LocalTasksStorage"));
            else
                inner.insert(QStringLiteral("LocalTasksStorage"),
                    AppHome::typed("data", QString::fromLatin1(QByteArray("[{\"id\": 7, \"title\": [").toBase64())));
            values.insert(QStringLiteral("values"), inner);
            QFile f(homeB.settingsPath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QJsonDocument(values).toJson());
            f.close();
            QVERIFY(savedIds(homeB).isEmpty());
        }

        // Started again, B's launch fetch brings every record; the next
        // poll is a minute away, so this is that fetch's doing.
        QProcess again;
        QByteArray outAgain;
        QVERIFY2(launch(again, homeB, outAgain), outAgain.constData());
        QTRY_COMPARE_WITH_TIMEOUT(savedIds(homeB).size(), count, 45000);
        QCOMPARE(savedIds(homeB), made);
        stopProcess(again, 15000);
        QCOMPARE(again.exitCode(), 0);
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
        b.setProcessEnvironment(homeB.offscreenEnvironment());
        b.setProcessChannelMode(QProcess::MergedChannels);
        b.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(b.waitForStarted(10000), qPrintable(b.errorString()));
        QByteArray outB;
        QTRY_VERIFY((outB += b.readAll(), outB.contains("[AppDelegate] launched")));

        const auto withTheme = [&homeA](const char* name) {
            QProcessEnvironment env = homeA.offscreenEnvironment();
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
        QTRY_VERIFY((outA += a.readAll(), outA.contains("[Test] settings set")));
        QTRY_COMPARE_WITH_TIMEOUT(theme(homeB), QStringLiteral("Dark"), 30000);

        // A second launch on A's home hands its change to the running A.
        QProcess again;
        again.setProcessEnvironment(withTheme("Light"));
        again.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY(again.waitForFinished(20000));
        QCOMPARE(again.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(theme(homeB), QStringLiteral("Light"), 30000);
        QTRY_VERIFY((outB += b.readAll(), outB.contains("SettingsSyncManagerDidApplyRemoteChanges")));
        // Some seconds on, both still hold the last choice.
        QTest::qWait(2500);
        QCOMPARE(theme(homeA), QStringLiteral("Light"));
        QCOMPARE(theme(homeB), QStringLiteral("Light"));

        stopProcess(a, 15000);
        stopProcess(b, 15000);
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
