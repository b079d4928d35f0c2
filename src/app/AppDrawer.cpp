/*
 * Keeps one drawer window in step with the chosen mode, docked panel or detached window, and
 * decides when it opens and closes. Showing it builds a shell over the shared panel state, hands
 * it to a window controller and, when docked, starts a delayed watch for clicks outside. Closing
 * can come from a toggle, an outside click, lost focus, the end of a peek or the controller
 * itself, and didClose tidies up after the last of these. The code that reacts to mode changes
 * runs only after followWindowMode has been called.
 */
#include "app/AppDrawer.h"

#include "app/ThemeController.h"
#include "app/shell/AppShell.h"
#include "app/window/DrawerScreens.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

#include <QApplication>
#include <algorithm>

// The pointers from defaults to shellViews are dereferenced here unchecked, so each must be set.
// The click monitor factory is later called without a test as well, while the tray geometry may be
// left empty.
AppDrawer::AppDrawer(const Dependencies& d, QObject* parent)
    : QObject(parent)
    , m_defaults(*d.defaults)
    , m_clock(*d.clock)
    , m_tasks(*d.tasks)
    , m_windowMode(*d.windowMode)
    , m_services(*d.services)
    , m_theme(*d.theme)
    , m_screens(*d.screens)
    , m_shellViews(*d.shellViews)
    , m_clickMonitorFactory(d.clickMonitorFactory)
    , m_recordUsage(d.recordUsage)
    , m_onNotes(d.onNotes)
    , m_trayGeometry(d.trayGeometry)
    , m_animate(d.animate)
{
    // A refreshed theme rebuilds the visible shell; an opacity change touches only the window and
    // leaves the shell in place.
    connect(&m_theme, &ThemeController::themeRefreshed, this, &AppDrawer::themeRefreshed);
    connect(&m_theme, &ThemeController::opacityChanged, this, &AppDrawer::applyOpacity);
}

AppDrawer::~AppDrawer()
{
    disconnect(m_windowModeObserver);
    removeClickMonitor();
}

// A controller stays around after its window is hidden, so its existence alone does not mean the
// drawer is showing.
bool AppDrawer::isVisible() const
{
    return m_controller && m_controller->window() && m_controller->window()->isVisible();
}

QWidget* AppDrawer::makeShell(const AppTheme& theme)
{
    AppShell::Dependencies d;
    // The panel state belongs to the drawer and not to the shell, so the active panel survives
    // when a shell is replaced.
    d.state = &m_state;
    d.windowMode = &m_windowMode;
    d.defaults = &m_defaults;
    d.clock = &m_clock;
    d.tasks = &m_tasks;
    d.services = &m_services;
    d.views = &m_shellViews;
    d.recordUsage = m_recordUsage;
    d.theme = theme;
    d.onNotes = m_onNotes;
    d.revealMs = m_animate ? AppShell::revealDurationMs : 0;
    d.screens = &m_screens;
    return new AppShell(d);
}

void AppDrawer::show()
{
    const std::optional<QRect> screen = m_screens.mainScreenFrame();
    const QString frame = screen ? QStringLiteral("Optional(%1, %2, %3, %4)")
                                       .arg(screen->x())
                                       .arg(screen->y())
                                       .arg(screen->width())
                                       .arg(screen->height())
                                 : QStringLiteral("none");
    qCDebug(lcDrawer).noquote() << QStringLiteral("[Drawer] showing on screen %1").arg(frame);
    // Set before the window opens, so that the next loss of focus is swallowed by appDeactivated
    // instead of closing a drawer that has just been shown.
    m_ignoreNextDeactivation = true;

    const DrawerPresentation presentation = m_windowMode.presentation();
    // Only a detached window shown again in detached mode keeps its controller. A docked showing,
    // or a change of mode since the last one, builds a new controller and must wire its callbacks
    // again.
    const bool reuse = presentation == DrawerPresentation::window && m_controller
        && m_controller->presentation() == DrawerPresentation::window;
    if (!reuse) {
        // The earlier controller's window goes with it; it never reports a close.
        m_controller = std::make_unique<DrawerWindowController>(presentation, m_defaults, m_screens);
        if (!m_animate)
            m_controller->setAnimationDurations(0, 0);
        QPointer<AppDrawer> self(this);
        m_controller->setOnDrawerClose([self] {
            if (self)
                self->didClose();
        });
        m_controller->observePanelChanges(m_state);
        if (m_windowSetup)
            m_controller->setWindowSetup(m_windowSetup);
    }
    // A reused controller gets a new shell too, so every showing starts from the current theme.
    m_controller->setRootView(makeShell(m_theme.currentTheme()));
    m_controller->open();
    if (presentation != DrawerPresentation::window)
        installClickMonitor();
    emit showRequested();
    emit shownStateChanged();
}

