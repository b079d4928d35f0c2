/*
 * Draws the settings' icons as vector paths and files each under its symbol name in the shared
 * Symbols registry. Each entry pairs a name with a painter that works in one small coordinate
 * space centred on (12, 12), using the fill, stroke and clear helpers of symbolart. Steps inside a
 * painter are order-dependent: a clear takes away what was drawn before it, so cut-outs follow the
 * shape they cut. The names are plain strings that other code repeats, as
 * SyncStatusCard::statusIcon does, so a renamed entry must be renamed there too.
 */
#include "settings/SettingsSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// A cloud filling most of the box, a little low so marks sit in its body.
QPainterPath cloud()
{
    // The corner radius is half the height of 9, so the base is a capsule from x 2.5 to 21.5. The
    // circles add the two humps, the taller one reaching up to 9.5 - 5.8 = 3.7.
    QPainterPath body;
    // The parts are united rather than just added: under the path's default odd-even fill,
    // overlapping subpaths would leave holes where the humps meet the base.
    body.addRoundedRect(QRectF(2.5, 10.5, 19, 9), 4.5, 4.5);
    return body.united(circle(8.5, 11.5, 4.5)).united(circle(14.5, 9.5, 5.8));
}

// The cloud with `mark` knocked out of it.
void cloudWith(QPainter& p, const QPainterPath& mark, qreal width = 2.0)
{
    // The cloud has to be painted first, since the mark is made by removing part of it. Marks with
    // more detail pass a narrower width than the default.
    fill(p, cloud());
    clear(p, mark, width);
}

} // namespace

