#include "ui/ToggleSwitch.h"

#include <QPainter>
#include <QVariantAnimation>

ToggleSwitch::ToggleSwitch(const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(theme)
    , m_animation(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toReal();
        update();
    });
}

void ToggleSwitch::setTheme(const AppTheme& theme)
{
    m_theme = theme;
    update();
}

QSize ToggleSwitch::sizeHint() const { return { 38, 22 }; }

void ToggleSwitch::checkStateSet()
{
    // Set from code: no slide.
    m_animation->stop();
    m_position = isChecked() ? 1.0 : 0.0;
    update();
}

void ToggleSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    slideTo(isChecked());
}

void ToggleSwitch::slideTo(bool on)
{
    m_animation->stop();
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(on ? 1.0 : 0.0);
    m_animation->start();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF hint = sizeHint();
    const QRectF track(QPointF((width() - hint.width()) / 2.0, (height() - hint.height()) / 2.0), hint);
    QColor off = m_theme.secondary;
    off.setAlphaF(off.alphaF() * 0.35f);
    QColor fill = off;
    const QColor on = m_theme.accent;
    fill.setRedF(float(off.redF() + (on.redF() - off.redF()) * m_position));
    fill.setGreenF(float(off.greenF() + (on.greenF() - off.greenF()) * m_position));
    fill.setBlueF(float(off.blueF() + (on.blueF() - off.blueF()) * m_position));
    fill.setAlphaF(float(off.alphaF() + (on.alphaF() - off.alphaF()) * m_position));
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const qreal r = track.height() / 2.0;
    p.drawRoundedRect(track, r, r);

    const qreal knob = track.height() - 4;
    const qreal x = track.left() + 2 + (track.width() - knob - 4) * m_position;
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(QRectF(x, track.top() + 2.8, knob, knob));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        QColor ring = m_theme.accent;
        ring.setAlphaF(0.5f);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), r + 1.5, r + 1.5);
    }
}
