/*
 * Puts three vector-drawn icons into the symbol registry, each as a name paired with a function
 * that draws it through a QPainter. Names already registered keep their existing drawing.
 */
#include "panes/templates/TemplateSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

void addIfMissing(const QString& name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

QPainterPath roundedSquare(const QRectF& box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

} // namespace

void registerTemplateSymbols()
{
    static std::once_flag once;
    // Repeat calls do nothing, and a concurrent caller waits here until the first has finished
    // registering.
    std::call_once(once, [] {
        addIfMissing(QStringLiteral("pause.circle.fill"), [](QPainter& p) {
            QPainterPath bars = line({ 9.5, 8 }, { 9.5, 16 });
            bars.addPath(line({ 14.5, 8 }, { 14.5, 16 }));
            discWith(p, bars, 2.4);
        });
        addIfMissing(QStringLiteral("rectangle.stack"), [](QPainter& p) {
            // The front card spans y 9 to 21; the lines above it shrink from 14 to 10 units wide,
            // so they read as cards receding behind.
            stroke(p, roundedSquare(QRectF(3, 9, 18, 12), 2.5), 1.8);
            stroke(p, line({ 5, 6 }, { 19, 6 }), 1.8);
            stroke(p, line({ 7, 3 }, { 17, 3 }), 1.8);
        });
        addIfMissing(QStringLiteral("plus.square.dashed"), [](QPainter& p) {
            QPen pen = linePen(p, 1.6);
            // QPen measures dashes in pen widths, so changing the width rescales the pattern too.
            pen.setDashPattern({ 2.2, 1.8 });
            p.save();
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
            p.restore();
            QPainterPath plus = line({ 12, 8 }, { 12, 16 });
            plus.addPath(line({ 8, 12 }, { 16, 12 }));
            stroke(p, plus, 1.8);
        });
    });
}
