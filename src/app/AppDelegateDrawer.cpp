// The delegate's drawer operations: showing, toggling and closing the drawer,
// clicks outside it, peeking, opening panels, the window mode, opacity, and
// the notes windows.
#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "app/TrayIcon.h"
#include "app/window/DrawerScreens.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "app/shell/AppShell.h"
#include "platform/Defaults.h"
#include "platform/GlobalClickMonitor.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

#include <QApplication>
#include <algorithm>

bool AppDelegate::isDrawerVisible() const
{
    return m_mainDrawer && m_mainDrawer->window() && m_mainDrawer->window()->isVisible();
}

QWidget* AppDelegate::makeShell(const AppTheme& theme)
{
    QPointer<AppDelegate> self(this);
    AppShell::Dependencies d;
    d.state = &m_drawerState;
    d.windowMode = &m_windowMode;
    d.defaults = &m_defaults;
    d.clock = &m_clock;
    d.tasks = &m_tasks;
    d.services = &m_services;
    d.views = &m_shellViews;
    d.recordUsage = m_recordUsage;
    d.theme = theme;
    d.onNotes = [self](const Task& task) {
        if (self)
            self->openNotesWindow(task);
    };
    d.revealMs = m_animateDrawer ? AppShell::revealDurationMs : 0;
    return new AppShell(d);
}

void AppDelegate::showMainDrawer()
{
    const std::optional<QRect> screen = m_screens.mainScreenFrame();
    const QString frame = screen ? QStringLiteral("Optional(%1, %2, %3, %4)")
                                       .arg(screen->x())
                                       .arg(screen->y())
                                       .arg(screen->width())
                                       .arg(screen->height())
                                 : QStringLiteral("nil");
    qCInfo(lcQuorent).noquote() << QStringLiteral("[Drawer] showMainDrawer called — screen: %1").arg(frame);
    m_suppressMainDrawerCloseOnce = true;

    const DrawerPresentation presentation = m_windowMode.presentation();
    const bool reuse = presentation == DrawerPresentation::window && m_mainDrawer
        && m_mainDrawer->presentation() == DrawerPresentation::window;
    if (!reuse) {
        // The earlier controller's window goes with it; it never reports a close.
        m_mainDrawer = std::make_unique<DrawerWindowController>(presentation, m_defaults, m_screens);
        if (!m_animateDrawer)
            m_mainDrawer->setAnimationDurations(0, 0);
        QPointer<AppDelegate> self(this);
        m_mainDrawer->setOnDrawerClose([self] {
            if (self)
                self->drawerDidClose();
        });
        m_mainDrawer->observePanelChanges(m_drawerState);
        attachMainMenu();
    }
    m_mainDrawer->setRootView(makeShell(AppTheme::named(selectedThemeRaw(), m_defaults)));
    m_mainDrawer->open();
    if (presentation != DrawerPresentation::window)
        installBackgroundClickMonitor();
    emit drawerShowRequested();
    updateFloatingTimer();
}

void AppDelegate::toggleDrawer()
{
    const bool visible = isDrawerVisible();
    qCInfo(lcQuorent).noquote() << QStringLiteral("[Drawer] toggleDrawer called — mainDrawer: %1, visible: %2")
                                       .arg(m_mainDrawer ? QStringLiteral("exists") : QStringLiteral("nil"),
                                           visible ? QStringLiteral("true") : QStringLiteral("false"));
    if (!visible) {
        showMainDrawer();
        return;
    }
    // A detached window behind other windows comes forward first.
    if (m_windowMode.presentation() == DrawerPresentation::window && !m_mainDrawer->window()->isActiveWindow()) {
        m_mainDrawer->open();
        return;
    }
    m_drawerState.setActivePanel(ActivePanel::Kind::none);
    closeDrawer();
    removeBackgroundClickMonitor();
    updateFloatingTimer();
}

void AppDelegate::closeDrawer()
{
    if (m_mainDrawer)
        m_mainDrawer->closeWithAnimation();
}

void AppDelegate::drawerDidClose()
{
    if (m_windowMode.presentation() != DrawerPresentation::window)
        m_drawerState.setActivePanel(ActivePanel::Kind::none);
    removeBackgroundClickMonitor();
    updateFloatingTimer();
}

// --- Clicks outside the docked drawer ---

