/*
 * Paints one template block as a clickable card and fades its hover look in and out. Entering or
 * leaving starts an animation whose value is kept in m_hoverAmount, and each step asks for a
 * repaint. paintEvent() derives the fill, the outline and the pencil from that one number, so they
 * change together. The content is laid out from left to right with a running x, while the text's
 * right limit is fixed from the other side. The block is a copy taken at construction, so a
 * changed block needs a new card.
 */
#include "panes/templates/TemplateBlockCard.h"

#include "model/Formatters.h"
#include "panes/templates/logic/TemplateRules.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

using systemcolor::withOpacity;

namespace {

constexpr qreal kStripWidth = 3;
constexpr qreal kGap = 10;
constexpr qreal kPencil = 11;

QFont titleFont() { return fonts::rounded(13, QFont::DemiBold); }
QFont timeFont() { return fonts::rounded(11, QFont::Medium); }
QFont emojiFont() { return fonts::system(16); }

} // namespace

TemplateBlockCard::TemplateBlockCard(const TemplateBlock& block, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_block(block)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("TemplateBlockCard"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(120);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_hoverAmount = value.toReal();
        update();
    });
}

QColor TemplateBlockCard::blockColor() const
{
    // A colour index for which the palette has no colour falls back to the highlight colour of the
    // active palette group, also while the window is inactive.
    return paletteColor(m_block.colorIndex).value_or(palette().color(QPalette::Active, QPalette::Highlight));
}

QString TemplateBlockCard::titleText() const
{
    //: Title of a template block card whose block has no title
    return m_block.title.isEmpty() ? tr("Untitled block") : m_block.title;
}

QString TemplateBlockCard::timeText() const
{
    //: Time line of a template block card: %1 start, %2 end (as stored, e.g. 9:00 AM), %3 the duration such as (1h 30m)
    //: or nothing
    return tr("%1 – %2  %3")
        .arg(m_block.startTime, m_block.endTime, templaterules::durationText(m_block.durationMinutes()));
}

QSize TemplateBlockCard::sizeHint() const
{
    // The height is both text lines with 3 pixels between them plus 10 above and 10 below: lines
    // of 17 and 14 give 17 + 3 + 14 + 20 = 54. The gap must match the one in paintEvent(). The
    // width is only a wish, as the size policy lets the card expand.
    const qreal text = QFontMetricsF(titleFont()).height() + 3 + QFontMetricsF(timeFont()).height();
    return { 240, int(std::ceil(text)) + 20 };
}

void TemplateBlockCard::setHovering(bool hovering)
{
    // A repeated enter or leave must not restart a fade that is already heading for the same end.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    m_fade->stop();
    // Starts from the amount now on screen instead of 0 or 1. If the pointer leaves at 0.4, the
    // card fades from 0.4 to 0 without a jump.
    m_fade->setStartValue(m_hoverAmount);
    m_fade->setEndValue(hovering ? 1.0 : 0.0);
    m_fade->start();
}

void TemplateBlockCard::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void TemplateBlockCard::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void TemplateBlockCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = blockColor();
    const qreal h = m_hoverAmount;
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The opacity moves in a straight line between its rest and hover values: the outline has 0.22
    // at h = 0, 0.335 at h = 0.5 and 0.45 at h = 1.
    p.setPen(QPen(withOpacity(color, 0.22 + (0.45 - 0.22) * h), 1));
    p.setBrush(withOpacity(color, 0.13 + (0.22 - 0.13) * h));
    p.drawRoundedRect(frame, 10, 10);

    qreal x = 0;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, 8, kStripWidth, height() - 16), 2, 2);
    x += kStripWidth;

    // Without an emoji its gap goes too, so the text starts at 3 + 10 = 13. With one, the emoji
    // starts at 13 and the text follows 10 pixels after its end.
    if (!m_block.emoji.isEmpty()) {
        x += kGap;
        p.setFont(emojiFont());
        p.setPen(m_theme.foreground);
        const qreal w = QFontMetricsF(emojiFont()).horizontalAdvance(m_block.emoji);
        p.drawText(QRectF(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, m_block.emoji);
        x += w;
    }
    x += kGap;

    const qreal pencilRight = width() - 12;
    // The pencil's place is kept free even at rest, so the text is not cut differently on hover.
    // At a width of 240 the pencil ends at 228 and the text at 228 - 11 - 8 = 209.
    const qreal textRight = pencilRight - kPencil - 8;
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF timeMetrics(timeFont());
    // Both lines and their gap are centred as one group, which also works at a height other than
    // the hinted one.
    const qreal top = (height() - titleMetrics.height() - 3 - timeMetrics.height()) / 2;
    p.setFont(titleFont());
    p.setPen(m_theme.foreground);
    p.drawText(QRectF(x, top, textRight - x, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(titleText(), Qt::ElideRight, textRight - x));

    const qreal timeTop = top + titleMetrics.height() + 3;
    const QRectF clock(x, timeTop + (timeMetrics.height() - 9) / 2, 9, 9);
    // An empty source rectangle makes Qt draw the whole pixmap, scaled into the target.
    p.drawPixmap(clock, Symbols::pixmap(QStringLiteral("clock"), m_theme.secondary, 9), QRectF());
    const qreal timeX = x + 9 + 4;
    p.setFont(timeFont());
    p.setPen(m_theme.secondary);
    p.drawText(QRectF(timeX, timeTop, textRight - timeX, timeMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        timeMetrics.elidedText(timeText(), Qt::ElideRight, textRight - timeX));

    // At rest the pencil is skipped altogether. During the fade the painter's opacity lets it
    // appear in step with the fill; it is drawn last, so that opacity touches nothing else.
    if (h > 0) {
        p.setOpacity(h);
        const QRectF pencil(pencilRight - kPencil, (height() - kPencil) / 2, kPencil, kPencil);
        p.drawPixmap(pencil,
            Symbols::pixmap(QStringLiteral("pencil"), withOpacity(m_theme.secondary, 0.55), int(kPencil)), QRectF());
    }
}
