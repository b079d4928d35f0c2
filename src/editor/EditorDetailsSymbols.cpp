/*
 * Registers named symbols as drawing functions that build paths in fixed coordinates, inside a
 * 24-unit square, and stroke or fill them with the painter they are given. One call adds the whole
 * set, after the editor's own symbols, and a once flag turns later calls into no-ops.
 */
#include "editor/EditorDetailsSymbols.h"

#include "editor/EditorSymbols.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// A page with a folded top-right corner.
QPainterPath page()
{
    // The outline cuts the corner from (14, 3) to (19, 8); the added line turns at (14, 8), which
    // makes the fold a 5 by 5 triangle.
    QPainterPath path = polyline({ { 5, 3 }, { 14, 3 }, { 19, 8 }, { 19, 21 }, { 5, 21 } }, true);
    path.addPath(polyline({ { 14, 3 }, { 14, 8 }, { 19, 8 } }));
    return path;
}

} // namespace

void registerEditorDetailsSymbols()
{
    static std::once_flag once;
    // A second thread calling at the same time waits here until the first has finished, so the
    // symbols exist whenever the function returns.
    std::call_once(once, [] {
        // Has its own guard, so it doesn't matter whether an editor view called it earlier.
        registerEditorSymbols();

        // A calendar with a small clock over its lower right corner.
        Symbols::add(QStringLiteral("calendar.badge.clock"), [](QPainter& p) {
            // The outline stays open: it starts at (11, 20.5), goes round the left and top, and
            // stops at (20.5, 11). That leaves the corner free for the clock, whose circle begins
            // at 12.5 in both directions.
            QPainterPath sheet;
            sheet.moveTo(11, 20.5);
            sheet.lineTo(5.5, 20.5);
            sheet.quadTo(3.5, 20.5, 3.5, 18.5);
            sheet.lineTo(3.5, 7);
            sheet.quadTo(3.5, 5, 5.5, 5);
            sheet.lineTo(18.5, 5);
            sheet.quadTo(20.5, 5, 20.5, 7);
            sheet.lineTo(20.5, 11);
            sheet.addPath(line({ 3.5, 9.5 }, { 20.5, 9.5 }));
            sheet.addPath(line({ 8, 3 }, { 8, 6.5 }));
            sheet.addPath(line({ 16, 3 }, { 16, 6.5 }));
            stroke(p, sheet, 1.8);
            // A separate path, because the clock is stroked with a thinner pen than the sheet.
            QPainterPath clock;
            clock.addEllipse(QPointF(17.5, 17.5), 5, 5);
            clock.addPath(polyline({ { 17.5, 15 }, { 17.5, 17.7 }, { 19.3, 18.8 } }));
            stroke(p, clock, 1.6);
        });
        Symbols::add(QStringLiteral("chevron.up.chevron.down"), [](QPainter& p) {
            // The two chevrons mirror each other about y = 12: 9.5 pairs with 14.5 and 5 with 19.
            QPainterPath path = polyline({ { 7.5, 9.5 }, { 12, 5 }, { 16.5, 9.5 } });
            path.addPath(polyline({ { 7.5, 14.5 }, { 12, 19 }, { 16.5, 14.5 } }));
            stroke(p, path, 2.4);
        });

        // File types of attachments.
        Symbols::add(QStringLiteral("doc"), [](QPainter& p) { stroke(p, page(), 1.7); });
        Symbols::add(QStringLiteral("doc.richtext"), [](QPainter& p) {
            // page() returns a fresh path, so the text lines added here don't show up in the plain
            // page symbol.
            QPainterPath path = page();
            path.addPath(line({ 8.5, 12 }, { 15.5, 12 }));
            path.addPath(line({ 8.5, 15 }, { 15.5, 15 }));
            path.addPath(line({ 8.5, 18 }, { 12.5, 18 }));
            stroke(p, path, 1.7);
            QPainterPath dot;
            dot.addEllipse(QPointF(9, 7.5), 1.4, 1.4);
            fill(p, dot);
        });
        Symbols::add(QStringLiteral("photo"), [](QPainter& p) {
            QPainterPath frame;
            frame.addRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
            frame.addPath(polyline({ { 3.5, 17 }, { 9, 11.5 }, { 13, 15.5 }, { 15.5, 13 }, { 20.5, 18 } }));
            stroke(p, frame, 1.7);
            QPainterPath sun;
            sun.addEllipse(QPointF(16, 9.5), 1.6, 1.6);
            fill(p, sun);
        });
        Symbols::add(QStringLiteral("film"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
            path.addPath(line({ 8, 3 }, { 8, 21 }));
            path.addPath(line({ 16, 3 }, { 16, 21 }));
            // The rungs divide the height of 18 into four equal frames of 4.5: 3, 7.5, 12, 16.5,
            // 21.
            for (qreal y : { 7.5, 12.0, 16.5 }) {
                path.addPath(line({ 4, y }, { 8, y }));
                path.addPath(line({ 16, y }, { 20, y }));
            }
            stroke(p, path, 1.6);
        });
        Symbols::add(QStringLiteral("music.note"), [](QPainter& p) {
            stroke(p, polyline({ { 11, 18 }, { 11, 4 }, { 18, 6.5 } }), 1.9);
            QPainterPath head;
            // The head reaches x = 11.2, just past the stem at 11, so the two join without a gap.
            head.addEllipse(QPointF(8, 18), 3.2, 2.6);
            fill(p, head);
        });
        Symbols::add(QStringLiteral("archivebox"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 4, 18, 5), 1.5, 1.5);
            // Open at the top, where the lid's lower edge at y = 9 closes the box.
            path.addPath(polyline({ { 4.5, 9 }, { 4.5, 19 }, { 19.5, 19 }, { 19.5, 9 } }));
            path.addPath(line({ 10, 12.5 }, { 14, 12.5 }));
            stroke(p, path, 1.7);
        });
        Symbols::add(QStringLiteral("tablecells"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
            // The lines split the 18 by 15 frame into nine equal cells of 6 by 5.
            path.addPath(line({ 3, 9.5 }, { 21, 9.5 }));
            path.addPath(line({ 3, 14.5 }, { 21, 14.5 }));
            path.addPath(line({ 9, 4.5 }, { 9, 19.5 }));
            path.addPath(line({ 15, 4.5 }, { 15, 19.5 }));
            stroke(p, path, 1.6);
        });
        Symbols::add(QStringLiteral("rectangle.on.rectangle"), [](QPainter& p) {
            // Just the part that shows behind the front sheet is drawn. The front is stroked and
            // not filled, so it would not hide a full outline.
            QPainterPath back = polyline({ { 6, 6 }, { 6, 4.5 }, { 20.5, 4.5 }, { 20.5, 15 }, { 18, 15 } });
            QPainterPath front;
            front.addRoundedRect(QRectF(3.5, 8, 14.5, 11.5), 1.8, 1.8);
            stroke(p, back, 1.6);
            stroke(p, front, 1.7);
        });
        Symbols::add(QStringLiteral("chevron.left.forwardslash.chevron.right"), [](QPainter& p) {
            QPainterPath path = polyline({ { 7.5, 7 }, { 2.5, 12 }, { 7.5, 17 } });
            path.addPath(polyline({ { 16.5, 7 }, { 21.5, 12 }, { 16.5, 17 } }));
            path.addPath(line({ 14, 5 }, { 10, 19 }));
            stroke(p, path, 1.9);
        });
    });
}
