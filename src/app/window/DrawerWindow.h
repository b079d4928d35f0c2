#pragma once

#include "ui/AppWindowMode.h"

#include <QWidget>

class Defaults;

// The drawer's one window: a frameless panel that floats above other windows
// when docked, an ordinary titled window when detached. Other parts find the
// drawer among the app's windows by this type.
class DrawerWindow : public QWidget {
    Q_OBJECT
public:
    DrawerWindow(DrawerPresentation presentation, Defaults& defaults, QWidget* parent = nullptr);

    DrawerPresentation presentation() const { return m_presentation; }
    // Set when a slide-out of this window starts; never cleared.
    bool isBeingClosed() const { return m_beingClosed; }
    void markBeingClosed() { m_beingClosed = true; }

    // Window opacity from "appOpacity" (unset or 0 means fully opaque).
    void applyOpacity();

    // Frosted glass needs a compositing manager to blend the translucent
    // background with what lies behind it.
    static bool glassPossible();
    // Whether the docked drawer is drawn as frosted glass now: "liquidGlassEnabled"
    // on, a theme other than Custom, and a compositing desktop. The window then
    // asks the compositor to blur what lies behind it, and the shell paints its
    // background translucent.
    bool usesGlass() const { return m_glass; }
    // Every showing picks up the current opacity first.
    void orderFront();
    void makeKeyAndOrderFront();
    void orderOut();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    void glassChanged(bool on);

private:
    void updateShape();
    void updateGlass();

    DrawerPresentation m_presentation;
    Defaults& m_defaults;
    bool m_beingClosed = false;
    // Without a compositing manager the docked corners are cut by a window
    // shape, since translucent pixels would be drawn black.
    bool m_cutsCorners = false;
    bool m_compositing = false;
    bool m_glass = false;
};
