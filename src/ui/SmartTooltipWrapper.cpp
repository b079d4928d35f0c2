#include "ui/SmartTooltipWrapper.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppTheme.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal flipRoom = 56;
constexpr qreal assumedHalfWidth = 80;
constexpr qreal windowMargin = 8;

constexpr int paddingX = 18;
constexpr int paddingY = 10;
// A hint wider than this wraps even in a wide window.
constexpr int widestHint = 320;

QFont bubbleFont() { return fonts::rounded(11, QFont::DemiBold); }
} // namespace

HintPlacement placeHint(const QRectF& anchorGlobal, const std::optional<QRectF>& windowFrame, HintEdge requested)
{
    HintPlacement placement { requested, 0 };
    if (!windowFrame)
        return placement;
    const QRectF& window = *windowFrame;
    if (requested == HintEdge::bottom && window.bottom() - anchorGlobal.bottom() < flipRoom)
        placement.edge = HintEdge::top;
    else if (requested == HintEdge::top && anchorGlobal.top() - window.top() < flipRoom)
        placement.edge = HintEdge::bottom;

    const qreal midX = anchorGlobal.center().x();
    const qreal right = window.right() - windowMargin;
    const qreal left = window.left() + windowMargin;
    // The right edge is checked first, so a very narrow window pushes left only.
    if (right < midX + assumedHalfWidth)
        placement.shift = right - (midX + assumedHalfWidth);
    else if (midX - assumedHalfWidth < left)
        placement.shift = left - (midX - assumedHalfWidth);
    return placement;
}

HintBubble::HintBubble(Defaults& defaults, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        const bool custom = key == settings::customThemeVersion.key()
            || std::any_of(settings::customThemeColours.begin(), settings::customThemeColours.end(),
                [&key](const Setting<QString>* colour) { return colour->key() == key; });
        if (key == settings::selectedTheme.key() || custom)
            update();
    });
}

void HintBubble::setText(const QString& text)
{
    m_text = text;
    resize(bubbleSize() + QSize(2 * shadowMargin, 2 * shadowMargin));
    update();
}

void HintBubble::setMaximumBubbleWidth(int width)
{
    if (width == m_maximumWidth)
        return;
    m_maximumWidth = width;
    resize(bubbleSize() + QSize(2 * shadowMargin, 2 * shadowMargin));
    update();
}

bool HintBubble::wraps() const
{
    // Measured as it is drawn, to the fraction of a point: a text whose
    // rounded width just fits would otherwise break into two lines.
    return m_maximumWidth > paddingX && std::ceil(oneLineWidth()) + paddingX > m_maximumWidth;
}

qreal HintBubble::oneLineWidth() const
{
    return QFontMetricsF(bubbleFont()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, m_text).width();
}

QSize HintBubble::bubbleSize() const
{
    if (!wraps())
        return { int(std::ceil(oneLineWidth())) + paddingX, oneLineHeight() };
    // The full width: painted at it, the text breaks where it was measured to.
    const QRectF wrapped
        = QFontMetricsF(bubbleFont())
              .boundingRect(QRectF(0, 0, m_maximumWidth - paddingX, 1e6), Qt::AlignLeft | Qt::TextWordWrap, m_text);
    return { m_maximumWidth, std::max(int(std::ceil(wrapped.height())) + paddingY, oneLineHeight()) };
}

int HintBubble::oneLineHeight() const { return int(std::ceil(QFontMetricsF(bubbleFont()).height())) + paddingY; }

void HintBubble::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void HintBubble::paintEvent(QPaintEvent*)
{
    const AppTheme theme = AppTheme::current(m_defaults);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    const QRectF bubble(bubbleRect());
    // Shadow: black at 22 %, soft over about 6 points, 3 points down.
    for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, int(0.22 * 255 / 6)));
        const QRectF r = bubble.translated(0, 3).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0);
        p.drawRoundedRect(r, 7 + i / 2.0, 7 + i / 2.0);
    }
    p.setBrush(theme.card);
    p.drawRoundedRect(bubble, 7, 7);
    QColor border = theme.foreground;
    border.setAlphaF(0.12f);
    p.setPen(QPen(border, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bubble.adjusted(0.25, 0.25, -0.25, -0.25), 7, 7);
    p.setPen(theme.foreground);
    p.setFont(bubbleFont());
    // A text that fits is never wrapped; one that does not breaks as measured.
    int flags = Qt::AlignCenter;
    if (wraps())
        flags |= Qt::TextWordWrap;
    p.drawText(bubble.adjusted(paddingX / 2.0, paddingY / 2.0, -paddingX / 2.0, -paddingY / 2.0), flags, m_text);
}

