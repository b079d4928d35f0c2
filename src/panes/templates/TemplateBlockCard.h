#pragma once

#include "model/Template.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

// One block of the template's list: the colour strip, the emoji, the title
// and the stored times with the duration; a pencil shows while the pointer
// is over it. A click anywhere emits `clicked`.
class TemplateBlockCard : public QAbstractButton {
    Q_OBJECT
public:
    TemplateBlockCard(const TemplateBlock& block, const AppTheme& theme, QWidget* parent = nullptr);

    const TemplateBlock& block() const { return m_block; }
    bool isHovering() const { return m_hovering; }
    // The palette colour of the block, else the desktop's accent.
    QColor blockColor() const;
    QString titleText() const;
    // "9:00 AM – 10:30 AM  (1h 30m)".
    QString timeText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    TemplateBlock m_block;
    AppTheme m_theme;
    bool m_hovering = false;
    // 0 at rest, 1 hovered; the fill, the outline and the pencil follow it.
    qreal m_hoverAmount = 0;
    QVariantAnimation* m_fade = nullptr;
};
