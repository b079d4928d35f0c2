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
    QPainterPath body;
    body.addRoundedRect(QRectF(2.5, 10.5, 19, 9), 4.5, 4.5);
    return body.united(circle(8.5, 11.5, 4.5)).united(circle(14.5, 9.5, 5.8));
}

// The cloud with `mark` knocked out of it.
void cloudWith(QPainter& p, const QPainterPath& mark, qreal width = 2.0)
{
    fill(p, cloud());
    clear(p, mark, width);
}

} // namespace

void registerSettingsSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Symbols::add(QStringLiteral("arrow.down.circle.fill"), [](QPainter& p) {
            QPainterPath arrow;
            arrow.moveTo(12, 6.5);
            arrow.lineTo(12, 17);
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
            mark.addPath(line({ 12, 17.2 }, { 12, 17.3 }));
            cloudWith(p, mark);
        });
        Symbols::add(QStringLiteral("bolt.horizontal.icloud.fill"), [](QPainter& p) {
            cloudWith(p, polyline({ { 7.5, 15.5 }, { 10.5, 12.8 }, { 13.5, 15.5 }, { 16.5, 12.8 } }), 1.8);
        });
        Symbols::add(QStringLiteral("arrow.triangle.2.circlepath.icloud.fill"), [](QPainter& p) {
            QPainterPath mark;
            mark.arcMoveTo(QRectF(8.5, 11, 7, 7), 160);
            mark.arcTo(QRectF(8.5, 11, 7, 7), 160, -250);
            cloudWith(p, mark, 1.6);
        });
        Symbols::add(QStringLiteral("icloud.slash.fill"), [](QPainter& p) {
            fill(p, cloud());
            const QPainterPath slash = line({ 4, 4 }, { 20, 20 });
            clear(p, slash, 4.5);
            stroke(p, slash, 2.0);
        });
        Symbols::add(QStringLiteral("person.crop.circle.badge.exclamationmark"), [](QPainter& p) {
            const QPainterPath face = circle(10.5, 13, 8.5);
            stroke(p, face, 1.8);
            fill(p, circle(10.5, 10.5, 3));
            fill(p, circle(10.5, 20.5, 5.5).intersected(face));
            // The badge, cut free of the face.
            clear(p, circle(18.5, 5.5, 5.5));
            fill(p, circle(18.5, 5.5, 4.5));
            QPainterPath mark = line({ 18.5, 3.2 }, { 18.5, 6 });
            mark.addPath(line({ 18.5, 8.1 }, { 18.5, 8.2 }));
            clear(p, mark, 1.6);
        });
    });
}
