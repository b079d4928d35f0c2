#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// Icons by the symbol names the views use ("play.fill", "trash", …), drawn
// here in one line style so they follow the theme colour at any size.
// Modules add their own symbols with `Symbols::add`; an unknown name draws a
// small dotted circle so a missing symbol is visible but harmless.
namespace Symbols {

// Draws the symbol into a 24 × 24 box with the painter's pen and brush set
// to the symbol colour.
using Painter = std::function<void(QPainter& p)>;

void add(const QString& name, Painter painter);
bool has(const QString& name);
QStringList names();

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 2.0);
QIcon icon(const QString& name, const QColor& color, int size = 16);

} // namespace Symbols
