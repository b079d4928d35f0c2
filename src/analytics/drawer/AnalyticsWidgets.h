#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class FaceButton;
class QHBoxLayout;
class QLabel;

// Small pieces the analytics and logbook drawers share.
namespace analyticsui {

// Registers the symbols these drawers draw that the app does not have yet.
void registerSymbols();

// Plain text (never rich text) in one font and colour.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);
// One symbol at `size` points in `color`.
QLabel* symbolLabel(const QString& symbol, const QColor& color, qreal size, QWidget* parent);

// A rounded rectangle behind its children: the card colour unless another
// fill is given, optionally casting a soft shadow.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    CardFrame(const QColor& fill, qreal cornerRadius, QWidget* parent = nullptr);
    void setShadow(const QColor& color, qreal blur, qreal dy);
    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
    QColor m_shadow;
    qreal m_shadowBlur = 0;
    qreal m_shadowDy = 0;
};

// A row of equal buttons of which one is selected: the tab, range and source
// switches and the mode chips. Pressing a button selects it and announces it.
class SegmentBar : public QWidget {
    Q_OBJECT
public:
    struct Style {
        QFont font;
        QFont selectedFont; // `font` when not set apart
        QColor text;
        QColor selectedText = Qt::white;
        QColor selectedFill;
        qreal segmentRadius = 10;
        int verticalPadding = 7;
        int horizontalPadding = 0;
        // Equal shares of the width; otherwise each segment at its own size.
        bool expands = true;
        int spacing = 0;
    };

    SegmentBar(const QStringList& titles, const Style& style, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    int count() const { return int(m_buttons.size()); }
    FaceButton* button(int index) const { return m_buttons.value(index); }
    void setToolTips(const QStringList& tips);

signals:
    void selected(int index);

private:
    void restyle();

    Style m_style;
    QList<FaceButton*> m_buttons;
    int m_selected = 0;
};

// The drawers' round close button.
FaceButton* closeButton(const QColor& symbolColor, const QColor& fill, QWidget* parent);

} // namespace analyticsui
