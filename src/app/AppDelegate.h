#pragma once

#include "app/LaunchServices.h"
#include "model/Task.h"
#include "platform/GlobalClickMonitor.h"
#include "ui/AppTheme.h"
#include "ui/AppWindowMode.h"

#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AppDrawer;
class BlockEndAlertPresenter;
class BlockEndWatcher;
class Clock;
class WallClockWatch;
class DayIndex;
class Defaults;
class DrawerScreens;
class FloatingTimerPresenter;
class MainMenuController;
class NotesWindows;
class ShellViews;
class TaskManager;
class ThemeController;
class TrayController;

// The app's frame: makes the tray, the drawer, the theme, the alerts, the
// notes windows and the main menu, wires them together, and starts every
// long-lived service in a fixed order at launch. It also answers the app
// becoming active or inactive, a request to reopen, and quitting.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int recurrenceHorizonDays = 42;
    static constexpr qint64 consentDelayMs = 800;

    struct Dependencies {
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        // Reports jumps of the wall clock to the tray; with no clock given, the
        // system's watch.
        WallClockWatch* wallClock = nullptr;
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
        // A task's notes window, deleted on close.
        std::function<QWidget*(const Task& task, const AppTheme& theme)> notesWindowFactory;
        const ShellViews* shellViews = nullptr;
        std::function<void(const QString& name, const QMap<QString, QString>& properties)> recordUsage;
        // Off: slides, resizes and panel reveals happen at once.
        bool animateDrawer = true;
        // On: the steps after the tray run one per event-loop turn, so the
        // tray icon is embedded and drawn between them.
        bool stepByStepLaunch = false;
    };

    // Over the shared managers.
    explicit AppDelegate(QObject* parent = nullptr);
    explicit AppDelegate(const Dependencies& dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Whether a locale's short time format is a 24-hour one: no AM or PM
    // symbol in the formatted time.
    static bool localeUses24HourClock(const QLocale& locale, const QDateTime& moment);

    // --- Lifecycle ---
    // The launch steps, once, in their fixed order.
    void launch();
    // The app came to the front: a new day's routines and occurrences are made.
    void activated();
    // The app lost the focus: the docked drawer closes.
    void deactivated();
    // Launched again while running: the drawer shows.
    void reopenRequested();
    // Once: usage sent, notes written, tasks saved, the local API stopped.
    void aboutToQuit();

    // --- The parts it wires ---
    TrayController& tray() const { return *m_tray; }
    ThemeController& theme() const { return *m_theme; }
    AppDrawer& drawer() const { return *m_drawer; }
    NotesWindows& notes() const { return *m_notes; }
    MainMenuController& menu() const { return *m_menu; }
    BlockEndWatcher& blockEnds() const { return *m_blockEnds; }
    BlockEndAlertPresenter& alerts() const { return *m_alerts; }
    DayIndex& dayIndex() const { return m_index; }

    // --- Hot keys and consent ---
    void registerHotKeys();
    void showAnalyticsConsent();
    bool isConsentShowing() const { return m_consentShowing; }

    // Hands the floating timer the running block, whether the drawer shows, and the theme.
    void updateFloatingTimer();
    void updateFloatingTimerAt(qint64 nowMs);

private:
    struct Resolved { };
    AppDelegate(const Dependencies& resolved, QObject* parent, Resolved);

    using Steps = std::vector<std::pair<LaunchStep, std::function<void()>>>;
    void runOnePerTurn(const std::shared_ptr<const std::vector<std::function<void()>>>& turns, size_t next);
    void setClockFormatDefault();
    void reconnectIntegrations();
    void connectFloatingTimer();
    void startLocalTaskApiIfEnabled();
    void scheduleConsent();
    void applicationStateChanged(Qt::ApplicationState state);

    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    DayIndex& m_index;
    std::unique_ptr<LaunchServices> m_ownedServices;
    LaunchServices& m_services;
    FloatingTimerPresenter* m_floatingTimer;
    QLocale m_locale;
    bool m_showTrayIcon;
    bool m_stepByStepLaunch;

    std::unique_ptr<ThemeController> m_theme;
    std::unique_ptr<TrayController> m_tray;
    std::unique_ptr<NotesWindows> m_notes;
    std::unique_ptr<AppDrawer> m_drawer;
    std::unique_ptr<MainMenuController> m_menu;
    std::unique_ptr<BlockEndWatcher> m_blockEnds;
    std::unique_ptr<BlockEndAlertPresenter> m_alerts;

    bool m_consentShowing = false;
    Qt::ApplicationState m_appState = Qt::ApplicationInactive;
    bool m_launched = false;
    bool m_terminated = false;
};
