#pragma once

#include <QAbstractButton>

// The small "Hide" capsule a timeline row shows while hovered. It has no
// state of its own; each click emits clicked() once, and the owner hides.
class HideButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HideButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // How far it has come in: 0 is gone (scaled to 0.85 about its centre and
    // clear), 1 is fully there.
    void setAppearance(qreal appearance);
    qreal appearance() const { return m_appearance; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_appearance = 1;
};
