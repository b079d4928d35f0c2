#pragma once

#include <QColor>
#include <QFont>

// Fonts by pixel size, the way the views give their sizes. The desktop has
// no rounded system design, so "rounded" prefers an installed rounded
// family and otherwise falls back to the ordinary interface font.
namespace fonts {
QFont system(qreal px, QFont::Weight weight = QFont::Normal);
QFont rounded(qreal px, QFont::Weight weight = QFont::Normal);
// Fixed-width digits, so a ticking time does not jitter.
QFont monospaced(qreal px, QFont::Weight weight = QFont::Normal);
} // namespace fonts

// The desktop's standard signal colours used next to theme colours.
namespace systemcolor {
QColor green();
QColor red();
QColor yellow();
QColor orange();
// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);
} // namespace systemcolor
