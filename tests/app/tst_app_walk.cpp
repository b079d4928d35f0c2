// A new user's first session with the real quorent binary on a private X
// server with a window manager and a tray (Xvfb, openbox, trayer), driven from
// outside as a user drives it: the usage-data notice answered from the
// mouse, the drawer opened from the tray icon, a block typed into the
// editor and saved, the day seen on the timeline and in the grid, the day
// exported from the grid's header, every settings card opened from the list,
// a block's end alert, and Quit from the tray menu. Each step leaves a
// picture in artifacts/walk-NN-<step>.png; at the default log level the
// whole session prints nothing.

#include "support/AppHome.h"
#include "support/DesktopDriver.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <functional>
#include <optional>

namespace {

constexpr int kScreenWidth = 1280;
// Tall enough that the drawer (0.55 of the work area) shows the editor and
// the settings list without clipping their buttons.
constexpr int kScreenHeight = 1400;
constexpr int kTrayHeight = 26;
constexpr int kStepWait = 30000; // a slow two-core machine
// The block a second launch hands over: it begins as the running app takes
// it (QUORENT_TEST_TASK_FROM_NOW), so only its end is waited for.
constexpr int kAlertBlockSeconds = 5;

using D = DesktopDriver;

// The block colour the editor starts with, as the grid paints it.
bool blockRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 130 && qBlue(p) < 130; }

// A fixed zone whose local time is near noon now, so the editor's first free
// slot, the grid's shown hours and the exported day never straddle midnight.
QString middayZone()
{
    const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
    const int east = 12 - utcHour; // -11 … +12
    // The Etc zones count west of Greenwich as positive.
    return QStringLiteral("Etc/GMT%1%2").arg(east >= 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(qAbs(east));
}

#define WAIT_VERIFY(expr, ms) QVERIFY2(D::eventually([&] { return bool(expr); }, ms), #expr)
#define WAIT_VERIFY2(expr, message, ms) QVERIFY2(D::eventually([&] { return bool(expr); }, ms), message)

} // namespace

class AppWalkTest : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;
    DesktopDriver m_driver { m_desktop, kScreenWidth, kStepWait };
    QProcess m_app;
    QByteArray m_appOutput;
    QProcessEnvironment m_env;
    int m_shot = 0;

