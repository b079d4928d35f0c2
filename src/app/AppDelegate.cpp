/*
 * Builds the app's long-lived parts, connects them and runs the launch, activation and quit
 * sequences. The constructor fills in missing dependencies, then makes the theme, tray, notes,
 * drawer, menu and alert parts in an order where later ones may point to earlier ones. launch()
 * brings up the tray at once and runs the remaining steps when the task store reports its list
 * loaded, either in one go or one step per event-loop turn. Afterwards the tray's tick drives the
 * block-end check and the floating timer, and aboutToQuit() closes the notes before saving.
 */
#include "app/AppDelegate.h"

#include "alerts/BlockEndAlertPresenter.h"
#include "analytics/AnalyticsCollector.h"
#include "app/AppDrawer.h"
#include "app/FloatingTimerPresenter.h"
#include "app/MainMenuController.h"
#include "app/NotesWindows.h"
#include "app/ThemeController.h"
#include "app/TrayController.h"
#include "app/shell/ShellViews.h"
#include "app/window/DrawerScreens.h"
#include "editor/details/TaskNotesWindow.h"
#include "model/BlockEndWatcher.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "platform/WallClockWatch.h"
#include "platform/x11/X11ClickMonitor.h"
#include "sync/CloudSyncEngine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Replaces each missing dependency that has a default. services, floatingTimer and a wall clock
// missing beside a given clock stay null, and the code below handles those cases.
AppDelegate::Dependencies filledIn(AppDelegate::Dependencies d)
{
    if (!d.defaults)
        d.defaults = &Defaults::standard();
    // The system wall-clock watch goes only with the shared clock. A caller that passes its own
    // clock and no watch gets none, so system time jumps don't reach the tray.
    if (!d.clock) {
        d.clock = &Clock::shared();
        if (!d.wallClock)
            d.wallClock = &WallClockWatch::system();
    }
    if (!d.tasks)
        d.tasks = &TaskManager::shared();
    if (!d.windowMode)
        d.windowMode = &AppWindowMode::shared();
    if (!d.screens)
        d.screens = &DrawerScreens::system();
    if (!d.clickMonitorFactory)
        d.clickMonitorFactory = [](QObject* parent) { return createPlatformClickMonitor(parent); };
    if (!d.notesWindowFactory) {
        // Copies the pointer resolved above, so the factory works on the chosen store and does not
        // refer to the local d, which is gone after the return.
        TaskManager* tasks = d.tasks;
        d.notesWindowFactory = [tasks](const Task& task, const AppTheme& theme) -> QWidget* {
            return new TaskNotesWindow(task, theme, *tasks);
        };
    }
    if (!d.shellViews)
        d.shellViews = &ShellViews::shared();
    if (!d.recordUsage)
        d.recordUsage = [](const QString& name, const QMap<QString, QString>& properties) {
            // The shared collector is looked up when something is recorded, not when the
            // dependencies are filled in.
            AnalyticsCollector::shared().track(name, properties);
        };
    return d;
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : AppDelegate(Dependencies {}, parent)
{
}

// The filled-in copy lives until the delegated constructor has finished. The Resolved tag selects
// that constructor, which dereferences the pointers without checking them.
AppDelegate::AppDelegate(const Dependencies& given, QObject* parent)
    : AppDelegate(filledIn(given), parent, Resolved {})
{
}

// Expects dependencies that went through filledIn(). The default launch services are created and
// owned here only when none were given; m_services refers to whichever set is in use.
AppDelegate::AppDelegate(const Dependencies& d, QObject* parent, Resolved)
    : QObject(parent)
    , m_defaults(*d.defaults)
    , m_clock(*d.clock)
    , m_tasks(*d.tasks)
    , m_index(DayIndex::of(*d.tasks))
    , m_ownedServices(d.services ? nullptr
                                 : std::make_unique<DefaultLaunchServices>(
                                     m_defaults, m_tasks, CloudSyncEngine::shared(), AnalyticsCollector::shared()))
    , m_services(d.services ? *d.services : *m_ownedServices)
    , m_floatingTimer(d.floatingTimer)
    , m_locale(d.locale)
    , m_showTrayIcon(d.showTrayIcon)
    , m_stepByStepLaunch(d.stepByStepLaunch)
    , m_theme(std::make_unique<ThemeController>(m_defaults))
    , m_tray(std::make_unique<TrayController>(m_defaults, m_clock, m_index))
{
    if (WallClockWatch* watch = d.wallClock) {
        TrayController* tray = m_tray.get();
        tray->setWallClockWatched(watch->isWatching());
        const auto changed = [tray, watch] {
            // The watch may have lost the kernel's word: the tray polls again.
            tray->setWallClockWatched(watch->isWatching());
            tray->wallClockChanged();
        };
        // The tray is the context object, so both connections end with it and the raw pointer in
        // the lambda is not used after its destruction.
        connect(watch, &WallClockWatch::jumped, tray, changed);
        connect(watch, &WallClockWatch::zoneChanged, tray, changed);
    }

    ThemeController* theme = m_theme.get();
    m_notes = std::make_unique<NotesWindows>(
        d.notesWindowFactory, [theme] { return theme->currentTheme(); },
        [](QWidget* window, const AppTheme& appTheme) {
            // A given factory may return another kind of window; the cast then yields null and the
            // theme change skips it.
            if (auto* notes = qobject_cast<TaskNotesWindow*>(window))
                notes->setAppTheme(appTheme);
        });
    connect(theme, &ThemeController::themeRefreshed, m_notes.get(),
        [notes = m_notes.get()](const AppTheme& appTheme) { notes->applyTheme(appTheme); });

    // The drawer gets raw pointers and callbacks into the theme, notes and tray, so those three
    // must be made before it and outlive it.
    AppDrawer::Dependencies drawer;
    drawer.defaults = &m_defaults;
    drawer.clock = &m_clock;
    drawer.tasks = &m_tasks;
    drawer.windowMode = d.windowMode;
    drawer.services = &m_services;
    drawer.theme = theme;
    drawer.screens = d.screens;
    drawer.shellViews = d.shellViews;
    drawer.clickMonitorFactory = d.clickMonitorFactory;
    drawer.recordUsage = d.recordUsage;
    NotesWindows* notes = m_notes.get();
    drawer.onNotes = [notes](const Task& task) { notes->open(task); };
    TrayController* tray = m_tray.get();
    drawer.trayGeometry = [tray] { return tray->iconGeometry(); };
    drawer.animate = d.animateDrawer;
    m_drawer = std::make_unique<AppDrawer>(drawer);
    m_menu = std::make_unique<MainMenuController>(*m_drawer, *d.windowMode);
    m_blockEnds = std::make_unique<BlockEndWatcher>(m_index);
    m_alerts = std::make_unique<BlockEndAlertPresenter>(*m_blockEnds, m_tasks);

    // A tick: the tray first, then the block ends, then the floating timer.
    // Block ends are checked once the stored list is in, or those that passed
    // while the app was not running would count as seen.
    connect(m_tray.get(), &TrayController::ticked, m_blockEnds.get(), [this](qint64 nowMs) {
        if (m_tasks.isLoaded())
            m_blockEnds->check(nowMs);
    });
    // Qt calls slots in the order they were connected, so this must stay below the block-end
    // connection for the floating timer to come last.
    connect(m_tray.get(), &TrayController::ticked, this, [this](qint64 nowMs) { updateFloatingTimerAt(nowMs); });
    connect(m_tray.get(), &TrayController::clicked, m_drawer.get(), &AppDrawer::toggle);
    connect(m_tray.get(), &TrayController::quitRequested, this, [] { QCoreApplication::quit(); });
    // The floating timer's update takes the drawer's visibility into account, so a change of it is
    // passed on without waiting for the next tick.
    connect(m_drawer.get(), &AppDrawer::shownStateChanged, this, &AppDelegate::updateFloatingTimer);

    // Without a GUI application the cast gives null and activation is not tracked. The state is
    // read before connecting so that the first signal is compared with the real one.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appState = QGuiApplication::applicationState();
        connect(gui, &QGuiApplication::applicationStateChanged, this, &AppDelegate::applicationStateChanged);
    }
}

