#pragma once

#include "alerts/AlertRescheduleOption.h"
#include "app/LaunchServices.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "platform/GlobalClickMonitor.h"
#include "ui/AppTheme.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class BlockEndNotificationWindow;
class Defaults;
class DrawerScreens;
class DrawerWindowController;
class FloatingTimerPresenter;
class FullscreenAlertWindow;
class MainMenu;
class ShellViews;
class StatusItem;
class TaskManager;
class TrayIcon;


// The app's frame: starts every long-lived service in a fixed order, owns
// the status item and its one-second tick, and reacts to activation,
// deactivation and termination. It opens no window of its own.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int recurrenceHorizonDays = 42;
    static constexpr qint64 tickIntervalMs = 1000;
    static constexpr qint64 consentDelayMs = 800;
    // The docked drawer watches for clicks outside it this long after showing.
    static constexpr qint64 backgroundClickDelayMs = 300;

    enum class ActivationPolicy { accessory, regular };

    struct Dependencies {
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        TaskManager* tasks = nullptr;
        AppWindowMode* windowMode = nullptr;
        LaunchServices* services = nullptr;
        FloatingTimerPresenter* floatingTimer = nullptr;
        QLocale locale;
        // Off in tests that look only at the model.
        bool showTrayIcon = true;

        // --- The drawer and its windows; each has a default over the real system ---
        const DrawerScreens* screens = nullptr;
        // Watches presses outside the docked drawer.
        std::function<GlobalClickMonitor*(QObject* parent)> clickMonitorFactory;
        // A task's notes window, shown by the delegate, deleted on close.
        std::function<QWidget*(const Task& task, const AppTheme& theme)> notesWindowFactory;
        const ShellViews* shellViews = nullptr;
        std::function<void(const QString& name, const QMap<QString, QString>& properties)> recordUsage;
        // Off: slides, resizes and panel reveals happen at once.
        bool animateDrawer = true;
    };

    // Over the shared managers.
    explicit AppDelegate(QObject* parent = nullptr);
    explicit AppDelegate(const Dependencies& dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Whether a locale's short time format is a 24-hour one: no AM or PM
    // symbol in the formatted time.
    static bool localeUses24HourClock(const QLocale& locale, const QDateTime& moment);

    // --- Lifecycle ---
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationDidResignActive();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();

    // --- Status item and tick ---
    void tick();
    void updateStatusItem();
    std::optional<Task> currentTask() const;
    std::optional<Task> nextTask(const QDateTime& after) const;
    void checkBlockEnd();
    void updateFloatingTimer();
    StatusItem* statusItem() const { return m_statusItem; }
    TrayIcon* trayIcon() const { return m_trayIcon; }
    bool isTickRunning() const;

    // --- Themes ---
    QString selectedThemeRaw() const;
    double appOpacity() const;
    std::optional<ColorScheme> colorScheme() const;
    void refreshTheme();
    QString lastRefreshedTheme() const { return m_lastRefreshedTheme; }

    // --- Hot keys and consent ---
    void registerHotKeys();
    void showAnalyticsConsent();
    bool isConsentShowing() const { return m_consentShowing; }

    // --- Drawer (AppDelegateDrawer.cpp) ---
    DrawerState& drawerState() { return m_drawerState; }
    DrawerWindowController* mainDrawer() const { return m_mainDrawer.get(); }
    bool isDrawerVisible() const;
    void showMainDrawer();
    void toggleDrawer();
    // Slides the drawer out when there is one.
    void closeDrawer();
    void drawerDidClose();
    void peekDrawer();
    void endPeek();
    void openPanel(ActivePanel::Kind kind);
    void openQuickTask();
    void openTemplates() { openPanel(ActivePanel::Kind::templates); }
    void openSettings() { openPanel(ActivePanel::Kind::settings); }
    void openAnalytics() { openPanel(ActivePanel::Kind::analytics); }
    void openWeek() { openPanel(ActivePanel::Kind::week); }
    void openHistory() { openPanel(ActivePanel::Kind::history); }
    void openTodos() { openPanel(ActivePanel::Kind::todos); }
    void adjustOpacity(double step);
    void windowModeChanged(DrawerPresentation presentation);
    void applyActivationPolicy(DrawerPresentation presentation);
    ActivationPolicy activationPolicy() const { return m_activationPolicy; }
    bool suppressMainDrawerCloseOnce() const { return m_suppressMainDrawerCloseOnce; }

    // ====================================================================
    // Block-end alerts (AppDelegateAlerts.cpp): a block whose end passed less
    // than two seconds ago is announced once, by the full-screen alert or the
    // popup as the settings allow; the alerts' choices go through the store.
    static constexpr qint64 blockEndWindowMs = 2000;
    void showBlockEndPopup(const Task& task);
    void showFullscreenAlert(const Task& task);
    void applyReschedule(const AlertRescheduleOption& option, const Task& task);
    void completeFromAlert(const QUuid& taskID);
    const QSet<QUuid>& notifiedTaskIDs() const { return m_notifiedTaskIDs; }
    BlockEndNotificationWindow* blockNotificationWindow() const { return m_blockNotificationWindow.get(); }
    FullscreenAlertWindow* fullscreenAlertWindow() const { return m_fullscreenAlertWindow.get(); }
    // --- end of block-end alerts ---

    // Clicks outside the docked drawer close it.
    void installBackgroundClickMonitor();
    void handleBackgroundClick(const QPoint& globalPosition);
    void removeBackgroundClickMonitor();
    bool hasBackgroundClickMonitor() const { return m_backgroundClickMonitor != nullptr; }

    // --- Notes windows, one per task ---
    void openNotesWindow(const Task& task);
    QWidget* notesWindow(const QUuid& taskID) const { return m_notesWindows.value(taskID); }
    qsizetype notesWindowCount() const { return m_notesWindows.size(); }
    void refreshCalendarsNow();

    // ====================================================================
    // Main menu (AppDelegateMenu.cpp): built once on the next turn of the
    // event loop after its launch step; the drawer's windows get it as they
    // are made.
    void setupMainMenu();
    void installMainMenu();
    MainMenu* mainMenu() const { return m_mainMenu; }
    // The menu's own commands.
    void openSettingsFromMenu() { openSettings(); }
    void toggleWindowMode();
    void hideApplication();
    void showAboutPanel();
    QWidget* aboutPanel() const { return m_aboutPanel; }
    // --- end of main menu ---

signals:
    // The drawer's content is to be rebuilt with this theme.
    void themeRefreshed(const AppTheme& theme, std::optional<ColorScheme> colorScheme);
    void drawerShowRequested();

private:
    struct Resolved { };
    AppDelegate(const Dependencies& resolved, QObject* parent, Resolved);

    void setClockFormatDefault();
    void createStatusItem();
    void startTick();
    void reconnectIntegrations();
    void applyWindowMode();
    void connectFloatingTimer();
    void startLocalTaskApiIfEnabled();
    void scheduleConsent();
    void observeSettings();
    void settingsChanged(const QString& key);
    void applicationStateChanged(Qt::ApplicationState state);
    QWidget* makeShell(const AppTheme& theme);
    void attachMainMenu();

    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    AppWindowMode& m_windowMode;
    std::unique_ptr<LaunchServices> m_ownedServices;
    LaunchServices& m_services;
    FloatingTimerPresenter* m_floatingTimer;
    QLocale m_locale;
    bool m_showTrayIcon;
    const DrawerScreens& m_screens;
    std::function<GlobalClickMonitor*(QObject*)> m_clickMonitorFactory;
    std::function<QWidget*(const Task&, const AppTheme&)> m_notesWindowFactory;
    const ShellViews& m_shellViews;
    std::function<void(const QString&, const QMap<QString, QString>&)> m_recordUsage;
    bool m_animateDrawer;

    StatusItem* m_statusItem = nullptr;
    TrayIcon* m_trayIcon = nullptr;
    ClockTimer* m_timer = nullptr;
    DrawerState m_drawerState;
    std::unique_ptr<DrawerWindowController> m_mainDrawer;
    QPointer<GlobalClickMonitor> m_backgroundClickMonitor;
    QHash<QUuid, QPointer<QWidget>> m_notesWindows;
    QMetaObject::Connection m_windowModeObserver;
    QMetaObject::Connection m_settingsObserver;
    Clock::Token m_peekTimer = 0;
    bool m_suppressMainDrawerCloseOnce = false;
    QString m_lastRefreshedTheme;
    bool m_consentShowing = false;
    ActivationPolicy m_activationPolicy = ActivationPolicy::accessory;
    Qt::ApplicationState m_appState = Qt::ApplicationInactive;
    bool m_launched = false;
    bool m_terminated = false;

    // --- Main menu: state ---
    MainMenu* m_mainMenu = nullptr;
    QPointer<QWidget> m_aboutPanel;

    // --- Block-end alerts: state ---
    // A replaced alert window is hidden, its countdown stopped, and deleted later.
    struct AlertWindowRelease {
        void operator()(BlockEndNotificationWindow* window) const;
        void operator()(FullscreenAlertWindow* window) const;
    };
    QSet<QUuid> m_notifiedTaskIDs;
    std::unique_ptr<BlockEndNotificationWindow, AlertWindowRelease> m_blockNotificationWindow;
    std::unique_ptr<FullscreenAlertWindow, AlertWindowRelease> m_fullscreenAlertWindow;
};
