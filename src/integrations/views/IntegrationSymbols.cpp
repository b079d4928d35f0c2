#include "integrations/views/IntegrationSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

void addMissing(const QString& name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

// A speech bubble with its tail at the lower left.
QPainterPath bubble(const QRectF& box)
{
    QPainterPath path;
    path.addRoundedRect(box, 3, 3);
    path.addPath(polyline({ { box.left() + 3, box.bottom() }, { box.left() + 2, box.bottom() + 3.5 },
        { box.left() + 7, box.bottom() } }));
    return path;
}

} // namespace

void registerIntegrationSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        addMissing(QStringLiteral("doc.on.clipboard"), [](QPainter& p) {
            QPainterPath board;
            board.addRoundedRect(QRectF(4.5, 4.5, 15, 17), 2.5, 2.5);
            stroke(p, board, 1.7);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(8.5, 2.5, 7, 4), 1.5, 1.5);
            clear(p, clip);
            stroke(p, clip, 1.7);
        });
        addMissing(QStringLiteral("ticket"), [](QPainter& p) {
            // A ticket with a notch on each side and a perforation.
            QPainterPath path;
            path.moveTo(3, 6);
            path.lineTo(21, 6);
            path.lineTo(21, 10);
            path.arcTo(QRectF(19, 10, 4, 4), 90, 180);
            path.lineTo(21, 18);
            path.lineTo(3, 18);
            path.lineTo(3, 14);
            path.arcTo(QRectF(1, 10, 4, 4), -90, 180);
            path.closeSubpath();
            stroke(p, path, 1.7);
            stroke(p, polyline({ { 15, 8 }, { 15, 16 } }), 1.2);
        });
        addMissing(QStringLiteral("arrow.triangle.pull"), [](QPainter& p) {
            QPainterPath path = circle(6, 5, 2.2);
            path.addPath(circle(6, 19, 2.2));
            path.addPath(circle(18, 19, 2.2));
            path.addPath(polyline({ { 6, 7.2 }, { 6, 16.8 } }));
            path.addPath(polyline({ { 18, 16.8 }, { 18, 9 }, { 15, 6 }, { 11, 6 } }));
            path.addPath(polyline({ { 13.5, 3.5 }, { 11, 6 }, { 13.5, 8.5 } }));
            stroke(p, path, 1.6);
        });
        addMissing(QStringLiteral("bubble.left.and.bubble.right"), [](QPainter& p) {
            stroke(p, bubble(QRectF(2.5, 3.5, 12, 8)), 1.6);
            QPainterPath right;
            right.addRoundedRect(QRectF(9.5, 11.5, 12, 7), 3, 3);
            right.addPath(polyline({ { 18.5, 18.5 }, { 19.5, 21.5 }, { 15, 18.5 } }));
            clear(p, right, 2);
            stroke(p, right, 1.6);
        });
        addMissing(QStringLiteral("number"), [](QPainter& p) {
            QPainterPath path = polyline({ { 10, 3.5 }, { 8, 20.5 } });
            path.addPath(polyline({ { 16, 3.5 }, { 14, 20.5 } }));
            path.addPath(polyline({ { 4.5, 9 }, { 20.5, 9 } }));
            path.addPath(polyline({ { 3.5, 15 }, { 19.5, 15 } }));
            stroke(p, path, 1.8);
        });
        addMissing(QStringLiteral("rectangle.stack"), [](QPainter& p) {
            QPainterPath front;
            front.addRoundedRect(QRectF(3.5, 8.5, 17, 12), 2.5, 2.5);
            QPainterPath back = polyline({ { 5.5, 5.5 }, { 18.5, 5.5 } });
            back.addPath(polyline({ { 7.5, 2.5 }, { 16.5, 2.5 } }));
            stroke(p, front, 1.7);
            stroke(p, back, 1.7);
        });
    });
}