private slots:
    void initTestCase()
    {
        // Pictures of an earlier, longer run would read as this run's steps.
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts"));
        for (const QString& name : dir.entryList({ QStringLiteral("walk-*.png") }, QDir::Files))
            dir.remove(name);
    }

    void cleanup()
    {
        stopProcess(m_app);
        m_desktop.stop();
    }

    void aNewUsersFirstSession()
    {
        for (const char* tool : { "Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop" }) {
            if (!haveTool(tool)) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    QFAIL(qPrintable(QStringLiteral("required tool missing in CI: %1").arg(QLatin1String(tool))));
                QSKIP(qPrintable(QStringLiteral("tool not installed: %1").arg(QLatin1String(tool))));
            }
        }
        startDesktop();
        if (QTest::currentTestFailed())
            return;

        // A first start: the notice has not been answered.
        AppHome home({ { QStringLiteral("analyticsConsentShown"), AppHome::typed("bool", false) } });
        QVERIFY(home.isValid());
        QTemporaryDir runtime; // private, as a session's runtime folder is
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = home.environment(m_env);
        env.remove(QStringLiteral("QT_LOGGING_RULES")); // the default level
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TZ"), middayZone());
        // The session bus is the private one the launcher made, with an
        // unlocked keyring and no tray watcher: the classic tray, and nothing
        // reaches a real desktop.
        if (qEnvironmentVariableIsEmpty("QUORENT_KEYRING_SESSION"))
            QSKIP("run through its ctest launcher, which makes a session bus with a keyring");
        // The hooks stay open for the one step a user cannot make here (see
        // the alert below); an empty settings change does nothing itself.
        env.insert(QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral("{}"));
        env.insert(QStringLiteral("QUORENT_TEST_TASK_FROM_NOW"), QStringLiteral("1"));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));
        shot(QStringLiteral("start"));

        // The usage-data notice, answered with a click on its Continue button.
        QString notice;
        WAIT_VERIFY(!(notice = visibleWindow(QStringLiteral("^Help Improve Quorent$"))).isEmpty(), kStepWait);
        shot(QStringLiteral("consent"));
        const QRect noticeFrame = m_desktop.window(notice).frame;
        QVERIFY(m_driver.click(QPoint(noticeFrame.center().x(), noticeFrame.bottom() - 51))); // Continue
        WAIT_VERIFY(!m_desktop.window(notice).viewable, kStepWait);

        // The drawer, from a click on the tray icon.
        std::optional<QRect> tray;
        WAIT_VERIFY((tray = m_driver.trayerFrame()).has_value(), kStepWait);
        const QImage desktop = shot(QStringLiteral("before-drawer"));
        QVERIFY(m_driver.click(tray->center()));
        // The pointer leaves the icon, so no tooltip of the tray's stays up.
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "mousemove", "900", "400" }));
        QRect drawer;
        WAIT_VERIFY((drawer = m_driver.drawerFrame(),
                        drawer.x() == kScreenWidth - 720 && drawer.width() == 720 && drawer.height() > 600),
            kStepWait);
        const QImage emptyDay = shotWhenSettled(QStringLiteral("drawer"));
        QVERIFY(D::differingPixels(desktop, emptyDay, drawer) > drawer.width() * drawer.height() / 2);

        // The editor from its hot key; a title typed and the block added.
        const QString title = QStringLiteral("Walk %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
        QVERIFY(m_driver.press(QStringLiteral("ctrl+alt+n"), [&] { return m_driver.panelShown(drawer); }));
        const QRect panel(drawer.x(), 0, drawer.width() - 720, drawer.height());
        const QImage editor = shotWhenSettled(QStringLiteral("editor"));
        QVERIFY(D::differingPixels(desktop, editor, panel) > panel.width() * panel.height() / 2);
        // The title field; the first click may only give the window the focus.
        const QRect field(drawer.x() + 20, 125, 360, 34);
        bool typed = false;
        for (int attempt = 0; attempt < 6 && !typed; ++attempt) {
            const QPoint at = drawer.topLeft() + QPoint(201, 141);
            QVERIFY(m_desktop.run(QStringLiteral("xdotool"),
                { "mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.5", "mousedown", "1",
                    "sleep", "0.1", "mouseup", "1" }));
            // The caret shows once the field has the focus (a first click may
            // only activate the window, which then keeps the focus itself).
            if (!D::eventually([&] { return D::differingPixels(editor, m_driver.grab(), field) > 12; }, 3000))
                continue;
            QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+a", "BackSpace" }));
            QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "type", "--delay", "40", title }));
            typed = D::eventually([&] { return D::differingPixels(editor, m_driver.grab(), field) > 150; }, 3000);
        }
        QVERIFY2(typed, "the title field took no typing");
        shot(QStringLiteral("title-typed"));
        QVERIFY(m_driver.click(QPoint(drawer.x() + 374, drawer.bottom() - 33))); // Add Task
        WAIT_VERIFY(m_driver.panelClosed(drawer), kStepWait);

        // On the timeline: a row where the day was empty.
        const QRect firstRow(drawer.x() + 6, drawer.y() + 137, drawer.width() - 12, 80);
        QImage timeline;
        WAIT_VERIFY(D::differingPixels(emptyDay, timeline = m_driver.grab(), firstRow) > 1500, kStepWait);
        saveShot(timeline, QStringLiteral("timeline"));

        // The grid, from the week hot key: the block painted in its colour.
        QVERIFY(m_driver.press(QStringLiteral("ctrl+alt+w"), [&] { return m_driver.panelShown(drawer); }));
        const QRect gridArea(drawer.x(), 150, drawer.width() - 720, drawer.height() - 150);
        QImage grid;
        WAIT_VERIFY(D::pixelsWhere(grid = m_driver.grabSettled(), gridArea, blockRed) > 3000, kStepWait);
        saveShot(grid, QStringLiteral("grid"));

        // The day exported from the grid header's menu, as CSV.
        const QStringList windowsBefore = visibleAppWindows();
        // The header's buttons sit at the panel's right end, whose width
        // follows the screen.
        const int panelEnd = drawer.right() + 1 - 720;
        QVERIFY(m_driver.click(QPoint(panelEnd - 86, drawer.y() + 40))); // the share button
        WAIT_VERIFY(visibleAppWindows().size() > windowsBefore.size(), kStepWait);
        shot(QStringLiteral("export-menu"));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "Down", "Down", "Return" }));
        QString saveAs;
        WAIT_VERIFY(!(saveAs = visibleWindow(QStringLiteral("^Save As"))).isEmpty(), kStepWait);
        const QString exported = home.filePath(QStringLiteral("walk-day.csv"));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "windowactivate", "--sync", saveAs }));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "ctrl+a" }));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "type", "--delay", "20", exported }));
        shot(QStringLiteral("export-dialog"));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "key", "Return" }));
        WAIT_VERIFY(QFile::exists(exported) && visibleWindow(QStringLiteral("^Save As")).isEmpty(), kStepWait);
        QFile csv(exported);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray day = csv.readAll();
        QVERIFY2(day.contains(title.toUtf8()), day.constData());
        shot(QStringLiteral("exported"));
        QVERIFY(m_driver.click(QPoint(panelEnd - 41, drawer.y() + 40))); // the panel's close button
        WAIT_VERIFY(m_driver.panelClosed(drawer), kStepWait);

        // Every settings card, each from its row in the list and back.
        QVERIFY(m_driver.press(QStringLiteral("ctrl+comma"), [&] { return m_driver.panelShown(drawer); }));
        const QRect settingsArea(drawer.x(), 60, drawer.width() - 720, drawer.height() - 80);
        shotWhenSettled(QStringLiteral("settings"));
        struct Row {
            const char* name;
            bool listEnd;
            int y;
        };
        // The list stands from the panel's top; the last rows are clicked
        // with the list scrolled to its end.
        const Row rows[] = { { "clock", false, 130 }, { "notifications", false, 170 }, { "shortcuts", false, 210 },
            { "autostart", false, 250 }, { "appearance", false, 304 }, { "storage", false, 358 },
            { "hidden-items", false, 398 }, { "button-hints", false, 438 }, { "ai-delegation", false, 492 },
            { "claude-code", false, 532 }, { "chatgpt", false, 572 }, { "integrations", true, 408 },
            { "updates", true, 448 } };
        QImage previousCard;
        for (const Row& row : rows) {
            const QPoint listPoint = drawer.topLeft() + QPoint(201, 400);
            QVERIFY(m_driver.wheel(listPoint, row.listEnd ? 5 : 4, 20));
            const QImage list = shotWhenSettled({});
            QVERIFY(m_driver.click(drawer.topLeft() + QPoint(201, row.y)));
            QImage card;
            WAIT_VERIFY2(D::differingPixels(list, card = m_driver.grabSettled(), settingsArea) > 2000
                    && D::differingPixels(previousCard, card, settingsArea) > 500,
                row.name, kStepWait);
            saveShot(card, QStringLiteral("card-") + QLatin1String(row.name));
            previousCard = card;
            if (qstrcmp(row.name, "notifications") == 0) {
                // Alerts as a popup window, which the block's end below shows.
                QVERIFY(m_driver.click(drawer.topLeft() + QPoint(422, 150)));
                const QRect toggle(drawer.x() + 402, 138, 40, 24);
                WAIT_VERIFY(D::pixelsWhere(m_driver.grab(), toggle, D::accentBlue) > 200, kStepWait);
            }
            const std::optional<QPoint> back = D::backChevron(card, QRect(drawer.x() + 4, 26, 60, 44));
            QVERIFY2(back.has_value(), row.name);
            QVERIFY(m_driver.click(*back));
            WAIT_VERIFY2(D::differingPixels(card, m_driver.grabSettled(), settingsArea) > 2000, row.name, kStepWait);
        }

        // The block's end and its alert. The editor's times start at the next
        // quarter hour, so a block ending a few seconds from now is made the way
        // a second launch hands one over to the running app.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString alertTitle = title + QStringLiteral(" end");
        QProcessEnvironment second = env;
        second.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"),
            AppHome::addTaskValue(AppHome::task(alertTitle, now, now.addSecs(kAlertBlockSeconds))));
        QProcess handOver;
        handOver.setProcessEnvironment(second);
        handOver.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY(handOver.waitForFinished(kStepWait));
        QCOMPARE(handOver.exitCode(), 0);
        QString alert;
        WAIT_VERIFY(
            !(alert = visibleWindow(QStringLiteral("^Block ended$"))).isEmpty(), kAlertBlockSeconds * 1000 + kStepWait);
        shotWhenSettled(QStringLiteral("alert"));

        // Quit from the tray icon's menu.
        const QStringList beforeMenu = visibleAppWindows();
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(tray->center().x()), QString::number(tray->center().y()), "sleep", "0.3",
                "mousedown", "3", "sleep", "0.3", "mouseup", "3" }));
        std::optional<QRect> menu;
        WAIT_VERIFY((menu = newMenu(beforeMenu)).has_value(), kStepWait);
        shot(QStringLiteral("tray-menu"));
        QVERIFY(m_driver.click(menu->center()));
        QVERIFY2(m_app.waitForFinished(kStepWait), "quorent did not quit from its menu");
        shot(QStringLiteral("quit"));
        QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_app.exitCode(), 0);

        const QByteArray printed = m_app.readAll();
        QVERIFY2(printed.isEmpty(), printed.constData());
        QCOMPARE(
            home.savedSetting(QStringLiteral("analyticsConsentShown")).value(QStringLiteral("value")).toBool(), true);
        const QByteArray saved = home.savedTasks();
        QVERIFY(saved.contains(title.toUtf8()));
        QVERIFY(saved.contains(alertTitle.toUtf8()));
    }

