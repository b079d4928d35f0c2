// The real quorent binary on a private X server with a window manager
// (Xvfb + openbox): the drawer opens flush with the right screen edge, stays
// open for a click inside it and closes on a click outside; under a top panel
// that reserves room (trayer with a partial strut, holding the tray) it opens
// below the panel, so the tray icon stays free to close it again. All checked
// from outside with xdotool, xwininfo and xprop. At the default log level a
// whole session (start, add a task, open and close the drawer, quit) prints
// nothing.

#include "support/AppHome.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <optional>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

} // namespace

class DrawerX11Test : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;
    QProcess m_app;
    QByteArray m_appOutput;
    QProcessEnvironment m_env;

private slots:
    void cleanup()
    {
        stopProcess(m_app);
        m_desktop.stop();
        m_appOutput.clear();
    }

    void opensFlushRightAndClosesOnAnOutsideClick()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("openbox");
        QUORENT_REQUIRE_TOOL("xdotool");
        QUORENT_REQUIRE_TOOL("xwininfo");
        QUORENT_REQUIRE_TOOL("xprop");
        startDesktop();
        if (QTest::currentTestFailed())
            return;
        AppHome home;
        QVERIFY(home.isValid());
        startApp(home);

        // The toggle hot key, Ctrl+Alt+Space, as a user would press it.
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+alt+space" }));
        QTRY_VERIFY(appSaid("[Drawer] showing on screen"));
        std::optional<QString> drawer;
        QTRY_VERIFY((drawer = findDrawer()).has_value());

        const int height = qRound(0.55 * kScreenHeight);
        const QRect expected(kScreenWidth - 720, 0, 720, height);
        QTRY_COMPARE(m_desktop.window(*drawer).frame, expected);
        QVERIFY(m_desktop.window(*drawer).viewable);
        screenshot(QStringLiteral("drawer-x11-open.png"));

        // A click inside leaves it open (the outside-click watch starts a moment after showing).
        QTRY_VERIFY(appSaid("[Drawer] watching clicks outside"));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "mousemove", "1000", "200", "click", "1" }));
        QTest::qWait(800);
        QVERIFY2(m_desktop.window(*drawer).viewable, m_appOutput.constData());

        // A click on the desktop slides it out.
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "mousemove", "100", "700", "click", "1" }));
        QTRY_VERIFY(!m_desktop.window(*drawer).viewable);
        // Closed by the click itself, not by a later loss of focus.
        QVERIFY(appSaid("[Drawer] sliding out"));
        QVERIFY2(!m_appOutput.contains("no click monitor"), m_appOutput.constData());
        const qsizetype closed = m_appOutput.indexOf("[Drawer] sliding out");
        const qsizetype focusLost = m_appOutput.indexOf("[Drawer] lost the focus (closing: false");
        QVERIFY2(focusLost < 0 || focusLost > closed, m_appOutput.constData());
        screenshot(QStringLiteral("drawer-x11-closed.png"));
    }

    void opensBelowATopPanelAndLeavesTheTrayFree()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("openbox");
        QUORENT_REQUIRE_TOOL("trayer");
        QUORENT_REQUIRE_TOOL("xdotool");
        QUORENT_REQUIRE_TOOL("xwininfo");
        QUORENT_REQUIRE_TOOL("xprop");
        startDesktop();
        if (QTest::currentTestFailed())
            return;
        // A top panel holding the tray, reserving its height for itself.
        constexpr int panelHeight = 30;
        m_desktop.startTray({ "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                QString::number(panelHeight), "--SetDockType", "true", "--SetPartialStrut", "true",
                                "--tint", "0x303030", "--transparent", "true", "--alpha", "0" },
            30000);
        if (QTest::currentTestFailed())
            return;
        // The window manager has taken the panel's room off the work area.
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop.output(QStringLiteral("xprop"), { "-root", "_NET_WORKAREA" })
                                     .contains(QByteArray("= 0, ") + QByteArray::number(panelHeight) + ","),
            30000);

        AppHome home;
        QVERIFY(home.isValid());
        startApp(home);
        QTRY_VERIFY(appSaid("[Tray] icon shown"));
        const std::optional<QRect> tray = trayerFrame();
        QVERIFY(tray.has_value());
        QVERIFY2(
            tray->bottom() < panelHeight, qPrintable(QStringLiteral("tray at %1,%2").arg(tray->x()).arg(tray->y())));

        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+alt+space" }));
        std::optional<QString> drawer;
        QTRY_VERIFY((drawer = findDrawer()).has_value());
        const int height = qRound(0.55 * (kScreenHeight - panelHeight));
        const QRect expected(kScreenWidth - 720, panelHeight, 720, height);
        QTRY_COMPARE(m_desktop.window(*drawer).frame, expected);
        QVERIFY(!m_desktop.window(*drawer).frame.intersects(*tray));
        screenshot(QStringLiteral("drawer-x11-below-top-panel.png"));

        // The tray icon is still there to be clicked, and it closes the drawer.
        QTRY_VERIFY(appSaid("[Drawer] watching clicks outside"));
        const QPoint icon = tray->center();
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(icon.x()), QString::number(icon.y()), "click", "1" }));
        QTRY_VERIFY(!m_desktop.window(*drawer).viewable);
        QVERIFY2(appSaid("[Drawer] toggled"), m_appOutput.constData());
        // And opens it again (a click of its own, not the second half of a double click).
        QTest::qWait(800); // longer than the desktop's double-click time (400 ms)
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "click", "1" }));
        QTRY_VERIFY((drawer = findDrawer()).has_value());
        QTRY_COMPARE(m_desktop.window(*drawer).frame, expected);
    }

    void printsNothingAtTheDefaultLevel()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("openbox");
        QUORENT_REQUIRE_TOOL("xdotool");
        QUORENT_REQUIRE_TOOL("xwininfo");
        startDesktop();
        if (QTest::currentTestFailed())
            return;
        AppHome home;
        QVERIFY(home.isValid());
        QTemporaryDir runtime; // created private, as a session's runtime folder is
        QVERIFY(runtime.isValid());
        const QString title = QStringLiteral("Quiet block ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(3600);
        const QJsonObject task = AppHome::task(title, start, start.addSecs(1800));

        QProcessEnvironment env = home.environment(m_env);
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-test-bus"));
        env.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"), AppHome::addTaskValue(task));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(quorent_test::waitDeadlineMs), qPrintable(m_app.errorString()));

        // Nothing in the log says when the hot key is in place: press it
        // until the drawer shows, giving each press long enough to show it on
        // a busy machine (a second press would close it again).
        std::optional<QString> drawer;
        for (int attempt = 0; attempt < 6 && !drawer; ++attempt) {
            QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+alt+space" }));
            QDeadlineTimer pressed(10000);
            while (!(drawer = findDrawer()) && !pressed.hasExpired())
                QTest::qWait(100);
        }
        QVERIFY2(drawer.has_value(), m_app.readAll().constData());
        QTest::qWait(800); // let it settle, then close it the same way
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+alt+space" }));
        QTRY_VERIFY(!m_desktop.window(*drawer).viewable);

        m_app.terminate();
        QVERIFY(m_app.waitForFinished(quorent_test::waitDeadlineMs));
        QCOMPARE(m_app.exitCode(), 0);
        const QByteArray printed = m_app.readAll();
        QVERIFY2(printed.isEmpty(), printed.constData());

        QVERIFY(home.savedTasks().contains(title.toUtf8()));
    }

