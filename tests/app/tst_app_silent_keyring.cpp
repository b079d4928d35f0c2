// The real binary with a keyring that never answers: on a private session
// bus where a name of the Secret Service takes every call and never replies,
// under Xvfb with a tray, with integrations set up in its settings. The
// launch finishes, the tray icon opens the drawer at once, and the local API
// waits for its token without holding anything up.
#include "support/AppHome.h"
#include "support/Processes.h"
#include "support/SilentSecretService.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <optional>

namespace {

constexpr int kTrayHeight = 26;
// Generous for a loaded two-core machine; a launch that waits on the keyring
// takes minutes.
constexpr int kStepWait = 30000;

bool eventually(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

QStringList ids(const QByteArray& text)
{
    QStringList out;
    for (const QString& line : QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.trimmed();
    return out;
}

} // namespace

class AppSilentKeyringTest : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;
    QProcess m_app;
    QByteArray m_output;

private slots:
    void initTestCase()
    {
        for (const char* tool : { "Xvfb", "openbox", "trayer", "xdotool", "xwininfo" }) {
            if (!haveTool(tool)) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    QFAIL(qPrintable(QStringLiteral("required tool missing in CI: %1").arg(QLatin1String(tool))));
                QSKIP(qPrintable(QStringLiteral("tool not installed: %1").arg(QLatin1String(tool))));
            }
        }
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run through tests/support/run_on_private_bus.sh");
    }

    void cleanup()
    {
        stopProcess(m_app);
        m_desktop.stop();
    }

    void launchesAndAnswersWhileTheKeyringIsSilent()
    {
        SilentSecretService silent;
        silent.start();
        QTRY_VERIFY_WITH_TIMEOUT(silent.ready.loadAcquire() != 0, 10000);
        QCOMPARE(silent.ready.loadAcquire(), 1);
        const auto stopSilent = qScopeGuard([&silent] {
            silent.quit();
            silent.wait(10000);
        });

        m_desktop.start(QSize(1280, 800), kStepWait);
        if (QTest::currentTestFailed())
            return;
        m_desktop.startTray(
            { "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height",
                QString::number(kTrayHeight), "--tint", "0x303030", "--transparent", "true", "--alpha", "0" },
            kStepWait);
        if (QTest::currentTestFailed())
            return;

        // Integrations a user has set up: each looks for its token at launch.
        AppHome home({
            { QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", true) },
            { QStringLiteral("gitlab_domain"), AppHome::typed("string", QStringLiteral("gitlab.example.org")) },
            { QStringLiteral("jira_domain"), AppHome::typed("string", QStringLiteral("example.atlassian.net")) },
            { QStringLiteral("jira_email"), AppHome::typed("string", QStringLiteral("me@example.org")) },
            { QStringLiteral("notionDatabaseID"), AppHome::typed("string", QStringLiteral("0123456789abcdef")) },
        });
        QVERIFY(home.isValid());
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        // The private session bus of the launcher, shared with the silent keyring.
        QProcessEnvironment env = home.environment(m_desktop.environment());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The Secret Service, not a desktop's own wallet.
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString());
        env.insert(QStringLiteral("DESKTOP_SESSION"), QString());
        env.remove(QStringLiteral("KDE_FULL_SESSION"));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer launch;
        launch.start();
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));

        // Every launch step runs; none waits for the keyring.
        QVERIFY2(eventually(
                     [&] {
                         m_output += m_app.readAll();
                         return m_output.contains("[AppDelegate] launched with");
                     },
                     kStepWait),
            m_output.constData());
        qInfo("launched in %lld ms", launch.elapsed());
        QVERIFY(silent.calls.loadAcquire() > 0);

        // The tray icon opens the drawer at once: the app takes the click.
        std::optional<QRect> tray;
        QVERIFY(eventually([&] { return (tray = trayerFrame()).has_value(); }, kStepWait));
        QElapsedTimer answer;
        answer.start();
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(tray->center().x()), QString::number(tray->center().y()), "click", "1" }));
        QVERIFY2(eventually([&] { return drawerShown(); }, 10000), "the drawer did not open");
        qInfo("drawer shown %lld ms after the click", answer.elapsed());

        // The API still waits for its token, and says so.
        m_output += m_app.readAll();
        QVERIFY2(!m_output.contains("[QuorentLocalServer] Listening"), m_output.constData());

        m_app.terminate();
        QVERIFY2(m_app.waitForFinished(15000), "quorent did not exit after SIGTERM");
        m_output += m_app.readAll();
        QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_app.exitCode() == 0, m_output.constData());
    }

private:
    std::optional<QRect> trayerFrame()
    {
        for (const QString& id : ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--class", "trayer" }))) {
            const X11Desktop::Window window = m_desktop.window(id);
            if (window.viewable && window.frame.width() > 4 && window.frame.height() > 4)
                return window.frame;
        }
        return std::nullopt;
    }

    bool drawerShown()
    {
        for (const QString& id :
            ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", "^Quorent$" }))) {
            const X11Desktop::Window window = m_desktop.window(id);
            if (window.viewable && window.frame.width() >= 600 && window.frame.height() > 400)
                return true;
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(AppSilentKeyringTest)
#include "tst_app_silent_keyring.moc"
