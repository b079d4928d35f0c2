/*
 * Registers four vector icons by name, each as a function that draws its paths into the painter it
 * is given. The shapes lie within a 24-unit square. FooterBarSection calls this before it asks for
 * its icons.
 */
#include "drawer/DrawerSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// The path runs from left through tip to right and stays open, so stroking it gives two arms and
// no base line.
QPainterPath arrowHead(QPointF tip, QPointF left, QPointF right)
{
    QPainterPath path(left);
    path.lineTo(tip);
    path.lineTo(right);
    return path;
}

} // namespace

void registerDrawerSymbols()
{
    static std::once_flag once;
    // Each footer bar built calls this function; call_once adds the names the first time and makes
    // later calls do nothing.
    std::call_once(once, [] {
        Symbols::add(QStringLiteral("chart.bar.fill"), [](QPainter& p) {
            QPainterPath bars;
            // The three bars share the bottom edge y = 20 (12 + 8, 7 + 13, 3.5 + 16.5), so a new
            // top needs a matching height.
            bars.addRoundedRect(QRectF(4, 12, 4.5, 8), 1.2, 1.2);
            bars.addRoundedRect(QRectF(9.75, 7, 4.5, 13), 1.2, 1.2);
            bars.addRoundedRect(QRectF(15.5, 3.5, 4.5, 16.5), 1.2, 1.2);
            fill(p, bars);
        });
        Symbols::add(QStringLiteral("clock.arrow.circlepath"), [](QPainter& p) {
            // A clock face drawn as an open circle whose gap carries an arrow
            // turning back, with the hands inside.
            QPainterPath ring;
            const QRectF box(3.5, 3.5, 17, 17);
            // Angles grow anticlockwise from three o'clock, so the negative sweep runs clockwise
            // from 160 to -150 degrees, leaving 50 degrees open on the left. The arc starts near
            // (4, 9.1), close to the arrow's tip.
            ring.arcMoveTo(box, 160);
            ring.arcTo(box, 160, -310);
            stroke(p, ring, 1.8);
            stroke(p, arrowHead({ 3.8, 9.2 }, { 2.2, 5.6 }, { 7.4, 8.4 }));
            QPainterPath hands = line({ 12, 7.5 }, { 12, 12 });
            hands.lineTo(15, 14);
            stroke(p, hands, 1.8);
        });
        Symbols::add(QStringLiteral("rectangle.split.2x1"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
            path.addPath(line({ 12, 5 }, { 12, 19 }));
            stroke(p, path, 1.8);
        });
        Symbols::add(QStringLiteral("menubar.arrow.up.rectangle"), [](QPainter& p) {
            // A window under the menu bar line, with an arrow rising into it.
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 8, 18, 12.5), 2.5, 2.5);
            path.addPath(line({ 2, 3.5 }, { 22, 3.5 }));
            path.addPath(line({ 12, 18 }, { 12, 11 }));
            path.addPath(arrowHead({ 12, 11 }, { 9, 14 }, { 15, 14 }));
            stroke(p, path, 1.8);
        });
    });
}
