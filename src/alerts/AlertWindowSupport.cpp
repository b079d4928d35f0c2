/*
 * Prepares frameless, always-on-top windows and moves them with the pointer. A drag passes one
 * caller-owned Drag through pressForDrag(), moveForDrag() and releaseDrag(); its two optionals
 * tell whether a press is held and whether the window already follows the pointer.
 */
#include "alerts/AlertWindowSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace alertwindow {

bool configure(QWidget* window, Kind kind, const char* role, x11::WindowStates states, bool wantsTranslucency)
{
    window->setWindowFlags((kind == Kind::panel ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint
        | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool translucent = wantsTranslucency && x11::translucentWindowsSupported();
    // Translucency picks the window's visual, so it is set before the native window exists.
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    window->setWindowRole(QString::fromLatin1(role));
    // winId() makes Qt create the native window; until then windowHandle() would be null for the
    // next call.
    window->winId();
    x11::addWindowStates(window->windowHandle(), states);
    return translucent;
}

void orderFront(QWidget* window)
{
    window->show();
    window->raise();
}

QRect primaryScreenFrame()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return QRect(0, 0, 1440, 900);
}

void pressForDrag(QWidget* window, QMouseEvent* event, Drag& drag)
{
    drag = {};
    if (event->button() == Qt::LeftButton)
        drag.pressedAt = event->globalPosition().toPoint();
    Q_UNUSED(window);
}

void moveForDrag(QWidget* window, QMouseEvent* event, Drag& drag)
{
    if (!drag.pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!drag.offset) {
        if ((global - *drag.pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        // Once the window manager has taken over, the cleared drag makes later move events do
        // nothing here.
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) {
            drag = {};
            return;
        }
        // Measured from the press point: a press at (110, 60) on a window at (100, 50) gives (10,
        // 10), so a pointer at (130, 60) puts the window at (120, 50).
        drag.offset = *drag.pressedAt - window->pos();
    }
    window->move(global - *drag.offset);
}

void releaseDrag(Drag& drag) { drag = {}; }

} // namespace alertwindow
