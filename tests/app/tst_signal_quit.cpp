// The real app on a private X server with a window open that does not close
// on its own (the first-launch consent window, also after a damaged settings
// file, the message about a settings file it leaves alone, an update alert):
// SIGTERM, SIGINT and SIGHUP end it with code 0 within two seconds, and the
// change made just before is saved (a file left alone stays as it was); a
// signal while it is still starting ends it the same way.
#include "support/AppHome.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "support/XvfbServer.h"
#include "updates/FakeHttpServer.h"
#include "updates/SigningKey.h"
#include "updates/UpdateChecker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>
#include <utility>

namespace {

// A release record signed with `key`, newer than any build.
QJsonObject signedRelease(const SigningKey& key)
{
    UpdateChecker::ReleaseRecord record;
    record.version = QStringLiteral("999.0.0");
    record.minimumOSVersion = QStringLiteral("1.0");
    record.downloadUrl = QStringLiteral("https://downloads.quorent.test/Quorent.zip");
    record.sha256Checksum = QString(64, QLatin1Char('a'));
    record.releaseNotes = QStringLiteral("A test release.");
    record.publishedAt = QStringLiteral("2026-02-20T10:30:00Z");
    const QJsonObject latest { { QStringLiteral("version"), record.version },
        { QStringLiteral("minimumOSVersion"), record.minimumOSVersion },
        { QStringLiteral("downloadUrl"), record.downloadUrl },
        { QStringLiteral("sha256Checksum"), record.sha256Checksum },
        { QStringLiteral("releaseNotes"), record.releaseNotes }, { QStringLiteral("critical"), false },
        { QStringLiteral("signature"), key.sign(UpdateChecker::signedText(record)) },
        { QStringLiteral("publishedAt"), record.publishedAt } };
    return { { QStringLiteral("success"), true }, { QStringLiteral("updateAvailable"), true },
        { QStringLiteral("latest"), latest } };
}

// The titles of the windows mapped on the display.
QString windowTree()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
    tree.waitForFinished(5000);
    return QString::fromUtf8(tree.readAllStandardOutput());
}

// The app on this test's X server, its output and errors read as one.
void start(QProcess& app, const AppHome& home, const QList<std::pair<QString, QString>>& extra = {})
{
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUORENT_BINARY), {});
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

// Whether the app, sent `signalNumber`, ended by itself with code 0; what it
// said is added to `output`.
bool quitsOnSignal(QProcess& app, int signalNumber, QString& output)
{
    if (::kill(pid_t(app.processId()), signalNumber) != 0)
        return false;
    const bool finished = app.waitForFinished(quorent_test::waitDeadlineMs);
    output += QString::fromUtf8(app.readAll());
    if (!finished) {
        stop(app);
        output += QStringLiteral("\n(still running)");
        return false;
    }
    output
        += QStringLiteral("\n(ended: %1 %2)")
               .arg(app.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code") : QStringLiteral("signal"))
               .arg(app.exitCode());
    return app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0;
}

} // namespace

class SignalQuitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XvfbServer> m_xvfb;

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("xwininfo");
        m_xvfb = std::make_unique<XvfbServer>();
        QVERIFY(m_xvfb->isRunning());
    }

    void quitsWhateverWindowIsOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("signalNumber");
        const std::pair<const char*, int> quitSignals[]
            = { { "SIGTERM", SIGTERM }, { "SIGINT", SIGINT }, { "SIGHUP", SIGHUP } };
        for (const char* window : { "consent", "cut settings file", "newer settings file", "update alert" })
            for (const auto& [name, number] : quitSignals)
                QTest::addRow("%s, %s", window, name) << QString::fromLatin1(window) << number;
    }

    void quitsWhateverWindowIsOpen()
    {
        QFETCH(QString, window);
        QFETCH(int, signalNumber);

        SigningKey key;
        FakeHttpServer updates;
        QVERIFY(updates.isListening());
        updates.route(QStringLiteral("/api/updates/latest"),
            { 200, QJsonDocument(signedRelease(key)).toJson(QJsonDocument::Compact) });

        QJsonObject values;
        QString title = QStringLiteral("Help Improve Quorent");
        if (window == QLatin1String("consent")) {
            values.insert(QStringLiteral("analyticsConsentShown"), AppHome::typed("bool", false));
        } else if (window == QLatin1String("update alert")) {
            values.insert(QStringLiteral("updateChecker_apiBase"), AppHome::typed("string", updates.base()));
            values.insert(QStringLiteral("updateChecker_publicKey"), AppHome::typed("string", key.publicKeyBase64()));
            title = QStringLiteral("Quorent 999.0.0 is available");
        } else if (window == QLatin1String("newer settings file")) {
            title = QStringLiteral("Your data is opened read-only");
        }
        AppHome home(values);
        QVERIFY(home.isValid());
        // A file cut off mid-way (a full disk, a crash) is set aside and the
        // app starts afresh, consent window included; one of a newer version
        // is opened read-only and says so.
        const bool readOnly = window == QLatin1String("newer settings file");
        if (window == QLatin1String("cut settings file")) {
            QFile file(home.settingsPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(file.size() / 2));
        } else if (readOnly) {
            QFile file(home.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"format":"quorent-defaults","version":9,"values":{}})");
        }
        const QByteArray settingsBefore = [&] {
            QFile file(home.settingsPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        const QJsonObject task = AppHome::task(QStringLiteral("Saved when signalled"),
            QDateTime::currentDateTime().addSecs(3600), QDateTime::currentDateTime().addSecs(7200));
        QProcess app;
        start(app, home, { { QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task) } });
        QVERIFY(app.waitForStarted());
        QString output;
        const auto follow = [&] {
            output += QString::fromUtf8(app.readAll());
            return output.contains(QLatin1String("[Test] task added")) && windowTree().contains(title);
        };
        QTRY_VERIFY2(follow(), qPrintable(output + windowTree()));

        // An app stuck in a window's own event loop would never end.
        QVERIFY2(quitsOnSignal(app, signalNumber, output), qPrintable(output));
        if (readOnly) {
            QFile file(home.settingsPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), settingsBefore);
            return;
        }
        const QByteArray saved = home.savedTasks();
        QVERIFY2(saved.contains(task.value(QStringLiteral("id")).toString().toUtf8()), saved.constData());
    }

    // A logout's signal while the app is still starting (its windows and
    // services being made) is taken once the first loop runs: the app quits
    // as after any signal, rather than ending at once.
    void quitsWhenSignalledDuringTheStart_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void quitsWhenSignalledDuringTheStart()
    {
        QFETCH(int, signalNumber);
        AppHome home;
        QVERIFY(home.isValid());
        // What a killed write left: the app says it removed it early in its
        // start, on a worker, while the main thread goes on making the app.
        const QString leftover
            = home.filePath(QStringLiteral(".config/Quorent/defaults.json.quorent.tmp-0123456789ab"));
        {
            QFile file(leftover);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600), QFileDevice::FileModificationTime));
        }
        QProcess app;
        start(app, home);
        QVERIFY(app.waitForStarted());
        QString output;
        // Watched without the event loop's pauses, so the signal goes as soon as it is said.
        QElapsedTimer waited;
        waited.start();
        while (!output.contains(QLatin1String("removed what a killed write left"))
            && waited.elapsed() < quorent_test::waitDeadlineMs && app.state() == QProcess::Running) {
            app.waitForReadyRead(10);
            output += QString::fromUtf8(app.readAll());
        }
        QVERIFY2(output.contains(QLatin1String("removed what a killed write left")), qPrintable(output));
        QVERIFY2(quitsOnSignal(app, signalNumber, output), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("signal %1, quitting").arg(signalNumber)), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(SignalQuitTest)
#include "tst_signal_quit.moc"
