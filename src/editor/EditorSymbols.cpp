#include "editor/EditorSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using namespace symbolart;

namespace {

// A "z" whose top-left corner is at (x, y), `size` wide and high.
QPainterPath zed(qreal x, qreal y, qreal size)
{
    QPainterPath path(QPointF(x, y));
    path.lineTo(x + size, y);
    path.lineTo(x, y + size);
    path.lineTo(x + size, y + size);
    return path;
}

} // namespace

void registerEditorSymbols()
{
    static const bool added = [] {
        // A clock face inside an arrow that runs back round it.
        Symbols::add(QStringLiteral("clock.arrow.circlepath"), [](QPainter& p) {
            QPainterPath arc;
            const QRectF ring(3, 3, 18, 18);
            arc.arcMoveTo(ring, 200);
            arc.arcTo(ring, 200, -300);
            QPainterPath head;
            const QPointF tip(3.6, 8.9);
            head.moveTo(tip + QPointF(-0.6, -3.6));
            head.lineTo(tip);
            head.lineTo(tip + QPointF(3.6, -0.4));
            QPainterPath hands(QPointF(12, 7.5));
            hands.lineTo(12, 12);
            hands.lineTo(15, 14);
            stroke(p, arc, 1.8);
            stroke(p, head, 1.8);
            stroke(p, hands, 1.8);
        });
        // An outlined crescent with two small z's beside it.
        Symbols::add(QStringLiteral("moon.zzz"), [](QPainter& p) {
            QPainterPath disc;
            disc.addEllipse(QPointF(10.5, 13.5), 8, 8);
            QPainterPath bite;
            bite.addEllipse(QPointF(15, 9), 6.5, 6.5);
            stroke(p, disc.subtracted(bite), 1.7);
            stroke(p, zed(15.5, 2.5, 4), 1.4);
            stroke(p, zed(19.5, 8, 2.8), 1.2);
        });
        return true;
    }();
    (void)added;
}
