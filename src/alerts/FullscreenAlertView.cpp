/*
 * Paints the full-screen alert's dimmed backdrop, animates the card's entrance and turns backdrop
 * clicks and Escape into a dismissal. firstShown() puts an EntranceEffect on the card and drives
 * it from an animation; while that effect is set, paintEvent() leaves out the card's shadow.
 * cardGeometry() serves both the painting and the mouse handlers, so the shadow and the area that
 * does not dismiss stay in step.
 */
#include "alerts/FullscreenAlertView.h"

#include "alerts/AlertWidgets.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// Draws the card scaled about its centre and faded, for the entrance.
class EntranceEffect : public QGraphicsEffect {
public:
    explicit EntranceEffect(QObject* parent)
        : QGraphicsEffect(parent)
    {
    }

    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    // With the overshoot of 0.9 set in firstShown(), progress peaks near 1.03, a scale of about
    // 1.004, well inside this margin.
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // The spring overshoots a little.
        return rect.adjusted(-rect.width() * 0.05, -rect.height() * 0.05, rect.width() * 0.05, rect.height() * 0.05);
    }

    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        // Progress 0 draws at 0.88 of full size and 1 at full size; past 1 the scale still grows
        // while the opacity is held at 1.
        const qreal scale = 0.88 + 0.12 * m_progress;
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        painter->save();
        painter->setOpacity(qBound<qreal>(0, m_progress, 1));
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(source.center());
        painter->scale(scale, scale);
        painter->translate(-source.center());
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    qreal m_progress = 0;
};

} // namespace

FullscreenAlertView::FullscreenAlertView(TaskManager& store, const Task& task, const std::optional<Task>& nextTask,
    const AppTheme& appTheme, BlockEndAlertCallbacks callbacks, QWidget* parent)
    : BlockEndAlertContent(
        Style::fullscreen, store, task, nextTask, appTheme, std::move(callbacks), countdownSeconds, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FullscreenAlertView::setBackdropPicture(const QPixmap& picture)
{
    m_backdropPicture = picture;
    update();
}

void FullscreenAlertView::firstShown()
{
    // The backdrop is at full strength at once; only the card springs in.
    m_appeared = true;
    auto* effect = new EntranceEffect(card());
    card()->setGraphicsEffect(effect);
    m_entrance = new QVariantAnimation(this);
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setDuration(450);
    QEasingCurve spring(QEasingCurve::OutBack);
    spring.setOvershoot(0.9);
    m_entrance->setEasingCurve(spring);
    connect(m_entrance, &QVariantAnimation::valueChanged, effect,
        [effect](const QVariant& value) { effect->setProgress(value.toReal()); });
    // The card owns the effect, so clearing it also deletes it; from then on paintEvent() adds the
    // shadow.
    connect(m_entrance, &QVariantAnimation::finished, this, [this] { card()->setGraphicsEffect(nullptr); });
    m_entrance->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect FullscreenAlertView::cardGeometry() const
{
    // A card taller than the view is cut to the view's height, which puts its top at 0 instead of
    // above the edge.
    const int height = qMin(cardHeightFor(cardWidth), this->height());
    return QRect((width() - cardWidth) / 2, (this->height() - height) / 2, cardWidth, height);
}

void FullscreenAlertView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_backdropPicture.isNull())
        p.drawPixmap(rect(), m_backdropPicture);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.72 * 255)));
    // The shadow has the card's final size and would not fit a card that is still scaled and
    // faded.
    if (!card()->graphicsEffect())
        paintSoftShadow(p, QRectF(cardGeometry()), 28, QColor(0, 0, 0, qRound(0.5 * 255)), 60, QPointF(0, 20));
}

void FullscreenAlertView::mousePressEvent(QMouseEvent* event)
{
    // A click counts only if it both starts and ends outside the card, so a drag from the card
    // onto the backdrop does not dismiss.
    m_backdropPressed = event->button() == Qt::LeftButton && !cardGeometry().contains(event->position().toPoint());
    event->accept();
}

void FullscreenAlertView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_backdropPressed && event->button() == Qt::LeftButton
        && !cardGeometry().contains(event->position().toPoint());
    // Reset before dismiss(), which comes last so that nothing here touches the view after it.
    m_backdropPressed = false;
    event->accept();
    if (click)
        dismiss();
}

void FullscreenAlertView::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers is the Dismiss button's key.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        dismiss();
        return;
    }
    BlockEndAlertContent::keyPressEvent(event);
}