// The parts go in the reverse order of their making: each holds on only to
// parts made before it.
AppDelegate::~AppDelegate() = default;

// Formats the moment's time in the locale's short form and looks for its AM or PM text. "3:30 PM"
// contains "PM" and gives false; "15:30" contains neither and gives true.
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

void AppDelegate::launch()
{
    // A second call does nothing, so steps that connect or register things run once.
    if (m_launched)
        return;
    m_launched = true;
    LaunchServices* services = &m_services;
    // The tray first: it shows while a large store still loads in the background.
    const Steps first = {
        { LaunchStep::clockFormatDefault, [this] { setClockFormatDefault(); } },
        { LaunchStep::statusItem, [this] { m_tray->createStatusItem(m_showTrayIcon); } },
        { LaunchStep::tick, [this] { m_tray->startTick(); } },
    };
    // Everything that reads or changes the tasks waits for the stored list.
    Steps rest = {
        { LaunchStep::appleCalendar, [services] { services->touchAppleCalendar(); } },
        { LaunchStep::cloudSync, [services] { services->startCloudSync(); } },
        { LaunchStep::localSync,
            [services] {
                services->startLocalPeerSync();
                services->startSettingsSync();
            } },
        { LaunchStep::routinesAndOccurrences,
            [this, services] {
                services->applyScheduledRoutines(m_clock.now());
                services->materializeRecurrences(recurrenceHorizonDays);
            } },
        { LaunchStep::integrations, [this] { reconnectIntegrations(); } },
        { LaunchStep::hotKeys, [this] { registerHotKeys(); } },
        { LaunchStep::mainMenu, [this] { m_menu->scheduleInstall(); } },
        { LaunchStep::windowMode, [this] { m_drawer->followWindowMode(); } },
        { LaunchStep::floatingTimer, [this] { connectFloatingTimer(); } },
        { LaunchStep::updates, [services] { services->startUpdateChecker(); } },
        { LaunchStep::usageCollector, [services] { services->configureUsageCollector(); } },
        { LaunchStep::localTaskApi, [this] { startLocalTaskApiIfEnabled(); } },
        { LaunchStep::consent, [this] { scheduleConsent(); } },
        { LaunchStep::settingsObserver, [this] { m_theme->observeSettings(); } },
    };
    // Each step's failure stays inside the service it calls.
    const auto run = [services](const Steps& steps) {
        for (const auto& [step, body] : steps) {
            // Announced before the body runs, so the services hear of a step even if it does not
            // finish.
            services->launchStepStarted(step);
            body();
        }
    };
    // Runs inside launch() in both modes, without waiting for the stored list.
    run(first);
    // May be called after launch() has returned, so it captures the runner and the steps by value
    // and refers to no locals. The loaded callback gets its own copies for the same reason.
    const auto takeOver = [this, run, rest = std::move(rest)] {
        m_tasks.whenLoaded(this, [this, run, rest] {
            const auto done
                = [this] {
                      qCInfo(lcApp).noquote()
                          << QStringLiteral("[AppDelegate] launched with %1 tasks").arg(m_tasks.tasks().size());
#ifdef __GLIBC__
                      // Loading and the first look at the list leave freed pages
                      // in the allocator; give them back.
                      malloc_trim(0);
#endif
                  };
            if (!m_stepByStepLaunch) {
                // The tray shows the stored blocks at once, not at the next tick.
                m_tray->refresh();
                // All remaining steps run back to back in this one callback, in the order listed
                // above.
                run(rest);
                done();
                return;
            }
            // The tray's refresh over the stored list takes a turn of its own too.
            auto turns = std::make_shared<std::vector<std::function<void()>>>();
            turns->push_back([this] { m_tray->refresh(); });
            // Each step is copied into its own closure, since the list looped over is gone when
            // the turns run. With the refresh before the 14 steps and the closing log after them,
            // that makes 16 turns.
            for (const auto& step : rest)
                turns->push_back([run, step] { run(Steps { step }); });
            turns->push_back(done);
            runOnePerTurn(turns, 0);
        });
    };
    // Here takeOver() registers its callback before the store is released, so the callback is in
    // place when the list is handed over.
    if (!m_stepByStepLaunch) {
        takeOver();
        // A store made to load on release would otherwise never load.
        m_tasks.releaseHandOver();
        return;
    }
    // The tray icon is drawn first: taking over a large stored list, and each
    // step after it, would otherwise hold up its first drawing.
    m_tasks.holdHandOver();
    // Nothing from the second list of steps runs until the icon has settled; the hold is then
    // lifted only after takeOver() has registered its callback.
    m_tray->whenIconSettled(this, [this, takeOver] {
        takeOver();
        m_tasks.releaseHandOver();
    });
}