private:
    void startDesktop()
    {
        m_desktop.start(QSize(kScreenWidth, kScreenHeight), kStepWait);
        m_env = m_desktop.environment();
        if (QTest::currentTestFailed())
            return;
        m_desktop.startBottomTray(kTrayHeight, kStepWait);
    }

    QStringList visibleAppWindows()
    {
        QStringList out;
        for (const QString& id :
            D::ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--class", "quorent" })))
            if (m_desktop.window(id).viewable)
                out << id;
        return out;
    }

    // A popup menu that was not there before: small, wider than the tray icon.
    std::optional<QRect> newMenu(const QStringList& before)
    {
        for (const QString& id : visibleAppWindows()) {
            if (before.contains(id))
                continue;
            const QRect frame = m_desktop.window(id).frame;
            if (frame.width() > 40 && frame.height() >= 16 && frame.height() < 120)
                return frame;
        }
        return std::nullopt;
    }

    QString visibleWindow(const QString& namePattern)
    {
        const QStringList found
            = D::ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", namePattern }));
        for (const QString& id : found)
            if (m_desktop.window(id).viewable)
                return id;
        return {};
    }

    QImage shotWhenSettled(const QString& step)
    {
        const QImage image = m_driver.grabSettled();
        if (!step.isEmpty())
            saveShot(image, step);
        return image;
    }

    QImage shot(const QString& step)
    {
        const QImage image = m_driver.grab();
        saveShot(image, step);
        return image;
    }

    void saveShot(const QImage& image, const QString& step)
    {
        D::saveShot(image, QStringLiteral("walk-%1-%2").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step));
    }
};

QTEST_GUILESS_MAIN(AppWalkTest)
#include "tst_app_walk.moc"
