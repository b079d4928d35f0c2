#pragma once

#include "app/window/DrawerScreens.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

class Defaults;
class DrawerWindow;
class QPropertyAnimation;

// Owns the drawer window: builds it for the window mode, slides the docked
// drawer in from the right screen edge and out again, widens it for the open
// side panel, hides it when the app loses the focus, and remembers where the
// user left it. The content (the shell) lives in `hostingView`, which moves
// into each new window when the mode changes.
class DrawerWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr int slideDurationMs = 250;
    static constexpr int resizeDurationMs = 280;

    DrawerWindowController(DrawerPresentation presentation, Defaults& defaults,
        const DrawerScreens& screens = DrawerScreens::system(), QObject* parent = nullptr);
    // Closes and deletes the window; `onDrawerClose` is not called.
    ~DrawerWindowController() override;

    // 0 applies frame changes at once.
    void setAnimationDurations(int slideMs, int resizeMs);
    // Whether the app is in front; the desktop's answer unless a test sets one.
    void setAppActiveProbe(std::function<bool()> probe) { m_appActive = std::move(probe); }

    DrawerWindow* window() const { return m_window; }
    DrawerPresentation presentation() const { return m_presentation; }
    bool isClosing() const { return m_isClosing; }
    QWidget* hostingView() const { return m_hostingView; }
    // Replaces the content; the controller owns it.
    void setRootView(QWidget* view);
    QWidget* rootView() const { return m_rootView; }

    // Called each time the drawer has been hidden.
    void setOnDrawerClose(std::function<void()> onDrawerClose) { m_onDrawerClose = std::move(onDrawerClose); }
    // Follows the open panel to size the window (changes after this call).
    void observePanelChanges(DrawerState& state);
    // Runs for the current window and for each window built later (a mode
    // change builds a new one), e.g. to give it the menus.
    void setWindowSetup(std::function<void(DrawerWindow&)> setup);

    void open();
    void closeWithAnimation();
    void applyPresentation(DrawerPresentation presentation);
    void updateWidth(const ActivePanel& panel);

    // The main screen's work area, where the docked drawer lives; nothing
    // without a screen.
    std::optional<QRect> dockedArea() const;
    // The docked top-left corner in the work area `area`, from the saved place if any.
    QPoint dockedOrigin(const QRect& area, int width) const;
    // The frame the window is heading for: a running animation's end, else
    // the current frame.
    QRect targetFrame() const;
    bool isAnimating() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DrawerWindow* makeWindow(DrawerPresentation presentation, const QRect& screen, const QRect& visible);
    void restoreDetachedFrame(DrawerWindow* window, const QRect& visible);
    void saveDetachedFrame();
    void animateTo(const QRect& frame, int durationMs, const QEasingCurve& curve, std::function<void()> done);
    void stopAnimation();
    void drawerClosed();

    // The window's delegate.
    void windowDidResignKey();
    void autoCloseCheck();
    bool windowShouldClose();
    void windowDidMove();

    Defaults& m_defaults;
    const DrawerScreens& m_screens;
    DrawerPresentation m_presentation;
    DrawerWindow* m_window = nullptr;
    QWidget* m_hostingView = nullptr;
    QPointer<QWidget> m_rootView;
    bool m_isClosing = false;
    // Between the app's quit event and the next turn of the event loop.
    bool m_appQuitting = false;
    std::function<void()> m_onDrawerClose;
    QPointer<DrawerState> m_drawerStateRef;
    QMetaObject::Connection m_panelObserver;
    QPointer<QPropertyAnimation> m_animation;
    QRect m_animationTarget;
    std::function<bool()> m_appActive;
    std::function<void(DrawerWindow&)> m_windowSetup;
    int m_slideMs = slideDurationMs;
    int m_resizeMs = resizeDurationMs;
};
