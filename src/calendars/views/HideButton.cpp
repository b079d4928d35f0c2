/*
 * A small pill-shaped button that paints itself: a glyph and a label on a faint fill. sizeHint and
 * paintEvent share the constants and the font below, so the size asked for and the drawing must
 * change together. setAppearance drives a fade with a slight growth that affects painting only;
 * the widget's size and clickable area stay the same.
 */
#include "calendars/views/HideButton.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int glyph = 10;
constexpr int spacing = 4;
constexpr int padX = 8;
constexpr int padY = 5;

QFont labelFont() { return fonts::rounded(11, QFont::DemiBold); }
} // namespace

HideButton::HideButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("HideButton"));
    //: Label of the button that hides a calendar event or Notion to-do from the timeline
    setText(tr("Hide"));
    //: Tooltip of the Hide button on a timeline row
    setToolTip(tr("Hide this item"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize HideButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // A label 22 wide and 13 high gives 8 + 10 + 4 + 22 + 8 = 52 by 5 + 13 + 5 = 23.
    const int width = padX + glyph + spacing + metrics.horizontalAdvance(text()) + padX;
    const int height = padY + std::max(glyph, metrics.height()) + padY;
    return { width, height };
}

void HideButton::setAppearance(qreal appearance)
{
    m_appearance = qBound(0.0, appearance, 1.0);
    update();
}

void HideButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_appearance < 1) {
        // An appearance of 0.5 draws at scale 0.925 and half opacity; the two translations keep
        // the shrinking centred.
        const qreal scale = 0.85 + 0.15 * m_appearance;
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.translate(-width() / 2.0, -height() / 2.0);
        p.setOpacity(m_appearance);
    }
    // Half a pixel in, the 1-wide outline stays inside the widget instead of being cut at its
    // edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2;
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    QColor fill = primary;
    fill.setAlphaF(0.07F);
    QColor outline = primary;
    outline.setAlphaF(0.12F);
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);

    const QFontMetrics metrics(labelFont());
    const qreal contentWidth = glyph + spacing + metrics.horizontalAdvance(text());
    // At the hinted width x equals padX; extra width is split evenly between the sides.
    qreal x = (width() - contentWidth) / 2;
    p.drawPixmap(QRectF(x, (height() - glyph) / 2.0, glyph, glyph),
        Symbols::pixmap(QStringLiteral("eye.slash"), secondary, glyph), QRectF());
    x += glyph + spacing;
    p.setFont(labelFont());
    p.setPen(secondary);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