void AppDrawer::toggle()
{
    const bool visible = isVisible();
    qCDebug(lcDrawer).noquote() << QStringLiteral("[Drawer] toggled (built: %1, visible: %2)")
                                       .arg(m_controller ? QStringLiteral("yes") : QStringLiteral("no"),
                                           visible ? QStringLiteral("yes") : QStringLiteral("no"));
    // Past this return the controller and its window are known to exist, so the code below uses
    // them unchecked.
    if (!visible) {
        show();
        return;
    }
    // A detached window behind other windows comes forward first.
    if (m_windowMode.presentation() == DrawerPresentation::window && !m_controller->window()->isActiveWindow()) {
        m_controller->open();
        return;
    }
    m_state.setActivePanel(ActivePanel::Kind::none);
    close();
    removeClickMonitor();
    emit shownStateChanged();
}

// Only asks the controller to close. Clearing the panel, removing the click monitor and signalling
// the change are left to the caller or to didClose.
void AppDrawer::close()
{
    if (m_controller)
        m_controller->closeWithAnimation();
}

void AppDrawer::hide()
{
    close();
    removeClickMonitor();
    emit shownStateChanged();
}

void AppDrawer::didClose()
{
    // A detached window keeps its active panel for the next showing; a docked drawer starts again
    // with none.
    if (m_windowMode.presentation() != DrawerPresentation::window)
        m_state.setActivePanel(ActivePanel::Kind::none);
    removeClickMonitor();
    emit shownStateChanged();
}

// --- Peeking, panels and opacity ---

void AppDrawer::peek()
{
    if (!isVisible())
        show();
    // Peeking again restarts the countdown, because the pending timer is cancelled first.
    // Otherwise the earlier one would close the drawer too soon.
    if (m_peekTimer)
        m_clock.cancel(m_peekTimer);
    const qint64 seconds = settings::peekDurationSeconds.read(m_defaults);
    // The setting is in seconds and the clock takes milliseconds, so 5 becomes 5000. A drawer that
    // was already open is closed as well when the time is up.
    m_peekTimer = m_clock.callAfter(seconds * 1000, this, [this] { endPeek(); });
}

void AppDrawer::endPeek()
{
    // Zero means no peek is pending, so a later peek does not try to cancel a timer that has
    // already fired.
    m_peekTimer = 0;
    m_state.setActivePanel(ActivePanel::Kind::none);
    close();
    removeClickMonitor();
    emit shownStateChanged();
}

void AppDrawer::openPanel(ActivePanel::Kind kind)
{
    if (!isVisible())
        show();
    // Set after showing, so the new shell and the controller observing the state are there when
    // the panel changes.
    m_state.setActivePanel(kind);
}

void AppDrawer::openQuickTask()
{
    if (!isVisible())
        show();
    m_state.setActivePanel(ActivePanel::taskEditor());
}

void AppDrawer::adjustOpacity(double step)
{
    // The result stays between 0.4 and 1.0: 0.95 plus 0.1 gives 1.0, and 0.45 minus 0.1 gives 0.4.
    // Only the setting is written here; the window changes when the theme controller reports the
    // new opacity to applyOpacity.
    const double opacity = std::clamp(m_theme.appOpacity() + step, 0.4, 1.0);
    settings::appOpacity.write(m_defaults, opacity);
}

void AppDrawer::applyOpacity(double opacity)
{
    if (m_controller && m_controller->window())
        m_controller->window()->setWindowOpacity(opacity);
}

void AppDrawer::themeRefreshed(const AppTheme& theme)
{
    // A hidden drawer is built afresh at its next showing.
    if (isVisible())
        m_controller->setRootView(makeShell(theme));
}

// --- Focus and the window mode ---

void AppDrawer::appDeactivated()
{
    // The flag covers one deactivation, in either mode, and is then used up.
    if (m_ignoreNextDeactivation) {
        m_ignoreNextDeactivation = false;
        return;
    }
    if (m_windowMode.presentation() == DrawerPresentation::window) {
        emit shownStateChanged();
        return;
    }
    // The click monitor and the state signal are not handled here; didClose sees to both when the
    // controller reports the close.
    if (!settings::disableAutoClose.read(m_defaults)) {
        m_state.setActivePanel(ActivePanel::Kind::none);
        close();
    }
}

