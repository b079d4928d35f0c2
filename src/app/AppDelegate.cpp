#include "app/AppDelegate.h"

#include "analytics/AnalyticsCollector.h"
#include "app/FloatingTimerPresenter.h"
#include "app/StatusItem.h"
#include "app/TrayIcon.h"
#include "app/window/DrawerScreens.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "app/shell/ShellViews.h"
#include "editor/details/TaskNotesWindow.h"
#include "platform/GlobalClickMonitor.h"
#include "platform/x11/X11ClickMonitor.h"
#include "model/TaskManager.h"
#include "model/TaskOrdering.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "sync/CloudSyncEngine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <functional>
#include <utility>

namespace {

AppDelegate::Dependencies filledIn(AppDelegate::Dependencies d)
{
    if (!d.defaults)
        d.defaults = &Defaults::standard();
    if (!d.clock)
        d.clock = &Clock::shared();
    if (!d.tasks)
        d.tasks = &TaskManager::shared();
    if (!d.windowMode)
        d.windowMode = &AppWindowMode::shared();
    if (!d.screens)
        d.screens = &DrawerScreens::system();
    if (!d.clickMonitorFactory)
        d.clickMonitorFactory = [](QObject* parent) { return createPlatformClickMonitor(parent); };
    if (!d.notesWindowFactory) {
        TaskManager* tasks = d.tasks;
        d.notesWindowFactory = [tasks](const Task& task, const AppTheme& theme) -> QWidget* {
            return new TaskNotesWindow(task, theme, *tasks);
        };
    }
    if (!d.shellViews)
        d.shellViews = &ShellViews::shared();
    if (!d.recordUsage)
        d.recordUsage = [](const QString& name, const QMap<QString, QString>& properties) {
            AnalyticsCollector::shared().track(name, properties);
        };
    return d;
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : AppDelegate(Dependencies {}, parent)
{
}

AppDelegate::AppDelegate(const Dependencies& given, QObject* parent)
    : AppDelegate(filledIn(given), parent, Resolved {})
{
}

AppDelegate::AppDelegate(const Dependencies& d, QObject* parent, Resolved)
    : QObject(parent)
    , m_defaults(*d.defaults)
    , m_clock(*d.clock)
    , m_tasks(*d.tasks)
    , m_windowMode(*d.windowMode)
    , m_ownedServices(d.services ? nullptr
                                 : std::make_unique<DefaultLaunchServices>(
                                     m_defaults, m_tasks, CloudSyncEngine::shared(), AnalyticsCollector::shared()))
    , m_services(d.services ? *d.services : *m_ownedServices)
    , m_floatingTimer(d.floatingTimer)
    , m_locale(d.locale)
    , m_showTrayIcon(d.showTrayIcon)
    , m_screens(*d.screens)
    , m_clickMonitorFactory(d.clickMonitorFactory)
    , m_notesWindowFactory(d.notesWindowFactory)
    , m_shellViews(*d.shellViews)
    , m_recordUsage(d.recordUsage)
    , m_animateDrawer(d.animateDrawer)
{
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appState = QGuiApplication::applicationState();
        connect(gui, &QGuiApplication::applicationStateChanged, this, &AppDelegate::applicationStateChanged);
    }
}

AppDelegate::~AppDelegate()
{
    disconnect(m_settingsObserver);
    disconnect(m_windowModeObserver);
    removeBackgroundClickMonitor();
    for (const QPointer<QWidget>& window : std::as_const(m_notesWindows))
        delete window.data();
}

bool AppDelegate::localeUses24HourClock(const QLocale& locale, const QDateTime& moment)
{
    const QString text = locale.toString(moment.time(), QLocale::ShortFormat);
    // An empty symbol would match any text; only real symbols count.
    const QString am = locale.amText();
    const QString pm = locale.pmText();
    const bool twelveHour = (!am.isEmpty() && text.contains(am)) || (!pm.isEmpty() && text.contains(pm));
    return !twelveHour;
}

// --- Launch ---

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;
    LaunchServices& services = m_services;
    const std::pair<LaunchStep, std::function<void()>> steps[] = {
        { LaunchStep::clockFormatDefault, [this] { setClockFormatDefault(); } },
        { LaunchStep::statusItem, [this] { createStatusItem(); } },
        { LaunchStep::tick, [this] { startTick(); } },
        { LaunchStep::appleCalendar, [&services] { services.touchAppleCalendar(); } },
        { LaunchStep::cloudSync, [&services] { services.startCloudSync(); } },
        { LaunchStep::localSync,
            [&services] {
                services.startLocalPeerSync();
                services.startSettingsSync();
            } },
        { LaunchStep::routinesAndOccurrences,
            [this, &services] {
                services.applyScheduledRoutines(m_clock.now());
                services.materializeRecurrences(recurrenceHorizonDays);
            } },
        { LaunchStep::integrations, [this] { reconnectIntegrations(); } },
        { LaunchStep::hotKeys, [this] { registerHotKeys(); } },
        { LaunchStep::mainMenu, [this] { setupMainMenu(); } },
        { LaunchStep::windowMode, [this] { applyWindowMode(); } },
        { LaunchStep::floatingTimer, [this] { connectFloatingTimer(); } },
        { LaunchStep::updates, [&services] { services.startUpdateChecker(); } },
        { LaunchStep::usageCollector, [&services] { services.configureUsageCollector(); } },
        { LaunchStep::localTaskApi, [this] { startLocalTaskApiIfEnabled(); } },
        { LaunchStep::consent, [this] { scheduleConsent(); } },
        { LaunchStep::settingsObserver, [this] { observeSettings(); } },
    };
    // Each step's failure stays inside the service it calls.
    for (const auto& [step, body] : steps) {
        services.launchStepStarted(step);
        body();
    }
    qCInfo(lcQuorent).noquote() << QStringLiteral("[AppDelegate] launched with %1 tasks").arg(m_tasks.tasks().size());
}

