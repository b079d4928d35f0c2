/*
 * Registers three folder glyphs by name with Symbols, each as a function that paints it on demand.
 * All of them stroke the same folder outline, and two add a mark inside it.
 */
#include "panes/lists/ListPaneSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

namespace {

// The closed outline spans x 3 to 21 and y 5 to 19.5, with the tab at the upper left. Marks must
// stay below the body's top edge at y 7.5.
QPainterPath folder()
{
    QPainterPath path(QPointF(3, 7));
    path.quadTo(3, 5, 5, 5);
    path.lineTo(9.5, 5);
    path.lineTo(11.5, 7.5);
    path.lineTo(19, 7.5);
    path.quadTo(21, 7.5, 21, 9.5);
    path.lineTo(21, 17.5);
    path.quadTo(21, 19.5, 19, 19.5);
    path.lineTo(5, 19.5);
    path.quadTo(3, 19.5, 3, 17.5);
    path.closeSubpath();
    return path;
}

// A name that is already registered keeps its painter.
void addIfMissing(const QString& name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

} // namespace

void registerListPaneSymbols()
{
    // Each pane calls this from its constructor; the flag lets only the first call register.
    static std::once_flag once;
    std::call_once(once, [] {
        addIfMissing(QStringLiteral("folder"), [](QPainter& p) { stroke(p, folder(), 1.8); });
        addIfMissing(QStringLiteral("folder.badge.plus"), [](QPainter& p) {
            stroke(p, folder(), 1.8);
            QPainterPath plus = line({ 12, 10.5 }, { 12, 16.5 });
            plus.addPath(line({ 9, 13.5 }, { 15, 13.5 }));
            stroke(p, plus, 1.8);
        });
        addIfMissing(QStringLiteral("folder.badge.questionmark"), [](QPainter& p) {
            stroke(p, folder(), 1.8);
            QPainterPath mark(QPointF(10, 11.5));
            mark.quadTo(10, 9.8, 12, 9.8);
            mark.quadTo(14, 9.8, 14, 11.5);
            mark.quadTo(14, 12.8, 12, 13.6);
            mark.lineTo(12, 14.6);
            stroke(p, mark, 1.6);
            // A stem just 0.05 long under a pen 2.2 wide comes out as the dot.
            stroke(p, line({ 12, 17 }, { 12, 17.05 }), 2.2);
        });
    });
}
