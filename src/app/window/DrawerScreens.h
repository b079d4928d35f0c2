#pragma once

#include <QRect>
#include <optional>

class QWidget;

// The screens the drawer is placed on. The real one asks the windowing
// system; tests hand in their own screens, or none.
class DrawerScreens {
public:
    virtual ~DrawerScreens();

    // The whole area of the main screen (the primary one); nothing when the
    // session has no screen.
    virtual std::optional<QRect> mainScreenFrame() const;
    // The whole area of the screen `window` is on, else of the main screen.
    virtual std::optional<QRect> screenFrame(const QWidget* window) const;
    // The usable area (without panels and docks) of the screen `window` is
    // on, else of the main screen; nothing without either.
    virtual std::optional<QRect> visibleFrame(const QWidget* window) const;

    // The main screen's work area, where the docked drawer lives; nothing
    // without a screen.
    std::optional<QRect> dockedArea() const;

    static const DrawerScreens& system();
};
