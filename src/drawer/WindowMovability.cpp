#include "drawer/WindowMovability.h"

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
        if (press->button() != Qt::LeftButton || !isMovableByWindowBackground(window))
            return false;
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
            return true;
        m_grabOffset = press->globalPosition().toPoint() - window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_grabOffset) {
            auto* move = static_cast<QMouseEvent*>(event);
            window->move(move->globalPosition().toPoint() - *m_grabOffset);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_grabOffset) {
            m_grabOffset.reset();
            return true;
        }
        return false;
    default:
        return false;
    }
}