void AppDrawer::followWindowMode()
{
    const DrawerPresentation presentation = m_windowMode.presentation();
    applyPresence(presentation);
    if (presentation == DrawerPresentation::window)
        QMetaObject::invokeMethod(this, &AppDrawer::show, Qt::QueuedConnection);
    // Later changes only, delivered on the next turn of the event loop.
    disconnect(m_windowModeObserver);
    // The old connection is dropped first, so calling this method twice does not make each mode
    // change arrive twice.
    m_windowModeObserver = connect(
        &m_windowMode, &AppWindowMode::presentationChanged, this, &AppDrawer::windowModeChanged, Qt::QueuedConnection);
}

void AppDrawer::windowModeChanged(DrawerPresentation presentation)
{
    applyPresence(presentation);
    if (presentation == DrawerPresentation::panel) {
        if (m_controller) {
            m_controller->applyPresentation(DrawerPresentation::panel);
            // A hidden drawer needs no monitor yet; show installs one when it next opens docked.
            if (isVisible())
                installClickMonitor();
        }
    } else {
        removeClickMonitor();
        if (m_controller)
            m_controller->applyPresentation(DrawerPresentation::window);
    }
    emit shownStateChanged();
}

void AppDrawer::applyPresence(DrawerPresentation presentation)
{
    // Docked, the drawer is a tool window with no task bar entry; detached it
    // is an ordinary window. The windows carry that themselves; what is left
    // is the one focus change that a switch causes.
    const WindowPresence wanted
        = presentation == DrawerPresentation::window ? WindowPresence::withWindow : WindowPresence::trayOnly;
    // Without a real switch there is no focus change to expect, so the flag must not be set.
    if (wanted == m_presence)
        return;
    m_ignoreNextDeactivation = true;
    m_presence = wanted;
}

void AppDrawer::setWindowSetup(std::function<void(DrawerWindow&)> setup)
{
    // Kept for the controllers that show builds later. An empty function is stored, but a
    // controller that already exists keeps the setup it has.
    m_windowSetup = std::move(setup);
    if (m_controller && m_windowSetup)
        m_controller->setWindowSetup(m_windowSetup);
}

// --- Clicks outside the docked drawer ---

void AppDrawer::installClickMonitor()
{
    if (m_windowMode.presentation() == DrawerPresentation::window || m_clickMonitor)
        return;
    // The click that opened the drawer must not close it again.
    QPointer<AppDrawer> self(this);
    m_clock.callAfter(backgroundClickDelayMs, this, [self] {
        // Checked again because things may have changed during the delay: the drawer may have
        // closed, or another pending call may have installed a monitor. This also covers
        // removeClickMonitor, which does not cancel a pending call.
        if (!self || self->m_clickMonitor || !self->isVisible())
            return;
        GlobalClickMonitor* monitor = self->m_clickMonitorFactory(self.data());
        if (!monitor)
            return;
        if (!monitor->isAvailable()) {
            // Losing the focus still closes the drawer.
            qCInfo(lcDrawer).noquote() << "[Drawer] no click monitor:" << monitor->unavailableReason();
            delete monitor;
            return;
        }
        QObject::connect(monitor, &GlobalClickMonitor::pressed, self.data(), &AppDrawer::handleBackgroundClick);
        self->m_clickMonitor = monitor;
        qCInfo(lcDrawer).noquote() << "[Drawer] watching clicks outside";
    });
}

void AppDrawer::handleBackgroundClick(const QPoint& globalPosition)
{
    if (isVisible() && m_controller->window()->frameGeometry().contains(globalPosition))
        return;
    // The app's own windows and its tray icon are not "outside": their clicks
    // belong to the app, as a menu bar item's do.
    if (QWidget* own = QApplication::topLevelAt(globalPosition); own && own->isVisible())
        return;
    if (m_trayGeometry && m_trayGeometry().contains(globalPosition))
        return;
    // An outside click closes the open panel even when auto-close is disabled; in that case the
    // drawer and its monitor stay.
    m_state.setActivePanel(ActivePanel::Kind::none);
    if (settings::disableAutoClose.read(m_defaults))
        return;
    close();
    removeClickMonitor();
    emit shownStateChanged();
}

void AppDrawer::removeClickMonitor()
{
    if (!m_clickMonitor)
        return;
    delete m_clickMonitor.data();
    m_clickMonitor = nullptr;
}