// Has to run before one of these symbols is drawn; SettingsView and SyncStatusCard both call it in
// their constructors ahead of building their contents.
void registerSettingsSymbols()
{
    // Shared by all callers: the first call does the adding, a call at the same moment from
    // another thread waits for it, and later calls return at once.
    static std::once_flag once;
    std::call_once(once, [] {
        Symbols::add(QStringLiteral("arrow.down.circle.fill"), [](QPainter& p) {
            QPainterPath arrow;
            arrow.moveTo(12, 6.5);
            arrow.lineTo(12, 17);
            // A new subpath for the head; it passes through the shaft's end at (12, 17), so the
            // two meet in one tip.
            arrow.moveTo(7.5, 12.5);
            arrow.lineTo(12, 17);
            arrow.lineTo(16.5, 12.5);
            discWith(p, arrow, 2.2);
        });
        Symbols::add(QStringLiteral("checkmark.icloud.fill"), [](QPainter& p) {
            cloudWith(p, polyline({ { 8.8, 14.6 }, { 11.2, 17 }, { 15.6, 12 } }));
        });
        Symbols::add(QStringLiteral("exclamationmark.icloud.fill"), [](QPainter& p) {
            QPainterPath mark = line({ 12, 10 }, { 12, 14.2 });
            // The dot of the exclamation mark is a segment only 0.1 long, sized by the stroke
            // width rather than its length. The badge mark further down uses the same trick.
            mark.addPath(line({ 12, 17.2 }, { 12, 17.3 }));
            cloudWith(p, mark);
        });
        Symbols::add(QStringLiteral("bolt.horizontal.icloud.fill"), [](QPainter& p) {
            cloudWith(p, polyline({ { 7.5, 15.5 }, { 10.5, 12.8 }, { 13.5, 15.5 }, { 16.5, 12.8 } }), 1.8);
        });
        Symbols::add(QStringLiteral("arrow.triangle.2.circlepath.icloud.fill"), [](QPainter& p) {
            QPainterPath mark;
            mark.arcMoveTo(QRectF(8.5, 11, 7, 7), 160);
            // Qt measures arc angles counter-clockwise from three o'clock, so a negative sweep
            // runs clockwise: from 160 over the top and right to -90, the bottom. That leaves 110
            // degrees open at the lower left.
            mark.arcTo(QRectF(8.5, 11, 7, 7), 160, -250);
            cloudWith(p, mark, 1.6);
        });
        Symbols::add(QStringLiteral("icloud.slash.fill"), [](QPainter& p) {
            fill(p, cloud());
            const QPainterPath slash = line({ 4, 4 }, { 20, 20 });
            // A band wider than the slash is cleared first, leaving a gap of (4.5 - 2.0) / 2 =
            // 1.25 on each side of it. Clearing after the stroke would erase the slash itself.
            clear(p, slash, 4.5);
            stroke(p, slash, 2.0);
        });
        Symbols::add(QStringLiteral("person.crop.circle.badge.exclamationmark"), [](QPainter& p) {
            const QPainterPath face = circle(10.5, 13, 8.5);
            stroke(p, face, 1.8);
            fill(p, circle(10.5, 10.5, 3));
            // The shoulders are a circle reaching down to y 26, past the face's lower edge at
            // 21.5, so they are clipped to the face.
            fill(p, circle(10.5, 20.5, 5.5).intersected(face));
            // The badge, cut free of the face.
            clear(p, circle(18.5, 5.5, 5.5));
            // One unit smaller in radius than the hole just cut, which leaves a clear ring between
            // badge and face.
            fill(p, circle(18.5, 5.5, 4.5));
            QPainterPath mark = line({ 18.5, 3.2 }, { 18.5, 6 });
            mark.addPath(line({ 18.5, 8.1 }, { 18.5, 8.2 }));
            // Cut out of the badge, so it must come after the badge is filled.
            clear(p, mark, 1.6);
        });

        // The settings list and the appearance card.
        Symbols::add(QStringLiteral("largecircle.fill.circle"), [](QPainter& p) {
            stroke(p, circle(12, 12, 9), 2);
            fill(p, circle(12, 12, 5));
        });
        Symbols::add(QStringLiteral("arrow.down.circle"), [](QPainter& p) {
            stroke(p, circle(12, 12, 9), 1.8);
            stroke(p, polyline({ { 12, 7 }, { 12, 16.5 } }), 1.8);
            stroke(p, polyline({ { 8.5, 13 }, { 12, 16.5 }, { 15.5, 13 } }), 1.8);
        });
        Symbols::add(QStringLiteral("keyboard"), [](QPainter& p) {
            QPainterPath body;
            body.addRoundedRect(QRectF(2.5, 6, 19, 12), 2.5, 2.5);
            stroke(p, body, 1.8);
            QPainterPath keys;
            // Four short keys from 6.5 to 17.5, evenly placed about the centre at 12, with one
            // long key below.
            for (qreal x : { 6.5, 10.0, 13.5, 17.0 })
                keys.addPath(line({ x, 9.8 }, { x + 0.5, 9.8 }));
            keys.addPath(line({ 8, 14 }, { 16, 14 }));
            stroke(p, keys, 1.8);
        });
        Symbols::add(QStringLiteral("infinity"), [](QPainter& p) {
            QPainterPath path;
            path.moveTo(12, 12);
            // The control points at the crossing lie on one straight line through (12, 12), such
            // as (15, 17) and (9, 7), so the stroke passes through without a kink. Moving one of
            // them means moving its opposite.
            path.cubicTo(15, 7, 21, 7, 21, 12);
            path.cubicTo(21, 17, 15, 17, 12, 12);
            path.cubicTo(9, 7, 3, 7, 3, 12);
            path.cubicTo(3, 17, 9, 17, 12, 12);
            stroke(p, path, 2);
        });
        Symbols::add(QStringLiteral("paintpalette"), [](QPainter& p) {
            QPainterPath path;
            path.moveTo(12, 3.5);
            // One outline that ends at its starting point (12, 3.5); the middle curves bend
            // inwards to form the notch at the lower right.
            path.cubicTo(6.5, 3.5, 3, 7.5, 3, 12);
            path.cubicTo(3, 17, 7, 20.5, 11.5, 20.5);
            path.cubicTo(13.5, 20.5, 13.5, 18.5, 12.5, 17.5);
            path.cubicTo(11.5, 16.5, 12, 14.5, 14, 14.5);
            path.lineTo(16.5, 14.5);
            path.cubicTo(19.5, 14.5, 21, 12.5, 21, 10.5);
            path.cubicTo(21, 6.5, 17, 3.5, 12, 3.5);
            stroke(p, path, 1.8);
            for (const QPointF& dot : { QPointF(7.5, 11), QPointF(10, 7.5), QPointF(14.5, 7.5) })
                fill(p, circle(dot.x(), dot.y(), 1.4));
        });
        Symbols::add(QStringLiteral("icloud"), [](QPainter& p) {
            QPainterPath path;
            path.moveTo(7, 18);
            path.cubicTo(3.5, 18, 2.5, 14, 5.5, 12.5);
            path.cubicTo(5.5, 8, 11, 6, 13.5, 9.5);
            path.cubicTo(16, 7.5, 19.5, 9.5, 18.5, 12.5);
            path.cubicTo(21.5, 13, 21.5, 18, 17.5, 18);
            // Closing draws the flat bottom from (17.5, 18) back to (7, 18).
            path.closeSubpath();
            stroke(p, path, 1.8);
        });
        Symbols::add(QStringLiteral("lightbulb"), [](QPainter& p) {
            QPainterPath bulb;
            bulb.moveTo(9, 16);
            bulb.cubicTo(9, 13.5, 6, 12.5, 6, 9);
            bulb.cubicTo(6, 5.5, 8.7, 3, 12, 3);
            bulb.cubicTo(15.3, 3, 18, 5.5, 18, 9);
            bulb.cubicTo(18, 12.5, 15, 13.5, 15, 16);
            // Closing draws the neck's lower edge at y 16; the two shorter lines below it form the
            // base.
            bulb.closeSubpath();
            bulb.addPath(line({ 9.5, 19 }, { 14.5, 19 }));
            bulb.addPath(line({ 10.5, 21.5 }, { 13.5, 21.5 }));
            stroke(p, bulb, 1.7);
        });
        // Outline of a speech bubble with a tail below its left or right end. The tail is an open
        // line laid over the box, so the result is meant for stroking, not filling.
        const auto bubble = [](qreal x, qreal y, qreal w, qreal h, bool tailLeft) {
            QPainterPath path;
            path.addRoundedRect(QRectF(x, y, w, h), 3, 3);
            // Set in by the corner radius of 3, so the tail starts where the bottom edge is
            // straight. For x 3 and w 18, tx is 6 on the left and 18 on the right.
            const qreal tx = tailLeft ? x + 3 : x + w - 3;
            path.addPath(polyline(
                { { tx, y + h }, { tailLeft ? tx - 1 : tx + 1, y + h + 3 }, { tailLeft ? tx + 3 : tx - 3, y + h } }));
            return path;
        };
        // The helper is captured by value, so the painter does not depend on a local that ends
        // with this registration.
        Symbols::add(QStringLiteral("bubble.left.and.text.bubble.right"), [bubble](QPainter& p) {
            stroke(p, bubble(2.5, 3.5, 12, 8, true), 1.6);
            QPainterPath right = bubble(9.5, 10.5, 12, 8, false);
            right.addPath(line({ 12.5, 14.5 }, { 18.5, 14.5 }));
            stroke(p, right, 1.6);
        });
        Symbols::add(QStringLiteral("text.bubble"), [bubble](QPainter& p) {
            QPainterPath path = bubble(3, 4, 18, 13, true);
            path.addPath(line({ 7, 9 }, { 17, 9 }));
            path.addPath(line({ 7, 12.5 }, { 14, 12.5 }));
            stroke(p, path, 1.7);
        });
        Symbols::add(QStringLiteral("questionmark.bubble"), [bubble](QPainter& p) {
            QPainterPath path = bubble(3, 4, 18, 13, true);
            // Starts a new subpath, so the hook is not joined to the bubble; its dot is filled
            // separately after the stroke.
            path.moveTo(10, 8.5);
            path.cubicTo(10, 6, 14, 6, 14, 8.5);
            path.cubicTo(14, 10, 12, 10.2, 12, 11.7);
            stroke(p, path, 1.7);
            fill(p, circle(12, 14.2, 0.9));
        });
        Symbols::add(QStringLiteral("plus.circle"), [](QPainter& p) {
            QPainterPath path = circle(12, 12, 8.5);
            path.addPath(line({ 12, 8 }, { 12, 16 }));
            path.addPath(line({ 8, 12 }, { 16, 12 }));
            stroke(p, path, 1.8);
        });
        Symbols::add(QStringLiteral("eye"), [](QPainter& p) {
            QPainterPath lid;
            lid.moveTo(2.5, 12);
            // A quadratic curve only goes halfway to its control point: with ends at y 12 and
            // control at 2, the lid peaks at 7, clear of the pupil's top at 9.
            lid.quadTo(12, 2, 21.5, 12);
            lid.quadTo(12, 22, 2.5, 12);
            stroke(p, lid, 1.8);
            fill(p, circle(12, 12, 3));
        });
        Symbols::add(QStringLiteral("circle.righthalf.filled"), [](QPainter& p) {
            stroke(p, circle(12, 12, 8.5), 1.8);
            QPainterPath half;
            half.moveTo(12, 3.5);
            // Clockwise from the top through the right to the bottom; closing then follows the
            // vertical diameter. The box matches the circle of radius 8.5, so the half lines up
            // with the ring. The left half differs only in the sign of the sweep.
            half.arcTo(QRectF(3.5, 3.5, 17, 17), 90, -180);
            half.closeSubpath();
            fill(p, half);
        });
        Symbols::add(QStringLiteral("circle.lefthalf.filled"), [](QPainter& p) {
            stroke(p, circle(12, 12, 8.5), 1.8);
            QPainterPath half;
            half.moveTo(12, 3.5);
            half.arcTo(QRectF(3.5, 3.5, 17, 17), 90, 180);
            half.closeSubpath();
            fill(p, half);
        });
        Symbols::add(QStringLiteral("book.closed"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(5.5, 3.5, 13, 17), 2, 2);
            path.addPath(line({ 8.5, 3.5 }, { 8.5, 20.5 }));
            stroke(p, path, 1.8);
        });
        Symbols::add(QStringLiteral("rectangle.stack"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(4, 9, 16, 11), 2, 2);
            // Each line further back is 2 shorter at both ends than the shape in front: 4 to 20, 6
            // to 18, 8 to 16.
            path.addPath(polyline({ { 6, 6.5 }, { 18, 6.5 } }));
            path.addPath(polyline({ { 8, 4 }, { 16, 4 } }));
            stroke(p, path, 1.8);
        });
        Symbols::add(QStringLiteral("power"), [](QPainter& p) {
            QPainterPath path;
            path.arcMoveTo(QRectF(4, 4.5, 16, 16), 60);
            path.arcTo(QRectF(4, 4.5, 16, 16), 60, 420 - 60 - 60);
            path.addPath(line({ 12, 3 }, { 12, 11 }));
            stroke(p, path, 2);
        });
        Symbols::add(QStringLiteral("hand.raised.fill"), [](QPainter& p) {
            QPainterPath hand;
            hand.addRoundedRect(QRectF(6, 10, 12, 11), 4, 4);
            for (qreal x : { 6.5, 9.5, 12.5, 15.5 })
                hand.addRoundedRect(QRectF(x, x == 6.5 || x == 15.5 ? 6 : 3.5, 2.6, 9), 1.3, 1.3);
            // The fingers reach below the palm's top edge at y 10, and the default odd-even rule
            // would leave those overlaps empty. Winding fill joins them into one shape.
            hand.setFillRule(Qt::WindingFill);
            fill(p, hand);
        });
    });
}
