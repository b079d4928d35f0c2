#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

// Where the lines and block edges of an hour grid land on a grabbed picture,
// read off one pixel column by colour: a grid test compares the row of a
// time's line with the top edge of a block starting at that time.
namespace gridpixels {

// The largest difference of one channel between two pixels, opacity
// included: a grid may be grabbed on a clear background.
inline int difference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
        std::abs(qAlpha(a) - qAlpha(b)) });
}

// How red a pixel is beyond its other channels: the now line's ink.
inline double redness(QRgb pixel) { return std::max(0, qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel))); }

// The row of the line drawn between rows `from` and `to` of column `x`, its
// rows weighted by `ink`; nothing when no row has any.
inline std::optional<double> lineRow(
    const QImage& image, int x, int from, int to, const std::function<double(QRgb)>& ink)
{
    double sum = 0;
    double weighted = 0;
    for (int y = std::max(from, 0); y < std::min(to, image.height()); ++y) {
        double w = ink(image.pixel(x, y));
        if (w < 2) // antialiasing and rounding, not a line
            w = 0;
        sum += w;
        weighted += w * y;
    }
    if (sum <= 0)
        return std::nullopt;
    return weighted / sum;
}

// The same for a line whose ink is anything other than the colour of row
// `from`, which must be clear of lines.
inline std::optional<double> lineRow(const QImage& image, int x, int from, int to)
{
    const QRgb background = image.pixel(x, from);
    return lineRow(image, x, from, to, [background](QRgb p) { return double(difference(p, background)); });
}

// The first row between `from` and `to` of column `x` where `with` clearly
// differs from `without`: the top edge of what was drawn only in `with`.
inline std::optional<int> topEdge(const QImage& with, const QImage& without, int x, int from, int to)
{
    for (int y = std::max(from, 0); y < std::min({ to, with.height(), without.height() }); ++y)
        if (difference(with.pixel(x, y), without.pixel(x, y)) > 8)
            return y;
    return std::nullopt;
}

// The last such row: the bottom edge of what `with` adds (its shadow included).
inline std::optional<int> bottomEdge(const QImage& with, const QImage& without, int x, int from, int to)
{
    for (int y = std::min({ to, with.height(), without.height() }) - 1; y >= std::max(from, 0); --y)
        if (difference(with.pixel(x, y), without.pixel(x, y)) > 8)
            return y;
    return std::nullopt;
}

// A time whose line a test looks for: its row in the grid's geometry (in
// the picture's pixels), and whether its line is the red now line.
struct Mark {
    QString what;
    double y = 0;
    bool nowLine = false;
};

// Each mark whose line (in `without`, the grid without blocks) and the top
// edge of the block starting at its time (what `with` adds) lie more than a
// pixel apart along column `x`, one line each. Lines are looked for within
// ten rows of their time, so marks should lie farther apart than that,
// except the now line, found by its colour.
inline QStringList misplaced(const QImage& with, const QImage& without, int x, const QList<Mark>& marks)
{
    QStringList problems;
    for (const Mark& mark : marks) {
        const int from = int(std::floor(mark.y)) - 10;
        const int to = int(std::ceil(mark.y)) + 11;
        const std::optional<double> line
            = mark.nowLine ? lineRow(without, x, from, to, redness) : lineRow(without, x, from, to);
        const std::optional<int> edge = topEdge(with, without, x, from, to);
        if (!line || !edge)
            problems << QStringLiteral("%1: no %2 found near row %3")
                            .arg(mark.what, line ? QStringLiteral("block edge") : QStringLiteral("line"))
                            .arg(mark.y);
        else if (std::abs(*line - *edge) > 1.0)
            problems << QStringLiteral("%1: line on row %2, block begins on row %3 (time at %4)")
                            .arg(mark.what)
                            .arg(*line, 0, 'f', 1)
                            .arg(*edge)
                            .arg(mark.y, 0, 'f', 1);
    }
    return problems;
}

} // namespace gridpixels
