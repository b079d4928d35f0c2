/*
 * Supplies the building blocks the drawers share: extra symbols, text and symbol labels, a card
 * background, a segmented switch and a close button. In SegmentBar the selected index is the
 * state, and restyle() turns it into a face for each button. A click goes through
 * setSelectedIndex() and then emits selected, while a call from code changes the look without a
 * signal. registerSymbols() has to run before one of its symbols is first drawn.
 */
#include "analytics/drawer/AnalyticsWidgets.h"

#include "ui/FaceWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <mutex>

using namespace symbolart;

namespace analyticsui {

namespace {

    // A name that is already registered keeps its painter, so drawings the app brings itself win
    // over the ones below.
    void addMissing(const QString& name, Symbols::Painter painter)
    {
        if (!Symbols::has(name))
            Symbols::add(name, std::move(painter));
    }

    // Both arrows share the shaft from y 4 to y 20, and y grows downwards, so the head sits at 4
    // for up and at 20 for down. The two heads mirror each other about y 12: the barbs end at 10.5
    // and 13.5, each 6.5 units back from the tip.
    QPainterPath arrow(bool up)
    {
        QPainterPath path = line({ 12, 4 }, { 12, 20 });
        if (up)
            path.addPath(polyline({ { 5.5, 10.5 }, { 12, 4 }, { 18.5, 10.5 } }));
        else
            path.addPath(polyline({ { 5.5, 13.5 }, { 12, 20 }, { 18.5, 13.5 } }));
        return path;
    }

} // namespace

// Every drawer may call this as it is built; call_once lets the first call do the work and makes a
// concurrent one wait for it. The coordinates below lie between 0 and 24 around the centre (12,
// 12), and a new symbol should keep to that grid to match in size.
void registerSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        addMissing(QStringLiteral("arrow.up"), [](QPainter& p) { stroke(p, arrow(true), 2.6); });
        addMissing(QStringLiteral("arrow.down"), [](QPainter& p) { stroke(p, arrow(false), 2.6); });
        addMissing(QStringLiteral("target"), [](QPainter& p) {
            QPainterPath rings = circle(12, 12, 9.5);
            rings.addPath(circle(12, 12, 5.5));
            stroke(p, rings, 1.8);
            fill(p, circle(12, 12, 2));
        });
        addMissing(QStringLiteral("lightbulb.fill"), [](QPainter& p) {
            QPainterPath bulb;
            bulb.addEllipse(QPointF(12, 9.5), 6.5, 6.5);
            bulb.addRect(QRectF(9, 13, 6, 4));
            fill(p, bulb.simplified());
            stroke(p, line({ 9.5, 20 }, { 14.5, 20 }), 2);
        });
        addMissing(QStringLiteral("chart.bar.xaxis"), [](QPainter& p) {
            stroke(p, line({ 3, 20.5 }, { 21, 20.5 }), 1.8);
            QPainterPath bars;
            // The bars differ in top and height but share the foot at y 18 (11 + 7, 5 + 13, 8.5 +
            // 9.5), which leaves a gap above the axis at 20.5.
            bars.addRoundedRect(QRectF(5, 11, 3.5, 7), 1, 1);
            bars.addRoundedRect(QRectF(10.25, 5, 3.5, 13), 1, 1);
            bars.addRoundedRect(QRectF(15.5, 8.5, 3.5, 9.5), 1, 1);
            fill(p, bars);
        });
        addMissing(QStringLiteral("chart.line.uptrend.xyaxis"), [](QPainter& p) {
            stroke(p, polyline({ { 3.5, 3.5 }, { 3.5, 20.5 }, { 20.5, 20.5 } }), 1.8);
            stroke(p, polyline({ { 6.5, 16 }, { 11, 11 }, { 14, 13.5 }, { 20, 6.5 } }), 2);
        });
        addMissing(QStringLiteral("calendar.badge.clock"), [](QPainter& p) {
            QPainterPath sheet;
            sheet.addRoundedRect(QRectF(3.5, 5, 13, 14), 2, 2);
            sheet.addPath(line({ 3.5, 9.5 }, { 16.5, 9.5 }));
            stroke(p, sheet, 1.8);
            QPainterPath clock = circle(17.5, 17.5, 4.5);
            clock.addPath(polyline({ { 17.5, 15 }, { 17.5, 17.7 }, { 19.3, 18.8 } }));
            // The sheet is already drawn and its lower right corner runs under the badge, so that
            // area is cleared first. Clearing after the clock was stroked would take the clock
            // away too.
            clear(p, circle(17.5, 17.5, 4.5), 2);
            stroke(p, clock, 1.6);
        });
        addMissing(QStringLiteral("link"), [](QPainter& p) {
            QPainterPath links;
            links.addRoundedRect(QRectF(2.5, 9, 11, 6), 3, 3);
            links.addRoundedRect(QRectF(10.5, 9, 11, 6), 3, 3);
            QTransform t;
            // Turns the links about (12, 12) instead of the origin. Qt applies the last call to
            // the points first: move the centre to the origin, rotate, move back. The negative
            // angle lifts the right-hand link, as y grows downwards.
            t.translate(12, 12);
            t.rotate(-45);
            t.translate(-12, -12);
            stroke(p, t.map(links), 1.8);
        });
        addMissing(QStringLiteral("message"), [](QPainter& p) {
            QPainterPath bubble;
            bubble.addEllipse(QPointF(12, 11), 9, 7.5);
            bubble.addPath(polyline({ { 6.5, 16.5 }, { 5, 21 }, { 10, 18.3 } }));
            stroke(p, bubble, 1.8);
        });
        addMissing(QStringLiteral("ellipsis.bubble"), [](QPainter& p) {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(3, 4, 18, 13), 4, 4);
            bubble.addPath(polyline({ { 8, 17 }, { 7, 21 }, { 12, 17 } }));
            stroke(p, bubble, 1.8);
            for (qreal x : { 8.0, 12.0, 16.0 })
                fill(p, circle(x, 10.5, 1.3));
        });
        addMissing(QStringLiteral("ticket"), [](QPainter& p) {
            QPainterPath ticket;
            ticket.addRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
            stroke(p, ticket, 1.8);
            stroke(p, line({ 15, 7 }, { 15, 17 }), 1.2);
        });
        addMissing(QStringLiteral("arrow.triangle.pull"), [](QPainter& p) {
            QPainterPath path = circle(6, 5.5, 2.3);
            path.addPath(circle(6, 18.5, 2.3));
            path.addPath(circle(18, 18.5, 2.3));
            path.addPath(line({ 6, 8 }, { 6, 16 }));
            // Starts a new subpath at the top of the right-hand circle. The quadTo rounds the
            // corner at (18, 6), from (18, 9) to (15, 6).
            path.moveTo(18, 16);
            path.lineTo(18, 9);
            path.quadTo(18, 6, 15, 6);
            path.lineTo(11, 6);
            path.addPath(polyline({ { 13, 3.5 }, { 10.5, 6 }, { 13, 8.5 } }));
            stroke(p, path, 1.7);
        });
        addMissing(QStringLiteral("squareshape.split.2x2"), [](QPainter& p) {
            QPainterPath grid;
            // Squares of 8 starting at 3.5 and 12.5 leave a gap of 1 and end at 20.5, so the grid
            // is centred on 12.
            for (qreal x : { 3.5, 12.5 })
                for (qreal y : { 3.5, 12.5 })
                    grid.addRoundedRect(QRectF(x, y, 8, 8), 1.5, 1.5);
            stroke(p, grid, 1.6);
        });
    });
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // By default QLabel guesses the format, and text that looks like markup would be rendered as
    // such. The setting also covers later setText() calls.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

