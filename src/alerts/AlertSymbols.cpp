/*
 * Registers one extra line-drawn symbol with the shared symbol set, as a painter callback that
 * takes its colour from the current pen.
 */
#include "alerts/AlertSymbols.h"

#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>

void ensureAlertSymbols()
{
    // A function-local static is initialised once, even with several threads calling, so later
    // calls register nothing.
    static const bool added = [] {
        // A calendar page with a round badge holding an exclamation mark.
        Symbols::add(QStringLiteral("calendar.badge.exclamationmark"), [](QPainter& p) {
            // Read before the pen is replaced and then switched off, because the badge still needs
            // this colour for its fill.
            const QColor ink = p.pen().color();
            QPainterPath page;
            page.moveTo(13, 20.5);
            page.lineTo(6, 20.5);
            page.quadTo(3.5, 20.5, 3.5, 18);
            page.lineTo(3.5, 7.5);
            page.quadTo(3.5, 5, 6, 5);
            page.lineTo(18, 5);
            page.quadTo(20.5, 5, 20.5, 7.5);
            // The outline stays open at the lower right, ending at y 11.5 here and x 13 below,
            // where the badge spans 12.8 to 23.2.
            page.lineTo(20.5, 11.5);
            page.moveTo(3.5, 9.5);
            page.lineTo(20.5, 9.5);
            page.moveTo(8, 3);
            page.lineTo(8, 6.5);
            page.moveTo(16, 3);
            page.lineTo(16, 6.5);
            p.save();
            p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(page);
            // The badge: a filled disc with the mark knocked out.
            QPainterPath badge;
            badge.addEllipse(QPointF(18, 18), 5.2, 5.2);
            QPainterPath mark;
            mark.addRoundedRect(QRectF(17.2, 14.6, 1.6, 4.4), 0.8, 0.8);
            mark.addEllipse(QPointF(18, 21), 0.95, 0.95);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(badge.subtracted(mark));
            p.restore();
        });
        return true;
    }();
    (void)added;
}
