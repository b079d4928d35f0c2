#pragma once

#include <QFlags>

class QWindow;

// Window-manager hints that Qt has no API for: extended window states
// (_NET_WM_STATE) and whether translucent windows are composited.
namespace x11 {

enum WindowStateFlag {
    stateAbove = 0x1,
    stateSticky = 0x2,
    stateFullscreen = 0x4,
    stateSkipTaskbar = 0x8,
    stateSkipPager = 0x10,
};
Q_DECLARE_FLAGS(WindowStates, WindowStateFlag)

// Adds the states to a top-level window. Before the window is shown they are
// written into its property (Qt merges its own hints into it when it maps the
// window); on a shown window the window manager is asked through the root
// window. False, and nothing done, when the app does not run on X11.
bool addWindowStates(QWindow* window, WindowStates states);

// Whether windows with an alpha channel blend with what lies beneath: on X11
// only while a compositing manager runs; assumed everywhere else.
bool translucentWindowsSupported();

// Asks the compositing manager to blur what lies behind the whole window
// (_KDE_NET_WM_BLUR_BEHIND_REGION, which KWin honours; an empty region means
// the whole window), or withdraws the request by removing the property.
// False, and nothing done, when the app does not run on X11.
bool setBlurBehind(QWindow* window, bool on);

} // namespace x11

Q_DECLARE_OPERATORS_FOR_FLAGS(x11::WindowStates)
