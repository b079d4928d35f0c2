/*
 * Registers three drawn symbols by name, each as a function that paints with strokes and cleared
 * areas. Later shapes lie over earlier ones, so the order of the calls within a symbol matters.
 * Registration runs once per process and has to come before the names are looked up.
 */
#include "editor/transcript/TranscriptSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// A page with a folded corner.
QPainterPath page(qreal left, qreal top, qreal right, qreal bottom, qreal fold)
{
    QPainterPath path(QPointF(left, top));
    path.lineTo(right - fold, top);
    path.lineTo(right, top + fold);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.closeSubpath();
    // Closing the outline moved the current point back to the top left, so the crease starts
    // afresh. For the page used below it runs from (12, 3) through (12, 7.5) to (16.5, 7.5).
    path.moveTo(right - fold, top);
    path.lineTo(right - fold, top + fold);
    path.lineTo(right, top + fold);
    return path;
}

} // namespace

void registerTranscriptSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Symbols::add(QStringLiteral("doc.on.clipboard"), [](QPainter& p) {
            // A clipboard with its clip, a written page on it.
            QPainterPath board;
            board.addRoundedRect(QRectF(4.5, 4.5, 15, 17), 2.5, 2.5);
            stroke(p, board, 1.7);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(8.5, 2.5, 7, 4), 1.5, 1.5);
            // Without this the board's top edge at y 4.5 would run through the clip, which spans
            // 2.5 to 6.5.
            clear(p, clip);
            stroke(p, clip, 1.7);
            QPainterPath text;
            for (qreal y : { 11.0, 14.5, 18.0 })
                text.addPath(line({ 8.5, y }, { y < 17 ? 15.5 : 12.5, y }));
            stroke(p, text, 1.6);
        });
        Symbols::add(QStringLiteral("doc.badge.plus"), [](QPainter& p) {
            stroke(p, page(4, 3, 16.5, 21, 4.5), 1.7);
            QPainterPath text;
            for (qreal y : { 11.0, 14.5 })
                text.addPath(line({ 7, y }, { 12, y }));
            stroke(p, text, 1.6);
            // The cleared circle is larger than the drawn one, 6 against 4.5, which keeps a gap
            // between badge and page.
            clear(p, circle(17.5, 17, 6));
            QPainterPath plus = circle(17.5, 17, 4.5);
            plus.addPath(line({ 17.5, 14.5 }, { 17.5, 19.5 }));
            plus.addPath(line({ 15, 17 }, { 20, 17 }));
            stroke(p, plus, 1.6);
        });
        Symbols::add(QStringLiteral("mic.badge.waveform"), [](QPainter& p) {
            // A microphone on the left, three bars of sound at its lower right.
            QPainterPath mic;
            mic.addRoundedRect(QRectF(6, 2.5, 6, 10.5), 3, 3);
            mic.moveTo(3, 10);
            // The curve's lowest point is y 15.625, halfway along, so the stem starting at 16
            // meets it within the pen's width.
            mic.cubicTo(3, 17.5, 15, 17.5, 15, 10);
            mic.addPath(line({ 9, 16 }, { 9, 20.5 }));
            stroke(p, mic, 1.7);
            QPainterPath room;
            room.addRoundedRect(QRectF(13.5, 10.5, 10, 12), 2, 2);
            clear(p, room);
            QPainterPath wave;
            const qreal heights[] = { 4, 9, 6 };
            for (int i = 0; i < 3; ++i) {
                // The bars stand at x 15.5, 18.5 and 21.5, centred on y 16.5; the middle one runs
                // from 12 to 21.
                const qreal x = 15.5 + i * 3;
                wave.addPath(line({ x, 16.5 - heights[i] / 2 }, { x, 16.5 + heights[i] / 2 }));
            }
            stroke(p, wave, 1.7);
        });
    });
}
