/*
 * Measures and paints the small widgets of the timeline by hand with QPainter. Setters store what
 * to draw and ask for a repaint, and the paint handlers work from that stored state. Where the
 * size depends on the content, as in Pill and ElidedLabel, the setter also calls updateGeometry so
 * that layouts ask for the new hint. Pill adds up its parts in sizeHint and again in paintEvent,
 * so the two sums have to change together.
 */
#include "drawer/RowParts.h"

#include "ui/DisplayText.h"
#include "ui/Symbols.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

// QFontInfo gives the pixel size in use even for a font set in points, where QFont::pixelSize
// would return -1.
qreal symbolPx(const PillLook& look, qreal size) { return size > 0 ? size : qreal(QFontInfo(look.font).pixelSize()); }

} // namespace

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

Pill::Pill(const PillLook& look, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setLook(look);
}

// Clicks and hovering pass to the widget beneath, so the hover fill does not appear and the
// constructor's hand cursor is undone.
Pill* Pill::badge(const PillLook& look, QWidget* parent)
{
    auto* pill = new Pill(look, parent);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->unsetCursor();
    return pill;
}

void Pill::setLook(const PillLook& look)
{
    m_look = look;
    // Kept equal to the look's text, because callers such as TaskActionsMenu::button find a pill
    // through text().
    setText(look.text);
    // A leading pill stretches to the width it is given; the others stay at their size hint.
    setSizePolicy(look.leading ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

// Adds up the text and the optional parts. A text 40.3 wide with a 12-pixel symbol, spacing 4 and
// padding 9 on both sides gives 56.3, rounded up to 57, plus 1 spare pixel and 18 of padding: 76.
QSize Pill::sizeHint() const
{
    if (!m_look.fixedSize.isEmpty())
        return m_look.fixedSize;
    // Fractional widths, rounded up, so the text is never cut short.
    const QFontMetricsF fm(m_look.font);
    qreal w = fm.horizontalAdvance(m_look.text);
    qreal h = fm.height();
    auto addPart = [&](qreal partWidth, qreal partHeight) {
        // No spacing when nothing came before, so a pill with a symbol alone is not widened by a
        // gap.
        w += partWidth + (w > 0 ? m_look.spacing : 0);
        h = qMax(h, partHeight);
    };
    if (!m_look.symbol.isEmpty()) {
        const qreal s = symbolPx(m_look, m_look.symbolSize);
        addPart(s, s);
    }
    if (!m_look.leadingText.isEmpty()) {
        const QFontMetricsF lfm(m_look.leadingFont);
        addPart(lfm.horizontalAdvance(m_look.leadingText), lfm.height());
    }
    if (!m_look.trailingSymbol.isEmpty()) {
        const qreal s = symbolPx(m_look, m_look.trailingSize);
        addPart(s + m_look.minTrailingGap, s);
    }
    return { int(std::ceil(w)) + 1 + m_look.padding.left() + m_look.padding.right(),
        int(std::ceil(h)) + m_look.padding.top() + m_look.padding.bottom() };
}

QSize Pill::minimumSizeHint() const
{
    if (!m_look.leading)
        return sizeHint();
    // A leading pill's text may be elided down to its other parts.
    QSize s = sizeHint();
    // With side padding of 14 this allows shrinking to 88 pixels; a pill whose hint is smaller
    // keeps its hint as the minimum.
    s.setWidth(qMin(s.width(), m_look.padding.left() + m_look.padding.right() + 60));
    return s;
}

void Pill::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Pill::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QColor fill = m_look.fill;
    if (m_hovered && m_look.hoverFill.isValid() && isEnabled())
        fill = m_look.hoverFill;
    if (fill.isValid()) {
        const qreal radius = m_look.radius < 0 ? r.height() / 2.0 : m_look.radius;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    }

    const QRectF content = r.marginsRemoved(QMarginsF(m_look.padding));
    const QFontMetricsF fm(m_look.font);
    const qreal lead = m_look.symbol.isEmpty() ? 0 : symbolPx(m_look, m_look.symbolSize);
    const QFontMetricsF lfm(m_look.leadingFont);
    const qreal leadText = m_look.leadingText.isEmpty() ? 0 : lfm.horizontalAdvance(m_look.leadingText);
    const qreal trail = m_look.trailingSymbol.isEmpty() ? 0 : symbolPx(m_look, m_look.trailingSize);

    // Width taken by everything but the text. With content 200 wide, a symbol of 15, a trailing
    // symbol of 11, spacing 8 and a trailing gap of 8, that is 23 + 27 = 50, leaving 150 for the
    // text.
    qreal used = 0;
    for (qreal part : { lead, leadText })
        if (part > 0)
            used += part + m_look.spacing;
    if (trail > 0)
        used += trail + m_look.spacing + m_look.minTrailingGap;
    const qreal textRoom = qMax<qreal>(0, content.width() - used);
    const qreal fullWidth = fm.horizontalAdvance(m_look.text);
    // Cut only when the text truly does not fit.
    const QString text
        = fullWidth <= textRoom + 0.5 ? m_look.text : fm.elidedText(m_look.text, Qt::ElideRight, textRoom);
    const qreal textWidth = fm.horizontalAdvance(text);
    qreal x = content.left();
    // A centred pill starts half the spare width in: content 58 wide holding 56.3 begins 0.85
    // after the padding. The sum uses the text as drawn, after any cut.
    if (!m_look.leading) {
        qreal total = textWidth;
        for (qreal part : { lead, leadText })
            if (part > 0)
                total += part + (total > 0 ? m_look.spacing : 0);
        if (trail > 0)
            total += trail + m_look.spacing;
        x = content.left() + (content.width() - total) / 2.0;
    }
    const qreal cy = content.center().y();
    if (lead > 0) {
        const QColor c = m_look.symbolColor.isValid() ? m_look.symbolColor : m_look.textColor;
        p.drawPixmap(QRectF(x, cy - lead / 2.0, lead, lead), Symbols::pixmap(m_look.symbol, c, qRound(lead)), QRectF());
        x += lead + m_look.spacing;
    }
    if (leadText > 0) {
        p.setFont(m_look.leadingFont);
        p.setPen(m_look.textColor);
        p.drawText(
            QRectF(x, content.top(), leadText, content.height()), Qt::AlignVCenter | Qt::AlignLeft, m_look.leadingText);
        x += leadText + m_look.spacing;
    }
    p.setFont(m_look.font);
    p.setPen(isEnabled() ? m_look.textColor : withAlpha(m_look.textColor, 0.5));
    p.drawText(QRectF(x, content.top(), textWidth + 2, content.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    if (trail > 0) {
        // Pinned to the right edge in a leading pill, so the marks of stacked rows line up;
        // otherwise it follows the drawn text.
        const qreal tx = m_look.leading ? content.right() - trail : x + textWidth + m_look.spacing;
        const QColor c = m_look.trailingColor.isValid() ? m_look.trailingColor : m_look.textColor;
        p.drawPixmap(QRectF(tx, cy - trail / 2.0, trail, trail),
            Symbols::pixmap(m_look.trailingSymbol, c, qRound(trail)), QRectF());
    }
}

IconButton::IconButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
}

void IconButton::setSymbol(const QString& symbol, const QColor& color, qreal size)
{
    m_symbol = symbol;
    m_color = color;
    m_size = size;
    update();
}

// The old face is deleted before the new one is adopted, so the widget passed in must not be the
// face already installed.
void IconButton::setFace(QWidget* face)
{
    delete m_face;
    m_face = face;
    if (face) {
        face->setParent(this);
        // Clicks and hovering fall through to the button, which would otherwise lose them to its
        // child.
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        face->setGeometry(rect());
        // A child added to a parent that is already visible stays hidden until it is shown.
        face->show();
    }
    update();
}

void IconButton::enterEvent(QEnterEvent* event)
{
    // Set before the signal, so a slot that asks isHovered() gets the new value. No repaint is
    // needed, since the drawing does not depend on it.
    m_hovered = true;
    emit hoverChanged(true);
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    emit hoverChanged(false);
    QAbstractButton::leaveEvent(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    if (m_face || m_symbol.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    p.drawPixmap(box, Symbols::pixmap(m_symbol, m_color, qRound(m_size)), QRectF());
}

EmojiDisc::EmojiDisc(int diameter, qreal emojiSize, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_emojiSize(emojiSize)
{
    setFixedSize(diameter, diameter);
}

void EmojiDisc::set(const QString& emoji, const QColor& fill, const QColor& textColor)
{
    m_emoji = emoji;
    m_fill = fill;
    m_text = textColor;
    update();
}

void EmojiDisc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(rect()));
    QFont font = this->font();
    font.setPixelSize(qRound(m_emojiSize));
    p.setFont(font);
    p.setPen(m_text);
    p.drawText(rect(), Qt::AlignCenter, m_emoji);
}

SelectionIndicator::SelectionIndicator(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(22, 30);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionIndicator::set(qreal progress, const QColor& accent, const QColor& secondary)
{
    m_progress = progress;
    m_accent = accent;
    m_secondary = secondary;
    update();
}

void SelectionIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // 8 points of room above a 22-point circle.
    const QRectF circle(1, 9, 20, 20);
    const QColor off = withAlpha(m_secondary, 0.35);
    QColor ring;
    // Each channel moves in a straight line from the dimmed secondary colour to the accent. With
    // opaque colours the alpha at progress 0.5 is 0.35 + 0.65 × 0.5 = 0.675. Progress has to stay
    // within 0 to 1 for the alpha to remain valid.
    ring.setRgbF(float(off.redF() + (m_accent.redF() - off.redF()) * m_progress),
        float(off.greenF() + (m_accent.greenF() - off.greenF()) * m_progress),
        float(off.blueF() + (m_accent.blueF() - off.blueF()) * m_progress),
        float(off.alphaF() + (m_accent.alphaF() - off.alphaF()) * m_progress));
    // The pen straddles the outline, one pixel to each side, so the 20-wide ellipse starting at x
    // 1 covers 0 to 22, the widget's full width.
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    if (m_progress > 0) {
        // The dot grows from the ring's centre, (11, 19): at progress 0.5 its radius is 3.25 and
        // its box starts at (7.75, 15.75).
        const qreal r = 6.5 * m_progress;
        p.setPen(Qt::NoPen);
        p.setBrush(m_accent);
        p.drawEllipse(QRectF(11 - r, 19 - r, 2 * r, 2 * r));
    }
}

Divider::Divider(const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
}

ElidedLabel::ElidedLabel(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    // Measuring and eliding take time in the text's length, and rows set
    // their text again on every tick: only a bounded part is kept.
    const QString shown = displaytext::capped(text);
    // Compared after capping, so texts that differ only beyond the cap count as the same and cost
    // no new layout.
    if (shown == m_text)
        return;
    m_text = shown;
    // The full text when it is cut; escaped, so a title is never read as markup.
    setToolTip(shown.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(shown.toHtmlEscaped()));
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const { return { fontMetrics().horizontalAdvance(m_text), fontMetrics().height() }; }

// Width 0 lets a layout squeeze the label below its text, which paintEvent then elides to the
// width left.
QSize ElidedLabel::minimumSizeHint() const { return { 0, fontMetrics().height() }; }

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}

QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

void setLabelColor(QLabel* label, const QColor& color)
{
    // Starts from the label's current palette, so the other roles keep their colours.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
}
