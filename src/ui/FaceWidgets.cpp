#include "ui/FaceWidgets.h"

#include "ui/DisplayText.h"
#include "ui/Symbols.h"
#include "ui/TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

void paintSoftShadow(
    QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color, qreal blur, const QPointF& offset)
{
    if (!color.isValid() || color.alpha() == 0)
        return;
    const int rings = qMax(1, int(std::ceil(blur / 2)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Each ring adds a little darkness; where they overlap near the shape it adds up.
    const qreal step = blur / rings;
    for (int i = rings; i >= 1; --i) {
        const qreal grow = step * i - blur / 2;
        QColor ring = color;
        ring.setAlphaF(float(color.alphaF() * 2.0 / (rings + 1)));
        painter.setBrush(ring);
        const QRectF r = rect.translated(offset).adjusted(-grow, -grow, grow, grow);
        const qreal radius = qMax<qreal>(0, cornerRadius + grow);
        painter.drawRoundedRect(r, radius, radius);
    }
    painter.restore();
}

// --- FaceButton ---------------------------------------------------------

FaceButton::FaceButton(const Face& face, QWidget* parent)
    : QAbstractButton(parent)
    , m_face(face)
{
    setText(face.text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(face.expands ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FaceButton::setFace(const Face& face)
{
    m_face = face;
    setText(face.text);
    setSizePolicy(face.expands ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void FaceButton::setLabel(const QString& text)
{
    if (m_face.text == text)
        return;
    m_face.text = text;
    setText(text);
    updateGeometry();
    update();
}

QMargins FaceButton::shadowMargins() const
{
    if (!m_face.shadowColor.isValid() || m_face.shadowBlur <= 0)
        return {};
    const int blur = int(std::ceil(m_face.shadowBlur / 2));
    const int dy = int(std::ceil(m_face.shadowOffset.y()));
    return QMargins(blur, qMax(0, blur - dy), blur, blur + qMax(0, dy));
}

QSize FaceButton::sizeHint() const
{
    const QFontMetricsF metrics(m_face.font);
    qreal width = m_face.text.isEmpty() ? 0 : metrics.horizontalAdvance(m_face.text);
    qreal height = m_face.text.isEmpty() ? 0 : metrics.height();
    if (!m_face.symbol.isEmpty()) {
        width += m_face.symbolSize + (m_face.text.isEmpty() ? 0 : m_face.spacing);
        height = qMax(height, m_face.symbolSize);
    }
    if (!m_face.trailingSymbol.isEmpty()) {
        width += m_face.spacing + m_face.trailingSymbolSize;
        height = qMax(height, m_face.trailingSymbolSize);
    }
    QSize size(int(std::ceil(width)) + m_face.insets.left() + m_face.insets.right(),
        int(std::ceil(height)) + m_face.insets.top() + m_face.insets.bottom());
    if (m_face.circle)
        size = QSize(qMax(size.width(), size.height()), qMax(size.width(), size.height()));
    const QMargins shadow = shadowMargins();
    return size.grownBy(shadow);
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        p.setOpacity(m_face.disabledOpacity);
    const QRectF face = QRectF(rect()).marginsRemoved(shadowMargins());
    paintSoftShadow(p, face, m_face.circle ? face.height() / 2 : m_face.corner, m_face.shadowColor, m_face.shadowBlur,
        m_face.shadowOffset);
    p.setPen(Qt::NoPen);
    p.setBrush(m_face.fill);
    if (m_face.circle)
        p.drawEllipse(face);
    else
        p.drawRoundedRect(face, m_face.corner, m_face.corner);

    const QRectF inner = face.marginsRemoved(m_face.insets);
    const QFontMetricsF metrics(m_face.font);
    const qreal textWidth = m_face.text.isEmpty() ? 0 : metrics.horizontalAdvance(m_face.text);
    const bool hasSymbol = !m_face.symbol.isEmpty();
    const qreal leadWidth = hasSymbol ? m_face.symbolSize + (m_face.text.isEmpty() ? 0 : m_face.spacing) : 0;
    const bool hasTrailing = !m_face.trailingSymbol.isEmpty();
    // A face that does not expand centres its whole content, trailing symbol
    // included, so the symbol keeps its spacing from the text.
    const bool trailingFollows = hasTrailing && !m_face.expands;
    const qreal trailingWidth
        = trailingFollows ? (m_face.text.isEmpty() && !hasSymbol ? 0 : m_face.spacing) + m_face.trailingSymbolSize : 0;
    qreal x = inner.left();
    if (!m_face.expands || !hasTrailing) {
        const qreal group = leadWidth + textWidth + trailingWidth;
        x = inner.left() + (inner.width() - group) / 2;
    }
    const QColor symbolColor = m_face.symbolColor.isValid() ? m_face.symbolColor : m_face.foreground;
    if (hasSymbol) {
        const QRectF box(x, inner.center().y() - m_face.symbolSize / 2, m_face.symbolSize, m_face.symbolSize);
        p.drawPixmap(box, Symbols::pixmap(m_face.symbol, symbolColor, int(std::ceil(m_face.symbolSize))), QRectF());
        x += leadWidth;
    }
    if (!m_face.text.isEmpty()) {
        p.setFont(m_face.font);
        p.setPen(m_face.foreground);
        const QRectF box(x, inner.top(), qMin(textWidth, inner.right() - trailingWidth - x), inner.height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(m_face.text, Qt::ElideRight, box.width() + 0.5));
    }
    if (hasTrailing) {
        const qreal size = m_face.trailingSymbolSize;
        // A face narrower than its content keeps the symbol inside it.
        const qreal left
            = trailingFollows ? qMin(x + textWidth + trailingWidth, inner.right()) - size : inner.right() - size;
        const QRectF box(left, inner.center().y() - size / 2, size, size);
        p.drawPixmap(box,
            Symbols::pixmap(m_face.trailingSymbol,
                m_face.trailingColor.isValid() ? m_face.trailingColor : m_face.foreground, int(std::ceil(size))),
            QRectF());
    }
}

// --- ClampedTextLabel ----------------------------------------------------------

ClampedTextLabel::ClampedTextLabel(
    const QString& text, const QFont& font, const QColor& color, int maxLines, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
    // Laid out on every height query: only a bounded part of a long title is kept.
    , m_text(displaytext::capped(text))
    , m_font(font)
    , m_color(color)
    , m_maxLines(maxLines)
    , m_alignment(alignment)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A wrapping label's height comes from its width; a fixed policy would cap it at one line.
    QSizePolicy policy(QSizePolicy::Preferred, maxLines == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(maxLines != 1);
    setSizePolicy(policy);
}

void ClampedTextLabel::setText(const QString& text)
{
    const QString shown = displaytext::capped(text);
    if (m_text == shown)
        return;
    m_text = shown;
    updateGeometry();
    update();
}

void ClampedTextLabel::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QStringList ClampedTextLabel::linesFor(int width) const
{
    // Measured as painted here: the screen's default resolution may differ and wrap early.
    return textlines::wrap(m_text, m_font, width, m_maxLines, const_cast<ClampedTextLabel*>(this));
}

int ClampedTextLabel::heightForWidth(int width) const
{
    const QFontMetricsF metrics(m_font, this);
    const int lines = int(qMax<qsizetype>(1, linesFor(width).size()));
    return int(std::ceil(metrics.height() * lines));
}

QSize ClampedTextLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font, this);
    return { int(std::ceil(metrics.horizontalAdvance(m_text))) + 1, int(std::ceil(metrics.height())) };
}

QSize ClampedTextLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return { qMin(hint.width(), 24), hint.height() };
}

void ClampedTextLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(m_color);
    const QFontMetricsF metrics(m_font, this);
    const QStringList lines = linesFor(width());
    const qreal lineHeight = metrics.height();
    qreal y = 0;
    const qreal total = lineHeight * lines.size();
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - total;
    for (const QString& line : lines) {
        const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
        p.drawText(QRectF(0, y, width(), lineHeight), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), line);
        y += lineHeight;
    }
}

// --- HairlineDivider ------------------------------------------------------------

HairlineDivider::HairlineDivider(const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HairlineDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
}
