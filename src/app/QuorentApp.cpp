#include "app/QuorentApp.h"

#include "app/ThemeController.h"
#include "model/TaskManager.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

namespace {

AppDelegate::Dependencies withFloatingTimer(FloatingTimerPresenter* floatingTimer)
{
    AppDelegate::Dependencies dependencies;
    dependencies.floatingTimer = floatingTimer;
    // The tray icon is drawn before the rest of the start runs.
    dependencies.stepByStepLaunch = true;
    return dependencies;
}

} // namespace

QuorentApp::QuorentApp(QObject* parent)
    : QObject(parent)
    , m_floatingTimer(std::make_unique<FloatingTimerBridge>(TaskManager::shared()))
    , m_delegate(std::make_unique<AppDelegate>(withFloatingTimer(m_floatingTimer.get())))
    , m_storageAlerts(new StorageAlerts(this))
{
    m_storageAlerts->watch(Defaults::standard().file());
    m_storageAlerts->watch(CloudKeyValueStore::shared().file());
    // A full or read-only disk is told at the start, not at the first change.
    m_storageAlerts->checkFolder(Defaults::standard().file());
    m_storageAlerts->checkFolder(CloudKeyValueStore::shared().file());
    m_storageAlerts->watchTasks(TaskManager::shared(), Defaults::standard().filePath());
}

QuorentApp::~QuorentApp() = default;

void QuorentApp::saveAtQuit()
{
    if (std::exchange(m_savedAtQuit, true))
        return;
    Defaults& defaults = Defaults::standard();
    CloudKeyValueStore& cloud = CloudKeyValueStore::shared();
    // Both written at once, each on its own thread, then each waited for (no
    // longer than the quit allows) and named when it is not saved.
    defaults.writeBehindNow();
    cloud.writeBehindNow();
    StorageAlerts::logNotSaved(defaults.file(), defaults.flush());
    StorageAlerts::logNotSaved(cloud.file(), cloud.flush());
}

QString QuorentApp::selectedThemeRaw() const { return m_delegate->theme().selectedThemeRaw(); }
