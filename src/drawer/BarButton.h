#pragma once

#include "ui/SmartTooltipWrapper.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

class Defaults;

// An icon button of the drawer's header and footer bars: a symbol on a
// rounded square that lightens under the pointer. Its hint is the themed
// hint bubble while "showButtonHints" is on (the default) and the pointer is
// over it, and the system tooltip when hints are off; never both.
class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QString symbol;
        qreal symbolSize = 17;
        QColor color;
        int side = 36;
        qreal radius = 10;
        // The square's fill with and without the pointer over it.
        QColor hoverFill;
        QColor idleFill;
    };

    BarButton(const Look& look, const QString& hint, HintEdge hintEdge, Defaults& defaults, QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    void setHint(const QString& hint);
    QString hint() const { return m_hint; }
    bool isHovered() const { return m_hovered; }
    // Whether the themed hint is asked for now.
    bool showsHint() const { return m_tooltip->show(); }
    SmartTooltipWrapper* tooltip() const { return m_tooltip; }

    QSize sizeHint() const override { return { m_look.side, m_look.side }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // What a hover does, for callers and tests that have no real pointer.
    void setHovered(bool hovered);

signals:
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateHint();

    Look m_look;
    QString m_hint;
    Defaults& m_defaults;
    SmartTooltipWrapper* m_tooltip;
    bool m_hovered = false;
};
