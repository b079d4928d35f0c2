#include "calendars/views/HoverCardRow.h"

#include "calendars/views/HideButton.h"
#include "ui/ThemeSurfaces.h"

#include <QEnterEvent>
#include <QPainter>
#include <QVariantAnimation>

HoverCardRow::HoverCardRow(const AppTheme& theme, const QString& animationName, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_hide(new HideButton(this))
    , m_hoverAnimation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    // Keeps its place while hidden, so the texts do not reflow on hover.
    QSizePolicy keep = m_hide->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_hide->setSizePolicy(keep);
    m_hide->hide();

    m_hoverAnimation->setObjectName(animationName);
    m_hoverAnimation->setDuration(130);
    m_hoverAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { applyHover(v.toReal()); });
    connect(m_hoverAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_hovering)
            return;
        m_hide->hide();
        hoverGone();
    });
}

void HoverCardRow::applyHover(qreal progress) { m_hide->setAppearance(progress); }

void HoverCardRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    m_hoverAnimation->stop();
    const qreal from = m_hide->isVisible() ? m_hide->appearance() : 0.0;
    if (hovering)
        m_hide->show();
    hoverChanged(hovering);
    if (!isVisible()) {
        // Off screen there is nothing to watch: the end state at once.
        applyHover(hovering ? 1.0 : 0.0);
        if (!hovering) {
            m_hide->hide();
            hoverGone();
        }
    } else {
        applyHover(from);
        m_hoverAnimation->setStartValue(from);
        m_hoverAnimation->setEndValue(hovering ? 1.0 : 0.0);
        m_hoverAnimation->start();
    }
    update();
}

void HoverCardRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void HoverCardRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void HoverCardRow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setHovering(false);
}

void HoverCardRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(p, QRectF(rect()).adjusted(outerX, outerTop, -outerX, 0), 18, m_theme);
}
