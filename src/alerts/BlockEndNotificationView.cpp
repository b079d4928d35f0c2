/*
 * Fits the popup's card into its window and paints what surrounds it, while the base class
 * receives the popup style and the countdown length. The painting follows cardGeometry, so shadow
 * and card keep the same rectangle, and slot picker changes go out through the owner's callback if
 * one was given.
 */
#include "alerts/BlockEndNotificationView.h"

#include "alerts/AlertWidgets.h"

#include <QPainter>

BlockEndNotificationView::BlockEndNotificationView(TaskManager& store, const Task& task,
    const std::optional<Task>& nextTask, const AppTheme& appTheme, BlockEndAlertCallbacks callbacks,
    std::function<void(bool)> onPickerVisibilityChanged, QWidget* parent)
    : BlockEndAlertContent(
        Style::popup, store, task, nextTask, appTheme, std::move(callbacks), countdownSeconds, parent)
    , m_onPickerVisibilityChanged(std::move(onPickerVisibilityChanged))
{
}

void BlockEndNotificationView::setOpaqueSurface(bool opaque)
{
    m_opaque = opaque;
    update();
}

void BlockEndNotificationView::pickerVisibilityChanged(bool visible)
{
    if (m_onPickerVisibilityChanged)
        m_onPickerVisibilityChanged(visible);
}

QRect BlockEndNotificationView::cardGeometry() const
{
    // Full width, its own height, centred; the window's clear margin shows the shadow.
    const int height = qMin(cardHeightFor(width()), this->height());
    // A card 340 high in a window 440 high starts at y = 50; one that needs more than the window
    // is cut to its height and starts at 0.
    return QRect(0, (this->height() - height) / 2, width(), height);
}

void BlockEndNotificationView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_opaque) {
        p.fillRect(rect(), appTheme().card);
        return;
    }
    paintSoftShadow(p, QRectF(cardGeometry()), 24, QColor(0, 0, 0, qRound(0.22 * 255)), 24, QPointF(0, 8));
}
