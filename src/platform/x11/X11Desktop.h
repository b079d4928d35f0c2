#pragma once

#include <QtGlobal>
#include <optional>

// Whether the X11 desktop runs a compositing manager, which is what makes
// translucent window areas show what lies behind them (without one they are
// drawn black): the owner of the _NET_WM_CM_S<screen> selection. One round
// trip to the X server, so callers ask again whenever they make a window.
// Nothing when the app does not run on X11.
std::optional<bool> x11CompositingManagerRunning();

// Whether another client has taken `window` into a window of its own, as a
// tray takes in its icons. One round trip; nothing when not on X11.
std::optional<bool> x11WindowReparented(quint32 window);
