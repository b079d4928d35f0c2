/*
 * Supplies five vector icons to the shared symbol registry, each as a name paired with a function
 * that paints it on a given QPainter. The painters build shapes from fixed coordinates and hand
 * them to the stroke, fill and clear helpers. They capture nothing and share no state, so one icon
 * can change without touching another.
 */
#include "drawer/TimelineSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

void registerTimelineSymbols()
{
    static std::once_flag once;
    // Later calls return without adding again; a concurrent first call waits until the adding is
    // done.
    std::call_once(once, [] {
        Symbols::add(QStringLiteral("note.text.badge.plus"), [](QPainter& p) {
            QPainterPath note;
            note.addRoundedRect(QRectF(3, 4.5, 14, 16), 2.5, 2.5);
            for (qreal y : { 9.5, 13.0, 16.5 })
                note.addPath(line({ 6.5, y }, { 13.5, y }));
            stroke(p, note, 1.7);
            // The plus lies wholly inside this circle (arms of 3.5, radius 5.5), so it has to be
            // drawn after the clearing.
            clear(p, circle(18, 6, 5.5), 1);
            QPainterPath plus = line({ 18, 2.5 }, { 18, 9.5 });
            plus.addPath(line({ 14.5, 6 }, { 21.5, 6 }));
            stroke(p, plus, 1.8);
        });
        Symbols::add(QStringLiteral("waveform.badge.mic"), [](QPainter& p) {
            // Three bars of sound on the left, a microphone on the right.
            QPainterPath wave;
            const qreal heights[] = { 6, 12, 8 };
            for (int i = 0; i < 3; ++i) {
                const qreal x = 3.5 + i * 3.5;
                // Bars are centred on y = 12: the middle one, 12 high, runs from 6 to 18 at x = 7.
                wave.addPath(line({ x, 12 - heights[i] / 2 }, { x, 12 + heights[i] / 2 }));
            }
            stroke(p, wave, 1.8);
            QPainterPath mic;
            mic.addRoundedRect(QRectF(15.5, 3.5, 5, 10), 2.5, 2.5);
            mic.moveTo(13.5, 11.5);
            // The curve dips to about y = 16.4 at x = 18, where the stem below starts.
            mic.cubicTo(13.5, 18, 22.5, 18, 22.5, 11.5);
            mic.addPath(line({ 18, 16.5 }, { 18, 20.5 }));
            stroke(p, mic, 1.7);
        });
        Symbols::add(QStringLiteral("stopwatch"), [](QPainter& p) {
            QPainterPath path = circle(12, 13.5, 8);
            path.addPath(line({ 12, 13.5 }, { 14.5, 10 }));
            path.addPath(line({ 10, 2.5 }, { 14, 2.5 }));
            path.addPath(line({ 12, 2.5 }, { 12, 5.5 }));
            path.addPath(line({ 18.5, 6 }, { 20, 4.5 }));
            stroke(p, path);
        });
        Symbols::add(QStringLiteral("stop.circle.fill"), [](QPainter& p) {
            fill(p, circle(12, 12, 10));
            QPainterPath square;
            square.addRoundedRect(QRectF(8, 8, 8, 8), 1.5, 1.5);
            clear(p, square, 0.5);
        });
        Symbols::add(QStringLiteral("dot.radiowaves.left.and.right"), [](QPainter& p) {
            fill(p, circle(12, 12, 2.2));
            QPainterPath waves;
            for (qreal r : { 5.5, 9.5 }) {
                const QRectF box(12 - r, 12 - r, 2 * r, 2 * r);
                // Without this move, arcTo would draw a line from the previous arc's end. Angles
                // run counterclockwise from three o'clock, so -40 to 40 faces right and 140 to 220
                // faces left.
                waves.arcMoveTo(box, -40);
                waves.arcTo(box, -40, 80);
                waves.arcMoveTo(box, 140);
                waves.arcTo(box, 140, 80);
            }
            stroke(p, waves, 1.8);
        });
    });
}
