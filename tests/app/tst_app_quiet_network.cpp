// The real app, launched as a new user has it (default settings), calls out to
// nobody: no name is looked up and no connection opened. It runs in a network
// namespace of its own, so nothing could leave the machine anyway, under
// strace, which records every attempt to reach an internet address. A second
// launch with an update service named shows that such an attempt is seen.

#include "support/AppHome.h"
#include "support/Processes.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>

namespace {

// The calls in strace's log that reach for an IPv4 or IPv6 address (a name
// lookup is one to port 53).
QStringList internetCalls(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression call(QStringLiteral(R"(\b(connect|sendto|sendmsg)\(.*sa_family=AF_INET6?\b)"));
    QStringList calls;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (call.match(QString::fromUtf8(line)).hasMatch())
            calls << QString::fromUtf8(line);
    return calls;
}

// The traced app's process id: the first one strace's log names.
qint64 tracedPid(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return log.readLine().split(' ').value(0).toLongLong();
}

} // namespace

class TestAppQuietNetwork : public QObject {
    Q_OBJECT
private slots:
    void launchCallsOutOnlyWhenAServiceIsSet_data()
    {
        QTest::addColumn<QString>("updateService");
        QTest::addColumn<bool>("callsOut");
        QTest::newRow("default settings") << QString() << false;
        // .invalid is never a real name (RFC 6761); inside the namespace the
        // lookup fails at once in any case.
        QTest::newRow("an update service set") << "https://updates.quorent.invalid" << true;
    }
    void launchCallsOutOnlyWhenAServiceIsSet()
    {
        QUORENT_REQUIRE_TOOL("unshare");
        QUORENT_REQUIRE_TOOL("strace");
        // A user namespace where the machine allows one, else root's own.
        QString flags;
        for (const QString& candidate : { QStringLiteral("-rn"), QStringLiteral("-n") })
            if (flags.isEmpty() && runTool(QStringLiteral("unshare"), { candidate, QStringLiteral("true") }))
                flags = candidate;
        if (flags.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("unshare cannot make a network namespace in CI");
            QSKIP("unshare cannot make a network namespace here");
        }
        QFETCH(QString, updateService);
        QFETCH(bool, callsOut);

        AppHome home;
        QVERIFY(home.isValid());
        // AppHome points the update check at a closed local port; a new user has
        // the built-in address instead, or the one this row sets.
        QFile settings(home.settingsPath());
        QVERIFY(settings.remove());
        if (!updateService.isEmpty()) {
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(QJsonDocument(QJsonObject { { QStringLiteral("format"), QStringLiteral("quorent-defaults") },
                                             { QStringLiteral("version"), 1 },
                                             { QStringLiteral("values"),
                                                 QJsonObject { { QStringLiteral("updateChecker_apiBase"),
                                                     AppHome::typed("string", updateService) } } } })
                               .toJson());
            settings.close();
        }

        const QString log = home.filePath(QStringLiteral("strace.log"));
        QProcess app;
        app.setProcessEnvironment(home.offscreenEnvironment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral("unshare"),
            { flags, QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                QStringLiteral("trace=connect,sendto,sendmsg"), QStringLiteral("-o"), log,
                QStringLiteral(QUORENT_BINARY) });
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        const auto stop = qScopeGuard([&] {
            if (const qint64 pid = tracedPid(log); pid > 0)
                ::kill(pid_t(pid), SIGTERM); // the app quits; strace and unshare follow
            if (!app.waitForFinished(20000))
                stopProcess(app);
        });
        QByteArray out;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (out += app.readAll(), out.contains("[AppDelegate] launched")), out.constData(), 60000);
        if (callsOut) {
            QTRY_VERIFY2_WITH_TIMEOUT(
                !internetCalls(log).isEmpty(), "the update check's name lookup was not seen", 30000);
            return;
        }
        // Quiet is seen only over time: the launch's own calls would start
        // within moments of the launch (the row above sees its lookup in well
        // under a second), so a few seconds of nothing is the answer.
        QTest::qWait(5000);
        const QStringList calls = internetCalls(log);
        QVERIFY2(calls.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestAppQuietNetwork)
#include "tst_app_quiet_network.moc"
