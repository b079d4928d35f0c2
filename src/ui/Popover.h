#pragma once

#include "ui/AppTheme.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <optional>

// A floating panel beside an anchor widget, pointing at it with a small
// arrow. It sits on the anchor's trailing side, or on its leading side when
// the screen has no room there (the drawer hugs the right screen edge).
// It closes on a click outside it (a click on the anchor is left to the
// anchor, which usually toggles it), on Escape, or when the application loses
// focus; a modal dialog opened from its content (a file chooser) keeps it
// open, and clicks inside that dialog do not count as outside. It deletes
// itself once closed; `closed` is sent exactly once.
//
// Where a compositor blends windows it is drawn translucent with a soft
// shadow; on an X11 desktop without one (where translucent pixels come out
// black) it is an opaque card, its window cut to the rounded shape and arrow.
class Popover : public QWidget {
    Q_OBJECT
public:
    enum class Side { trailing, leading };
    enum class Surface { translucent, opaqueCard };

    // The surface for a desktop whose compositing is `compositing` (nothing:
    // not X11, where windows are always composited).
    static Surface surfaceFor(std::optional<bool> compositing);

    struct Placement {
        QPoint topLeft;
        Side side = Side::trailing;
        // Where the arrow points, from the popover's top.
        int arrowY = 0;
    };
    // Room between the anchor and the popover's body, taken by the arrow.
    static constexpr int arrowLength = 8;
    static constexpr int shadowMargin = 10;
    static constexpr int cornerRadius = 12;

    // The frame's position for a frame of `size` (arrow and shadow included),
    // kept inside `screen`.
    static Placement place(const QRect& anchorGlobal, const QSize& size, const QRect& screen);

    Popover(QWidget* anchor, const AppTheme& theme);
    ~Popover() override;

    // Takes ownership.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    QWidget* anchor() const { return m_anchor; }
    Side side() const { return m_placement.side; }
    Surface surface() const { return m_surface; }

    void open();
    void dismiss();
    bool isOpen() const { return m_open; }

    // Whether a press on `widget` lands inside this popover or a window
    // opened from it.
    bool ownsWidget(const QWidget* widget) const;

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reposition();
    void applyMargins(Side side);
    QRect bodyRect() const;
    // The body with its arrow.
    QPainterPath outline() const;
    void updateMask();

    QPointer<QWidget> m_anchor;
    AppTheme m_theme;
    QWidget* m_content = nullptr;
    Placement m_placement;
    Surface m_surface = Surface::translucent;
    bool m_open = false;
    bool m_closing = false;
};
