#include "calendars/views/ProviderSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {
// A small clock over the lower right corner, its face cleared out of what lies below.
void clockBadge(QPainter& p)
{
    clear(p, circle(17.5, 17.5, 6.2));
    QPainterPath clock = circle(17.5, 17.5, 5);
    clock.addPath(polyline({ { 17.5, 15 }, { 17.5, 17.7 }, { 19.3, 18.8 } }));
    stroke(p, clock, 1.6);
}
} // namespace

void registerProviderSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A filled disc with the letter G cut out of it.
        Symbols::add(QStringLiteral("g.circle.fill"), [](QPainter& p) {
            QPainterPath g;
            g.arcMoveTo(QRectF(7, 7, 10, 10), 40);
            g.arcTo(QRectF(7, 7, 10, 10), 40, 280);
            g.lineTo(12.5, 12);
            discWith(p, g, 2.2);
        });
        Symbols::add(QStringLiteral("envelope.badge.clock"), [](QPainter& p) {
            QPainterPath letter;
            letter.addRoundedRect(QRectF(2.5, 4.5, 17, 12.5), 2, 2);
            letter.addPath(polyline({ { 3, 6 }, { 11, 11.5 }, { 19, 6 } }));
            stroke(p, letter, 1.7);
            clockBadge(p);
        });
        // Another module may have drawn it already; the first one stays.
        if (!Symbols::has(QStringLiteral("calendar.badge.clock")))
            Symbols::add(QStringLiteral("calendar.badge.clock"), [](QPainter& p) {
                QPainterPath sheet;
                sheet.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
                sheet.addPath(line({ 3.5, 9.5 }, { 20.5, 9.5 }));
                sheet.addPath(line({ 8, 3 }, { 8, 6.5 }));
                sheet.addPath(line({ 16, 3 }, { 16, 6.5 }));
                stroke(p, sheet, 1.8);
                clockBadge(p);
            });
    });
}
