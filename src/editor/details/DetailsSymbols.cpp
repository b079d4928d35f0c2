#include "editor/details/DetailsSymbols.h"

#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

namespace {

// The registry's line style: round caps and joins in the symbol colour.
void stroke(QPainter& p, const QPainterPath& path, qreal width = 2.0)
{
    p.save();
    p.setPen(QPen(p.pen().color(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void fill(QPainter& p, const QPainterPath& path)
{
    const QColor color = p.pen().color();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

// Knocks `path` out of what was drawn, so a mark reads on any background.
void clear(QPainter& p, const QPainterPath& path, qreal width)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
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

// Other libraries may draw the same name; the first one drawn stays.
void addIfMissing(const QString& name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

} // namespace

void registerDetailsSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Three steps, each ticked off inside a filled disc.
        Symbols::add(QStringLiteral("checklist.checked"), [](QPainter& p) {
            QPainterPath lines;
            for (qreal y : {5.5, 12.0, 18.5})
                lines.addPath(line({12, y}, {21, y}));
            stroke(p, lines);
            for (qreal y : {5.5, 12.0, 18.5}) {
                fill(p, circle(5.5, y, 3.6));
                QPainterPath tick(QPointF(3.9, y));
                tick.lineTo(5.1, y + 1.3);
                tick.lineTo(7.2, y - 1.3);
                clear(p, tick, 1.3);
            }
        });
        Symbols::add(QStringLiteral("plus.circle"), [](QPainter& p) {
            QPainterPath path = circle(12, 12, 9.5);
            path.addPath(line({12, 7.5}, {12, 16.5}));
            path.addPath(line({7.5, 12}, {16.5, 12}));
            stroke(p, path);
        });
        addIfMissing(QStringLiteral("line.3.horizontal"), [](QPainter& p) {
            QPainterPath path;
            for (qreal y : {7.0, 12.0, 17.0})
                path.addPath(line({4, y}, {20, y}));
            stroke(p, path);
        });
        addIfMissing(QStringLiteral("exclamationmark.circle.fill"), [](QPainter& p) {
            fill(p, circle(12, 12, 10));
            QPainterPath mark = line({12, 6.5}, {12, 13});
            // A zero-length segment with round caps draws the dot.
            mark.addPath(line({12, 17}, {12, 17.01}));
            clear(p, mark, 2.4);
        });
    });
}
