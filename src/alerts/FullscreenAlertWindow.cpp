#include "alerts/FullscreenAlertWindow.h"

#include "alerts/AlertWindowSupport.h"
#include "alerts/FullscreenAlertView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

FullscreenAlertWindow::FullscreenAlertWindow(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    m_translucent = alertwindow::configure(this, alertwindow::Kind::screenCover, windowRoleName,
        x11::stateAbove | x11::stateFullscreen | x11::stateSticky | x11::stateSkipTaskbar | x11::stateSkipPager, true);
    //: Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)
    setWindowTitle(tr("Block ended"));
    setGeometry(frame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void FullscreenAlertWindow::setContentView(FullscreenAlertView* view)
{
    m_view = view;
    layout()->addWidget(view);
}

void FullscreenAlertWindow::orderFront()
{
    if (m_view && !m_translucent) {
        // Without a compositor the dimmed screen is a picture taken just before.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_view->setBackdropPicture(screen->grabWindow(0, geometry().x() - screen->geometry().x(),
                geometry().y() - screen->geometry().y(), width(), height()));
    }
    alertwindow::orderFront(this);
}

void FullscreenAlertWindow::orderOut()
{
    if (m_view)
        m_view->stopCountdown();
    hide();
}
