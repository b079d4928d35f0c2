#pragma once

#include <QAbstractButton>

// The small "Hide" capsule a timeline row shows while hovered. It has no
// state of its own; each click emits clicked() once, and the owner hides.
class HideButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HideButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
