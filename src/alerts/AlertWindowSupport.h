#pragma once

#include "platform/x11/X11WindowStates.h"

#include <QPoint>
#include <QRect>
#include <optional>

class QMouseEvent;
class QWidget;

// What the alert windows and the floating timer share: frameless windows
// above the others that never take the keyboard focus, so typing goes on in
// whatever window had it.
namespace alertwindow {

// Sets the flags before the native window exists; on X11 it also adds the
// given window-manager states. Small panels are tool windows; a window that
// is to cover the screen is a normal one, since window managers refuse the
// full-screen state to tool windows. A window that asks for translucency
// gets it only where a compositor blends it; the result says whether it did.
enum class Kind { panel, screenCover };
bool configure(QWidget* window, Kind kind, const char* role, x11::WindowStates states, bool wantsTranslucency);

// Shows and raises without activating the app.
void orderFront(QWidget* window);

// The primary screen's full frame (panels included), or 1440 × 900 at the origin without a screen.
QRect primaryScreenFrame();

// Dragging a window by its background. The drag starts once the pointer has
// moved a little, so clicks and double clicks still reach the window; the
// window manager moves it where it can, otherwise it follows the pointer.
struct Drag {
    std::optional<QPoint> pressedAt;
    std::optional<QPoint> offset;
};
void pressForDrag(QWidget* window, QMouseEvent* event, Drag& drag);
void moveForDrag(QWidget* window, QMouseEvent* event, Drag& drag);
void releaseDrag(Drag& drag);

} // namespace alertwindow
