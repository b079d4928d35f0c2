// "Quit Quorent" ends the app from every place that offers it (the tray
// menu, the main menu, the settings list and Ctrl+Q) in both window modes,
// with the drawer and other windows open. Each case runs the delegate in a child process of
// this test with a running event loop, as the app runs, and the child's exit
// tells whether the quit went through.

#include "DelegateFixture.h"
#include "QuietOffscreen.h"
#include "app/AppDelegate.h"
#include "app/AppDrawer.h"
#include "app/MainMenu.h"
#include "app/MainMenuController.h"
#include "app/TrayController.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

Q_DECLARE_METATYPE(DrawerPresentation)

namespace {

constexpr int kQuitMissed = 3;
constexpr int kPathFailed = 4;

using QuitFixture = LaunchedDelegate;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Opens the drawer and quits by `path`; false when the path is not there.
bool quitBy(QuitFixture& f, const QString& path)
{
    AppDelegate& d = *f.delegate;
    settle();
    d.drawer().show();
    settle();
    // Other windows that close when asked: the tray's embedded icon where
    // the desktop has no StatusNotifier host, notes windows, the About box.
    // Quit asks the windows in no set order, so there are several.
    for (int i = 0; i < 6; ++i) {
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->setGeometry(20 + 30 * i, 600, 200, 100);
        other->show();
    }
    settle();
    DrawerWindow* window = f.window();
    if (!window || !window->isVisible())
        return false;
    if (path == QLatin1String("tray")) {
        emit d.tray().quitRequested();
    } else if (path == QLatin1String("main menu")) {
        d.menu().menu()->action(QStringLiteral("quit"))->trigger();
    } else if (path == QLatin1String("settings list")) {
        d.menu().menu()->action(QStringLiteral("settings"))->trigger();
        settle();
        auto* row = window->findChild<QAbstractButton*>(QStringLiteral("QuitRow"));
        if (!row)
            return false;
        row->click();
    } else if (path == QLatin1String("Ctrl+Q")) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    } else {
        return false;
    }
    return true;
}

int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    quietOffscreenPlatform();
    const QString path = QString::fromLocal8Bit(argv[2]);
    const auto presentation
        = QByteArray(argv[3]) == "detached" ? DrawerPresentation::window : DrawerPresentation::panel;
    QuitFixture f(presentation);
    bool terminated = false;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        f.delegate->aboutToQuit();
        terminated = true;
    });
    QTimer::singleShot(0, &app, [&] {
        if (!quitBy(f, path))
            QCoreApplication::exit(kPathFailed);
    });
    // The app would stay: the loop is ended from outside.
    QTimer::singleShot(5000, &app, [] { QCoreApplication::exit(kQuitMissed); });
    const int rc = app.exec();
    std::fputs(terminated ? "terminated\n" : "not terminated\n", stdout);
    return rc;
}

} // namespace

class AppQuitTest : public QObject {
    Q_OBJECT

private slots:
    void quitEndsTheApp_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        for (const char* path : { "tray", "main menu", "settings list", "Ctrl+Q" })
            for (const char* mode : { "docked", "detached" })
                QTest::addRow("%s, %s", path, mode) << QString::fromLatin1(path) << QString::fromLatin1(mode);
    }

    void quitEndsTheApp()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--quit-child"), path, mode });
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const int rc = child.exitCode();
        QVERIFY2(rc != kPathFailed, "the quit command was not found");
        QVERIFY2(rc != kQuitMissed, "the app was still running 5 s after the quit");
        QCOMPARE(rc, 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("terminated\n"));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--quit-child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    AppQuitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_quit.moc"
