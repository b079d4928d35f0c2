#include "app/LaunchServices.h"

#include "analytics/AnalyticsCollector.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"

QString launchStepName(LaunchStep step)
{
    switch (step) {
    case LaunchStep::clockFormatDefault:
        return QStringLiteral("clockFormatDefault");
    case LaunchStep::statusItem:
        return QStringLiteral("statusItem");
    case LaunchStep::tick:
        return QStringLiteral("tick");
    case LaunchStep::appleCalendar:
        return QStringLiteral("appleCalendar");
    case LaunchStep::cloudSync:
        return QStringLiteral("cloudSync");
    case LaunchStep::localSync:
        return QStringLiteral("localSync");
    case LaunchStep::routinesAndOccurrences:
        return QStringLiteral("routinesAndOccurrences");
    case LaunchStep::integrations:
        return QStringLiteral("integrations");
    case LaunchStep::hotKeys:
        return QStringLiteral("hotKeys");
    case LaunchStep::mainMenu:
        return QStringLiteral("mainMenu");
    case LaunchStep::windowMode:
        return QStringLiteral("windowMode");
    case LaunchStep::floatingTimer:
        return QStringLiteral("floatingTimer");
    case LaunchStep::updates:
        return QStringLiteral("updates");
    case LaunchStep::usageCollector:
        return QStringLiteral("usageCollector");
    case LaunchStep::localTaskApi:
        return QStringLiteral("localTaskApi");
    case LaunchStep::consent:
        return QStringLiteral("consent");
    case LaunchStep::settingsObserver:
        return QStringLiteral("settingsObserver");
    }
    return QString();
}

// The services this build does not have yet do nothing here.
LaunchServices::~LaunchServices() = default;
void LaunchServices::launchStepStarted(LaunchStep) { }
void LaunchServices::touchAppleCalendar() { }
void LaunchServices::startCloudSync() { }
void LaunchServices::startLocalPeerSync() { }
void LaunchServices::startSettingsSync() { }
void LaunchServices::applyScheduledRoutines(const QDateTime&) { }
void LaunchServices::materializeRecurrences(int) { }
void LaunchServices::reconnectSlack() { }
void LaunchServices::reconnectDiscord() { }
void LaunchServices::refreshNotion() { }
void LaunchServices::refreshJira() { }
void LaunchServices::refreshGitHub() { }
void LaunchServices::refreshGitLab() { }
void LaunchServices::registerHotKeys(const HotKeyActions&) { }
void LaunchServices::setupMainMenu() { }
void LaunchServices::startUpdateChecker() { }
void LaunchServices::configureUsageCollector() { }
void LaunchServices::startLocalTaskApi() { }
void LaunchServices::showAnalyticsConsent(const AppTheme&, std::function<void()>) { }
void LaunchServices::refreshCalendarsNow() { }
void LaunchServices::flushUsageCollector() { }
void LaunchServices::saveTasksNow() { }
void LaunchServices::stopLocalTaskApi() { }

DefaultLaunchServices::DefaultLaunchServices(
    Defaults& defaults, TaskManager& tasks, CloudSyncEngine& cloud, AnalyticsCollector& collector)
    : m_defaults(defaults)
    , m_tasks(tasks)
    , m_cloud(cloud)
    , m_collector(collector)
{
}

void DefaultLaunchServices::startCloudSync()
{
    // The synced stores in their fixed order: tasks, templates, attachments,
    // task lists. A store takes part once it speaks the sync interface.
    QList<CloudSyncStore*> stores;
    if (auto* store = dynamic_cast<CloudSyncStore*>(&m_tasks))
        stores.append(store);
    m_cloud.start(stores);
}

void DefaultLaunchServices::configureUsageCollector()
{
    m_collector.setPlatform(QStringLiteral("linux-direct"));
    m_collector.setApiBase(m_defaults.string(QLatin1String(AnalyticsCollector::apiBaseKey)).value_or(QString()));
    m_collector.setAppToken(m_defaults.string(QLatin1String(AnalyticsCollector::appTokenKey)).value_or(QString()));
    m_collector.startFlushTimer();
    m_collector.track(QStringLiteral("app_launched"));
}

void DefaultLaunchServices::flushUsageCollector() { m_collector.flushSync(); }

void DefaultLaunchServices::saveTasksNow()
{
    // Cancels the debounced save and writes at once, then hands the pending
    // changes to the cloud.
    m_tasks.saveNow();
}
