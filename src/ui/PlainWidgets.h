#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small building blocks the cards and rows of many views share.
namespace plainwidgets {

// A one-line label that shows `text` as plain text, never as markup.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// The same, wrapping at word boundaries.
QLabel* wrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// The device pixel ratio of `widget`, or 2 while there is none to ask.
qreal pixelRatio(const QWidget* widget);
// A fixed-size picture of the symbol `name`.
QLabel* symbolLabel(
    const QString& name, const QColor& color, int size, QWidget* parent = nullptr, qreal devicePixelRatio = 2.0);
// The thin indeterminate busy bar shown while a request runs.
QWidget* spinner(const QString& objectName, QWidget* parent = nullptr, int width = 28);
// A hairline row, inset `inset` points at both ends.
QWidget* divider(const AppTheme& theme, int inset, QWidget* parent = nullptr);

} // namespace plainwidgets
