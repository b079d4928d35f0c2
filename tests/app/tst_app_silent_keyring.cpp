// The real binary with a keyring that never answers: on a private session
// bus where a name of the Secret Service takes every call and never replies,
// under Xvfb with a tray, with integrations set up in its settings. The
// launch finishes; from the moment the tray icon shows until well after the
// keyring would count as silent, clicks on it toggle the drawer within 100 ms
// (a wait for the keyring in a nested event loop holds clicks back);
// nothing asks the keyring in a way that waits for it; and the local API
// waits for its token without holding anything up, and says so.
#include "support/AppHome.h"
#include "support/OwnTime.h"
#include "support/Processes.h"
#include "support/SilentSecretService.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <limits>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

constexpr int kTrayHeight = 26;
// Generous for a loaded two-core machine; a launch that waits on the keyring
// takes minutes.
constexpr int kStepWait = 30000;

bool eventually(const std::function<bool()>& condition, int ms) { return X11Desktop::eventually(condition, ms); }

// Watches the X server for a top-level window of at least `minimum` size
// being mapped, unmapped or moved: the drawer starting to open or to slide
// away, seen the moment the server does it, without polling a tool.
class ToggleWatch {
public:
    explicit ToggleWatch(const QByteArray& display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, it.data->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~ToggleWatch() { xcb_disconnect(m_connection); }
    ToggleWatch(const ToggleWatch&) = delete;
    ToggleWatch& operator=(const ToggleWatch&) = delete;

    bool isOk() const { return m_ok; }
    // Waits until no window has changed for `quietMs` (a slide has ended),
    // up to `ms`; the changes meanwhile are dropped.
    bool settle(int quietMs, int ms)
    {
        const QDeadlineTimer deadline(ms);
        QDeadlineTimer quiet(quietMs);
        while (!deadline.hasExpired()) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                free(event);
                quiet.setRemainingTime(quietMs);
            } else if (quiet.hasExpired()) {
                return true;
            } else {
                QThread::usleep(200);
            }
        }
        return false;
    }
    // Waits up to `ms` for the next change of such a window; true when one
    // came. Asleep until the server sends something, so that the thread's
    // wait for a core is part of the click's path, not of polling beside it.
    bool waitForToggle(const QSize& minimum, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                pollfd connection { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
                poll(&connection, 1, int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
                continue;
            }
            xcb_window_t window = XCB_NONE;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY)
                window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            else if (type == XCB_UNMAP_NOTIFY)
                window = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
            else if (type == XCB_CONFIGURE_NOTIFY)
                window = reinterpret_cast<xcb_configure_notify_event_t*>(event)->window;
            free(event);
            if (window != XCB_NONE && isAtLeast(window, minimum))
                return true;
        }
        return false;
    }

private:
    bool isAtLeast(xcb_window_t window, const QSize& minimum)
    {
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const bool big = geometry && geometry->width >= minimum.width() && geometry->height >= minimum.height();
        free(geometry);
        return big;
    }

    xcb_connection_t* m_connection = nullptr;
    bool m_ok = false;
};

const QString kClosedPort = QStringLiteral("http://127.0.0.1:9");