// Runs turns[next] from a zero-delay timer and queues the following one only when it has returned,
// so pending events get handled in between. The list must not be empty, since the index is not
// checked before use. With 16 turns, next goes from 0 to 15 and stops there because 16 < 16 is
// false. The timer's context is this object, so destroying it ends the chain, and the shared
// pointer keeps the list alive meanwhile.
void AppDelegate::runOnePerTurn(const std::shared_ptr<const std::vector<std::function<void()>>>& turns, size_t next)
{
    QTimer::singleShot(0, this, [this, turns, next] {
        (*turns)[next]();
        if (next + 1 < turns->size())
            runOnePerTurn(turns, next + 1);
    });
}

void AppDelegate::setClockFormatDefault()
{
    // A value that is already set wins; the locale decides only while there is none.
    if (settings::use24HourClock.isSet(m_defaults))
        return;
    settings::use24HourClock.write(m_defaults, localeUses24HourClock(m_locale, m_clock.now()));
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
    // The actions are handed to the services, so they hold a QPointer, which becomes null when the
    // delegate is destroyed and turns a late key press into a no-op.
    QPointer<AppDelegate> self(this);
    // Turns an AppDrawer method without arguments into a guarded action, so toggle, peek and quick
    // task share one null check.
    const auto onDrawer = [self](void (AppDrawer::*op)()) {
        return [self, op] {
            if (self)
                (self->m_drawer.get()->*op)();
        };
    };
    HotKeyActions actions;
    actions.togglePanel = onDrawer(&AppDrawer::toggle);
    actions.peekPanel = onDrawer(&AppDrawer::peek);
    actions.quickTask = onDrawer(&AppDrawer::openQuickTask);
    LaunchServices* services = &m_services;
    actions.calendarSync = [services] { services->refreshCalendarsNow(); };
    actions.opacityUp = [self] {
        if (self)
            self->m_drawer->adjustOpacity(0.05);
    };
    actions.opacityDown = [self] {
        if (self)
            self->m_drawer->adjustOpacity(-0.05);
    };
    // The same guard for actions that open a panel; the kind is copied into each closure.
    const auto panel = [self](ActivePanel::Kind kind) {
        return [self, kind] {
            if (self)
                self->m_drawer->openPanel(kind);
        };
    };
    actions.openTodos = panel(ActivePanel::Kind::todos);
    actions.openLogbook = panel(ActivePanel::Kind::history);
    actions.openWeek = panel(ActivePanel::Kind::week);
    actions.openTemplates = panel(ActivePanel::Kind::templates);
    actions.openAnalytics = panel(ActivePanel::Kind::analytics);
    m_services.registerHotKeys(actions);
}

