#include "ui/TextLines.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace textlines {

QStringList wrap(const QString& textArg, const QFont& font, double width, int maxLines, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    QString text = textArg;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (maxLines == 1 || width <= 0) {
        text.replace(QChar::LineSeparator, QLatin1Char(' '));
        return { metrics.elidedText(text, Qt::ElideRight, qMax(0.0, width)) };
    }
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            // The last allowed line takes the rest, elided.
            const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

double oneLineWidth(const QString& line, const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    double width = metrics.horizontalAdvance(line);
    const QString ink = line.trimmed();
    if (!ink.isEmpty())
        width += std::max(0.0, -metrics.rightBearing(ink.back()));
    return width;
}

} // namespace textlines
