#include "settings/SettingsSymbols.h"

#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <mutex>

using namespace symbolart;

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
        Symbols::add(QStringLiteral("exclamationmark.circle.fill"), [](QPainter& p) {
            QPainterPath mark;
            mark.moveTo(12, 6.5);
            mark.lineTo(12, 13);
            // A zero-length segment with round caps draws the dot.
            mark.moveTo(12, 17);
            mark.lineTo(12, 17.01);
            discWith(p, mark, 2.4);
        });
    });
}
