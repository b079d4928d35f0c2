// The real app on a private X server with a window manager: a block that
// ends three seconds after it starts raises exactly one alert window, of the
// alert's size, in the middle of the screen, above other windows and without
// taking the focus. Screenshots go to artifacts/ for a look.

#include "support/AppHome.h"
#include "support/TestSupport.h"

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

constexpr qint64 kReferenceDateEpoch = 978307200; // 2001-01-01 UTC
const QSize kScreen(1280, 800);

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

class TestAlertsX11 : public QObject {
    Q_OBJECT

    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;

private slots:
    void cleanup()
    {
        stop(m_wm);
        stop(m_xvfb);
    }

    void endedBlockRaisesOneCentredAlert_data();
    void endedBlockRaisesOneCentredAlert();

private:
    QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    // Visible top-level windows titled as the alerts are, by their role.
    QStringList alertWindows(QStringList* roles = nullptr)
    {
        const QStringList ids = run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Block ended$") })
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (roles) {
            roles->clear();
            for (const QString& id : ids) {
                const QString role
                    = run(QStringLiteral("xprop"), { QStringLiteral("-id"), id, QStringLiteral("WM_WINDOW_ROLE") });
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\"([^\"]*)\"")).match(role);
                *roles << (m.hasMatch() ? m.captured(1) : QString());
            }
        }
        return ids;
    }

    QRect geometryOf(const QString& id)
    {
        const QString info = run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
        const auto number = [&info](const char* label) {
            const QRegularExpressionMatch m
                = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)")).match(info);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        return QRect(
            number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
    }

    bool windowManagerReady()
    {
        return run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
            .contains(QStringLiteral("window id"));
    }
};

void TestAlertsX11::endedBlockRaisesOneCentredAlert_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("logLine");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("popup") << "popupWindowEnabled"
                           << "quorent-block-end-popup" << QByteArray("[Alerts] block-end popup for")
                           << QRect((kScreen.width() - 460) / 2, (kScreen.height() - 340) / 2, 460, 340)
                           << QStringList({ "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR" });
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
    for (const char* tool : { "Xvfb", "openbox", "xdotool", "xwininfo", "xprop" }) {
        if (have(tool))
            continue;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(QStringLiteral("required tool missing in CI: ") + QLatin1String(tool)));
        QSKIP(qPrintable(QStringLiteral("tool not installed: ") + QLatin1String(tool)));
    }

    // A display of our own, with a window manager that honours the state hints.
    m_xvfb.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    QVERIFY2(m_xvfb.waitForStarted(10000), qPrintable(m_xvfb.errorString()));
    QByteArray number;
    QTRY_VERIFY_WITH_TIMEOUT((number += m_xvfb.readAllStandardOutput(), number.contains('\n')), 15000);
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("XAUTHORITY"));
    m_wm.setProcessEnvironment(env);
    m_wm.setProcessChannelMode(QProcess::MergedChannels);
    // On a busy machine the window manager can take a while to own the
    // screen, or lose a race with the new display and quit: start it again then.
    for (int attempt = 0; attempt < 2 && !windowManagerReady(); ++attempt) {
        if (m_wm.state() == QProcess::NotRunning) {
            m_wm.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
            QVERIFY2(m_wm.waitForStarted(10000), qPrintable(m_wm.errorString()));
        }
        for (int wait = 0; wait < 300 && m_wm.state() != QProcess::NotRunning && !windowManagerReady(); ++wait)
            QTest::qWait(100);
    }
    QVERIFY2(windowManagerReady(), m_wm.readAll().constData());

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
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    appEnv.insert(
        QStringLiteral("QUORENT_TEST_ADD_TASK"), QString::fromUtf8(QJsonDocument(task).toJson(QJsonDocument::Compact)));
    appEnv.insert(QStringLiteral("QUORENT_TEST_TASK_FROM_NOW"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(appEnv);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUORENT_BINARY), {});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += app.readAll(), output.contains("[Test] task added")), 30000);
    QVERIFY2(alertWindows().isEmpty(), "an alert before the block ended");
    QTRY_VERIFY_WITH_TIMEOUT((output += app.readAll(), output.contains(logLine)), 15000);

    QStringList roles;
    QTRY_COMPARE_WITH_TIMEOUT(alertWindows(&roles).size(), 1, 10000);
    QCOMPARE(roles, QStringList({ role }));
    const QString id = alertWindows().first();
    QTRY_COMPARE_WITH_TIMEOUT(geometryOf(id), frame, 5000);

    const QString props = run(QStringLiteral("xprop"),
        { QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP"),
            QStringLiteral("WM_HINTS") });
    for (const QString& state : states)
        QVERIFY2(props.contains(state), qPrintable(props));
    QVERIFY2(props.contains(QStringLiteral("Client accepts input or input focus: False")), qPrintable(props));

    if (have("import"))
        run(QStringLiteral("import"),
            { QStringLiteral("-window"), QStringLiteral("root"),
                artifactDir() + QStringLiteral("/x11-%1.png").arg(role) });

    // Still exactly one once the two-second detection window has passed: the
    // end is announced once. A real process on the wall clock, so real time.
    QTest::qWait(2500);
    QCOMPARE(alertWindows().size(), 1);
    output += app.readAll();
    QCOMPARE(output.count("[Alerts] block-end"), 1);

    stop(app);
}

QTEST_GUILESS_MAIN(TestAlertsX11)
#include "tst_alerts_x11.moc"
