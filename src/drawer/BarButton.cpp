#include "drawer/BarButton.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/Symbols.h"

#include <QPainter>

BarButton::BarButton(const Look& look, const QString& hint, HintEdge hintEdge, Defaults& defaults, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_hint(hint)
    , m_defaults(defaults)
    , m_tooltip(new SmartTooltipWrapper(this, hint, hintEdge, defaults))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(hint);
    setAccessibleName(hint);
    setFixedSize(sizeHint());
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::showButtonHints.key())
            updateHint();
    });
}

void BarButton::setLook(const Look& look)
{
    m_look = look;
    setFixedSize(sizeHint());
    update();
}

void BarButton::setHint(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    setToolTip(hint);
    setAccessibleName(hint);
    m_tooltip->setText(hint);
}

void BarButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    update();
    updateHint();
    emit hoverChanged(hovered);
}

void BarButton::updateHint() { m_tooltip->setShow(m_hovered && settings::showButtonHints.read(m_defaults)); }

void BarButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void BarButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void BarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_hovered ? m_look.hoverFill : m_look.idleFill;
    if (fill.isValid() && fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
    }
    const int size = int(m_look.symbolSize + 0.5);
    const QPixmap pixmap = Symbols::pixmap(m_look.symbol, m_look.color, size, devicePixelRatioF());
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    p.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
}