SmartTooltipWrapper::SmartTooltipWrapper(QWidget* anchor, const QString& text, HintEdge edge, Defaults& defaults)
    : QObject(anchor)
    , m_anchor(anchor)
    , m_text(text)
    , m_edge(edge)
    , m_defaults(defaults)
{
    anchor->installEventFilter(this);
}

SmartTooltipWrapper::~SmartTooltipWrapper() { removeBubble(); }

void SmartTooltipWrapper::setText(const QString& text)
{
    m_text = text;
    if (m_bubble) {
        m_bubble->setText(text);
        place();
    }
}

void SmartTooltipWrapper::setShow(bool show)
{
    if (show == m_show)
        return;
    m_show = show;
    if (!m_anchor)
        return;
    if (show) {
        // Shown at once, without fading in.
        if (m_fade)
            m_fade->stop();
        if (!m_bubble)
            m_bubble = new HintBubble(m_defaults, m_anchor->window());
        m_bubble->setOpacity(1.0);
        m_bubble->setText(m_text);
        watchAncestors(true);
        place();
        m_bubble->show();
        m_bubble->raise();
        return;
    }
    if (!m_bubble)
        return;
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(fadeOutMs);
        m_fade->setEasingCurve(QEasingCurve::OutCubic);
        m_fade->setStartValue(1.0);
        m_fade->setEndValue(0.0);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (m_bubble)
                m_bubble->setOpacity(v.toReal());
        });
        connect(m_fade, &QVariantAnimation::finished, this, [this] {
            if (!m_show)
                removeBubble();
        });
    }
    m_fade->start();
}

void SmartTooltipWrapper::watchAncestors(bool watch)
{
    // A scroll or a layout change above the anchor moves it without a move
    // event of its own; the bubble follows those too, and the window's size.
    for (const QPointer<QWidget>& w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    if (!watch || !m_anchor)
        return;
    for (QWidget* w = m_anchor->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

void SmartTooltipWrapper::removeBubble()
{
    watchAncestors(false);
    // Later: the window may be walking its children (hiding or closing) right now.
    if (HintBubble* bubble = m_bubble) {
        m_bubble = nullptr;
        bubble->hide();
        bubble->deleteLater();
    }
}

void SmartTooltipWrapper::place()
{
    if (!m_anchor || !m_bubble)
        return;
    QWidget* window = m_anchor->window();
    const QRectF anchorGlobal(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    // The bubble lives in the anchor's window, so that window's frame is
    // the one to stay inside; an anchor off screen keeps the asked edge.
    std::optional<QRectF> frame;
    if (window && window->isVisible())
        frame = QRectF(window->geometry());
    m_placement = placeHint(anchorGlobal, frame, m_edge);
    // No wider than the window, so a long hint wraps instead of running off it.
    m_bubble->setMaximumBubbleWidth(std::min(widestHint, window->width() - 2 * int(windowMargin)));

    const QSize size = m_bubble->bubbleSize();
    const QPointF anchorTopLeft = window->mapFromGlobal(anchorGlobal.topLeft().toPoint());
    const QRectF anchorLocal(anchorTopLeft, anchorGlobal.size());
    qreal x = anchorLocal.center().x() - size.width() / 2.0 + m_placement.shift;
    // The bubble's real width, not the one assumed for the edge: kept inside the window.
    if (frame)
        x = std::max(windowMargin, std::min(x, window->width() - windowMargin - size.width()));
    // More lines grow away from the anchor.
    const int extra = size.height() - m_bubble->oneLineHeight();
    const qreal y = m_placement.edge == HintEdge::top
        ? anchorLocal.top() - verticalOffset - extra
        : anchorLocal.bottom() + verticalOffset - m_bubble->oneLineHeight();
    m_bubble->move(QPointF(x - HintBubble::shadowMargin, y - HintBubble::shadowMargin).toPoint());
}

bool SmartTooltipWrapper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        for (const QPointer<QWidget>& w : std::as_const(m_watched))
            if (w == watched) {
                place();
                break;
            }
    }
    if (watched == m_anchor) {
        switch (event->type()) {
        case QEvent::ToolTip:
            // One hint per control: while the bubble is asked for, the
            // anchor's own tooltip stays away.
            if (m_show && !m_text.isEmpty())
                return true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        case QEvent::Hide:
            // A hidden anchor leaves no bubble behind.
            m_show = false;
            removeBubble();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
