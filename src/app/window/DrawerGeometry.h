#pragma once

#include "ui/DrawerState.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The drawer's sizes and places, in the app's screen coordinates (origin at
// the top left, y growing downwards). Pure functions, so the window
// controller and the shell agree on every number.
//
// The docked drawer lives in the screen's work area (the screen without the
// panels and docks that reserve room on it), so it never covers a top panel
// or the tray icon that toggles it; only its slid-out place is beyond the
// whole screen's right edge.
namespace drawergeometry {

// The day view is this wide when docked, at least `detachedMainMinWidth`
// when detached; a one-pixel divider separates it from a side panel.
inline constexpr int mainWidth = 720;
inline constexpr int detachedMainMinWidth = 640;
inline constexpr int dividerWidth = 1;
// The docked drawer is this share of the screen's height.
inline constexpr double dockedHeightShare = 0.55;
inline constexpr QSize detachedDefaultSize { 1180, 780 };
inline constexpr QSize detachedMinimumSize { 640, 460 };
// The docked drawer's rounded corners.
inline constexpr int dockedCornerRadius = 32;

// The side panel's own width: none 0, templates 480, week 700, todos 320,
// every other panel 460.
int sidePanelWidth(const ActivePanel& panel);
// 720 without a side panel, else 720 + 1 + the panel.
int dockedWidth(const ActivePanel& panel);
// The narrowest a side panel is still usable at: the schedule gives up room
// down to the other panels' width; the others are laid out for their own.
int leastSidePanelWidth(const ActivePanel& panel);
// On a work area too narrow for the docked drawer and its panel beside it,
// the panel is laid out narrower, down to its least width; otherwise at its own.
int fittedSidePanelWidth(const ActivePanel& panel, const QRect& area);
// The docked width on the work area `area`: the day view and the fitted
// panel, never wider than the area (nor narrower than the day view); the
// panel's part that is left over is cut at its outer edge.
int dockedWidth(const ActivePanel& panel, const QRect& area);
// How much of the fitted panel a docked drawer on `area` shows.
int revealedSidePanelWidth(const ActivePanel& panel, const QRect& area);
// 0.55 of the work area's height.
int dockedHeight(const QRect& area);
// The width a detached window grows to for a panel; nothing for `none` and
// `week`, which never resize it.
std::optional<int> detachedRequiredWidth(const ActivePanel& panel);

// Where the user left the docked drawer: its right edge and top.
struct SavedOrigin {
    double rightEdgeX = 0;
    double originY = 0;
};

// The docked drawer's top-left corner in the work area `area` for a drawer
// `width` wide: flush with the area's right edge and top without a saved
// place; a saved place is kept inside the area (its right edge between the
// area's left edge plus the width and its right edge, its top between the
// area's top and the lowest top that leaves the drawer's full height in it).
QPoint dockedOrigin(const QRect& area, int width, const std::optional<SavedOrigin>& saved);
// The docked window as it is created: just beyond the whole screen's right
// edge, at the work area's top, 720 wide and 0.55 of the work area high.
QRect initialDockedFrame(const QRect& screen, const QRect& area);
// `frame` at a new width with its right edge kept.
QRect withWidthKeepingRightEdge(const QRect& frame, int width);
// The same, but a left edge that would leave the work area is put at the
// area's left edge (the right edge moves right as far as needed).
QRect withWidthKeepingRightEdge(const QRect& frame, int width, const QRect& area);
// Only places whose right edge is in the work area are remembered; the
// slid-out position never is.
bool isRememberedDockedFrame(const QRect& frame, const QRect& area);

// The detached window centred on the usable area.
QRect defaultDetachedFrame(const QRect& visible);
// The detached window grown to `required` (never narrowed), no wider than
// the usable area, moved left when its right edge would leave it.
QRect grownDetachedFrame(const QRect& frame, int required, const QRect& visible);

// Right and bottom edges as the screen counts them (x + width), unlike
// QRect::right().
inline int maxX(const QRect& r) { return r.x() + r.width(); }
inline int maxY(const QRect& r) { return r.y() + r.height(); }

} // namespace drawergeometry
