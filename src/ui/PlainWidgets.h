#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// Small building blocks the cards and rows of many views share.
namespace plainwidgets {

// A one-line label that shows `text` as plain text, never as markup.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// The same, wrapping only when its line is too short for it (WrapLabel).
QLabel* wrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// The device pixel ratio of `widget`, or 2 while there is none to ask.
qreal pixelRatio(const QWidget* widget);
// A fixed-size picture of the symbol `name`.
QLabel* symbolLabel(
    const QString& name, const QColor& color, int size, QWidget* parent = nullptr, qreal devicePixelRatio = 2.0);
// The thin indeterminate busy bar shown while a request runs.
QWidget* spinner(const QString& objectName, QWidget* parent = nullptr, int width = 28);
// The status line of a service card whose stored sign-in the keyring has
// not handed over yet: a busy bar and the keyring's waiting text, named
// "KeyringWaitingLine".
QWidget* keyringWaitingLine(const AppTheme& theme, QWidget* parent = nullptr);
// A hairline row, inset `inset` points at both ends.
QWidget* divider(const AppTheme& theme, int inset, QWidget* parent = nullptr);
// A filled circle `size` points across: a status light.
QWidget* dot(const QColor& color, int size = 7, QWidget* parent = nullptr);
// A dashed ring 38 points across in `ringColor` with the symbol `name`,
// `symbolSize` points in `symbolColor`, at its centre: the mark of a to-do row.
QWidget* dashedRing(
    const QString& name, const QColor& ringColor, const QColor& symbolColor, int symbolSize, QWidget* parent = nullptr);

// A rectangle filled with `fill`, its corners rounded by `corner` points: the
// surface a card or box lays its content on.
class RoundedFill : public QWidget {
public:
    RoundedFill(const QColor& fill, qreal corner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_corner;
};

// A 40-point square in `tint` at `fillOpacity`, rounded by 10 points, with the
// symbol `name` in `tint` at its centre: the account mark of a service card.
class SymbolTile : public QWidget {
public:
    SymbolTile(const QString& name, const QColor& tint, qreal fillOpacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_tint;
    qreal m_fillOpacity;
};

} // namespace plainwidgets
