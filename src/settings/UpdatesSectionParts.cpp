/*
 * Paints a card, a capsule button, an icon badge and a spinner by hand with QPainter. Each keeps
 * its look in members that its paint event reads. The button and the badge can be changed later
 * and ask for a repaint only when a value differs, while the spinner's repaints come from a timer
 * tied to its visibility.
 */
#include "settings/UpdatesSectionParts.h"

#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <cmath>

namespace {

constexpr int kSpokes = 12;
constexpr int kSpinnerStepMs = 80;

} // namespace

UpdatesCard::UpdatesCard(const QColor& fill, qreal radius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{
}

void UpdatesCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

UpdatesCapsuleButton::UpdatesCapsuleButton(const QFont& font, const QMargins& padding, QWidget* parent)
    : QAbstractButton(parent)
    , m_font(font)
    , m_padding(padding)
{
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpdatesCapsuleButton::setFill(const QColor& fill)
{
    // Setting the same fill again, as a full redraw of the section may do, costs no repaint.
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
}

QSize UpdatesCapsuleButton::sizeHint() const
{
    // Fractional widths, rounded up, so the label is never cut short.
    const QFontMetricsF fm(m_font);
    // A label 41.2 wide with 12 of padding on each side gives 42 + 1 + 24 = 67. The minimum hint
    // returns the same size and the size policy is fixed, so a layout has no reason to squeeze the
    // text.
    return { int(std::ceil(fm.horizontalAdvance(text()))) + 1 + m_padding.left() + m_padding.right(),
        int(std::ceil(fm.height())) + m_padding.top() + m_padding.bottom() };
}

void UpdatesCapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QColor fill = m_fill;
    // The pressed look is worked out at paint time, so m_fill itself stays as it was set.
    if (isDown())
        fill = fill.darker(115);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    p.setPen(Qt::white);
    p.setFont(m_font);
    p.drawText(r.marginsRemoved(QMarginsF(m_padding)), Qt::AlignCenter | Qt::TextSingleLine, text());
    // A focus ring only for keyboard focus, as buttons without chrome show it.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(fill.darker(140), 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the 1.5 pen width, which keeps the whole stroke within the widget. The
        // radius shrinks by the same 0.75, so the ring stays parallel to the capsule's edge.
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), r.height() / 2.0 - 0.75, r.height() / 2.0 - 0.75);
    }
}

UpdatesIconBadge::UpdatesIconBadge(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(40, 40);
}

void UpdatesIconBadge::set(const QString& symbol, const QColor& color)
{
    if (m_symbol == symbol && m_color == color)
        return;
    m_symbol = symbol;
    m_color = color;
    update();
}

void UpdatesIconBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc = m_color;
    disc.setAlphaF(0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QRectF(rect()));
    // A 17-point semibold symbol is about 20 pixels across.
    constexpr int size = 20;
    // The pixel ratio is passed on so that the glyph can stay sharp on scaled screens. In the
    // fixed 40 by 40 badge it lands at offset 10, 10.
    const QPixmap glyph = Symbols::pixmap(m_symbol, m_color, size, devicePixelRatioF());
    p.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0), glyph);
}

UpdatesSpinner::UpdatesSpinner(const QColor& color, qreal diameter, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_diameter(diameter)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kSpinnerStepMs);
    // Twelve steps of 80 ms make one turn in 960 ms.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

bool UpdatesSpinner::isTurning() const { return m_timer->isActive(); }

// m_step is kept while hidden, so the spokes go on from where they stopped.
void UpdatesSpinner::showEvent(QShowEvent* event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void UpdatesSpinner::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

void UpdatesSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = m_diameter / 2.0;
    const qreal inner = outer * 0.5;
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is darkest; the ones behind it fade out.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor c = m_color;
        // Adding kSpokes above keeps the remainder from going negative: at step 0, spoke 1 has age
        // 11, not -1. Age 0 is fully opaque and age 11 has alpha 0.25, so the tail never vanishes.
        c.setAlphaF(float(1.0 - 0.75 * age / (kSpokes - 1)));
        p.setPen(QPen(c, qMax<qreal>(1.5, m_diameter / 10.0), Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / kSpokes;
        // Angle 0 points straight up and, as y grows downwards, rising angles go clockwise: spoke
        // 3 points right.
        p.drawLine(QPointF(inner * std::sin(angle), -inner * std::cos(angle)),
            QPointF(outer * std::sin(angle), -outer * std::cos(angle)));
    }
}
