/*
 * Holds the small painted widgets and styling helpers that the details views are built from. The
 * widgets keep a symbol, colour or look, and their setters return early when nothing changed,
 * otherwise store the value and ask for a repaint. Symbols go through drawSymbol(), while badges
 * are measured by symbolBadgeSize() and painted by paintSymbolBadge(), which calls the former so
 * that size and drawing agree.
 */
#include "editor/details/DetailsWidgets.h"

#include "ui/AppTheme.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace {

void drawSymbol(QPainter& p, const QRectF& box, const QString& symbol, const QColor& color)
{
    if (symbol.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pixmap is requested at a whole size and scaled into the box: a box 10.5 wide asks for
    // 11, which is why smooth scaling is turned on.
    p.drawPixmap(box, Symbols::pixmap(symbol, color, qCeil(box.width())), QRectF());
}

// A size larger than the rectangle gives a negative offset, so the box overhangs equally on both
// sides.
QRectF centredBox(const QRect& rect, qreal size)
{
    return { rect.x() + (rect.width() - size) / 2.0, rect.y() + (rect.height() - size) / 2.0, size, size };
}

} // namespace

namespace details {

QColor faded(QColor color, qreal opacity)
{
    // Scales the alpha the colour already has instead of replacing it: 0.5 faded by 0.6 becomes
    // 0.3. Opacity outside 0 to 1 is clamped, so this cannot make a colour more opaque.
    color.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
    return color;
}

void stylePlainField(
    QLineEdit* field, const QFont& font, const QColor& text, const QColor& placeholder, const QColor& accent)
{
    field->setFrame(false);
    field->setFont(font);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setTextMargins(0, 0, 0, 0);
    QPalette pal = field->palette();
    // With no fill of its own the field lets the panel behind it show through.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::PlaceholderText, placeholder);
    pal.setColor(QPalette::Highlight, accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    field->setPalette(pal);
}

// Gives `panel` its layout, so the panel must not have one yet. The returned field belongs to the
// panel; the caller connects its signals.
QLineEdit* fillNewStepRow(QWidget* panel, const AppTheme& theme, const QString& symbol, qreal symbolSize, int fontSize,
    const QMargins& margins, int spacing, const QString& placeholder)
{
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    row->addWidget(new SymbolView(symbol, faded(theme.accent, 0.8), symbolSize, panel), 0, Qt::AlignVCenter);
    auto* field = new QLineEdit(panel);
    field->setPlaceholderText(placeholder);
    stylePlainField(field, fonts::rounded(fontSize), theme.foreground, faded(theme.secondary, 0.7), theme.accent);
    // The stretch of 1 hands the field all the width the symbol leaves over.
    row->addWidget(field, 1, Qt::AlignVCenter);
    return field;
}

} // namespace details

// --- SymbolView ---

SymbolView::SymbolView(const QString& symbol, const QColor& color, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol, const QColor& color)
{
    if (symbol == m_symbol && color == m_color)
        return;
    m_symbol = symbol;
    m_color = color;
    // A repaint is enough, as the size hint depends on m_size, which a new symbol does not touch.
    update();
}

QSize SymbolView::sizeHint() const
{
    const int side = qCeil(m_size);
    return { side, side };
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawSymbol(p, centredBox(rect(), m_size), m_symbol, m_color);
}

// --- SymbolButton ---

SymbolButton::SymbolButton(const QString& symbol, const QColor& color, qreal size, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_size(size)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolButton::setSymbol(const QString& symbol, const QColor& color)
{
    if (symbol == m_symbol && color == m_color)
        return;
    m_symbol = symbol;
    m_color = color;
    update();
}

QSize SymbolButton::sizeHint() const
{
    // A little room around the symbol makes it easier to hit.
    const int side = qCeil(m_size) + 4;
    return { side, side };
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pressed state shows as a fainter symbol; there is no background to change.
    drawSymbol(p, centredBox(rect(), m_size), m_symbol, isDown() ? details::faded(m_color, 0.6) : m_color);
}

// --- SymbolBadge ---

SymbolBadge::SymbolBadge(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolBadge::setLook(const SymbolBadgeLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    // Text, font, symbol and padding all feed the size hint, so the layout has to ask for it again
    // before the repaint.
    updateGeometry();
    update();
}

QSize SymbolBadge::sizeHint() const { return symbolBadgeSize(m_look); }

void SymbolBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintSymbolBadge(p, rect(), m_look);
}

// The gap counts when there is both a symbol and text. Text 30.2 wide, a symbol of 10, spacing of
// 4 and padding of 6 on each side give 44.2, then 45, plus 1 and 12, so 58.
QSize symbolBadgeSize(const SymbolBadgeLook& look)
{
    // Fractional widths, rounded up, so the text is never cut short.
    const QFontMetricsF fm(look.font);
    qreal w = fm.horizontalAdvance(look.text);
    qreal h = fm.height();
    if (!look.symbol.isEmpty()) {
        w += look.symbolSize + (look.text.isEmpty() ? 0 : look.spacing);
        h = qMax(h, look.symbolSize);
    }
    return { int(std::ceil(w)) + 1 + look.padding.left() + look.padding.right(),
        int(std::ceil(h)) + look.padding.top() + look.padding.bottom() };
}

void paintSymbolBadge(QPainter& p, const QRectF& area, const SymbolBadgeLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QSize ideal = symbolBadgeSize(look);
    // Centred in whatever room it was given.
    const QRectF frame(area.x() + (area.width() - ideal.width()) / 2.0,
        area.y() + (area.height() - ideal.height()) / 2.0, ideal.width(), ideal.height());
    // An invalid capsule colour means no background. The radius is half the height, which makes
    // the ends full half circles.
    if (look.capsule.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(look.capsule);
        const qreal r = frame.height() / 2.0;
        p.drawRoundedRect(frame, r, r);
    }
    const QRectF content = frame.marginsRemoved(QMarginsF(look.padding));
    qreal x = content.left();
    if (!look.symbol.isEmpty()) {
        const QRectF box(x, content.center().y() - look.symbolSize / 2.0, look.symbolSize, look.symbolSize);
        drawSymbol(p, box, look.symbol, look.tint);
        // Moves the text start past the symbol and its gap, matching the width counted in
        // symbolBadgeSize().
        x += look.symbolSize + look.spacing;
    }
    if (!look.text.isEmpty()) {
        p.setFont(look.font);
        p.setPen(look.tint);
        p.drawText(QRectF(x, content.top(), content.right() - x + 1, content.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.text);
    }
    // The caller's painter gets back the font, pen, brush and hints it had before.
    p.restore();
}

// --- FilledPanel ---

FilledPanel::FilledPanel(qreal cornerRadius, const QColor& fill, QWidget* parent)
    : QWidget(parent)
    , m_radius(cornerRadius)
    , m_fill(fill)
{
}

void FilledPanel::setFill(const QColor& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void FilledPanel::paintEvent(QPaintEvent*)
{
    // An invalid or fully transparent fill draws nothing, so whatever lies behind the panel shows.
    if (!m_fill.isValid() || m_fill.alpha() == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}
