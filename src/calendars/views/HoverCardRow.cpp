#include "calendars/views/HoverCardRow.h"

#include "calendars/views/HideButton.h"
#include "ui/ThemeSurfaces.h"

#include <QEnterEvent>
#include <QEvent>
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
        watchAncestors(false);
        hoverGone();
    });
}

HoverCardRow::~HoverCardRow() { watchAncestors(false); }

void HoverCardRow::applyHover(qreal progress) { m_hide->setAppearance(progress); }

void HoverCardRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    m_hoverAnimation->stop();
    const qreal from = m_hide->isVisible() ? m_hide->appearance() : 0.0;
    if (hovering) {
        m_hide->show();
        watchAncestors(true);
    }
    hoverChanged(hovering);
    if (!isVisible()) {
        // Off screen there is nothing to watch: the end state at once.
        applyHover(hovering ? 1.0 : 0.0);
        if (!hovering) {
            m_hide->hide();
            watchAncestors(false);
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

void HoverCardRow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    rowMoved();
}

void HoverCardRow::watchAncestors(bool watch)
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    if (!watch)
        return;
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

bool HoverCardRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        for (const QPointer<QWidget>& w : std::as_const(m_watched))
            if (w == watched) {
                rowMoved();
                break;
            }
    return QWidget::eventFilter(watched, event);
}

bool HoverCardRow::wholeInView() const
{
    // The row's rectangle in each widget around it, up to the window, lies
    // wholly inside that widget: no list has scrolled any of it away.
    QRect placed = rect();
    for (const QWidget* w = this; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        placed.translate(w->pos());
        if (!w->parentWidget()->rect().contains(placed))
            return false;
    }
    return true;
}

void HoverCardRow::rowMoved()
{
    if (m_watched.isEmpty())
        return;
    followRow();
    if (m_hovering && !wholeInView())
        setHovering(false);
}

void HoverCardRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(p, QRectF(rect()).adjusted(outerX, outerTop, -outerX, 0), 18, m_theme);
}
