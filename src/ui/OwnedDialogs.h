#pragma once

class QWidget;

// A dialog that belongs to a window: the window manager keeps it over that
// window, also over a window that stays on top of all others (the docked
// drawer). A dialog of no window opens in the ordinary layer, under such a
// window, where the user may never see it.
namespace owneddialogs {

// The window a dialog opened from `from` belongs to: `from`'s window while it
// is shown, else the active window while shown; none otherwise. The active
// window alone will not do: right after another dialog closes it may be that
// closed dialog or none, until the focus has moved.
QWidget* ownerWindow(QWidget* from);

// Stays on top of other windows while `owner` does, not otherwise; nothing
// without an owner. Called before the dialog is shown: changing the flag
// hides a shown window.
void stayOnTopWith(QWidget* dialog, const QWidget* owner);

// Brings a shown dialog to the front and gives it the keyboard.
void bringForward(QWidget* dialog);

} // namespace owneddialogs
