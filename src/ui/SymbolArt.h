#pragma once

#include <QPainterPath>
#include <QPen>
#include <initializer_list>

class QPainter;

// Drawing helpers for the symbol registry's line style: round caps and
// joins, in the colour the registry puts on the painter's pen.
namespace symbolart {

QPen linePen(const QPainter& p, qreal width = 2.0);
void stroke(QPainter& p, const QPainterPath& path, qreal width = 2.0);
// Fills in the symbol colour.
void fill(QPainter& p, const QPainterPath& path);
// Knocks `path` out of what was drawn (its outline `width` wider when not 0),
// so a badge reads on any background.
void clear(QPainter& p, const QPainterPath& path, qreal width = 0);
// A filled disc in the symbol colour with the outline of `mark` knocked out
// of it, so the mark shows whatever lies beneath.
void discWith(QPainter& p, const QPainterPath& mark, qreal width = 2.4);
QPainterPath line(QPointF a, QPointF b);
QPainterPath circle(qreal cx, qreal cy, qreal r);
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false);

} // namespace symbolart
