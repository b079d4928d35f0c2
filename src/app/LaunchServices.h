#pragma once

#include "ui/AppTheme.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>

class AnalyticsCollector;
class AnalyticsConsentWindow;
class AppleCalendarManager;
class CalendarRefresh;
class CalendlyManager;
class GoogleOAuthManager;
class OutlookOAuthManager;
class CloudSyncBridge;
class CloudSyncEngine;
class Defaults;
class GitHubManager;
class GitLabManager;
class JiraManager;
class TaskManager;
class TemplateManager;

// The launch handler's steps, in the order they run.
enum class LaunchStep {
    clockFormatDefault = 1,
    statusItem,
    tick,
    appleCalendar,
    cloudSync,
    localSync,
    routinesAndOccurrences,
    integrations,
    hotKeys,
    mainMenu,
    windowMode,
    floatingTimer,
    updates,
    usageCollector,
    localTaskApi,
    consent,
    settingsObserver,
};
QString launchStepName(LaunchStep step);

// The eleven hot-key actions the delegate hands to the hot-key manager.
struct HotKeyActions {
    std::function<void()> togglePanel;
    std::function<void()> peekPanel;
    std::function<void()> quickTask;
    std::function<void()> calendarSync;
    std::function<void()> opacityUp;
    std::function<void()> opacityDown;
    std::function<void()> openTodos;
    std::function<void()> openLogbook;
    std::function<void()> openWeek;
    std::function<void()> openTemplates;
    std::function<void()> openAnalytics;
};

// What the application delegate calls in the other subsystems at launch, on
// activation and at termination. The default implementation calls the real
// services that this build has and does nothing for those it does not have
// yet; tests put a recording double in its place.
class LaunchServices {
public:
    virtual ~LaunchServices();

    // Called before each launch step runs.
    virtual void launchStepStarted(LaunchStep step);

    virtual void touchAppleCalendar();
    virtual void startCloudSync();
    virtual void startLocalPeerSync();
    virtual void startSettingsSync();
    virtual void applyScheduledRoutines(const QDateTime& now);
    virtual void materializeRecurrences(int days);
    virtual void reconnectSlack();
    virtual void reconnectDiscord();
    virtual void refreshNotion();
    virtual void refreshJira();
    virtual void refreshGitHub();
    virtual void refreshGitLab();
    virtual void registerHotKeys(const HotKeyActions& actions);
    virtual void startUpdateChecker();
    virtual void configureUsageCollector();
    virtual void startLocalTaskApi();
    virtual void showAnalyticsConsent(const AppTheme& theme, std::function<void()> onDone);
    virtual void refreshCalendarsNow();

    // Entering the schedule: a sync when the cloud engine runs (not waited
    // for), then the routines of the seven days from today.
    virtual void syncCloudNow();
    virtual void applyUpcomingRoutines();

    // Termination.
    virtual void flushUsageCollector();
    virtual void saveTasksNow();
    virtual void saveSyncStateNow();
    virtual void stopLocalTaskApi();
};

// The services of this build, over the shared managers.
class DefaultLaunchServices : public LaunchServices {
public:
    DefaultLaunchServices(
        Defaults& defaults, TaskManager& tasks, CloudSyncEngine& cloud, AnalyticsCollector& collector);
    ~DefaultLaunchServices() override;

    // Gives the engine's container the backend the settings choose (the
    // sync folder), then starts the engine over the bridge's stores.
    void startCloudSync() override;
    // Starts local peer sync when its setting is on.
    void startLocalPeerSync() override;
    // Carries the key-value store through the same backend and starts the
    // settings mirror over it.
    void startSettingsSync() override;
    // Fetches what other machines changed (and sends what waits) on the
    // running engine; nothing without one.
    void syncCloudNow() override;
    // The shared template store and cloud bridge unless one is set.
    void setTemplateManager(TemplateManager* templates) { m_templates = templates; }
    void setCloudBridge(CloudSyncBridge* bridge) { m_bridge = bridge; }
    // The shared system calendar unless one is set.
    void setAppleCalendar(AppleCalendarManager* calendar) { m_appleCalendar = calendar; }
    // The Calendly provider the calendar hot key refreshes; the shared one unless set.
    void setCalendly(CalendlyManager* calendly) { m_calendly = calendly; }
    // The Google and Microsoft 365 providers the hot key refreshes; the shared ones unless set.
    void setGoogle(GoogleOAuthManager* google) { m_google = google; }
    void setOutlook(OutlookOAuthManager* outlook) { m_outlook = outlook; }
    // The calendar refresh's status; the shared one unless set.
    void setCalendarRefresh(CalendarRefresh* refresh) { m_calendarRefresh = refresh; }
    // The code review clients the launch refresh asks; the shared ones unless set.
    void setGitHub(GitHubManager* github) { m_github = github; }
    void setGitLab(GitLabManager* gitlab) { m_gitlab = gitlab; }
    // The Jira client the launch refresh asks; the shared one unless set.
    void setJira(JiraManager* jira) { m_jira = jira; }

    // Each fetches its open items once when connected.
    void refreshGitHub() override;
    void refreshGitLab() override;
    // The projects, then the open issues, when connected.
    void refreshJira() override;
    // Moves a token left in the settings file to the keyring and, with a
    // database chosen, loads its columns and then its open pages.
    void refreshNotion() override;
    // With a token in the keyring: connected, the channels loaded, polling.
    void reconnectSlack() override;
    // With a token in the keyring: connected, the servers loaded, polling.
    void reconnectDiscord() override;

    // Creates the system calendar provider, which finds consent given in an
    // earlier run and loads the calendars; it asks nothing and fetches nothing.
    void touchAppleCalendar() override;
    // The calendar hot key: today's events of every provider again, the
    // connected ones watched by the refresh status.
    void refreshCalendarsNow() override;

    void applyScheduledRoutines(const QDateTime& now) override;
    void applyUpcomingRoutines() override;
    void materializeRecurrences(int days) override;
    void registerHotKeys(const HotKeyActions& actions) override;
    void startUpdateChecker() override;
    void configureUsageCollector() override;
    // Shows the usage-data notice (replacing one still open); `onDone`
    // runs once "Continue" closed it.
    void showAnalyticsConsent(const AppTheme& theme, std::function<void()> onDone) override;
    AnalyticsConsentWindow* consentWindow() const;
    void flushUsageCollector() override;
    void saveTasksNow() override;
    void saveSyncStateNow() override;
    // The shared local task API server; its card watches it.
    void startLocalTaskApi() override;
    void stopLocalTaskApi() override;

private:
    Defaults& m_defaults;
    TaskManager& m_tasks;
    CloudSyncEngine& m_cloud;
    AnalyticsCollector& m_collector;
    TemplateManager* m_templates = nullptr;
    CloudSyncBridge* m_bridge = nullptr;
    AppleCalendarManager* m_appleCalendar = nullptr;
    CalendlyManager* m_calendly = nullptr;
    GoogleOAuthManager* m_google = nullptr;
    OutlookOAuthManager* m_outlook = nullptr;
    CalendarRefresh* m_calendarRefresh = nullptr;
    GitHubManager* m_github = nullptr;
    GitLabManager* m_gitlab = nullptr;
    JiraManager* m_jira = nullptr;
    QPointer<AnalyticsConsentWindow> m_consentWindow;
    bool m_folderSettingInstalled = false;
    bool m_keyValueTransportInstalled = false;

    TemplateManager& templates() const;
    AppleCalendarManager& appleCalendar() const;
};
