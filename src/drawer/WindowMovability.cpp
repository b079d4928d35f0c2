/*
 * Turns a left press and drag on the host into a move of its window. The event filter goes through
 * up to three states: idle, pressed (m_pressGlobal set) and following the pointer (m_grabOffset
 * set), and the two positions are never set together. The movable flag is read only at the press,
 * so changing it does not stop a drag under way.
 */
#include "drawer/WindowMovability.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowMovabilityController::WindowMovabilityController(QWidget* host)
    : QObject(host)
    , m_host(host)
{
    host->installEventFilter(this);
}

void WindowMovabilityController::setMovable(bool movable)
{
    QPointer<QWidget> host = m_host;
    QMetaObject::invokeMethod(
        this,
        [host, movable] {
            if (!host)
                return;
            host->window()->setProperty(windowProperty, movable);
        },
        Qt::QueuedConnection);
}

bool WindowMovabilityController::isMovableByWindowBackground(const QWidget* window)
{
    return window && window->property(windowProperty).toBool();
}

bool WindowMovabilityController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_host)
        return false;
    QWidget* window = m_host->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        m_pressGlobal.reset();
        m_grabOffset.reset();
        if (press->button() != Qt::LeftButton || !isMovableByWindowBackground(window))
            return false;
        m_pressGlobal = press->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        const QPoint global = move->globalPosition().toPoint();
        if (m_grabOffset) {
            window->move(global - *m_grabOffset);
            return true;
        }
        if (!m_pressGlobal || !(move->buttons() & Qt::LeftButton))
            return false;
        // Still a click: with a start distance of 10, a shift of (4, 5) counts as 9 and moves
        // nothing.
        if ((global - *m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return true;
        const QPoint pressed = *m_pressGlobal;
        // Cleared first, because once the desktop runs the move the release may not arrive here.
        m_pressGlobal.reset();
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
            return true;
        // Measured from the press, so the window catches up the start distance: pressed at (110,
        // 120) with the frame at (100, 100), the offset is (10, 20), and a pointer at (125, 120)
        // puts the frame at (115, 100).
        m_grabOffset = pressed - window->frameGeometry().topLeft();
        window->move(global - *m_grabOffset);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool ours = m_pressGlobal || m_grabOffset;
        m_pressGlobal.reset();
        m_grabOffset.reset();
        return ours;
    }
    default:
        return false;
    }
}
