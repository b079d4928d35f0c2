/*
 * Dims its own area and shows a slot picker in the middle. The picker reports a chosen time
 * through onMove, and it shares one dismiss callback with left clicks on the dimmed area.
 */
#include "alerts/AlertSlotPickerOverlay.h"

#include "alerts/AlertWidgets.h"
#include "editor/details/MoveToSlotPicker.h"

#include <QMouseEvent>
#include <QPainter>

AlertSlotPickerOverlay::AlertSlotPickerOverlay(TaskManager& store, const Task& task, const AppTheme& appTheme,
    std::function<void(const QDateTime&)> onMove, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_onDismiss(std::move(onDismiss))
{
    // The picker gets the overlay's theme, passed on unchanged.
    m_picker = new MoveToSlotPicker(store, task, appTheme, std::move(onMove), m_onDismiss, this);
}

void AlertSlotPickerOverlay::resizeEvent(QResizeEvent*)
{
    // An 800-wide overlay with a 300-wide picker puts it at x = 250.
    m_picker->move((width() - m_picker->width()) / 2, (height() - m_picker->height()) / 2);
}

void AlertSlotPickerOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.45 * 255)));
    // Child widgets paint over their parent, so the shadow shows just around the picker.
    paintSoftShadow(p, QRectF(m_picker->geometry()), MoveToSlotPicker::cornerRadius, QColor(0, 0, 0, qRound(0.2 * 255)),
        20, QPointF(0, 8));
}

void AlertSlotPickerOverlay::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AlertSlotPickerOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging out before release cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Called last, after the press state is reset.
    if (click && m_onDismiss)
        m_onDismiss();
}