QLabel* symbolLabel(const QString& symbol, const QColor& color, qreal size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Rounded up so that a fractional size is not cut off: 13.5 gives 14. The pixmap and the fixed
    // size must use the same number.
    const int px = int(std::ceil(size));
    label->setPixmap(Symbols::pixmap(symbol, color, px));
    label->setFixedSize(px, px);
    label->setAccessibleName(symbol);
    label->setObjectName(symbol);
    return label;
}

CardFrame::CardFrame(const QColor& fill, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(cornerRadius)
{
}

void CardFrame::setShadow(const QColor& color, qreal blur, qreal dy)
{
    m_shadow = color;
    m_shadowBlur = blur;
    m_shadowDy = dy;
    update();
}

void CardFrame::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

// The shadow goes first so that the face covers its middle. m_shadow starts as an invalid QColor,
// which means no shadow until setShadow() is given a valid one.
void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect());
    if (m_shadow.isValid())
        paintSoftShadow(p, face, m_radius, m_shadow, m_shadowBlur, QPointF(0, m_shadowDy));
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(face, m_radius, m_radius);
}

// The buttons first get only their text and whether they expand; the closing restyle() adds fonts,
// colours and insets. They are children of the bar and are deleted with it.
SegmentBar::SegmentBar(const QStringList& titles, const Style& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style.spacing);
    for (int i = 0; i < titles.size(); ++i) {
        FaceButton::Face face;
        face.text = titles.at(i);
        face.expands = style.expands;
        auto* button = new FaceButton(face, this);
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        // The index is captured by value, one per button. The selection changes before the signal,
        // so a listener that reads selectedIndex() sees the new value. Pressing the segment that
        // is already selected emits again, so listeners must cope with a repeat.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            setSelectedIndex(i);
            emit selected(i);
        });
        row->addWidget(button, style.expands ? 1 : 0);
        m_buttons.append(button);
    }
    // The stretch takes the spare width, so segments at their own size stay together at the
    // leading edge.
    if (!style.expands)
        row->addStretch(1);
    restyle();
}

