// Starts the real quorent binary (under Xvfb with a tray host when they are
// installed), waits for its tray icon, stops it with SIGTERM and checks the
// exit and the saved store.
#include "support/AppHome.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

namespace {

// The tray panel's height; its icons get a square slot no larger.
constexpr int kTrayHeight = 26;

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

bool ciRun() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

} // namespace

class AppTraySmokeTest : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;

private slots:
    void cleanup() { m_desktop.stop(); }

    void startsShowsTrayAndSavesOnSigterm_data()
    {
        QTest::addColumn<bool>("trayHost");
        QTest::newRow("with a tray host") << true;
        QTest::newRow("without a tray: runs and says so") << false;
    }

    void startsShowsTrayAndSavesOnSigterm()
    {
        QFETCH(bool, trayHost);
        if (ciRun()) {
            QUORENT_REQUIRE_TOOL("Xvfb");
            QUORENT_REQUIRE_TOOL("trayer");
            QUORENT_REQUIRE_TOOL("openbox");
            QUORENT_REQUIRE_TOOL("xwininfo");
        }
        const bool onX = haveTool("Xvfb");
        const bool withTray = trayHost && onX && haveTool("trayer") && haveTool("xwininfo");
        if (onX) {
            startDisplay(withTray);
            if (QTest::currentTestFailed())
                return;
        } else
            qInfo("Xvfb not installed: running on the offscreen platform, without a tray");

        AppHome home;
        QVERIFY(home.isValid());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString title = QStringLiteral("Smoke block ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject task = AppHome::task(title, now.addSecs(-10 * 60), now.addSecs(50 * 60));
        const QString iconPath
            = artifactDir() + (trayHost ? QStringLiteral("/tray-icon.png") : QStringLiteral("/tray-icon-no-host.png"));
        QFile::remove(iconPath);

        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), onX ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        // No session bus: the classic tray it is, and nothing reaches the
        // panel of a desktop the test happens to run in.
        env.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-test-bus"));
        if (onX)
            env.insert(QStringLiteral("DISPLAY"), m_desktop.environment().value(QStringLiteral("DISPLAY")));
        env.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task));
        env.insert(QStringLiteral("QUORENT_TEST_TRAY_ICON_PNG"), iconPath);

        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));

        QByteArray output;
        const QByteArray trayLine
            = withTray ? QByteArrayLiteral("[Tray] icon shown") : QByteArrayLiteral("[Tray] no system tray available");
        QTRY_VERIFY((output += app.readAll(), output.contains(trayLine) && output.contains("[Test] task added")));
        // The icon is redrawn by the tick once the block is in the store.
        QTRY_VERIFY(!QImage(iconPath).isNull());
        // Once launched, libraries with no use yet are still not loaded (libcrypto
        // comes with the request core's TLS library): the keyring's libraries
        // (libsecret, GIO) when there is no session bus to reach a keyring on,
        // the network information backends and Avahi while local network sync
        // is off, libical until a calendar file is read.
        QTRY_VERIFY((output += app.readAll(), output.contains("[AppDelegate] launched with")));
        // The stored list is taken over only once the icon is on screen (or
        // there is no tray to show it): a large one would delay its drawing.
        const qsizetype settled = output.indexOf("[Tray] icon settled");
        QVERIFY2(settled >= 0 && output.indexOf("stored tasks loaded") > settled, output.constData());
        const QByteArray maps = mappedFiles(app.processId());
        QVERIFY(maps.contains("libQt6Core.so"));
        for (const char* library :
            { "libsecret-1.so", "libgio-2.0.so", "libqnetworkmanager.so", "libavahi-client.so", "libical.so" })
            QVERIFY2(!maps.contains(library), library);
        if (withTray) {
            // Drawn at the size the tray gives it (not scaled down from a
            // larger picture), so its text is as large as the slot allows.
            // Redrawn by a tick once the tray has embedded the icon.
            QImage icon;
            QTRY_VERIFY2((icon = QImage(iconPath), !icon.isNull() && icon.width() <= kTrayHeight),
                qPrintable(QString::number(icon.width())));
        }
        if (withTray && haveTool("import")) {
            const QString screen = artifactDir() + QStringLiteral("/tray-screen.png");
            QProcess shot;
            shot.setProcessEnvironment(env);
            shot.start(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), screen });
            shot.waitForFinished(10000);
            // The tray's corner, enlarged for a look at the icon as a user sees it.
            const QImage full(screen);
            if (!full.isNull())
                full.copy(full.width() - 160, full.height() - kTrayHeight - 8, 160, kTrayHeight + 8)
                    .scaled(640, (kTrayHeight + 8) * 4, Qt::KeepAspectRatio, Qt::FastTransformation)
                    .save(artifactDir() + QStringLiteral("/tray-closeup.png"));
        }

        app.terminate(); // SIGTERM
        QVERIFY2(app.waitForFinished(15000), "quorent did not exit after SIGTERM");
        output += app.readAll();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, output.constData());
        QVERIFY(output.contains("signal 15, quitting"));
        QCOMPARE(output.count("no system tray available") + output.count("icon shown"), 1);

        QFile file(home.filePath(QStringLiteral(".config/Quorent/defaults.json")));
        QVERIFY2(file.open(QIODevice::ReadOnly), "no saved settings file");
        const QJsonObject values
            = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("values")).toObject();
        const QJsonObject stored = values.value(QStringLiteral("LocalTasksStorage")).toObject();
        QCOMPARE(stored.value(QStringLiteral("type")).toString(), QStringLiteral("data"));
        const QByteArray tasks = QByteArray::fromBase64(stored.value(QStringLiteral("value")).toString().toLatin1());
        QVERIFY2(tasks.contains(title.toUtf8()), tasks.constData());
        QVERIFY(values.contains(QStringLiteral("use24HourClock")));
    }

private:
    static QByteArray mappedFiles(qint64 pid)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    void startDisplay(bool withTray)
    {
        m_desktop.startServer(QSize(1280, 800), 30000);
        if (!withTray || QTest::currentTestFailed())
            return;
        // A window manager too, as on a real desktop, where it is openbox's
        // dock that holds the tray.
        if (haveTool("openbox")) {
            m_desktop.startWindowManager(30000);
            if (QTest::currentTestFailed())
                return;
        }
        // The tray host owns the tray selection once its panel window exists.
        m_desktop.startTray({ QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                                QStringLiteral("--height"), QString::number(kTrayHeight), QStringLiteral("--tint"),
                                QStringLiteral("0x303030"), QStringLiteral("--transparent"), QStringLiteral("true"),
                                QStringLiteral("--alpha"), QStringLiteral("0") },
            30000);
    }
};

QTEST_GUILESS_MAIN(AppTraySmokeTest)
#include "tst_app_tray_smoke.moc"
