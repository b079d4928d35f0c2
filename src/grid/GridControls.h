#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

// Small controls the grid's inline editor and quick-edit popover share.

// One colour of the task palette: a filled circle with a white ring while
// it is the chosen one.
class PaletteDot : public QAbstractButton {
    Q_OBJECT
public:
    PaletteDot(qint64 index, int diameter, qreal ringWidth, QWidget* parent = nullptr);
    qint64 index() const { return m_index; }
    void setRinged(bool ringed);
    bool isRinged() const { return m_ringed; }
    QSize sizeHint() const override { return { m_diameter, m_diameter }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_index;
    int m_diameter;
    qreal m_ringWidth;
    bool m_ringed = false;
};

// A symbol in a circle: the inline editor's confirm and cancel buttons.
class CircleSymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    CircleSymbolButton(const QString& symbol, qreal symbolSize, const QColor& symbolColor, const QColor& fill,
        QWidget* parent = nullptr);
    QString symbol() const { return m_symbol; }
    QSize sizeHint() const override { return { 20, 20 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_symbolSize;
    QColor m_symbolColor;
    QColor m_fill;
};

// A chip of the popover's action row: a symbol in a 30 × 28 rounded box,
// quiet (secondary on nothing) or active (accent on a light accent fill).
// With a menu, a click opens the menu below it.
class ActionChip : public QAbstractButton {
    Q_OBJECT
public:
    ActionChip(const QString& symbol, const AppTheme& theme, QWidget* parent = nullptr);
    QString symbol() const { return m_symbol; }
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Overrides the quiet symbol colour (the delete chip's red).
    void setSymbolColor(const QColor& color);
    // Owned by the chip.
    void setMenu(QMenu* menu);
    QMenu* menu() const { return m_menu; }
    QSize sizeHint() const override { return { 30, 28 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    AppTheme m_theme;
    bool m_active = false;
    QColor m_symbolColor;
    QPointer<QMenu> m_menu;
};
