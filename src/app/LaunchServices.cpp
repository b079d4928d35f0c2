/*
 * Turns the calls made at launch, on activation and at termination into work on the managers: the
 * base class does nothing, and the default class overrides the service calls. The default class
 * keeps four references that must outlive it, plus optional manager pointers; where one of those
 * is null, the shared instance is looked up at the time of the call. The GitHub, GitLab and Jira
 * refreshes pass through one helper that holds them back until the stored sign-in has been read.
 * The consent window pointer is shared by the method that shows the window, its callback and the
 * destructor.
 */
#include "app/LaunchServices.h"

#include "analytics/AnalyticsCollector.h"
#include "analytics/views/AnalyticsConsentWindow.h"
#include "app/MessageBoxUpdatePresenter.h"
#include "calendars/CalendarRefresh.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "hotkeys/HotKeyManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "language/AppLanguageManager.h"
#include "localapi/QuorentLocalServer.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "model/TemplateManager.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/CloudKeyValueTransport.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "sync/CloudSyncBridge.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "sync/SettingsSyncManager.h"
#include "sync/SyncFolderSetting.h"
#include "updates/UpdateChecker.h"

namespace {

// Runs `refresh` now, or once the client's launch read of its stored sign-in
// has answered: the launch never waits for the keyring.
template <typename Client> void whenSignInKnown(Client& client, std::function<void()> refresh)
{
    // With the sign-in already known, the refresh runs before this function returns and no
    // connection is made.
    if (!client.isAwaitingKeyring())
        return refresh();
    // The lambda is built before connect returns its handle, so both share a heap slot: the copy
    // captured here sees the handle that is assigned afterwards.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&client, &Client::stateChanged, &client, [&client, once, refresh] {
        // A state change can arrive while the keyring read is still pending; the connection then
        // stays in place for the next one.
        if (client.isAwaitingKeyring())
            return;
        // Disconnected before the refresh, because a refresh that changes the client's state would
        // otherwise enter this lambda again and start a second one.
        QObject::disconnect(*once);
        refresh();
    });
}

} // namespace

