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
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/LocalZone.h"
#include "platform/Log.h"
#include "platform/LoginItem.h"
#include "platform/QuitDeadline.h"
#include "platform/Setting.h"
#include "platform/StoredFile.h"
#include "platform/UnixSignals.h"
#include "sync/SyncFolderSetting.h"
#include "ui/WrappingToolTips.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <memory>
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

// When this process must not run it says why on screen as well as in the
// log: started from the desktop, nobody reads its output. A logout's signal
// closes the message.
void tellCannotRun(QApplication& app, const SingleInstance& instance, UnixSignals& unixSignals)
{
    applanguage::installTranslator(app, Defaults::standard());
    QMessageBox box(QMessageBox::Critical, instance.failureTitle(), instance.failureTitle());
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(instance.failureText());
    // Paths and the system's reasons are shown as they are.
    for (auto* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    QObject::connect(&unixSignals, &UnixSignals::received, &box, &QMessageBox::reject);
    qCInfo(lcApp).noquote()
        << QStringLiteral("[App] showing: %1: %2").arg(box.text(), box.informativeText().replace(u'\n', u' '));
    box.exec();
}

// What writes killed half-way in an earlier run left beside the app's files
// (a task list's is megabytes): this is the one instance, so a temporary file
// of the app's writer older than this start is nobody's. Only the folders the
// app writes its own files in are looked at, none inside them (attachments,
// a sync folder, whatever the user keeps there), and beside the app's files
// elsewhere only their own. Looked for behind the main thread.
void removeLeftoverTemporaries(const QDateTime& launchedAt)
{
    const QStringList folders { QFileInfo(Defaults::standardFilePath()).absolutePath(),
        Defaults::standard().valuesFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        SyncFolderSetting::standardCacheDirectory() };
    const QStringList files { Defaults::standardFilePath(), CloudKeyValueStore::standardFilePath(),
        LoginItem::forThisApp().filePath() };
    // A second back: a file system's clock may stamp a file made just now a little earlier.
    const QDateTime before = launchedAt.addSecs(-1);
    QThreadPool::globalInstance()->start([folders, files, before] {
        for (const QString& removed : privatefiles::removeLeftoverTemporaries(folders, files, before))
            qCInfo(lcApp).noquote() << "[App] removed what a killed write left:" << removed;
    });
}

} // namespace

int main(int argc, char** argv)
{
    const QDateTime launchedAt = QDateTime::currentDateTimeUtc();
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
    // Taken from here on: a logout's signal during the start is handled once
    // the first loop runs, and quits as any other, rather than ending the
    // process unsaved half-way through it.
    // Under test SIGUSR1 quits as the Quit command does, so a process test
    // can quit the app without driving its tray.
    const bool quitOnUsr1 = qEnvironmentVariableIsSet("QUORENT_TEST_QUIT_ON_SIGUSR1");
    const auto unixSignals = quitOnUsr1
        ? std::make_unique<UnixSignals>(std::initializer_list<int> { SIGTERM, SIGINT, SIGHUP, SIGUSR1 })
        : std::make_unique<UnixSignals>(std::initializer_list<int> { SIGTERM, SIGINT, SIGHUP });
    bool signalled = false;
    QObject::connect(unixSignals.get(), &UnixSignals::received, &app, [&signalled](int sig) {
        if (sig == SIGUSR1) {
            qCInfo(lcTestHooks) << "[Test] quitting as the Quit command does";
            QCoreApplication::quit();
            return;
        }
        qCInfo(lcApp).noquote() << QStringLiteral("[AppDelegate] signal %1, quitting").arg(sig);
        signalled = true;
        quitFromSignal();
    });
    WrappingToolTips::install();
    // First of all at quit: its clock starts, and the stores' last writes all
    // start at once, behind the main thread.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] {
        quitdeadline::begin();
        Defaults::standard().writeBehindNow();
        CloudKeyValueStore::shared().writeBehindNow();
    });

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
        tellCannotRun(app, instance, *unixSignals);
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
    removeLeftoverTemporaries(launchedAt);
    // The stored tasks load on a worker thread once the tray icon is drawn
    // (the launch releases the store then), not competing with its start.
    TaskManager::createShared(TaskManager::Loading::onRelease);
    QuorentApp quorent;
    AppDelegate& delegate = quorent.delegate();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::aboutToQuit);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &quorent, &QuorentApp::saveAtQuit);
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
    quitdeadline::begin();
    delegate.aboutToQuit();
    quorent.saveAtQuit();
    // A write the quit could not wait for holds a thread that the
    // destructors would wait for: what it left unsaved is named above.
    if (quitdeadline::ranOut())
        quitdeadline::endNow(rc);
    return rc;
}