void AppDelegate::setClockFormatDefault()
{
    if (settings::use24HourClock.isSet(m_defaults))
        return;
    settings::use24HourClock.write(m_defaults, localeUses24HourClock(m_locale, m_clock.now()));
}

void AppDelegate::createStatusItem()
{
    m_statusItem = new StatusItem(m_defaults, this);
    if (m_showTrayIcon) {
        m_trayIcon = new TrayIcon(*m_statusItem, this);
        connect(m_trayIcon, &TrayIcon::clicked, this, &AppDelegate::toggleDrawer);
        connect(m_trayIcon, &TrayIcon::quitRequested, this, [] { QCoreApplication::quit(); });
    }
}

void AppDelegate::startTick()
{
    if (m_timer)
        m_timer->stop();
    else
        m_timer = new ClockTimer(m_clock, this);
    connect(m_timer, &ClockTimer::timeout, this, &AppDelegate::tick, Qt::UniqueConnection);
    m_timer->start(tickIntervalMs);
    // The real title replaces the placeholder before the first tick.
    updateStatusItem();
}

void AppDelegate::reconnectIntegrations()
{
    m_services.reconnectSlack();
    m_services.reconnectDiscord();
    m_services.refreshNotion();
    m_services.refreshJira();
    m_services.refreshGitHub();
    m_services.refreshGitLab();
}

void AppDelegate::registerHotKeys()
{
    QPointer<AppDelegate> self(this);
    const auto on = [self](void (AppDelegate::*op)()) {
        return [self, op] {
            if (self)
                (self.data()->*op)();
        };
    };
    HotKeyActions actions;
    actions.togglePanel = on(&AppDelegate::toggleDrawer);
    actions.peekPanel = on(&AppDelegate::peekDrawer);
    actions.quickTask = on(&AppDelegate::openQuickTask);
    LaunchServices* services = &m_services;
    actions.calendarSync = [services] { services->refreshCalendarsNow(); };
    actions.opacityUp = [self] {
        if (self)
            self->adjustOpacity(0.05);
    };
    actions.opacityDown = [self] {
        if (self)
            self->adjustOpacity(-0.05);
    };
    const auto panel = [self](ActivePanel::Kind kind) {
        return [self, kind] {
            if (self)
                self->openPanel(kind);
        };
    };
    actions.openTodos = panel(ActivePanel::Kind::todos);
    actions.openLogbook = panel(ActivePanel::Kind::history);
    actions.openWeek = panel(ActivePanel::Kind::week);
    actions.openTemplates = panel(ActivePanel::Kind::templates);
    actions.openAnalytics = panel(ActivePanel::Kind::analytics);
    m_services.registerHotKeys(actions);
}

void AppDelegate::applyWindowMode()
{
    const DrawerPresentation presentation = m_windowMode.presentation();
    applyActivationPolicy(presentation);
    if (presentation == DrawerPresentation::window)
        QMetaObject::invokeMethod(this, &AppDelegate::showMainDrawer, Qt::QueuedConnection);
    // Later changes only, delivered on the next turn of the event loop.
    m_windowModeObserver = connect(&m_windowMode, &AppWindowMode::presentationChanged, this,
        &AppDelegate::windowModeChanged, Qt::QueuedConnection);
}

void AppDelegate::connectFloatingTimer()
{
    if (!m_floatingTimer)
        return;
    QPointer<AppDelegate> self(this);
    m_floatingTimer->setOnOpenRequested([self] {
        if (self)
            self->showMainDrawer();
    });
}

void AppDelegate::startLocalTaskApiIfEnabled()
{
    if (settings::claudeCodeEnabled.read(m_defaults))
        m_services.startLocalTaskApi();
}

