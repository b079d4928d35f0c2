// The delegate's drawer operations. The drawer window itself is not part of
// this build yet: these keep the panel state, the peek timer, the opacity
// setting and the activation policy, and announce when the drawer should show.
#include "app/AppDelegate.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

bool AppDelegate::isDrawerVisible() const { return false; }

void AppDelegate::showMainDrawer()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString frame = screen ? QStringLiteral("Optional(%1, %2, %3, %4)")
                                       .arg(screen->geometry().x())
                                       .arg(screen->geometry().y())
                                       .arg(screen->geometry().width())
                                       .arg(screen->geometry().height())
                                 : QStringLiteral("nil");
    qCInfo(lcQuorent).noquote() << QStringLiteral("[Drawer] showMainDrawer called — screen: %1").arg(frame);
    m_suppressMainDrawerCloseOnce = true;
    emit drawerShowRequested();
    updateFloatingTimer();
}

void AppDelegate::toggleDrawer()
{
    const bool visible = isDrawerVisible();
    qCInfo(lcQuorent).noquote() << QStringLiteral("[Drawer] toggleDrawer called — mainDrawer: %1, visible: %2")
                                       .arg(QStringLiteral("nil"),
                                           visible ? QStringLiteral("true") : QStringLiteral("false"));
    if (!visible) {
        showMainDrawer();
        return;
    }
    m_drawerState.setActivePanel(ActivePanel::Kind::none);
    closeDrawer();
}

void AppDelegate::closeDrawer() { updateFloatingTimer(); }

void AppDelegate::peekDrawer()
{
    if (!isDrawerVisible())
        showMainDrawer();
    if (m_peekTimer)
        m_clock.cancel(m_peekTimer);
    const qint64 seconds = m_defaults.integer(QLatin1String(peekDurationKey));
    m_peekTimer = m_clock.callAfter((seconds > 0 ? seconds : 5) * 1000, this, [this] { endPeek(); });
}

void AppDelegate::endPeek()
{
    m_peekTimer = 0;
    m_drawerState.setActivePanel(ActivePanel::Kind::none);
    closeDrawer();
}

void AppDelegate::openPanel(ActivePanel::Kind kind)
{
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
    m_defaults.set(QLatin1String(appOpacityKey), opacity);
}

void AppDelegate::windowModeChanged(DrawerPresentation presentation)
{
    applyActivationPolicy(presentation);
    updateFloatingTimer();
}

void AppDelegate::applyActivationPolicy(DrawerPresentation presentation)
{
    const ActivationPolicy wanted
        = presentation == DrawerPresentation::window ? ActivationPolicy::regular : ActivationPolicy::accessory;
    if (wanted == m_activationPolicy)
        return;
    // Changing the policy makes the app resign active once; that one is not a close request.
    m_suppressMainDrawerCloseOnce = true;
    m_activationPolicy = wanted;
}
