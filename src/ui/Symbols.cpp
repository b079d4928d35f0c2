/*
 * Keeps a table of drawing functions keyed by symbol name and turns them into pixmaps and icons in
 * a requested size and colour. The functions draw on a 24 by 24 grid with y pointing down and take
 * their colour from the painter's pen. A request copies the function out of the table under a
 * mutex, releases the lock, and then runs it on a transparent pixmap scaled to that grid. A name
 * with no usable function gets a dotted circle. The built-in drawings fill the table on first use,
 * and later additions under the same name replace them.
 */
#include "ui/Symbols.h"

#include "ui/SymbolArt.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using namespace symbolart;

namespace {

using Symbols::Painter;

// Spans x 5 to 19 and y 7 to 17.5, nearly centred on (12, 12), so callers can shrink it about that
// point and it stays in the middle of a circle.
QPainterPath check() { return polyline({ { 5, 12.5 }, { 10, 17.5 }, { 19, 7 } }); }

// The inset is the distance of the arm ends from the grid's edges: 6 gives diagonals from 6 to 18,
// while 8.5 gives 8.5 to 15.5, short enough to sit inside a disc of radius 10.
QPainterPath cross(qreal inset = 6)
{
    QPainterPath path = polyline({ { inset, inset }, { 24 - inset, 24 - inset } });
    path.addPath(polyline({ { 24 - inset, inset }, { inset, 24 - inset } }));
    return path;
}

QPainterPath plusSign(qreal inset = 5)
{
    QPainterPath path = polyline({ { 12, inset }, { 12, 24 - inset } });
    path.addPath(polyline({ { inset, 12 }, { 24 - inset, 12 } }));
    return path;
}

QPainterPath clockHands() { return polyline({ { 12, 7 }, { 12, 12 }, { 15.5, 14 } }); }

// Turns one right-pointing shape about the grid's centre. The transform calls apply to a point in
// reverse order, so the shift of -12 comes first, then the turn, then the shift back. With y
// pointing down a positive angle turns clockwise: at 90 degrees the tip (16, 12) lands on (12,
// 16), which points down.
QPainterPath chevron(qreal angleDegrees)
{
    QTransform t;
    t.translate(12, 12);
    t.rotate(angleDegrees);
    t.translate(-12, -12);
    return t.map(polyline({ { 9, 5 }, { 16, 12 }, { 9, 19 } }));
}

// Runs once, while the registry is being constructed. Drawings should stay within 0 to 24
// including half their line width, because whatever lies beyond is cut off at the pixmap's edge. A
// second insert under a name already used here would silently replace the first.
QHash<QString, Painter> builtIns()
{
    QHash<QString, Painter> s;
    s.insert(QStringLiteral("play.fill"), [](QPainter& p) {
        fill(p, polyline({ { 7, 4.5 }, { 19.5, 12 }, { 7, 19.5 } }, true));
    });
    s.insert(QStringLiteral("pause.fill"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(6, 5, 4, 14), 1, 1);
        path.addRoundedRect(QRectF(14, 5, 4, 14), 1, 1);
        fill(p, path);
    });
    s.insert(QStringLiteral("stop.fill"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        fill(p, path);
    });
    s.insert(QStringLiteral("forward.fill"), [](QPainter& p) {
        // The triangles share no area: the first one's tip touches the second one's left side at
        // (12, 12). Overlapping parts of a single path would cancel out under the default odd-even
        // fill rule.
        QPainterPath path = polyline({ { 3, 6 }, { 12, 12 }, { 3, 18 } }, true);
        path.addPath(polyline({ { 12, 6 }, { 21, 12 }, { 12, 18 } }, true));
        fill(p, path);
    });
    s.insert(QStringLiteral("checkmark"), [](QPainter& p) { stroke(p, check(), 2.4); });
    s.insert(QStringLiteral("checkmark.circle"), [](QPainter& p) {
        stroke(p, circle(12, 12, 9.5));
        // Shrinks the tick about the centre, so its end (19, 7) moves to (16.55, 8.75), inside the
        // ring. The path is transformed and not the painter, so the line width stays 2.
        QTransform t = QTransform::fromTranslate(12, 12).scale(0.65, 0.65).translate(-12, -12);
        stroke(p, t.map(check()));
    });
    s.insert(QStringLiteral("checkmark.circle.fill"), [](QPainter& p) {
        discWith(p, QTransform::fromTranslate(12, 12).scale(0.6, 0.6).translate(-12, -12).map(check()));
    });
    s.insert(QStringLiteral("circle"), [](QPainter& p) { stroke(p, circle(12, 12, 9.5)); });
    s.insert(QStringLiteral("circle.fill"), [](QPainter& p) { fill(p, circle(12, 12, 10)); });
    s.insert(QStringLiteral("xmark"), [](QPainter& p) { stroke(p, cross()); });
    s.insert(QStringLiteral("xmark.circle.fill"), [](QPainter& p) { discWith(p, cross(8.5)); });
    s.insert(QStringLiteral("exclamationmark.circle.fill"), [](QPainter& p) {
        QPainterPath mark = polyline({ { 12, 6.5 }, { 12, 13 } });
        // A zero-length segment with round caps draws the dot.
        mark.addPath(polyline({ { 12, 17 }, { 12, 17.01 } }));
        discWith(p, mark);
    });
    s.insert(QStringLiteral("line.3.horizontal"), [](QPainter& p) {
        QPainterPath path;
        for (qreal y : { 7.0, 12.0, 17.0 })
            path.addPath(polyline({ { 4, y }, { 20, y } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("plus"), [](QPainter& p) { stroke(p, plusSign()); });
    s.insert(QStringLiteral("plus.circle.fill"), [](QPainter& p) { discWith(p, plusSign(7.5)); });
    s.insert(QStringLiteral("minus"), [](QPainter& p) { stroke(p, polyline({ { 5, 12 }, { 19, 12 } })); });
    s.insert(QStringLiteral("trash"), [](QPainter& p) {
        QPainterPath path = polyline({ { 4, 6.5 }, { 20, 6.5 } });
        path.addPath(polyline({ { 9, 6.5 }, { 9.5, 3.5 }, { 14.5, 3.5 }, { 15, 6.5 } }));
        path.addPath(polyline({ { 6, 6.5 }, { 7, 20.5 }, { 17, 20.5 }, { 18, 6.5 } }));
        path.addPath(polyline({ { 10, 10 }, { 10, 17 } }));
        path.addPath(polyline({ { 14, 10 }, { 14, 17 } }));
        stroke(p, path, 1.8);
    });
    s.insert(QStringLiteral("pencil"), [](QPainter& p) {
        QPainterPath path = polyline({ { 5, 19 }, { 6, 15 }, { 16, 5 }, { 19, 8 }, { 9, 18 } }, true);
        path.addPath(polyline({ { 14, 7 }, { 17, 10 } }));
        stroke(p, path, 1.8);
    });
    // Two arrows chasing each other round a rounded rectangle.
    s.insert(QStringLiteral("repeat"), [](QPainter& p) {
        QPainterPath path;
        // The second arrow is the first turned half a turn about the centre, each point (x, y)
        // becoming (24 - x, 24 - y): the start (4, 13) becomes (20, 11). Change both together to
        // keep them matched.
        path.moveTo(4, 13);
        path.lineTo(4, 10);
        path.quadTo(4, 7, 7, 7);
        path.lineTo(19, 7);
        path.addPath(polyline({ { 16, 4 }, { 19, 7 }, { 16, 10 } }));
        // Adding the arrowhead moved the current point to its end, so without this move the second
        // arrow would be joined to it by a line.
        path.moveTo(20, 11);
        path.lineTo(20, 14);
        path.quadTo(20, 17, 17, 17);
        path.lineTo(5, 17);
        path.addPath(polyline({ { 8, 14 }, { 5, 17 }, { 8, 20 } }));
        stroke(p, path, 2.0);
    });
    s.insert(QStringLiteral("square.and.pencil"), [](QPainter& p) {
        // The outline stays open at the upper right, from (11, 4.5) to (19.5, 13) going the long
        // way round, to leave room for the pencil that reaches out through the gap.
        QPainterPath square(QPointF(11, 4.5));
        square.lineTo(6, 4.5);
        square.quadTo(3.5, 4.5, 3.5, 7);
        square.lineTo(3.5, 18);
        square.quadTo(3.5, 20.5, 6, 20.5);
        square.lineTo(17, 20.5);
        square.quadTo(19.5, 20.5, 19.5, 18);
        square.lineTo(19.5, 13);
        stroke(p, square, 1.8);
        QPainterPath pencil(QPointF(10, 14.5));
        pencil.lineTo(10.8, 11.6);
        pencil.lineTo(18.6, 3.8);
        pencil.lineTo(21, 6.2);
        pencil.lineTo(13.2, 14);
        pencil.closeSubpath();
        stroke(p, pencil, 1.6);
    });
    s.insert(QStringLiteral("arrow.up.right.square"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
        path.addPath(line({ 9, 15 }, { 15, 9 }));
        path.addPath(polyline({ { 10.5, 9 }, { 15, 9 }, { 15, 13.5 } }));
        stroke(p, path, 1.8);
    });
    s.insert(QStringLiteral("terminal"), [](QPainter& p) {
        QPainterPath box;
        box.addRoundedRect(QRectF(2.5, 4, 19, 16), 2.5, 2.5);
        box.addPath(polyline({ { 6.5, 9 }, { 9.5, 12 }, { 6.5, 15 } }));
        box.addPath(line({ 11.5, 15 }, { 16, 15 }));
        stroke(p, box, 1.8);
    });
    s.insert(QStringLiteral("minus.circle.fill"), [](QPainter& p) { discWith(p, line({ 7.5, 12 }, { 16.5, 12 })); });
    s.insert(QStringLiteral("exclamationmark.triangle"), [](QPainter& p) {
        QPainterPath tri;
        tri.moveTo(10.3, 4);
        // The corner is rounded by a curve that is pulled towards its control point without
        // reaching it: the peak lies at y 2.75, halfway between the ends at 4 and the control
        // point at 1.5.
        tri.quadTo(12, 1.5, 13.7, 4);
        tri.lineTo(21.3, 17.5);
        tri.quadTo(22.6, 20.5, 19.6, 20.5);
        tri.lineTo(4.4, 20.5);
        tri.quadTo(1.4, 20.5, 2.7, 17.5);
        tri.closeSubpath();
        stroke(p, tri, 1.8);
        stroke(p, line({ 12, 9 }, { 12, 13.5 }), 2.0);
        // A segment of 0.05 units with round caps shows as a dot about 2.4 units across.
        stroke(p, line({ 12, 16.8 }, { 12, 16.85 }), 2.4);
    });
    s.insert(QStringLiteral("clock"), [](QPainter& p) {
        stroke(p, circle(12, 12, 9.5));
        stroke(p, clockHands());
    });
    s.insert(QStringLiteral("timer"), [](QPainter& p) {
        // The face sits one unit below the centre, so its top is at 4.5 and leaves room for the
        // button at 2.5.
        stroke(p, circle(12, 13, 8.5));
        QPainterPath path = polyline({ { 12, 13 }, { 12, 8.5 } });
        path.addPath(polyline({ { 10, 2.5 }, { 14, 2.5 } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("hourglass"), [](QPainter& p) {
        // One closed outline that passes through (12, 12) twice, which gives two triangles meeting
        // at the waist.
        QPainterPath path = polyline({ { 6, 3 }, { 18, 3 }, { 12, 12 }, { 18, 21 }, { 6, 21 }, { 12, 12 } }, true);
        stroke(p, path, 1.8);
    });
    s.insert(QStringLiteral("calendar"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        path.addPath(polyline({ { 3.5, 9.5 }, { 20.5, 9.5 } }));
        path.addPath(polyline({ { 8, 3 }, { 8, 6.5 } }));
        path.addPath(polyline({ { 16, 3 }, { 16, 6.5 } }));
        stroke(p, path, 1.8);
    });
    // A calendar page with a round badge holding an exclamation mark.
    s.insert(QStringLiteral("calendar.badge.exclamationmark"), [](QPainter& p) {
        // Read before the pen is changed, since the badge is painted with no pen and still needs
        // the colour for its brush.
        const QColor ink = p.pen().color();
        QPainterPath page;
        // The page outline begins at (13, 20.5) and ends at (20.5, 11.5), leaving out the lower
        // right corner. The badge, spanning 12.8 to 23.2 both ways, takes that place.
        page.moveTo(13, 20.5);
        page.lineTo(6, 20.5);
        page.quadTo(3.5, 20.5, 3.5, 18);
        page.lineTo(3.5, 7.5);
        page.quadTo(3.5, 5, 6, 5);
        page.lineTo(18, 5);
        page.quadTo(20.5, 5, 20.5, 7.5);
        page.lineTo(20.5, 11.5);
        page.moveTo(3.5, 9.5);
        page.lineTo(20.5, 9.5);
        page.moveTo(8, 3);
        page.lineTo(8, 6.5);
        page.moveTo(16, 3);
        page.lineTo(16, 6.5);
        p.save();
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(page);
        // The badge: a filled disc with the mark knocked out.
        QPainterPath badge;
        badge.addEllipse(QPointF(18, 18), 5.2, 5.2);
        QPainterPath mark;
        mark.addRoundedRect(QRectF(17.2, 14.6, 1.6, 4.4), 0.8, 0.8);
        mark.addEllipse(QPointF(18, 21), 0.95, 0.95);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The mark is cut from the badge's shape before painting, so nothing has to be erased from
        // the pixmap. It must lie wholly inside the disc to show as a hole; its dot ends at 21.95,
        // above the disc's lower edge at 23.2.
        p.drawPath(badge.subtracted(mark));
        p.restore();
    });
    s.insert(QStringLiteral("gearshape"), [](QPainter& p) {
        QPainterPath teeth;
        // Eight short spokes at steps of 45 degrees, from radius 7 to 10; the first runs from (19,
        // 12) to (22, 12). The ring drawn next covers radius 5.5 to 7.5, so it overlaps their
        // inner ends and teeth and ring read as one piece.
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            teeth.addPath(
                polyline({ { 12 + 7 * qCos(a), 12 + 7 * qSin(a) }, { 12 + 10 * qCos(a), 12 + 10 * qSin(a) } }));
        }
        stroke(p, teeth, 2.6);
        stroke(p, circle(12, 12, 6.5), 2);
        stroke(p, circle(12, 12, 2.5), 1.6);
    });
    s.insert(QStringLiteral("list.bullet"), [](QPainter& p) {
        // The dots are filled and the lines stroked, so they are gathered in separate paths.
        QPainterPath lines;
        QPainterPath dots;
        for (qreal y : { 6.0, 12.0, 18.0 }) {
            lines.addPath(polyline({ { 9, y }, { 20, y } }));
            dots.addPath(circle(4.5, y, 1.4));
        }
        stroke(p, lines);
        fill(p, dots);
    });
    s.insert(QStringLiteral("chevron.right"), [](QPainter& p) { stroke(p, chevron(0), 2.2); });
    s.insert(QStringLiteral("chevron.down"), [](QPainter& p) { stroke(p, chevron(90), 2.2); });
    s.insert(QStringLiteral("chevron.left"), [](QPainter& p) { stroke(p, chevron(180), 2.2); });
    s.insert(QStringLiteral("chevron.up"), [](QPainter& p) { stroke(p, chevron(270), 2.2); });
    s.insert(QStringLiteral("arrow.right"), [](QPainter& p) {
        QPainterPath path = polyline({ { 4, 12 }, { 20, 12 } });
        path.addPath(polyline({ { 14, 6 }, { 20, 12 }, { 14, 18 } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("arrow.right.circle"), [](QPainter& p) {
        QPainterPath path = circle(12, 12, 9.5);
        path.addPath(line({ 7.5, 12 }, { 16.5, 12 }));
        QPainterPath head(QPointF(12.5, 8));
        head.lineTo(16.5, 12);
        head.lineTo(12.5, 16);
        path.addPath(head);
        stroke(p, path);
    });
    s.insert(QStringLiteral("arrow.clockwise"), [](QPainter& p) {
        QPainterPath path;
        // An arc is joined to the current point by a line, which on an empty path would come from
        // (0, 0), so the path first moves to the arc's start. Angles run counter-clockwise from
        // three o'clock: 60 degrees plus a sweep of 300 ends at (20, 12), leaving a gap at the
        // upper right with the arrowhead at the 60 degree end.
        path.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        path.arcTo(QRectF(4, 4, 16, 16), 60, 300);
        path.addPath(polyline({ { 15, 3 }, { 16, 7 }, { 12, 8 } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("ellipsis"), [](QPainter& p) {
        QPainterPath dots;
        for (qreal x : { 5.0, 12.0, 19.0 })
            dots.addPath(circle(x, 12, 1.8));
        fill(p, dots);
    });
    s.insert(QStringLiteral("ellipsis.circle"), [](QPainter& p) {
        stroke(p, circle(12, 12, 9.5), 1.8);
        QPainterPath dots;
        for (qreal x : { 7.5, 12.0, 16.5 })
            dots.addPath(circle(x, 12, 1.4));
        fill(p, dots);
    });
    s.insert(QStringLiteral("bell"), [](QPainter& p) {
        QPainterPath path;
        // The right half mirrors the left about x 12, so the x values of matching points add up to
        // 24, as 5 and 19 do. Keep that sum when reshaping the bell.
        path.moveTo(5, 17);
        path.cubicTo(7, 15, 6, 13, 6.5, 10);
        path.cubicTo(7, 6, 9.5, 4.5, 12, 4.5);
        path.cubicTo(14.5, 4.5, 17, 6, 17.5, 10);
        path.cubicTo(18, 13, 17, 15, 19, 17);
        path.closeSubpath();
        path.addPath(polyline({ { 10, 20 }, { 14, 20 } }));
        stroke(p, path, 1.8);
    });
    s.insert(QStringLiteral("note.text"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(4, 3.5, 16, 17), 2.5, 2.5);
        for (qreal y : { 8.5, 12.0, 15.5 })
            path.addPath(polyline({ { 8, y }, { 16, y } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("doc.text"), [](QPainter& p) {
        QPainterPath path = polyline({ { 5, 3 }, { 14, 3 }, { 19, 8 }, { 19, 21 }, { 5, 21 } }, true);
        path.addPath(polyline({ { 14, 3 }, { 14, 8 }, { 19, 8 } }));
        for (qreal y : { 12.5, 16.0 })
            path.addPath(polyline({ { 8.5, y }, { 15.5, y } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("paperclip"), [](QPainter& p) {
        QPainterPath path;
        path.moveTo(15, 7);
        path.lineTo(8.5, 13.5);
        path.cubicTo(7, 15, 9, 17, 10.5, 15.5);
        path.lineTo(18, 8);
        path.cubicTo(21, 5, 17, 1, 14, 4);
        path.lineTo(6, 12);
        path.cubicTo(1.5, 16.5, 7.5, 22.5, 12, 18);
        path.lineTo(17, 13);
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("star"), [](QPainter& p) {
        QPainterPath path;
        // Ten corners 36 degrees apart alternate between the outer radius 9.5 and the inner 4.2.
        // The start at -90 degrees points up because y grows downwards, so corner 0 is (12, 3) and
        // corner 1 about (14.5, 9.1). The lower tips reach only about y 20.2, so the centre is set
        // half a unit low to even out the margins.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 == 0 ? 9.5 : 4.2;
            const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF pt(12 + r * qCos(a), 12.5 + r * qSin(a));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("sparkles"), [](QPainter& p) {
        // All four curves use the centre as control point, which draws the sides inwards. Halfway
        // along, a side is r / 4 from the centre on each axis, 2 units for r 8, where a straight
        // side would be at r / 2.
        auto sparkle = [](qreal cx, qreal cy, qreal r) {
            QPainterPath path;
            path.moveTo(cx, cy - r);
            path.quadTo(cx, cy, cx + r, cy);
            path.quadTo(cx, cy, cx, cy + r);
            path.quadTo(cx, cy, cx - r, cy);
            path.quadTo(cx, cy, cx, cy - r);
            return path;
        };
        QPainterPath path = sparkle(10, 13, 8);
        path.addPath(sparkle(18.5, 5.5, 3.8));
        fill(p, path);
    });
    s.insert(QStringLiteral("bolt.fill"), [](QPainter& p) {
        fill(p, polyline({ { 13.5, 2 }, { 5, 13.5 }, { 11, 13.5 }, { 10, 22 }, { 19, 10 }, { 13, 10 } }, true));
    });
    s.insert(QStringLiteral("eye.slash"), [](QPainter& p) {
        QPainterPath path;
        path.moveTo(2.5, 12);
        // The curve goes half the way to its control point, so the lids reach y 7 and 17 and not 2
        // and 22. The ring of radius 3 fits between them.
        path.quadTo(12, 2, 21.5, 12);
        path.quadTo(12, 22, 2.5, 12);
        path.addPath(circle(12, 12, 3));
        path.addPath(polyline({ { 4, 20 }, { 20, 4 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("eye"), [](QPainter& p) {
        QPainterPath path;
        path.moveTo(2.5, 12);
        path.quadTo(12, 2, 21.5, 12);
        path.quadTo(12, 22, 2.5, 12);
        path.addPath(circle(12, 12, 3));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("eye.fill"), [](QPainter& p) {
        QPainterPath lid;
        lid.moveTo(2, 12);
        lid.quadTo(12, 1.5, 22, 12);
        lid.quadTo(12, 22.5, 2, 12);
        // The order matters: the hole of radius 4.2 is cut first and the pupil of radius 2.4 put
        // back after, leaving a clear ring 1.8 wide. Cutting last would remove the pupil too.
        fill(p, lid.subtracted(circle(12, 12, 4.2)).united(circle(12, 12, 2.4)));
    });
    s.insert(QStringLiteral("envelope"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        path.addPath(polyline({ { 3.5, 7 }, { 12, 13 }, { 20.5, 7 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("moon.fill"), [](QPainter& p) {
        QPainterPath disc = circle(12, 12, 9);
        // The circle taken away is shifted up and to the right, which leaves a crescent that is
        // thickest at the lower left, about 7.2 units.
        disc = disc.subtracted(circle(16, 8, 7.5));
        fill(p, disc);
    });
    s.insert(QStringLiteral("sun.max"), [](QPainter& p) {
        stroke(p, circle(12, 12, 4));
        QPainterPath rays;
        // The rays start at radius 7, and their round caps reach in to 6. The outline of the disc
        // ends at 5, so one unit stays clear between them.
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            rays.addPath(
                polyline({ { 12 + 7 * qCos(a), 12 + 7 * qSin(a) }, { 12 + 10 * qCos(a), 12 + 10 * qSin(a) } }));
        }
        stroke(p, rays);
    });
    s.insert(QStringLiteral("square.grid.2x2"), [](QPainter& p) {
        QPainterPath path;
        // Squares of 6.5 at 4 and 13.5 end at 10.5 and 20, which gives a gap of 3 and equal
        // margins of 4.
        for (qreal x : { 4.0, 13.5 })
            for (qreal y : { 4.0, 13.5 })
                path.addRoundedRect(QRectF(x, y, 6.5, 6.5), 1.5, 1.5);
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("pin"), [](QPainter& p) {
        QPainterPath path = polyline({ { 8, 3.5 }, { 16, 3.5 } });
        path.addPath(polyline({ { 9.5, 3.5 }, { 9, 10 }, { 6, 14 }, { 18, 14 }, { 15, 10 }, { 14.5, 3.5 } }));
        path.addPath(polyline({ { 12, 14 }, { 12, 21 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("waveform"), [](QPainter& p) {
        QPainterPath path;
        const qreal heights[] = { 4, 10, 16, 8, 12, 6 };
        // The bars are centred on y 12, so the height 16 runs from 4 to 20, and their x goes from
        // 4 to 20 in steps of 3.2. The loop bound has to match the number of heights.
        for (int i = 0; i < 6; ++i) {
            const qreal x = 4 + i * 3.2;
            path.addPath(polyline({ { x, 12 - heights[i] / 2 }, { x, 12 + heights[i] / 2 } }));
        }
        stroke(p, path, 1.8);
    });
    s.insert(QStringLiteral("mic"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
        path.moveTo(6, 11);
        // With both control points at y 19 the cradle's lowest point is y 17. The stem starts at
        // 17.5, close enough for the two strokes to overlap.
        path.cubicTo(6, 19, 18, 19, 18, 11);
        path.addPath(polyline({ { 12, 17.5 }, { 12, 21 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("arrow.up.left.and.arrow.down.right"), [](QPainter& p) {
        QPainterPath path = polyline({ { 4, 4 }, { 10, 10 } });
        path.addPath(polyline({ { 4, 9 }, { 4, 4 }, { 9, 4 } }));
        // The second arrow is the first turned half a turn about the centre, so (4, 4) becomes
        // (20, 20).
        path.addPath(polyline({ { 20, 20 }, { 14, 14 } }));
        path.addPath(polyline({ { 20, 15 }, { 20, 20 }, { 15, 20 } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("sidebar.right"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3, 4.5, 18, 15), 2.5, 2.5);
        path.addPath(polyline({ { 14.5, 4.5 }, { 14.5, 19.5 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("macwindow"), [](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3, 4.5, 18, 15), 2.5, 2.5);
        path.addPath(polyline({ { 3, 9 }, { 21, 9 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("tray"), [](QPainter& p) {
        QPainterPath path = polyline({ { 3, 13 }, { 8, 13 }, { 9.5, 16 }, { 14.5, 16 }, { 16, 13 }, { 21, 13 } });
        path.addPath(polyline({ { 3, 13 }, { 6, 5 }, { 18, 5 }, { 21, 13 }, { 21, 19 }, { 3, 19 } }, true));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("chart.bar"), [](QPainter& p) {
        QPainterPath path;
        // The bars stand on a common base line: y plus height is 20 for each, as in 12 + 8 and 3.5
        // + 16.5.
        path.addRoundedRect(QRectF(4, 12, 4, 8), 1, 1);
        path.addRoundedRect(QRectF(10, 7, 4, 13), 1, 1);
        path.addRoundedRect(QRectF(16, 3.5, 4, 16.5), 1, 1);
        stroke(p, path, 1.6);
    });
    s.insert(QStringLiteral("book"), [](QPainter& p) {
        QPainterPath path;
        path.moveTo(12, 6);
        path.cubicTo(9, 4, 6, 4, 3, 5);
        path.lineTo(3, 19);
        path.cubicTo(6, 18, 9, 18, 12, 20);
        path.cubicTo(15, 18, 18, 18, 21, 19);
        path.lineTo(21, 5);
        path.cubicTo(18, 4, 15, 4, 12, 6);
        // The outline is already back at its start (12, 6), so this last line adds the spine.
        path.lineTo(12, 20);
        stroke(p, path, 1.6);
    });
    s.insert(QStringLiteral("checklist"), [](QPainter& p) {
        QPainterPath lines;
        QPainterPath marks;
        for (qreal y : { 6.0, 12.0, 18.0 }) {
            lines.addPath(polyline({ { 11, y }, { 21, y } }));
            marks.addPath(polyline({ { 3, y }, { 5, y + 2 }, { 8, y - 2.5 } }));
        }
        stroke(p, lines);
        stroke(p, marks, 1.7);
    });
    s.insert(QStringLiteral("square.and.arrow.up"), [](QPainter& p) {
        // The box is open at the top between x 8 and 16, where the arrow's shaft passes through.
        QPainterPath path = polyline({ { 8, 9 }, { 5, 9 }, { 5, 21 }, { 19, 21 }, { 19, 9 }, { 16, 9 } });
        path.addPath(polyline({ { 12, 14 }, { 12, 2.5 } }));
        path.addPath(polyline({ { 8, 6 }, { 12, 2.5 }, { 16, 6 } }));
        stroke(p, path, 1.7);
    });
    s.insert(QStringLiteral("magnifyingglass"), [](QPainter& p) {
        // The lens meets the diagonal at about (15.1, 15.1), so a handle starting at 15.5 joins it
        // once both are stroked.
        QPainterPath path = circle(10.5, 10.5, 6.5);
        path.addPath(polyline({ { 15.5, 15.5 }, { 20.5, 20.5 } }));
        stroke(p, path);
    });
    s.insert(QStringLiteral("exclamationmark.triangle.fill"), [](QPainter& p) {
        QPainterPath tri = polyline({ { 12, 2.5 }, { 22, 20.5 }, { 2, 20.5 } }, true);
        // The triangle has to be painted before the mark is erased from it. The painter is saved
        // around the erasing so that the clear mode does not leak into later drawing.
        fill(p, tri);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        QPen pen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(12, 8.5), QPointF(12, 13.5));
        // A point drawn with a round cap comes out as a dot as wide as the pen, 2.2 units.
        p.drawPoint(QPointF(12, 17));
        p.restore();
    });
    s.insert(QStringLiteral("info.circle"), [](QPainter& p) {
        stroke(p, circle(12, 12, 9.5), 1.8);
        stroke(p, polyline({ { 12, 11 }, { 12, 17 } }));
        fill(p, circle(12, 7.5, 1.3));
    });
    s.insert(QStringLiteral("arrow.triangle.2.circlepath"), [](QPainter& p) {
        QPainterPath path;
        // Two arcs of 150 degrees, from 20 to 170 and from 200 to 350, leave gaps of 30 degrees.
        // Each needs its own move to the start, or a line would bridge the gap. The second
        // arrowhead is the first turned half a turn about the centre.
        path.arcMoveTo(QRectF(4, 4, 16, 16), 20);
        path.arcTo(QRectF(4, 4, 16, 16), 20, 150);
        path.arcMoveTo(QRectF(4, 4, 16, 16), 200);
        path.arcTo(QRectF(4, 4, 16, 16), 200, 150);
        path.addPath(polyline({ { 3, 9 }, { 4.5, 12.5 }, { 7.5, 10.5 } }));
        path.addPath(polyline({ { 21, 15 }, { 19.5, 11.5 }, { 16.5, 13.5 } }));
        stroke(p, path, 1.8);
    });
    return s;
}

// The mutex guards the table, and functions that read or change it hold the lock while they do.
// The built-ins are loaded during construction, before the object can be reached, so that step
// needs no lock.
struct Registry {
    QMutex mutex;
    QHash<QString, Painter> painters = builtIns();
};

Registry& registry()
{
    // Built at the first call, which the language makes thread-safe, so a symbol can be added even
    // while other static objects are still being initialised.
    static Registry r;
    return r;
}

// Stands in for a symbol that cannot be drawn. It changes the pen and brush without putting them
// back, which is harmless as the last thing drawn on the pixmap.
void drawMissing(QPainter& p)
{
    QPen pen(p.pen().color(), 1.5, Qt::DotLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8, 8);
}

} // namespace

namespace Symbols {

// Replaces a function already stored under the name. Pixmaps and icons made earlier keep their old
// drawing, since nothing here redraws them.
void add(const QString& name, Painter painter)
{
    QMutexLocker lock(&registry().mutex);
    registry().painters.insert(name, std::move(painter));
}

// Tells whether the name is in the table, not whether it can be drawn: an empty function that was
// added counts as present, though its pixmap shows the dotted circle.
bool has(const QString& name)
{
    QMutexLocker lock(&registry().mutex);
    return registry().painters.contains(name);
}

// Returns a copy of the keys in no particular order, because the table is a hash; sort it before
// showing it to a user.
QStringList names()
{
    QMutexLocker lock(&registry().mutex);
    return registry().painters.keys();
}

// The size is in logical pixels and the ratio scales it to real ones: 16 at a ratio of 2 gives 32
// pixels, a painter scale of 32 / 24, and a pixmap that still lays out as 16.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    Painter painter;
    {
        // The lock covers just the copy. The mutex is not recursive, so a drawing function that
        // itself called into this namespace would deadlock if it ran under the lock. An unknown
        // name yields an empty function.
        QMutexLocker lock(&registry().mutex);
        painter = registry().painters.value(name);
    }
    // At least one pixel, since a size of 0 would give a null pixmap that cannot be painted on.
    const int px = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pm(px, px);
    // A new pixmap's contents are undefined. Filling it with transparency clears them and also
    // gives it the alpha channel that the knocked-out marks depend on.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(px / 24.0, px / 24.0);
    // This pen is how the colour reaches the drawing functions; the stroke helpers read it and set
    // their own width.
    p.setPen(QPen(color));
    p.setBrush(color);
    if (painter)
        painter(p);
    else
        drawMissing(p);
    p.end();
    // Set after painting on purpose: a painter opened on a pixmap that already had a ratio of 2
    // would scale by 2 itself, and the drawing would come out twice too large.
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

// Holds one pixmap for normal and one for double-density screens: for size 16 these are 16 and 32
// pixels wide, both with a logical size of 16, and the icon picks between them when it is painted.
QIcon icon(const QString& name, const QColor& color, int size)
{
    QIcon result;
    result.addPixmap(pixmap(name, color, size, 1.0));
    result.addPixmap(pixmap(name, color, size, 2.0));
    return result;
}

} // namespace Symbols