void AppDelegate::installBackgroundClickMonitor()
{
    if (m_windowMode.presentation() == DrawerPresentation::window || m_backgroundClickMonitor)
        return;
    // The click that opened the drawer must not close it again.
    QPointer<AppDelegate> self(this);
    m_clock.callAfter(backgroundClickDelayMs, this, [self] {
        if (!self || self->m_backgroundClickMonitor || !self->isDrawerVisible())
            return;
        GlobalClickMonitor* monitor = self->m_clickMonitorFactory(self.data());
        if (!monitor)
            return;
        if (!monitor->isAvailable()) {
            // Losing the focus still closes the drawer.
            qCInfo(lcQuorent).noquote() << "[Drawer] no click monitor:" << monitor->unavailableReason();
            delete monitor;
            return;
        }
        QObject::connect(monitor, &GlobalClickMonitor::pressed, self.data(), &AppDelegate::handleBackgroundClick);
        self->m_backgroundClickMonitor = monitor;
    });
}

void AppDelegate::handleBackgroundClick(const QPoint& globalPosition)
{
    if (isDrawerVisible() && m_mainDrawer->window()->frameGeometry().contains(globalPosition))
        return;
    // The app's own windows and its tray icon are not "outside": their clicks
    // belong to the app, as a menu bar item's do.
    if (QWidget* own = QApplication::topLevelAt(globalPosition); own && own->isVisible())
        return;
    if (m_trayIcon && m_trayIcon->geometry().contains(globalPosition))
        return;
    m_drawerState.setActivePanel(ActivePanel::Kind::none);
    if (settings::disableAutoClose.read(m_defaults))
        return;
    closeDrawer();
    removeBackgroundClickMonitor();
    updateFloatingTimer();
}

void AppDelegate::removeBackgroundClickMonitor()
{
    if (!m_backgroundClickMonitor)
        return;
    delete m_backgroundClickMonitor.data();
    m_backgroundClickMonitor = nullptr;
}

// --- Peeking and panels ---

void AppDelegate::peekDrawer()
{
    if (!isDrawerVisible())
        showMainDrawer();
    if (m_peekTimer)
        m_clock.cancel(m_peekTimer);
    const qint64 seconds = settings::peekDurationSeconds.read(m_defaults);
    m_peekTimer = m_clock.callAfter(seconds * 1000, this, [this] { endPeek(); });
}

void AppDelegate::endPeek()
{
    m_peekTimer = 0;
    m_drawerState.setActivePanel(ActivePanel::Kind::none);
    closeDrawer();
    removeBackgroundClickMonitor();
    updateFloatingTimer();
}

void AppDelegate::openPanel(ActivePanel::Kind kind)
{
    // Shown first, so the shell sees the panel change.
    if (!isDrawerVisible())
        showMainDrawer();
    m_drawerState.setActivePanel(kind);
}

void AppDelegate::openQuickTask()
{
    if (!isDrawerVisible())
        showMainDrawer();
    m_drawerState.setActivePanel(ActivePanel::taskEditor());
}

void AppDelegate::adjustOpacity(double step)
{
    const double opacity = std::clamp(appOpacity() + step, 0.4, 1.0);
    settings::appOpacity.write(m_defaults, opacity);
}

// --- Window mode ---

void AppDelegate::windowModeChanged(DrawerPresentation presentation)
{
    applyActivationPolicy(presentation);
    if (presentation == DrawerPresentation::panel) {
        if (m_mainDrawer) {
            m_mainDrawer->applyPresentation(DrawerPresentation::panel);
            if (isDrawerVisible())
                installBackgroundClickMonitor();
        }
    } else {
        removeBackgroundClickMonitor();
        if (m_mainDrawer)
            m_mainDrawer->applyPresentation(DrawerPresentation::window);
    }
    updateFloatingTimer();
}

void AppDelegate::applyActivationPolicy(DrawerPresentation presentation)
{
    // Docked, the drawer is a tool window with no task bar entry; detached it
    // is an ordinary window. The windows carry that themselves; what is left
    // is the one focus change that a switch causes.
    const ActivationPolicy wanted
        = presentation == DrawerPresentation::window ? ActivationPolicy::regular : ActivationPolicy::accessory;
    if (wanted == m_activationPolicy)
        return;
    // Changing the policy makes the app resign active once; that one is not a close request.
    m_suppressMainDrawerCloseOnce = true;
    m_activationPolicy = wanted;
}

// --- Notes windows ---

void AppDelegate::openNotesWindow(const Task& task)
{
    if (QWidget* open = m_notesWindows.value(task.id)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget* window = m_notesWindowFactory(task, AppTheme::named(selectedThemeRaw(), m_defaults));
    if (!window)
        return;
    // Closing the window forgets it; asking again makes a new one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QUuid id = task.id;
    QPointer<AppDelegate> self(this);
    connect(window, &QObject::destroyed, this, [self, id] {
        if (self)
            self->m_notesWindows.remove(id);
    });
    m_notesWindows.insert(id, window);
    window->show();
    window->raise();
    window->activateWindow();
}

void AppDelegate::refreshCalendarsNow() { m_services.refreshCalendarsNow(); }