void AppDelegate::connectFloatingTimer()
{
    // The presenter is optional and has no default, so without one both this step and
    // updateFloatingTimerAt() do nothing.
    if (!m_floatingTimer)
        return;
    QPointer<AppDelegate> self(this);
    m_floatingTimer->setOnOpenRequested([self] {
        if (self)
            self->m_drawer->show();
    });
}

void AppDelegate::startLocalTaskApiIfEnabled()
{
    // Read when the launch step runs; this does not watch the setting for later changes.
    if (settings::claudeCodeEnabled.read(m_defaults))
        m_services.startLocalTaskApi();
}

void AppDelegate::scheduleConsent()
{
    // Checked when the launch step runs, not again when the delay is over. Once the notice is
    // recorded as shown, no timer is started.
    if (settings::analyticsConsentShown.read(m_defaults))
        return;
    m_clock.callAfter(consentDelayMs, this, [this] { showAnalyticsConsent(); });
}

void AppDelegate::showAnalyticsConsent()
{
    QPointer<AppDelegate> self(this);
    // Set before the call, so that a done callback that runs during it still leaves the flag
    // false.
    m_consentShowing = true;
    m_services.showAnalyticsConsent(m_theme->currentTheme(), [self] {
        if (self)
            self->m_consentShowing = false;
    });
}

// --- Lifecycle after launch ---

void AppDelegate::applicationStateChanged(Qt::ApplicationState state)
{
    // Only crossings into or out of the active state count. Going from active to inactive to
    // hidden calls deactivated() once, at the first change.
    const bool wasActive = m_appState == Qt::ApplicationActive;
    m_appState = state;
    if (state == Qt::ApplicationActive && !wasActive)
        activated();
    else if (state != Qt::ApplicationActive && wasActive)
        deactivated();
}

void AppDelegate::activated()
{
    // Coming back on a new day creates that day's routines and occurrences.
    m_services.applyScheduledRoutines(m_clock.now());
    // The same two calls, in the same order, as the routinesAndOccurrences launch step.
    m_services.materializeRecurrences(recurrenceHorizonDays);
}

void AppDelegate::deactivated() { m_drawer->appDeactivated(); }

void AppDelegate::reopenRequested()
{
    // A drawer that is already visible is left as it is.
    if (!m_drawer->isVisible())
        m_drawer->show();
}

void AppDelegate::aboutToQuit()
{
    // Quitting can be announced more than once; the saves and the shutdown run only the first
    // time.
    if (m_terminated)
        return;
    m_terminated = true;
    m_services.flushUsageCollector();
    // Open notes windows write what was typed before the tasks are saved.
    m_notes->closeAll();
    m_services.saveTasksNow();
    m_services.saveSyncStateNow();
    m_services.stopLocalTaskApi();
    // Comes last so that any setting written by the steps above is flushed too.
    m_defaults.flush();
}

// For changes between ticks, which bring no time of their own. A tick passes its own time instead,
// so the block-end check and the floating timer use the same instant.
void AppDelegate::updateFloatingTimer() { updateFloatingTimerAt(m_clock.nowMs()); }

void AppDelegate::updateFloatingTimerAt(qint64 nowMs)
{
    if (!m_floatingTimer)
        return;
    // Holds a copy of the task, or stays empty when none is running. The presenter is updated in
    // both cases, so it also learns that a task has ended.
    std::optional<Task> running;
    if (const Task* task = m_index.runningTask(nowMs))
        running = *task;
    m_floatingTimer->update(running, m_drawer->isVisible(), m_theme->currentTheme(), m_theme->colorScheme());
}
