/*
 * Builds the popup's window around its content view and keeps its size and place in step with that
 * view. The constructor picks the base size from the kind of task, then gives the view callbacks
 * that lead back here for dismissal and picker changes. Mouse events go to shared drag helpers
 * that work on m_drag, so later resizing starts from the present geometry and not from the first
 * position.
 */
#include "alerts/BlockEndNotificationWindow.h"

#include "alerts/AlertWindowSupport.h"
#include "alerts/BlockEndNotificationView.h"

#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

BlockEndNotificationWindow::BlockEndNotificationWindow(TaskManager& store, const Task& task,
    const std::optional<Task>& nextTask, const AppTheme& appTheme, std::function<void(int)> onSnooze,
    std::function<void()> onComplete, std::function<void(const AlertRescheduleOption&)> onReschedule, QWidget* parent)
    : QWidget(parent)
{
    const int height = task.isTimerTask ? timerHeight : plainHeight;
    // Tells whether the window can be see-through; the view needs the opposite below to choose its
    // opaque painting.
    const bool translucent = alertwindow::configure(this, alertwindow::Kind::panel, windowRoleName,
        x11::stateAbove | x11::stateSkipTaskbar | x11::stateSkipPager, true);
    //: Window title of the popup shown when a block ends (read by assistive tools and window lists)
    setWindowTitle(tr("Block ended"));
    resize(baseWidth, height);

    // Centred on the primary screen's full frame, panels included.
    const QRect frame = alertwindow::primaryScreenFrame();
    // On a 1920 × 1080 frame at the origin, a plain block lands at x = 960 - 230 = 730 and y = 540
    // - 170 = 370. Adding the frame's own origin keeps this right when the primary screen does not
    // start at 0, 0.
    move(frame.x() + frame.width() / 2 - baseWidth / 2, frame.y() + frame.height() / 2 - height / 2);
    // The size to return to when the picker closes. Until it is set, pickerVisibilityChanged
    // leaves the window alone.
    m_baseSize = QSize(baseWidth, height);

    // The content's two callbacks of our own hold the window weakly.
    QPointer<BlockEndNotificationWindow> self(this);
    BlockEndAlertCallbacks callbacks;
    callbacks.onDismiss = [self] {
        if (self)
            self->orderOut();
    };
    callbacks.onSnooze = std::move(onSnooze);
    callbacks.onComplete = std::move(onComplete);
    callbacks.onReschedule = std::move(onReschedule);
    m_view = new BlockEndNotificationView(store, task, nextTask, appTheme, std::move(callbacks), [self](bool visible) {
        if (self)
            self->pickerVisibilityChanged(visible);
    });
    m_view->setOpaqueSurface(!translucent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

BlockEndNotificationWindow::~BlockEndNotificationWindow() = default;

void BlockEndNotificationWindow::orderFront() { alertwindow::orderFront(this); }

void BlockEndNotificationWindow::orderOut()
{
    // The window object survives hiding, so a countdown left running would go on unseen.
    m_view->stopCountdown();
    hide();
}

void BlockEndNotificationWindow::pickerVisibilityChanged(bool visible)
{
    if (m_baseSize.isEmpty())
        return;
    const int targetWidth = m_baseSize.width();
    // The picker height is used only when the base is no taller, so opening the picker cannot
    // shrink the window.
    const int targetHeight = visible && m_baseSize.height() <= pickerHeight ? pickerHeight : m_baseSize.height();
    const QRect current = geometry();
    if (current.width() == targetWidth && current.height() == targetHeight)
        return;
    // About the current centre, wherever the user dragged the window.
    const int x = current.x() - (targetWidth - current.width()) / 2;
    // Growing from 340 to 440 moves the top up by 50, and closing moves it down by 50, so repeated
    // toggling does not make the window drift.
    const int y = current.y() - (targetHeight - current.height()) / 2;
    setGeometry(x, y, targetWidth, targetHeight);
}

void BlockEndNotificationWindow::mousePressEvent(QMouseEvent* event) { alertwindow::pressForDrag(this, event, m_drag); }

void BlockEndNotificationWindow::mouseMoveEvent(QMouseEvent* event) { alertwindow::moveForDrag(this, event, m_drag); }

void BlockEndNotificationWindow::mouseReleaseEvent(QMouseEvent*) { alertwindow::releaseDrag(m_drag); }
