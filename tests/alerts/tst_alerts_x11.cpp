// The real app on a private X server with a window manager: a block that
// ends three seconds after it starts raises exactly one alert window, of the
// alert's size, in the middle of the screen, above other windows and without
// taking the focus. Screenshots go to artifacts/ for a look.

#include "support/AppHome.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// Runs one scenario per data row: it starts a private display, writes settings that switch on one
// kind of alert, and hands the app a short block as JSON in its environment. From then on the app
// is a black box, followed through its log output and through X11 tools that list windows and read
// their properties. The log gives the order of events: task added, no alert yet, block ended, then
// the window checks. Block times count seconds from the 2001 reference date, so Unix times have
// this constant subtracted.
constexpr qint64 kReferenceDateEpoch = 978307200; // 2001-01-01 UTC
const QSize kScreen(1280, 800);

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestAlertsX11 : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;

private slots:
    // Qt Test runs this after each row, failed or skipped ones included, so early returns in the
    // test leave no display running.
    void cleanup() { m_desktop.stop(); }

    void endedBlockRaisesOneCentredAlert_data();
    void endedBlockRaisesOneCentredAlert();

private:
    QString run(const QString& program, const QStringList& arguments)
    {
        return QString::fromLocal8Bit(m_desktop.output(program, arguments));
    }

    // Visible top-level windows titled as the alerts are, by their role.
    QStringList alertWindows(QStringList* roles = nullptr)
    {
        // The anchors demand the whole title, and no match yields an empty list, since the blank
        // output line is skipped rather than counted as a window.
        const QStringList ids = run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Block ended$") })
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (roles) {
            roles->clear();
            for (const QString& id : ids) {
                const QString role
                    = run(QStringLiteral("xprop"), { QStringLiteral("-id"), id, QStringLiteral("WM_WINDOW_ROLE") });
                // xprop prints the role in quotes; a window without one adds an empty string,
                // which keeps roles in step with ids.
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\"([^\"]*)\"")).match(role);
                *roles << (m.hasMatch() ? m.captured(1) : QString());
            }
        }
        return ids;
    }
};

void TestAlertsX11::endedBlockRaisesOneCentredAlert_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("logLine");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QStringList>("states");
    // Centred on 1280x800, the 460x340 popup has its corner at (410, 230).
    QTest::newRow("popup") << "popupWindowEnabled"
                           << "quorent-block-end-popup" << QByteArray("[Alerts] block-end popup for")
                           << QRect((kScreen.width() - 460) / 2, (kScreen.height() - 340) / 2, 460, 340)
                           << QStringList({ "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR" });
    // 4294967295 is 0xFFFFFFFF, which the window manager standard uses for a window on all
    // desktops.
    QTest::newRow("full screen") << "fullscreenAlertsEnabled"
                                 << "quorent-block-end-fullscreen"
                                 << QByteArray("[Alerts] block-end full-screen alert for")
                                 << QRect(QPoint(0, 0), kScreen)
                                 << QStringList({ "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",
                                        "_NET_WM_DESKTOP(CARDINAL) = 4294967295" });
}

