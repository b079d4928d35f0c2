#include "app/AppDelegate.h"
#include "app/CloudSyncWiring.h"
#include "app/TaskNeighbourWiring.h"
#include "app/QuorentApp.h"
#include "app/TrayController.h"
#include "app/TrayIcon.h"
#include "language/AppLanguageManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/UnixSignals.h"

#include <QApplication>
#include <QJsonDocument>

#include <csignal>

namespace {

// Lets the process tests make a change in a running app: the task in
// QUORENT_TEST_ADD_TASK is added through the store once the app runs. With
// QUORENT_TEST_TASK_FROM_NOW set, its span is moved to begin at that moment,
// so a test can time what follows without knowing how long the start took.
void runTestHook()
{
    const QByteArray payload = qgetenv("QUORENT_TEST_ADD_TASK");
    if (payload.isEmpty())
        return;
    auto task = Task::fromJson(QJsonDocument::fromJson(payload).object());
    if (!task) {
        qCWarning(lcTestHooks) << "[Test] QUORENT_TEST_ADD_TASK is not a task";
        return;
    }
    if (qEnvironmentVariableIsSet("QUORENT_TEST_TASK_FROM_NOW") && task->startTime && task->endTime) {
        const qint64 length = task->startTime->msecsTo(*task->endTime);
        task->startTime = Clock::shared().now();
        task->endTime = task->startTime->addMSecs(length);
    }
    TaskManager::shared().addTask(*task);
    qCInfo(lcTestHooks) << "[Test] task added";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorent"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorent"));
    QApplication::setDesktopFileName(QStringLiteral("quorent"));
    QApplication::setApplicationVersion(QStringLiteral(QUORENT_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // The interface language chosen in the app, else the system's.
    applanguage::installTranslator(app, Defaults::standard());

    // The stored tasks load on a worker thread while the tray icon comes up.
    TaskManager::createShared(TaskManager::Loading::inBackground);
    QuorentApp quorent;
    AppDelegate& delegate = quorent.delegate();
    UnixSignals unixSignals({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&unixSignals, &UnixSignals::received, &app, [](int sig) {
        qCInfo(lcApp).noquote() << QStringLiteral("[AppDelegate] signal %1, quitting").arg(sig);
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::aboutToQuit);

    installTaskNeighbours(TaskManager::shared());
    installCloudSync();
    delegate.launch();
    if (TrayIcon* icon = delegate.tray().trayIcon())
        icon->setSnapshotPath(qEnvironmentVariable("QUORENT_TEST_TRAY_ICON_PNG"));
    QMetaObject::invokeMethod(&app, &runTestHook, Qt::QueuedConnection);

    const int rc = app.exec();
    delegate.aboutToQuit();
    return rc;
}
