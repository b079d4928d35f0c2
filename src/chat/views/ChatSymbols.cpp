#include "chat/views/ChatSymbols.h"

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

} // namespace

void registerChatSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        addMissing(QStringLiteral("at"), [](QPainter& p) {
            stroke(p, circle(12, 12, 3.8), 1.9);
            QPainterPath outer;
            outer.moveTo(15.8, 9);
            outer.lineTo(15.8, 13.6);
            outer.cubicTo(15.8, 16.4, 20.5, 16.4, 20.5, 12);
            outer.arcTo(QRectF(3.5, 3.5, 17, 17), 0, 330);
            stroke(p, outer, 1.9);
        });
        addMissing(QStringLiteral("plus.circle"), [](QPainter& p) {
            stroke(p, circle(12, 12, 9.5), 1.8);
            stroke(p, line({ 12, 7.5 }, { 12, 16.5 }), 1.8);
            stroke(p, line({ 7.5, 12 }, { 16.5, 12 }), 1.8);
        });
        addMissing(QStringLiteral("text.bubble"), [](QPainter& p) {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(3, 4, 18, 13), 3.5, 3.5);
            stroke(p, bubble, 1.8);
            stroke(p, polyline({ { 7, 17 }, { 6, 21 }, { 11, 17 } }), 1.8);
            stroke(p, line({ 7.5, 8.8 }, { 16.5, 8.8 }), 1.6);
            stroke(p, line({ 7.5, 12.4 }, { 13.5, 12.4 }), 1.6);
        });
        addMissing(QStringLiteral("doc.on.doc"), [](QPainter& p) {
            QPainterPath back;
            back.addRoundedRect(QRectF(8, 3, 12, 15), 2.2, 2.2);
            stroke(p, back, 1.7);
            QPainterPath front;
            front.addRoundedRect(QRectF(4, 7, 12, 15), 2.2, 2.2);
            clear(p, front, 1.7);
            stroke(p, front, 1.7);
        });
        addMissing(QStringLiteral("person.fill"), [](QPainter& p) {
            fill(p, circle(12, 7.5, 4.5));
            QPainterPath body;
            body.moveTo(3.5, 21);
            body.cubicTo(3.5, 15, 7.5, 13.5, 12, 13.5);
            body.cubicTo(16.5, 13.5, 20.5, 15, 20.5, 21);
            body.closeSubpath();
            fill(p, body);
        });
    });
}
