// The real app with the local task API on, killed with SIGKILL: its
// discovery files stay, and a process that takes its port is handed no token
// by the connector that follows them; the next launch removes them whether
// the API is then off or on a port another process holds.
#include "support/AppHome.h"
#include "support/FreePort.h"
#include "support/Processes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <csignal>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so a poll can call
// this before the app has written the file and simply compare unequal until then.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets settings in the file the app keeps them in, as a user would between runs.
void setSettings(const AppHome& home, const QJsonObject& values)
{
    // Only the named keys inside "values" are replaced. Everything else in the root object and the
    // other stored values is read in and written back unchanged.
    QFile file(home.settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // The same QFile is opened again for writing below, and open() fails on a file that is still
    // open.
    file.close();
    QJsonObject stored = root.value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        stored.insert(it.key(), it.value());
    root.insert(QStringLiteral("values"), stored);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
}

} // namespace

// Runs the app binary twice as a child process in one temporary home. The first run is killed to
// leave its files behind, and the second must clear them.
class KilledApiTest : public QObject {
    Q_OBJECT

private slots:
    void nextLaunchRemovesWhatAKilledRunLeft_data()
    {
        QTest::addColumn<bool>("apiOn");
        QTest::newRow("API off at the next launch") << false;
        QTest::newRow("API on at the next launch, on a port another process holds") << true;
    }

    void nextLaunchRemovesWhatAKilledRunLeft()
    {
        QFETCH(bool, apiOn);
        // Where CI is "true" a missing node fails the test, so the connector half cannot drop out
        // of the automated runs as a mere skip.
        const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
            if (ci)
                QFAIL("node is needed to run the connector script");
            QSKIP("node is not installed");
        }
        // Chosen here rather than by the app, so that the test knows what mcp-port must contain
        // and can listen on the same number after the kill.
        const quint16 port = freePort();
        AppHome home({ { QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", true) },
            { QStringLiteral("mcpServerPort"), AppHome::typed("integer", port) } });
        QVERIFY(home.isValid());
        const QString support = home.filePath(QStringLiteral(".local/share/Quorent"));
        const QString portPath = support + QStringLiteral("/mcp-port");
        const QString tokenPath = support + QStringLiteral("/mcp-token");

        QProcess app;
        app.setProcessEnvironment(home.offscreenEnvironment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        // The comma expression drains the app's output on every poll, so a timeout prints the log
        // so far. Comparing the whole content also rejects a port file that is only half written.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (out += app.readAll(), readAll(portPath) == QByteArray::number(port)), out.constData(), 30000);
        // Kept from before the kill, to be searched for later in the bytes the connector sends.
        const QByteArray token = readAll(tokenPath);
        QVERIFY(!token.isEmpty());
        ::kill(pid_t(app.processId()), SIGKILL);
        // The port is given up only when the process has ended, so the listen() below has to come
        // after this wait.
        QVERIFY(app.waitForFinished(10000));
        // Nothing removed them: a killed app cannot.
        QCOMPARE(readAll(portPath), QByteArray::number(port));

        // Another process takes the port and answers like the app would.
        QTcpServer taker;
        QVERIFY(taker.listen(QHostAddress::LocalHost, port));
        QByteArray received;
        // One newConnection signal can stand for several waiting sockets, hence the loop. The
        // answer is a well-formed 200 whose body "[]" matches the content length of 2, so the
        // connector cannot turn it down for being malformed.
        connect(&taker, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = taker.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] {
                    received += socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\ncontent-type: application/json\r\ncontent-length: 2\r\n\r\n[]");
                });
        });
        QProcess connector;
        connector.start(QStringLiteral("node"), { support + QStringLiteral("/quorent-mcp.js") });
        QVERIFY(connector.waitForStarted(10000));
        connector.write(
            R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks","arguments":{}}})"
            "\n");
        // End of input tells the connector that no further request follows the one line written
        // above.
        connector.closeWriteChannel();
        // The taker lives in this same process and needs the event loop to accept and answer. A
        // blocking waitForFinished() would leave the connector without a reply.
        QTRY_VERIFY_WITH_TIMEOUT(connector.state() == QProcess::NotRunning, 30000);
        const QJsonObject result = QJsonDocument::fromJson(connector.readAllStandardOutput())
                                       .object()
                                       .value(QStringLiteral("result"))
                                       .toObject();
        QCOMPARE(result.value(QStringLiteral("isError")).toBool(), true);
        // Without this check the token check below would also pass for a connector that never
        // connected at all.
        QVERIFY2(!received.isEmpty(), "the connector did not reach the port named in the files");
        QVERIFY2(!received.contains(token), received.constData());

        // The next launch: the files name no one, whatever the API's setting.
        QTcpServer holder;
        // Port 0 lets the system pick a free port. The holder keeps it until the test ends, so the
        // app's own attempt to listen there must fail.
        if (apiOn) {
            QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
            setSettings(home, { { QStringLiteral("mcpServerPort"), AppHome::typed("integer", holder.serverPort()) } });
        } else {
            setSettings(home, { { QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", false) } });
        }
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        out.clear();
        // The log was cleared first, so a match can only come from the second run.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (out += app.readAll(), out.contains("[AppDelegate] launched")), out.constData(), 30000);
        if (apiOn)
            QTRY_VERIFY2_WITH_TIMEOUT((out += app.readAll(), out.contains("Failed to start")), out.constData(), 10000);
        QVERIFY(!QFileInfo::exists(portPath));
        QVERIFY(!QFileInfo::exists(tokenPath));
        stopProcess(app, 15000);
    }
};

// No GUI application object is needed in this process: the app under test runs as a child with its
// own offscreen environment.
QTEST_GUILESS_MAIN(KilledApiTest)
#include "tst_app_killed_api.moc"