void TestAlertsX11::endedBlockRaisesOneCentredAlert()
{
    QFETCH(QString, setting);
    QFETCH(QString, role);
    QFETCH(QByteArray, logLine);
    QFETCH(QRect, frame);
    QFETCH(QStringList, states);
    // A missing tool skips the test on a developer's machine but fails it in CI, where a skip
    // could go unnoticed.
    for (const char* tool : { "Xvfb", "openbox", "xdotool", "xwininfo", "xprop" }) {
        if (haveTool(tool))
            continue;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(QStringLiteral("required tool missing in CI: ") + QLatin1String(tool)));
        QSKIP(qPrintable(QStringLiteral("tool not installed: ") + QLatin1String(tool)));
    }

    // A display of our own, with a window manager that honours the state hints.
    m_desktop.start(kScreen, 30000);
    // A failed check inside a helper returns only from that helper, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    const QProcessEnvironment env = m_desktop.environment();

    // Settings with the alert switched on.
    AppHome home({ { setting, AppHome::typed("bool", true) },
        { QStringLiteral("analyticsOptIn"), AppHome::typed("bool", false) } });
    QVERIFY(home.isValid());

    // The fixture block: three seconds long, from the moment the app adds it.
    const double start = double(QDateTime::currentSecsSinceEpoch() - kReferenceDateEpoch);
    const QJsonObject task {
        { QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() },
        { QStringLiteral("title"), QStringLiteral("Fixture block") },
        { QStringLiteral("emoji"), QStringLiteral("⏱") },
        { QStringLiteral("colorIndex"), 2 },
        { QStringLiteral("durationIndex"), 0 },
        { QStringLiteral("timeIndex"), 0 },
        { QStringLiteral("createdAt"), start },
        { QStringLiteral("startTime"), start },
        { QStringLiteral("endTime"), start + 3 },
        { QStringLiteral("isTimerTask"), false },
        { QStringLiteral("isCompleted"), false },
        { QStringLiteral("checklist"), QJsonArray() },
    };

    QProcessEnvironment appEnv = home.environment(env);
    // Forces the X11 backend, whatever platform the surrounding session selects.
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    appEnv.insert(
        QStringLiteral("QUORENT_TEST_ADD_TASK"), QString::fromUtf8(QJsonDocument(task).toJson(QJsonDocument::Compact)));
    // The times above are taken before launch, and a slow start could outlast three seconds; hence
    // the request to count from the adding.
    appEnv.insert(QStringLiteral("QUORENT_TEST_TASK_FROM_NOW"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(appEnv);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUORENT_BINARY), {});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    QByteArray output;
    // Each poll drains the pipe, so the text is accumulated: a marker split over two reads is
    // still found, and the final count sees the whole log.
    QTRY_VERIFY_WITH_TIMEOUT((output += app.readAll(), output.contains("[Test] task added")), 30000);
    QVERIFY2(alertWindows().isEmpty(), "an alert before the block ended");
    // The default five-second timeout leaves about two seconds beyond the block's length.
    QTRY_VERIFY((output += app.readAll(), output.contains(logLine)));

    QStringList roles;
    // The window may appear after its log line, hence the polling; roles is cleared on each try
    // and holds the last one's result.
    QTRY_COMPARE(alertWindows(&roles).size(), 1);
    QCOMPARE(roles, QStringList({ role }));
    const QString id = alertWindows().first();
    // The window manager may still be placing the window, so its frame is polled too.
    QTRY_COMPARE(m_desktop.window(id).frame, frame);

    const QString props = run(QStringLiteral("xprop"),
        { QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP"),
            QStringLiteral("WM_HINTS") });
    for (const QString& state : states)
        QVERIFY2(props.contains(state), qPrintable(props));
    // The input hint asks the window manager not to give this window the keyboard focus.
    QVERIFY2(props.contains(QStringLiteral("Client accepts input or input focus: False")), qPrintable(props));

    if (haveTool("import"))
        run(QStringLiteral("import"),
            { QStringLiteral("-window"), QStringLiteral("root"),
                artifactDir() + QStringLiteral("/x11-%1.png").arg(role) });

    // Still exactly one once the two-second detection window has passed: the
    // end is announced once. A real process on the wall clock, so real time.
    QTest::qWait(2500);
    // The window count alone would miss a second alert that replaced the first; the log count
    // below catches it, and its shorter prefix matches both kinds of alert.
    QCOMPARE(alertWindows().size(), 1);
    output += app.readAll();
    QCOMPARE(output.count("[Alerts] block-end"), 1);

    // A failed check returns before this call; the QProcess destructor then kills the app.
    stopProcess(app);
}

// Only the child process opens windows, so the test itself needs no display and can start before
// there is one.
QTEST_GUILESS_MAIN(TestAlertsX11)
#include "tst_alerts_x11.moc"
