#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class Defaults;
class QVariantAnimation;

// Which side of its anchor a hint bubble asks for. Only `top` lifts the
// bubble; `leading` and `trailing` are drawn like `bottom`.
enum class HintEdge { top, leading, bottom, trailing };

struct HintPlacement {
    HintEdge edge = HintEdge::top;
    // Sideways move that keeps the bubble inside the window.
    qreal shift = 0;
    friend bool operator==(const HintPlacement&, const HintPlacement&) = default;
};

// Where a bubble goes for an anchor, both frames in global coordinates (y
// down). Without a window the requested edge holds and nothing shifts. A
// bubble flips to the other side when fewer than 56 points remain between
// the anchor and the window's edge, and is slid to stay 8 points inside the
// window, assuming a bubble 160 points wide.
HintPlacement placeHint(const QRectF& anchorGlobal, const std::optional<QRectF>& windowFrame, HintEdge requested);

// The small themed bubble itself: its text on the theme's card colour, on one
// line, or wrapped at word breaks when wider than it may be. It never takes
// the pointer.
class HintBubble : public QWidget {
    Q_OBJECT
public:
    HintBubble(Defaults& defaults, QWidget* parent);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The widest the bubble proper may be; 0 for no bound.
    void setMaximumBubbleWidth(int width);
    int maximumBubbleWidth() const { return m_maximumWidth; }
    // The bubble proper, without the room its shadow takes, and where it
    // lies in the widget.
    QSize bubbleSize() const;
    QRect bubbleRect() const { return { QPoint(shadowMargin, shadowMargin), bubbleSize() }; }
    // Its height with one line of text.
    int oneLineHeight() const;
    static constexpr int shadowMargin = 8;
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the text is wider than the bubble may be, and its width on one line.
    bool wraps() const;
    qreal oneLineWidth() const;

    Defaults& m_defaults;
    QString m_text;
    int m_maximumWidth = 0;
    qreal m_opacity = 1.0;
};

// Hangs a hint bubble next to an anchor widget while `show` is true: above
// or below it as asked, flipped and slid to stay inside the anchor's window,
// and wrapped when the window is narrower than its text (a docked drawer). The
// bubble takes its colours from the "selectedTheme" setting at every
// redraw, whatever theme the surrounding view was given. It appears at once
// and fades out in 0.08 s. Callers set `show` from the pointer's hover and
// the "showButtonHints" setting. The anchor's own tooltip is theirs too, for
// when hints are off: while the bubble is asked for, the anchor's native
// tooltip is held back, so a control never shows both.
class SmartTooltipWrapper : public QObject {
    Q_OBJECT
public:
    static constexpr int verticalOffset = 32;
    static constexpr int fadeOutMs = 80;

    SmartTooltipWrapper(QWidget* anchor, const QString& text, HintEdge edge, Defaults& defaults);
    ~SmartTooltipWrapper() override;

    void setText(const QString& text);
    QString text() const { return m_text; }
    HintEdge edge() const { return m_edge; }
    void setShow(bool show);
    bool show() const { return m_show; }
    // The bubble while it is on screen (also while fading out), else null.
    HintBubble* bubble() const { return m_bubble; }
    // The edge and shift used for the last placement.
    HintPlacement placement() const { return m_placement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void removeBubble();
    void watchAncestors(bool watch);

    QPointer<QWidget> m_anchor;
    QString m_text;
    HintEdge m_edge;
    Defaults& m_defaults;
    bool m_show = false;
    QPointer<HintBubble> m_bubble;
    QVariantAnimation* m_fade = nullptr;
    HintPlacement m_placement;
    QList<QPointer<QWidget>> m_watched;
};
