/*
 * Paints three small clickable controls: a round colour swatch, a symbol on a filled disc and a
 * symbol chip that can open a menu. Clicks come from QAbstractButton, so the code here only fixes
 * the sizes and draws the current state. Setters store the new state and call update(), and the
 * next paintEvent() reads it. Symbols are rendered at the widget's device pixel ratio to stay
 * sharp on dense screens.
 */
#include "grid/GridControls.h"

#include "model/Formatters.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

PaletteDot::PaletteDot(qint64 index, int diameter, qreal ringWidth, QWidget* parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_diameter(diameter)
    , m_ringWidth(ringWidth)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

void PaletteDot::setRinged(bool ringed)
{
    if (ringed == m_ringed)
        return;
    m_ringed = ringed;
    update();
}

void PaletteDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(paletteColor(m_index).value_or(Qt::gray));
    p.drawEllipse(r);
    if (m_ringed) {
        // A pen is centred on the outline it draws, so the ring moves in by half its width to stay
        // inside the widget. With a diameter of 15 and a ring of 2, the outline runs from 1 to 14
        // and the white covers 0 to 2 at the left edge.
        const qreal inset = m_ringWidth / 2;
        p.setPen(QPen(Qt::white, m_ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
    }
}

CircleSymbolButton::CircleSymbolButton(
    const QString& symbol, qreal symbolSize, const QColor& symbolColor, const QColor& fill, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
    , m_symbolColor(symbolColor)
    , m_fill(fill)
{
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
}

void CircleSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(rect()));
    const int size = int(m_symbolSize);
    const QPixmap pm = Symbols::pixmap(m_symbol, m_symbolColor, size, devicePixelRatioF());
    p.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0), pm);
}

ActionChip::ActionChip(const QString& symbol, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_theme(theme)
{
    setFixedSize(30, 28);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The point just below the chip's left edge is mapped to screen coordinates, because
        // popup() expects global ones.
        if (m_menu)
            m_menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

void ActionChip::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void ActionChip::setSymbolColor(const QColor& color)
{
    m_symbolColor = color;
    update();
}

void ActionChip::setMenu(QMenu* menu)
{
    // The old menu is deleted from the event loop, so one that is still handling an event can
    // finish first.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = menu;
    // setParent() without flags would clear the menu's popup window type and embed it in the chip,
    // so its own flags are passed back in.
    if (menu)
        menu->setParent(this, menu->windowFlags());
}

void ActionChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_active) {
        p.setPen(Qt::NoPen);
        p.setBrush(systemcolor::withOpacity(m_theme.accent, 0.12));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    // Active wins over an override colour, and an unset QColor is invalid, which leaves the
    // theme's secondary colour.
    const QColor color = m_active ? m_theme.accent : (m_symbolColor.isValid() ? m_symbolColor : m_theme.secondary);
    const int size = 15;
    const QPixmap pm = Symbols::pixmap(m_symbol, color, size, devicePixelRatioF());
    p.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0), pm);
}
