/*
 * Builds paths from points and circles and paints them in the colour the caller has put on the
 * painter's pen, as an outline, as an area or as a hole. The painting functions save the painter
 * and restore it, so the next call still finds the symbol colour on the pen. Holes turn pixels
 * transparent, so the target needs an alpha channel.
 */
#include "ui/SymbolArt.h"

#include <QPainter>

namespace symbolart {

QPen linePen(const QPainter& p, qreal width)
{
    return QPen(p.pen().color(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter& p, const QPainterPath& path, qreal width)
{
    p.save();
    p.setPen(linePen(p, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void fill(QPainter& p, const QPainterPath& path)
{
    // The symbol colour is the pen's; take it before the pen goes.
    const QColor color = p.pen().color();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

void clear(QPainter& p, const QPainterPath& path, qreal width)
{
    p.save();
    // In this mode covered pixels turn transparent whatever the source colour, so the black does
    // not show.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    if (width > 0)
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(path);
    p.restore();
}

void discWith(QPainter& p, const QPainterPath& mark, qreal width)
{
    // The disc has to come first, since the mark erases what is already painted.
    fill(p, circle(12, 12, 10));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.restore();
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

} // namespace symbolart
