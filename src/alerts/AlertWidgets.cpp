/*
 * Derives the alert cards' fonts and faded colours, and paints a fixed-size tinted disc with an
 * optional emoji.
 */
#include "alerts/AlertWidgets.h"

#include <QApplication>
#include <QPainter>

QFont alertFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // Qt rejects pixel sizes of zero or less, so 0.4, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    return font;
}

QColor withOpacity(QColor color, qreal opacity)
{
    // Multiplies rather than replaces: alpha 0.5 at opacity 0.18 gives 0.09.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// --- AlertEmojiBadge ---------------------------------------------------------

AlertEmojiBadge::AlertEmojiBadge(
    int diameter, const QColor& tint, const QString& emoji, qreal emojiSize, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_tint(tint)
    , m_emoji(emoji)
    , m_emojiSize(emojiSize)
{
    setFixedSize(diameter, diameter);
    // Mouse events go to the widget underneath, as if the badge were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AlertEmojiBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_tint);
    p.drawEllipse(QRectF(rect()));
    if (m_emoji.isEmpty())
        return;
    p.setFont(alertFont(m_emojiSize, QFont::Normal));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, m_emoji);
}