// Emits nothing, so an owner can mirror its state here without a loop. An index outside the list,
// such as the -1 of a failed indexOf(), leaves the selection as it was.
void SegmentBar::setSelectedIndex(int index)
{
    if (index == m_selected || index < 0 || index >= m_buttons.size())
        return;
    m_selected = index;
    restyle();
}

// Stops at the shorter of the two lists; buttons beyond the last tip keep the one they had.
void SegmentBar::setToolTips(const QStringList& tips)
{
    for (int i = 0; i < m_buttons.size() && i < tips.size(); ++i)
        m_buttons.at(i)->setToolTip(tips.at(i));
}

// Reads each face, changes it and writes it back, so the text and expands values set in the
// constructor survive.
void SegmentBar::restyle()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool on = i == m_selected;
        FaceButton::Face face = m_buttons.at(i)->face();
        // A default-constructed QFont stands for "not set", in which case the selected segment
        // keeps the normal font.
        face.font = on && m_style.selectedFont != QFont() ? m_style.selectedFont : m_style.font;
        face.foreground = on ? m_style.selectedText : m_style.text;
        face.fill = on ? m_style.selectedFill : QColor(Qt::transparent);
        face.corner = m_style.segmentRadius;
        face.insets = QMargins(
            m_style.horizontalPadding, m_style.verticalPadding, m_style.horizontalPadding, m_style.verticalPadding);
        m_buttons.at(i)->setFace(face);
    }
}

// Only builds the button; the caller connects clicked to whatever closes its drawer.
FaceButton* closeButton(const QColor& symbolColor, const QColor& fill, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = QStringLiteral("xmark");
    face.symbolSize = 15;
    face.foreground = symbolColor;
    face.fill = fill;
    face.circle = true;
    face.insets = QMargins(8, 8, 8, 8);
    auto* button = new FaceButton(face, parent);
    button->setObjectName(QStringLiteral("closeButton"));
    return button;
}

} // namespace analyticsui