void AppDelegate::scheduleConsent()
{
    if (settings::analyticsConsentShown.read(m_defaults))
        return;
    m_clock.callAfter(consentDelayMs, this, [this] { showAnalyticsConsent(); });
}

void AppDelegate::observeSettings()
{
    m_lastRefreshedTheme = selectedThemeRaw();
    m_settingsObserver = connect(&m_defaults, &Defaults::changed, this, &AppDelegate::settingsChanged);
}

void AppDelegate::settingsChanged(const QString& key)
{
    Q_UNUSED(key);
    refreshTheme();
    if (m_mainDrawer && m_mainDrawer->window())
        m_mainDrawer->window()->setWindowOpacity(appOpacity());
}

void AppDelegate::showAnalyticsConsent()
{
    QPointer<AppDelegate> self(this);
    m_consentShowing = true;
    m_services.showAnalyticsConsent(AppTheme::named(selectedThemeRaw(), m_defaults), [self] {
        if (self)
            self->m_consentShowing = false;
    });
}

// --- Lifecycle after launch ---

void AppDelegate::applicationStateChanged(Qt::ApplicationState state)
{
    const bool wasActive = m_appState == Qt::ApplicationActive;
    m_appState = state;
    if (state == Qt::ApplicationActive && !wasActive)
        applicationDidBecomeActive();
    else if (state != Qt::ApplicationActive && wasActive)
        applicationDidResignActive();
}

void AppDelegate::applicationDidBecomeActive()
{
    // Coming back on a new day creates that day's routines and occurrences.
    m_services.applyScheduledRoutines(m_clock.now());
    m_services.materializeRecurrences(recurrenceHorizonDays);
}

void AppDelegate::applicationDidResignActive()
{
    if (m_suppressMainDrawerCloseOnce) {
        m_suppressMainDrawerCloseOnce = false;
        return;
    }
    if (m_windowMode.presentation() == DrawerPresentation::window) {
        updateFloatingTimer();
        return;
    }
    if (!settings::disableAutoClose.read(m_defaults)) {
        m_drawerState.setActivePanel(ActivePanel::Kind::none);
        closeDrawer();
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    Q_UNUSED(hasVisibleWindows);
    if (!isDrawerVisible())
        showMainDrawer();
    return true;
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_services.flushUsageCollector();
    // Open notes windows write what was typed before the tasks are saved.
    const QList<QPointer<QWidget>> notes = m_notesWindows.values();
    for (const QPointer<QWidget>& window : notes)
        if (window)
            window->close();
    m_services.saveTasksNow();
    m_services.stopLocalTaskApi();
    m_defaults.flush();
}

// --- Status item and tick ---

bool AppDelegate::isTickRunning() const { return m_timer && m_timer->isActive(); }

void AppDelegate::tick()
{
    updateStatusItem();
    checkBlockEnd();
    updateFloatingTimer();
}

void AppDelegate::updateStatusItem()
{
    if (!m_statusItem)
        return;
    m_statusItem->update(m_clock.now(), m_tasks.tasks());
}

std::optional<Task> AppDelegate::currentTask() const
{
    if (const Task* task = runningTask(m_tasks.tasks(), m_clock.now()))
        return *task;
    return std::nullopt;
}

std::optional<Task> AppDelegate::nextTask(const QDateTime& after) const
{
    if (const Task* task = ::nextTask(m_tasks.tasks(), after))
        return *task;
    return std::nullopt;
}

void AppDelegate::updateFloatingTimer()
{
    if (!m_floatingTimer)
        return;
    m_floatingTimer->update(
        currentTask(), isDrawerVisible(), AppTheme::named(selectedThemeRaw(), m_defaults), colorScheme());
}

// --- Themes ---

QString AppDelegate::selectedThemeRaw() const
{
    return settings::selectedTheme.read(m_defaults);
}

double AppDelegate::appOpacity() const
{
    return settings::appOpacity.read(m_defaults);
}

std::optional<ColorScheme> AppDelegate::colorScheme() const { return forcedColorScheme(selectedThemeRaw()); }

void AppDelegate::refreshTheme()
{
    const QString theme = selectedThemeRaw();
    QString key = theme;
    if (theme.toLower() == QLatin1String("custom"))
        key = QStringLiteral("Custom_v%1").arg(settings::customThemeVersion.read(m_defaults));
    if (key == m_lastRefreshedTheme)
        return;
    m_lastRefreshedTheme = key;
    const AppTheme appTheme = AppTheme::named(theme, m_defaults);
    const std::optional<ColorScheme> scheme = forcedColorScheme(theme);
    // A hidden drawer is built afresh at its next showing.
    if (isDrawerVisible())
        m_mainDrawer->setRootView(makeShell(appTheme));
    emit themeRefreshed(appTheme, scheme);
}
