#pragma once

#include <QRect>
#include <QWidget>

class FullscreenAlertView;

// The window of the full-screen block-end alert: frameless, covering the
// frame it is given (the primary screen), above every other window, on every
// desktop, and never focused. It has no behaviour of its own beyond showing
// and hiding its content.
class FullscreenAlertWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr auto windowRoleName = "quorent-block-end-fullscreen";

    explicit FullscreenAlertWindow(const QRect& frame, QWidget* parent = nullptr);

    // Takes the content; it fills the window.
    void setContentView(FullscreenAlertView* view);
    FullscreenAlertView* contentView() const { return m_view; }

    // Shows the window above others without activating the app.
    void orderFront();
    // Hides it (kept, not closed) and stops its countdown.
    void orderOut();

private:
    FullscreenAlertView* m_view = nullptr;
    bool m_translucent = false;
};