QString launchStepName(LaunchStep step)
{
    // Without a default case, a compiler that checks enum switches can warn when a new step has no
    // name here.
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
    // Reached only by a value outside the enumerators, such as a cast 0, since the steps count
    // from 1. The result is then a null string.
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
void LaunchServices::startUpdateChecker() { }
void LaunchServices::configureUsageCollector() { }
void LaunchServices::startLocalTaskApi() { }
// The callback is dropped without being called, so nothing that must happen at launch may depend
// on it when this base version is in use.
void LaunchServices::showAnalyticsConsent(const AppTheme&, std::function<void()>) { }
void LaunchServices::refreshCalendarsNow() { }
void LaunchServices::syncCloudNow() { }
void LaunchServices::applyUpcomingRoutines() { }
void LaunchServices::flushUsageCollector() { }
void LaunchServices::saveTasksNow() { }
void LaunchServices::saveSyncStateNow() { }
void LaunchServices::stopLocalTaskApi() { }

DefaultLaunchServices::DefaultLaunchServices(
    Defaults& defaults, TaskManager& tasks, CloudSyncEngine& cloud, AnalyticsCollector& collector)
    : m_defaults(defaults)
    , m_tasks(tasks)
    , m_cloud(cloud)
    , m_collector(collector)
{
}

// The pointer is null once the window is gone, and deleting null does nothing. An open window is
// deleted at once rather than later, because its callback captures this object.
DefaultLaunchServices::~DefaultLaunchServices() { delete m_consentWindow.data(); }

void DefaultLaunchServices::syncCloudNow() { m_cloud.syncNow(); }

// The stores must be connected to the same bridge before this runs, since the engine is started
// with the list the bridge returns at that moment.
void DefaultLaunchServices::startCloudSync()
{
    // The exchange returns the old flag and sets it: the first call gets false and installs the
    // folder setting, a second gets true and skips it. The engine's start below is called both
    // times.
    if (!std::exchange(m_folderSettingInstalled, true))
        new SyncFolderSetting(m_defaults, m_cloud.container(), SyncFolderSetting::standardCacheDirectory(),
            SyncFolderSetting::standardDataDirectory(), &m_cloud);
    // The synced stores in their fixed order (tasks, templates, attachments,
    // task lists), as the app connected them to the bridge.
    m_cloud.start((m_bridge ? *m_bridge : CloudSyncBridge::shared()).syncStores());
}

// Applies the switch: a run starts only when local network sync is on.
void DefaultLaunchServices::startLocalPeerSync() { LocalPeerSync::shared().start(); }

void DefaultLaunchServices::startSettingsSync()
{
    // A flag of its own guards the transport, so a repeated call doesn't attach a second one to
    // the container. It is installed before the settings mirror starts, which works over the store
    // it carries.
    if (!std::exchange(m_keyValueTransportInstalled, true))
        new CloudKeyValueTransport(CloudKeyValueStore::shared(), m_cloud.container(), &m_cloud);
    SettingsSyncManager::shared().start();
}

TemplateManager& DefaultLaunchServices::templates() const
{
    // Chosen anew on each call, so a store set later takes effect from the next use. The pointer
    // is borrowed and is not deleted here.
    return m_templates ? *m_templates : TemplateManager::shared();
}

void DefaultLaunchServices::applyScheduledRoutines(const QDateTime& now) { templates().applyScheduledRoutines(now); }

void DefaultLaunchServices::applyUpcomingRoutines() { templates().applyUpcomingRoutines(); }

void DefaultLaunchServices::materializeRecurrences(int days)
{
    TaskRecurrence::of(m_tasks).materializeRecurrences(days);
}

AppleCalendarManager& DefaultLaunchServices::appleCalendar() const
{
    return m_appleCalendar ? *m_appleCalendar : AppleCalendarManager::shared();
}

// The result is dropped on purpose: asking for the shared provider is what brings it into being.
// With a provider already set, this has no effect.
void DefaultLaunchServices::touchAppleCalendar() { appleCalendar(); }

void DefaultLaunchServices::refreshCalendarsNow()
{
    // Each conditional evaluates only the side it picks, so a provider that was set keeps its
    // shared counterpart from being touched here.
    CalendarRefresh::Providers providers;
    providers.google = m_google ? m_google : &GoogleOAuthManager::shared();
    providers.apple = &appleCalendar();
    providers.outlook = m_outlook ? m_outlook : &OutlookOAuthManager::shared();
    providers.calendly = m_calendly ? m_calendly : &CalendlyManager::shared();
    (m_calendarRefresh ? *m_calendarRefresh : CalendarRefresh::shared()).refreshAll(providers);
}

void DefaultLaunchServices::registerHotKeys(const HotKeyActions& actions)
{
    // The callbacks are copied and outlive the argument, so whatever they capture must live as
    // long as the manager can call them. They are all assigned before the keys are registered, so
    // a key press finds its action in place.
    HotKeyManager& keys = HotKeyManager::shared();
    keys.onTogglePanel = actions.togglePanel;
    keys.onPeekPanel = actions.peekPanel;
    keys.onQuickTask = actions.quickTask;
    keys.onCalendarSync = actions.calendarSync;
    keys.onOpacityUp = actions.opacityUp;
    keys.onOpacityDown = actions.opacityDown;
    keys.onOpenTodos = actions.openTodos;
    keys.onOpenLogbook = actions.openLogbook;
    keys.onOpenWeek = actions.openWeek;
    keys.onOpenTemplates = actions.openTemplates;
    keys.onOpenAnalytics = actions.openAnalytics;
    keys.registerAll();
}

void DefaultLaunchServices::startUpdateChecker()
{
    UpdateChecker& updates = UpdateChecker::shared();
    // The presenter is handed over before the periodic checks start, so that a check with
    // something to report has one to use.
    updates.setPresenter(std::make_unique<MessageBoxUpdatePresenter>());
    updates.startPeriodicChecks();
}

void DefaultLaunchServices::showAnalyticsConsent(const AppTheme& theme, std::function<void()> onDone)
{
    // Deferred deletion leaves the old window alive until control returns to the event loop, while
    // the pointer moves on to the new window below.
    if (m_consentWindow)
        m_consentWindow->deleteLater();
    auto done = [this, onDone = std::move(onDone)] {
        if (m_consentWindow) {
            m_consentWindow->hide();
            // The callback is run by the window it closes, so deleting the window directly would
            // destroy it, and this lambda with it, while both are still in use.
            m_consentWindow->deleteLater();
            // Cleared before the caller's callback runs, so that code already sees no consent
            // window and may open another without this one interfering.
            m_consentWindow.clear();
        }
        // Calling an empty std::function throws, so a caller may pass none.
        if (onDone)
            onDone();
    };
    m_consentWindow = new AnalyticsConsentWindow(theme, m_collector, m_defaults, std::move(done));
    m_consentWindow->show();
}

void DefaultLaunchServices::refreshGitHub()
{
    GitHubManager& github = m_github ? *m_github : GitHubManager::shared();
    // The connection is tested inside the callback, not before it, because the answer can change
    // once the keyring read ends. The captured reference stays valid while waiting, as the client
    // is also the connection's context and its destruction removes the connection.
    whenSignInKnown(github, [&github] {
        if (github.isConnected())
            github.fetchPullRequests();
    });
}

void DefaultLaunchServices::refreshGitLab()
{
    GitLabManager& gitlab = m_gitlab ? *m_gitlab : GitLabManager::shared();
    whenSignInKnown(gitlab, [&gitlab] {
        if (gitlab.isConnected())
            gitlab.fetchMergeRequests();
    });
}

void DefaultLaunchServices::refreshJira()
{
    JiraManager& jira = m_jira ? *m_jira : JiraManager::shared();
    whenSignInKnown(jira, [&jira] {
        // A finished keyring read doesn't imply a sign-in; without one, neither request is made.
        if (!jira.isConnected())
            return;
        jira.fetchProjects();
        jira.fetchIssues();
    });
}

void DefaultLaunchServices::refreshNotion() { NotionCalendarManager::shared().refreshIfConfigured(); }

void DefaultLaunchServices::reconnectSlack() { SlackManager::shared().restoreSession(); }

void DefaultLaunchServices::reconnectDiscord() { DiscordManager::shared().restoreSession(); }

AnalyticsConsentWindow* DefaultLaunchServices::consentWindow() const { return m_consentWindow.data(); }

void DefaultLaunchServices::configureUsageCollector()
{
    // Platform, address and token are set before the timer starts and the first event is tracked,
    // so neither runs with them unset.
    m_collector.setPlatform(QStringLiteral("linux-direct"));
    m_collector.setApiBase(settings::analyticsApiBase.read(m_defaults));
    m_collector.setAppToken(settings::analyticsAppToken.read(m_defaults));
    m_collector.startFlushTimer();
    m_collector.track(QStringLiteral("app_launched"));

    // Microsoft 365 sign-ins and removals are usage events.
    OutlookOAuthManager::shared().setUsageRecorder(
        [this](const QString& name, const QMap<QString, QString>& properties) { m_collector.track(name, properties); });
    // GitHub and GitLab connections are usage events.
    const auto track = [this](const QString& name, const QMap<QString, QString>& properties) {
        // The recorders keep a pointer to this object, so it must outlive any event the managers
        // may still report.
        m_collector.track(name, properties);
    };
    (m_github ? *m_github : GitHubManager::shared()).setUsageRecorder(track);
    (m_gitlab ? *m_gitlab : GitLabManager::shared()).setUsageRecorder(track);
    NotionCalendarManager::shared().setUsageRecorder(track);
    SlackManager::shared().setUsageRecorder(track);
    DiscordManager::shared().setUsageRecorder(track);
    // The language choice records its usage event and saves before a relaunch.
    AppLanguageManager& language = AppLanguageManager::shared();
    language.setUsageRecorder(
        [this](const QString& name, const QMap<QString, QString>& properties) { m_collector.track(name, properties); });
    // Returns true only when the settings have no pending write and no error. A write still
    // pending with no error recorded returns false with an empty message, so callers must go by
    // the result and not by the text.
    language.setSaveHook([this](QString* error) {
        m_tasks.saveNow();
        if (m_defaults.hasPendingWrite() || !m_defaults.lastError().isEmpty()) {
            // The error pointer is optional; a null one loses the message but not the failure.
            if (error)
                *error = m_defaults.lastError();
            return false;
        }
        return true;
    });
}

void DefaultLaunchServices::flushUsageCollector() { m_collector.flushSync(); }

void DefaultLaunchServices::saveTasksNow()
{
    // Cancels the debounced save and writes at once, then hands the pending
    // changes to the cloud.
    m_tasks.saveNow();
}

void DefaultLaunchServices::saveSyncStateNow() { m_cloud.saveStateNow(); }

void DefaultLaunchServices::startLocalTaskApi() { QuorentLocalServer::shared().start(); }

void DefaultLaunchServices::stopLocalTaskApi()
{
    QuorentLocalServer& server = QuorentLocalServer::shared();
    // Stopping comes first, because the wait below is for the removal of files that belong to the
    // running server.
    server.stop();
    // Termination: the files are gone before the app is.
    server.waitForFiles();
}
