#pragma once

// The alert cards' own painted pieces; the widgets they share with the
// editor are in ui/FaceWidgets.h.

#include "ui/FaceWidgets.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// The app font at a pixel size and weight (sizes are given in device-independent pixels).
QFont alertFont(qreal pixelSize, QFont::Weight weight);

// A circle tinted with a colour and an emoji centred on it.
class AlertEmojiBadge : public QWidget {
    Q_OBJECT
public:
    AlertEmojiBadge(int diameter, const QColor& tint, const QString& emoji, qreal emojiSize, QWidget* parent = nullptr);
    QColor tint() const { return m_tint; }
    QString emoji() const { return m_emoji; }
    QSize sizeHint() const override { return { m_diameter, m_diameter }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_diameter;
    QColor m_tint;
    QString m_emoji;
    qreal m_emojiSize;
};

// A colour with its alpha scaled by `opacity`.
QColor withOpacity(QColor color, qreal opacity);
