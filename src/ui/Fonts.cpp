/*
 * Builds each font by putting a pixel size and weight on a copy of the application or fixed-width
 * system font, and each signal colour from fixed RGB values.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

QFont sized(QFont font, qreal px, QFont::Weight weight)
{
    // Qt rejects pixel sizes below 1, so 0.3 becomes 1; 12.5 rounds to 13.
    font.setPixelSize(qMax(1, qRound(px)));
    font.setWeight(weight);
    return font;
}

const QString& roundedFamily()
{
    // Looked up on the first call only; the first installed name wins, and empty means none is.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : { "Nunito", "Varela Round", "M PLUS Rounded 1c", "Quicksand", "Comfortaa" })
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QString();
    }();
    return family;
}

} // namespace

namespace fonts {

QFont system(qreal px, QFont::Weight weight) { return sized(QGuiApplication::font(), px, weight); }

QFont rounded(qreal px, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    // The interface family stays second, for glyphs the rounded one lacks.
    if (!roundedFamily().isEmpty())
        font.setFamilies({ roundedFamily(), font.family() });
    return sized(font, px, weight);
}

QFont monospaced(qreal px, QFont::Weight weight)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), px, weight);
}

} // namespace fonts

namespace systemcolor {

QColor green() { return QColor(52, 199, 89); }
QColor red() { return QColor(255, 59, 48); }
QColor yellow() { return QColor(255, 204, 0); }
QColor orange() { return QColor(255, 149, 0); }

QColor withOpacity(QColor color, qreal opacity)
{
    // Scales the alpha already there: 0.5 at opacity 0.3 gives 0.15.
    color.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
    return color;
}

} // namespace systemcolor
