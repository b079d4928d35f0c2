#include "app/AppDelegate.h"
#include "app/CloudSyncWiring.h"
#include "app/QuorentApp.h"
#include "app/TaskNeighbourWiring.h"
#include "app/TrayController.h"
#include "app/TrayIcon.h"
#include "instance/SingleInstance.h"
#include "language/AppLanguageManager.h"
#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "net/Client.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LocalZone.h"
#include "platform/Log.h"
#include "platform/Setting.h"
#include "platform/StoredFile.h"
#include "platform/UnixSignals.h"
#include "ui/WrappingToolTips.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Lets the process tests make a change in a running app: the task in
// QUORENT_TEST_ADD_TASK is added through the store once the app runs. With
// QUORENT_TEST_TASK_FROM_NOW set, its span is moved to begin at that moment,
// so a test can time what follows without knowing how long the start took.
void addTestTask(const QByteArray& payload)
{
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

// QUORENT_TEST_SET_SETTINGS, a JSON object of setting keys and values, is
// written through the settings registry, as a settings view would.
void setTestSettings(const QByteArray& payload)
{
    const QJsonObject values = QJsonDocument::fromJson(payload).object();
    Defaults& defaults = Defaults::standard();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const SettingBase* setting = settings::find(it.key());
        if (!setting) {
            qCWarning(lcTestHooks) << "[Test] QUORENT_TEST_SET_SETTINGS names no setting:" << it.key();
            continue;
        }
        switch (setting->type()) {
        case SettingType::boolean:
            static_cast<const Setting<bool>*>(setting)->write(defaults, it.value().toBool());
            break;
        case SettingType::integer:
            static_cast<const Setting<qint64>*>(setting)->write(defaults, qint64(it.value().toDouble()));
            break;
        case SettingType::real:
            static_cast<const Setting<double>*>(setting)->write(defaults, it.value().toDouble());
            break;
        case SettingType::text:
            static_cast<const Setting<QString>*>(setting)->write(defaults, it.value().toString());
            break;
        }
    }
    qCInfo(lcTestHooks) << "[Test] settings set";
}

bool testHooksEnabled()
{
    return qEnvironmentVariableIsSet("QUORENT_TEST_ADD_TASK") || qEnvironmentVariableIsSet("QUORENT_TEST_SET_SETTINGS");
}

void runTestHook()
{
    if (qEnvironmentVariableIsSet("QUORENT_TEST_ADD_TASK"))
        addTestTask(qgetenv("QUORENT_TEST_ADD_TASK"));
    if (qEnvironmentVariableIsSet("QUORENT_TEST_SET_SETTINGS"))
        setTestSettings(qgetenv("QUORENT_TEST_SET_SETTINGS"));
}

// What a later launch hands to the running instance. Under test its task goes
// along, so a second launch's change is not lost.
QJsonObject handOverRequest()
{
    QJsonObject request { { QStringLiteral("activate"), true } };
    if (testHooksEnabled()) {
        request.insert(QStringLiteral("testAddTask"), QString::fromUtf8(qgetenv("QUORENT_TEST_ADD_TASK")));
        request.insert(QStringLiteral("testSetSettings"), QString::fromUtf8(qgetenv("QUORENT_TEST_SET_SETTINGS")));
    }
    return request;
}

// A later launch brings the drawer forward, as reopening the app does. Its
// test task is taken only by an instance that runs test hooks itself.
void handleActivation(AppDelegate& delegate, const QJsonObject& request)
{
    delegate.reopenRequested();
    const QString testTask = request.value(QStringLiteral("testAddTask")).toString();
    if (testHooksEnabled() && !testTask.isEmpty())
        addTestTask(testTask.toUtf8());
    const QString testSettings = request.value(QStringLiteral("testSetSettings")).toString();
    if (testHooksEnabled() && !testSettings.isEmpty())
        setTestSettings(testSettings.toUtf8());
}

// A logout's SIGTERM (or SIGINT, SIGHUP) ends the app whatever window is
// open: QCoreApplication::quit() asks every window to close first and gives
// up when one refuses (a consent window, a message box without a cancel
// button), and a modal loop would keep running. So modal windows are hidden,
// which ends their loops, and every loop is told to exit; the saving happens
// on the way out as after any quit.
void quitFromSignal()
{
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->hide();
    }
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread: local time is then read from the zone file once,
    // not looked up at every conversion.
    localzone::pin();
    // Made before the application, so the lock is released only after
    // everything the application owns (the settings among it) has been saved.
    SingleInstance instance(QFileInfo(Defaults::standardFilePath()).absolutePath());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorent"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorent"));
    // The installed desktop entry's name, by which a Wayland desktop finds the windows' icon.
    QApplication::setDesktopFileName(QStringLiteral("com.quorent.Quorent"));
    QApplication::setApplicationVersion(buildinfo::version());
    QApplication::setQuitOnLastWindowClosed(false);
    WrappingToolTips::install();

    // One instance per user and settings folder, before anything is read:
    // two would each write their whole settings over the other's.
    using namespace std::chrono_literals;
    const bool relaunched = app.arguments().contains(QLatin1String(AppLanguageManager::relaunchArgument));
    switch (instance.start(handOverRequest(), relaunched ? 30s : 0s)) {
    case SingleInstance::Role::primary:
        break;
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::failed:
        return 1;
    }
    // The tray asks the session bus whether a panel hosts status items: the
    // connection is made on a worker meanwhile, while the settings load.
    std::thread busWarmUp([] { QDBusConnection::sessionBus(); });
    // The interface language chosen in the app, else the system's.
    applanguage::installTranslator(app, Defaults::standard());
    // Services are asked to answer (their error texts, say) in that language too.
    net::Client::setInterfaceLanguage(applanguage::interfaceLanguageTag(Defaults::standard()));

    // Folders an older version made with the umask's mode are narrowed too.
    for (const QString& folder : { QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
             QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quorent") })
        if (QFileInfo(folder).isDir())
            privatefiles::makeFolder(folder);
    // This is the one instance, so discovery files found now were left by a
    // run that was killed: they may name a port another process holds now,
    // and go before anything else, whether the API starts this time or not.
    QuorentLocalServer::removeStaleDiscoveryFiles();
    // The stored tasks load on a worker thread once the tray icon is drawn
    // (the launch releases the store then), not competing with its start.
    TaskManager::createShared(TaskManager::Loading::onRelease);
    QuorentApp quorent;
    AppDelegate& delegate = quorent.delegate();
    UnixSignals unixSignals({ SIGTERM, SIGINT, SIGHUP });
    bool signalled = false;
    QObject::connect(&unixSignals, &UnixSignals::received, &app, [&signalled](int sig) {
        qCInfo(lcApp).noquote() << QStringLiteral("[AppDelegate] signal %1, quitting").arg(sig);
        signalled = true;
        quitFromSignal();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::aboutToQuit);
    QObject::connect(&instance, &SingleInstance::activationRequested, &delegate,
        [&delegate](const QJsonObject& request) { handleActivation(delegate, request); });

    installTaskNeighbours(TaskManager::shared());
    installCloudSync();
    busWarmUp.join();
    delegate.launch();
    if (TrayIcon* icon = delegate.tray().trayIcon())
        icon->setSnapshotPath(qEnvironmentVariable("QUORENT_TEST_TRAY_ICON_PNG"));
    if (testHooksEnabled())
        QMetaObject::invokeMethod(&app, &runTestHook, Qt::QueuedConnection);

    // A signal taken in a modal loop before the main loop ran has already quit.
    const int rc = signalled ? 0 : app.exec();
    delegate.aboutToQuit();
    return rc;
}
