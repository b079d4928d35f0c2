/*
 * Registers two extra symbols, each as a function that draws it with a painter on demand. The
 * coordinates are fixed numbers with y growing downwards, and std::call_once lets repeated or
 * concurrent calls register them a single time.
 */
#include "editor/details/DetailsSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// Knocks the outline of `path` out of what was drawn, so a mark reads on any
// background.
void clearOutline(QPainter& p, const QPainterPath& path, qreal width)
{
    p.save();
    // Clear mode makes the covered pixels transparent whatever the pen colour, so the black has no
    // effect. The disc must be filled before its tick is cut out, and restore() brings back normal
    // drawing for the next disc.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

} // namespace

void registerDetailsSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Three steps, each ticked off inside a filled disc.
        Symbols::add(QStringLiteral("checklist.checked"), [](QPainter& p) {
            QPainterPath lines;
            for (qreal y : { 5.5, 12.0, 18.5 })
                lines.addPath(line({ 12, y }, { 21, y }));
            stroke(p, lines);
            for (qreal y : { 5.5, 12.0, 18.5 }) {
                fill(p, circle(5.5, y, 3.6));
                QPainterPath tick(QPointF(3.9, y));
                tick.lineTo(5.1, y + 1.3);
                tick.lineTo(7.2, y - 1.3);
                clearOutline(p, tick, 1.3);
            }
        });
        Symbols::add(QStringLiteral("plus.circle"), [](QPainter& p) {
            QPainterPath path = circle(12, 12, 9.5);
            path.addPath(line({ 12, 7.5 }, { 12, 16.5 }));
            path.addPath(line({ 7.5, 12 }, { 16.5, 12 }));
            stroke(p, path);
        });
    });
}
