#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>

class QVariantAnimation;

// An on/off switch: a capsule track in the theme's accent when on, with a
// round knob that slides across. Clicks and the space key toggle it; it
// sends the usual `toggled(bool)`.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const AppTheme& theme, QWidget* parent = nullptr);

    void setTheme(const AppTheme& theme);
    QSize sizeHint() const override;
    // 0 off … 1 on; follows the checked state with a short slide.
    qreal knobPosition() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void slideTo(bool on);

    AppTheme m_theme;
    qreal m_position = 0;
    QVariantAnimation* m_animation;
};
