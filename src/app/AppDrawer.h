#pragma once

#include "model/Task.h"
#include "platform/GlobalClickMonitor.h"
#include "ui/AppTheme.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class Clock;
class Defaults;
class DrawerScreens;
class DrawerWindow;
class DrawerWindowController;
class LaunchServices;
class ShellViews;
class TaskManager;
class ThemeController;

// The app's drawer: showing, toggling, closing and peeking, its panels, the
// window mode it follows, its opacity, and clicks outside the docked drawer.
// Each showing builds the shell afresh with the current theme.
class AppDrawer : public QObject {
    Q_OBJECT
public:
    // The docked drawer watches for clicks outside it this long after showing.
    static constexpr qint64 backgroundClickDelayMs = 300;

    // Docked, the app lives in the tray alone; detached it has a window of its own.
    enum class WindowPresence { trayOnly, withWindow };

    struct Dependencies {
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        TaskManager* tasks = nullptr;
        AppWindowMode* windowMode = nullptr;
        LaunchServices* services = nullptr;
        ThemeController* theme = nullptr;
        const DrawerScreens* screens = nullptr;
        const ShellViews* shellViews = nullptr;
        std::function<GlobalClickMonitor*(QObject* parent)> clickMonitorFactory;
        std::function<void(const QString& name, const QMap<QString, QString>& properties)> recordUsage;
        // The day view's notes requests.
        std::function<void(const Task& task)> onNotes;
        // Where the tray icon is: its clicks are not outside clicks.
        std::function<QRect()> trayGeometry;
        // Off: slides, resizes and panel reveals happen at once.
        bool animate = true;
    };

    explicit AppDrawer(const Dependencies& dependencies, QObject* parent = nullptr);
    ~AppDrawer() override;

    DrawerState& state() { return m_state; }
    DrawerWindowController* controller() const { return m_controller.get(); }
    bool isVisible() const;

    void show();
    // Hidden: shows it. Detached behind other windows: brings it forward. Else closes it.
    void toggle();
    // Slides the drawer out when there is one.
    void close();
    // Closes it as its close control would; the app stays in the tray.
    void hide();
    // Shows it for the peek duration.
    void peek();
    // Shown first, so the shell sees the panel change.
    void openPanel(ActivePanel::Kind kind);
    void openQuickTask();
    void adjustOpacity(double step);

    // The app lost the focus: the docked drawer closes unless that was
    // caused by the app itself or auto-close is off.
    void appDeactivated();
    // Applies the window mode now, shows a detached drawer on the next turn,
    // and follows later changes.
    void followWindowMode();
    WindowPresence windowPresence() const { return m_presence; }
    // The next loss of focus is the app's own doing (a showing, a mode switch).
    bool ignoresNextDeactivation() const { return m_ignoreNextDeactivation; }

    bool hasBackgroundClickMonitor() const { return m_clickMonitor != nullptr; }
    void handleBackgroundClick(const QPoint& globalPosition);

    // Runs for each drawer window, now and later (the main menu's bar or shortcuts).
    void setWindowSetup(std::function<void(DrawerWindow&)> setup);

signals:
    void showRequested();
    // The drawer may have been shown or hidden.
    void shownStateChanged();

private:
    QWidget* makeShell(const AppTheme& theme);
    void didClose();
    void endPeek();
    void windowModeChanged(DrawerPresentation presentation);
    void applyPresence(DrawerPresentation presentation);
    void themeRefreshed(const AppTheme& theme);
    void applyOpacity(double opacity);
    void installClickMonitor();
    void removeClickMonitor();

    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    AppWindowMode& m_windowMode;
    LaunchServices& m_services;
    ThemeController& m_theme;
    const DrawerScreens& m_screens;
    const ShellViews& m_shellViews;
    std::function<GlobalClickMonitor*(QObject*)> m_clickMonitorFactory;
    std::function<void(const QString&, const QMap<QString, QString>&)> m_recordUsage;
    std::function<void(const Task&)> m_onNotes;
    std::function<QRect()> m_trayGeometry;
    bool m_animate;

    DrawerState m_state;
    std::unique_ptr<DrawerWindowController> m_controller;
    std::function<void(DrawerWindow&)> m_windowSetup;
    QPointer<GlobalClickMonitor> m_clickMonitor;
    QMetaObject::Connection m_windowModeObserver;
    quint64 m_peekTimer = 0;
    bool m_ignoreNextDeactivation = false;
    WindowPresence m_presence = WindowPresence::trayOnly;
};