private:
    void startApp(const AppHome& home)
    {
        QProcessEnvironment env = home.environment(m_env);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No session bus: the classic tray, and nothing reaches a real desktop's panel.
        env.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-test-bus"));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(quorent_test::waitDeadlineMs), qPrintable(m_app.errorString()));
        QTRY_VERIFY(appSaid("[AppDelegate] launched"));
    }

    // The tray panel's frame on screen.
    std::optional<QRect> trayerFrame()
    {
        const QStringList ids
            = QString::fromLatin1(m_desktop.output(QStringLiteral("xdotool"), { "search", "--class", "trayer" }))
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            const X11Desktop::Window window = m_desktop.window(id.trimmed());
            if (window.viewable && window.frame.width() > 1 && window.frame.height() > 1)
                return window.frame;
        }
        return std::nullopt;
    }

    void startDesktop()
    {
        m_desktop.start(QSize(kScreenWidth, kScreenHeight), 30000);
        m_env = m_desktop.environment();
    }

    bool appSaid(const char* line)
    {
        m_appOutput += m_app.readAll();
        return m_appOutput.contains(line);
    }

    // The drawer is the app's visible window named after it.
    std::optional<QString> findDrawer()
    {
        const QStringList ids = QString::fromLatin1(
            m_desktop.output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", "^Quorent$" }))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (ids.size() != 1)
            return std::nullopt;
        return ids.first().trimmed();
    }

    void screenshot(const QString& name)
    {
        if (!haveTool("import"))
            return;
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(dir);
        m_desktop.run(QStringLiteral("import"), { "-window", "root", dir + QLatin1Char('/') + name });
    }
};

QTEST_GUILESS_MAIN(DrawerX11Test)
#include "tst_drawer_x11.moc"
