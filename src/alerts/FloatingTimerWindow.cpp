#include "alerts/FloatingTimerWindow.h"

#include "alerts/FloatingTimerView.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

FloatingTimerWindow::FloatingTimerWindow(TaskManager& store, const AppTheme& theme,
    std::optional<ColorScheme> colorScheme, std::function<void()> onOpen, std::function<void()> onDismiss,
    QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    // The card paints only with the theme's colours, which already are those
    // of the scheme the theme forces; nothing here follows the desktop's.
    Q_UNUSED(colorScheme);
    const bool translucent = alertwindow::configure(this, alertwindow::Kind::panel, windowRoleName,
        x11::stateAbove | x11::stateSticky | x11::stateSkipTaskbar | x11::stateSkipPager, true);
    //: Window title of the floating timer (read by assistive tools and window lists)
    setWindowTitle(tr("Quorent timer"));
    setFixedSize(FloatingTimerView::cardWidth, FloatingTimerView::cardHeight);
    if (!translucent) {
        // Without a compositor the corners are cut away instead of drawn clear.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
    m_view = new FloatingTimerView(store, theme, std::move(onOpen), std::move(onDismiss));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    placeInitially();
}

void FloatingTimerWindow::placeInitially()
{
    const QStringList saved = settings::floatingTimerFrame.read(m_store.defaults()).split(QLatin1Char(' '));
    if (saved.size() == 4) {
        bool okX = false;
        bool okY = false;
        const QPoint origin(saved.at(0).toInt(&okX), saved.at(1).toInt(&okY));
        const QRect frame(origin, size());
        bool onScreen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            onScreen = onScreen || screen->geometry().intersects(frame);
        if (okX && okY && onScreen) {
            move(origin);
            return;
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect usable = screen->availableGeometry();
        move(usable.x() + usable.width() - width() - 24, usable.y() + 24);
    }
}

void FloatingTimerWindow::saveFrame()
{
    const QRect frame = geometry();
    settings::floatingTimerFrame.write(m_store.defaults(),
        QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

void FloatingTimerWindow::orderFront()
{
    m_view->setClockRunning(true);
    alertwindow::orderFront(this);
}

void FloatingTimerWindow::orderOut()
{
    m_view->setClockRunning(false);
    hide();
}

void FloatingTimerWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Only where the user put it, not where it was placed before showing.
    if (isVisible())
        saveFrame();
}

void FloatingTimerWindow::mousePressEvent(QMouseEvent* event) { alertwindow::pressForDrag(this, event, m_drag); }

void FloatingTimerWindow::mouseMoveEvent(QMouseEvent* event) { alertwindow::moveForDrag(this, event, m_drag); }

void FloatingTimerWindow::mouseReleaseEvent(QMouseEvent*) { alertwindow::releaseDrag(m_drag); }