// A stored account list, as the calendar providers keep it.
QString accounts(const char* id, const char* email)
{
    const QJsonArray list { QJsonObject {
        { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("email"), QLatin1String(email) } } };
    return QString::fromLatin1(QJsonDocument(list).toJson(QJsonDocument::Compact).toBase64());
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
        m_desktop.startBottomTray(kTrayHeight, kStepWait);
        if (QTest::currentTestFailed())
            return;

        // Integrations a user has set up: each looks for its token at launch.
        AppHome home({
            { QStringLiteral("claudeCodeEnabled"), AppHome::typed("bool", true) },
            { QStringLiteral("gitlab_domain"), AppHome::typed("string", QStringLiteral("gitlab.example.org")) },
            { QStringLiteral("jira_domain"), AppHome::typed("string", QStringLiteral("example.atlassian.net")) },
            { QStringLiteral("jira_email"), AppHome::typed("string", QStringLiteral("me@example.org")) },
            { QStringLiteral("notionDatabaseID"), AppHome::typed("string", QStringLiteral("0123456789abcdef")) },
            // A Google and a Microsoft account, whose calendars are fetched at
            // launch; their services on a closed local port.
            { QStringLiteral("google_accounts"), AppHome::typed("data", accounts("g1", "ada@example.org")) },
            { QStringLiteral("outlook_accounts"), AppHome::typed("data", accounts("m1", "grace@example.org")) },
            { QStringLiteral("serviceBaseUrl_googleOAuth"), AppHome::typed("string", kClosedPort) },
            { QStringLiteral("serviceBaseUrl_googleCalendar"), AppHome::typed("string", kClosedPort) },
            { QStringLiteral("serviceBaseUrl_microsoftLogin"), AppHome::typed("string", kClosedPort) },
            { QStringLiteral("serviceBaseUrl_microsoftGraph"), AppHome::typed("string", kClosedPort) },
            // Sync through a WebDAV server, whose password is in the keyring.
            { QStringLiteral("syncBackend"), AppHome::typed("string", QStringLiteral("webdav")) },
            { QStringLiteral("webDavServerUrl"), AppHome::typed("string", kClosedPort + QStringLiteral("/dav/")) },
            { QStringLiteral("webDavUserName"), AppHome::typed("string", QStringLiteral("ada")) },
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
        ToggleWatch watch(m_desktop.environment().value(QStringLiteral("DISPLAY")).toLatin1());
        QVERIFY(watch.isOk());
        // One xdotool reading its commands as they come: a click goes out
        // without a program start in between.
        QProcess clicker;
        clicker.setProcessEnvironment(m_desktop.environment());
        clicker.start(QStringLiteral("xdotool"), { QStringLiteral("-") });
        QVERIFY2(clicker.waitForStarted(10000), qPrintable(clicker.errorString()));
        const auto stopClicker = qScopeGuard([&clicker] {
            clicker.closeWriteChannel();
            stopProcess(clicker);
        });
        const auto send = [&clicker](const QString& command) {
            clicker.write(command.toLatin1() + '\n');
            return clicker.waitForBytesWritten(5000);
        };
        const qint64 started = silent.clock.elapsed();
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));

        // From the tray icon on, through the time a keyring counts as silent
        // (2.5 s after its first question) and beyond: each click toggles
        // the drawer within 100 ms.
        std::optional<QRect> tray;
        QVERIFY(eventually([&] { return (tray = trayerFrame()).has_value(); }, kStepWait));
        // A click's path runs through xdotool, the X server, the window
        // manager and this thread besides the app's main thread, each a
        // process a loaded machine keeps waiting for a core now and then: a
        // click's time leaves out their run-queue waits. A held main thread
        // still shows in full, as the others sit idle meanwhile.
        const QList<RunQueueWait> path { RunQueueWait::mainThreadOf(m_app.processId()),
            RunQueueWait::mainThreadOf(m_desktop.serverPid()), RunQueueWait::mainThreadOf(m_desktop.windowManagerPid()),
            RunQueueWait::mainThreadOf(clicker.processId()), RunQueueWait::thisThread() };
        const qint64 trayShown = silent.clock.elapsed();
        QVERIFY(send(QStringLiteral("mousemove %1 %2").arg(tray->center().x()).arg(tray->center().y())));
        const QSize drawer(600, 400);
        QList<qint64> answers;
        QStringList walls;
        qint64 worst = 0;
        const auto firstQuestion = [&silent] {
            const QList<SilentSecretService::Call> calls = silent.received();
            return calls.isEmpty() ? std::numeric_limits<qint64>::max() / 2 : calls.first().atMs;
        };
        while (answers.size() < 8 || silent.clock.elapsed() < std::max(trayShown, firstQuestion()) + 4500) {
            QVERIFY2(answers.size() < 200, "the keyring was never asked");
            QVERIFY2(watch.settle(200, 10000), "the windows never came to rest");
            QElapsedTimer wall;
            wall.start();
            OwnTime answer(path);
            QVERIFY(send(QStringLiteral("click 1")));
            QVERIFY2(watch.waitForToggle(drawer, 10000), "a click on the tray icon did not toggle the drawer");
            answers << answer.elapsedMs();
            walls << QString::number(wall.elapsed());
            worst = std::max(worst, answers.last());
            // Keeps the app's output moving.
            m_output += m_app.readAll();
        }
        QStringList shown;
        for (qint64 ms : answers)
            shown << QString::number(ms);
        qInfo("tray icon %lld ms after the start, the keyring's first question at %lld ms; click answers (ms): %s "
              "(on the clock: %s)",
            trayShown - started, firstQuestion() - started, qPrintable(shown.join(u' ')), qPrintable(walls.join(u' ')));
        // The typical click answers within 100 ms, and none waits anywhere
        // near the 2.5 s of a wait for the keyring.
        QList<qint64> sorted = answers;
        std::sort(sorted.begin(), sorted.end());
        const qint64 median = sorted.at(sorted.size() / 2);
        QVERIFY2(median <= 100, qPrintable(QStringLiteral("clicks answered in %1 ms (median)").arg(median)));
        QVERIFY2(worst <= 1000, qPrintable(QStringLiteral("a click waited %1 ms").arg(worst)));
        // Before the icon there is nothing to click: a wait for a silent
        // keyring (2.5 s) there shows as an icon that comes that much later.
        QVERIFY2(trayShown - firstQuestion() < 2000,
            qPrintable(QStringLiteral("the tray icon came %1 ms after the keyring's first question")
                           .arg(trayShown - firstQuestion())));

        // Every launch step runs; none waits for the keyring.
        QVERIFY2(eventually(
                     [&] {
                         m_output += m_app.readAll();
                         return m_output.contains("[AppDelegate] launched with");
                     },
                     kStepWait),
            m_output.constData());
        QVERIFY(silent.calls.loadAcquire() > 0);

        // Nothing waited for an answer: a call that waits asks the keyring
        // whether it is there at all (one property of the service) beside it.
        for (const SilentSecretService::Call& call : silent.received())
            QVERIFY2(call.interface != QLatin1String("org.freedesktop.DBus.Properties")
                    || call.member != QLatin1String("Get"),
                qPrintable(QStringLiteral("%1 ms after the start something waited for the keyring (%2.%3)")
                               .arg(call.atMs - started)
                               .arg(call.interface, call.member)));

        // The drawer still opens and closes on a click.
        QVERIFY2(watch.settle(200, 10000), "the windows never came to rest");
        if (!drawerShown()) {
            QVERIFY(send(QStringLiteral("click 1")));
            QVERIFY2(eventually([&] { return drawerShown(); }, 10000), "the drawer did not open");
        }

        // The API still waits for its token, and says so.
        QVERIFY2(eventually(
                     [&] {
                         m_output += m_app.readAll();
                         return m_output.contains("[QuorentLocalServer] Waiting for the keyring");
                     },
                     kStepWait),
            m_output.constData());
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
