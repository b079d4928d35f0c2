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
    });
}
