#include "app/MenuBarIcon.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace {

QPainterPath stopwatchPath(qreal s)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Dial.
    path.addEllipse(QPointF(s * 0.5, s * 0.57), s * 0.40, s * 0.40);
    // Crown and its stem.
    path.addRoundedRect(QRectF(s * 0.38, s * 0.02, s * 0.24, s * 0.09), s * 0.03, s * 0.03);
    path.addRect(QRectF(s * 0.455, s * 0.08, s * 0.09, s * 0.12));
    // Side button.
    QTransform turn;
    turn.translate(s * 0.5, s * 0.57);
    turn.rotate(45);
    QPainterPath button;
    button.addRoundedRect(QRectF(-s * 0.05, -s * 0.50, s * 0.10, s * 0.10), s * 0.02, s * 0.02);
    path.addPath(turn.map(button));
    return path;
}

// The colour mixed toward black or white by `amount`.
QColor mixed(const QColor& color, const QColor& toward, double amount)
{
    const QColor a = color.toRgb();
    const QColor b = toward.toRgb();
    const auto mix = [amount](float x, float y) { return float(x + (y - x) * amount); };
    return QColor::fromRgbF(
        mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), a.alphaF());
}

// The artwork a running clock redraws every second is the same each time:
// the silhouettes and the halo ring are kept per size and colour. Per
// thread, as images may be drawn on any.
template <typename Key, typename Value, typename Make> Value cached(QHash<Key, Value>& cache, const Key& key, Make make)
{
    // A handful of sizes and colours at a time; a new theme or tray starts over.
    constexpr qsizetype kept = 16;
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    if (cache.size() >= kept)
        cache.clear();
    return *cache.insert(key, make());
}

QImage drawSilhouette(int pixelSize, const QColor& color)
{
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(stopwatchPath(pixelSize));
    return image;
}

} // namespace

QImage menuBarIcon(int pixelSize, const QColor& color)
{
    thread_local QHash<std::pair<int, QRgb>, QImage> silhouettes;
    return cached(silhouettes, std::pair(pixelSize, color.rgba()), [&] { return drawSilhouette(pixelSize, color); });
}

QImage makeMenuBarFillIcon(const std::optional<QColor>& color, double fraction, int pixelSize, const QColor& labelColor)
{
    const qreal s = pixelSize;
    const double f = std::clamp(fraction, 0.0, 1.0);
    const QColor base = color.value_or(labelColor);
    const QImage shape = menuBarIcon(pixelSize, labelColor);

    QImage fill(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    if (f > 0) {
        QPainter p(&fill);
        const QRectF rect(0, s - f * s, s, f * s);
        QColor bottom = mixed(base, Qt::black, 0.12);
        bottom.setAlphaF(0.82f);
        QColor top = mixed(base, Qt::white, 0.32);
        top.setAlphaF(0.96f);
        QLinearGradient gradient(rect.bottomLeft(), rect.topLeft());
        gradient.setColorAt(0, bottom);
        gradient.setColorAt(1, top);
        p.fillRect(rect, gradient);
        // Cut the fill to the icon's shape.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, shape);
    }

    QImage result(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setOpacity(0.15 + (1.0 - f) * 0.1);
    p.drawImage(0, 0, shape);
    p.setOpacity(1.0);
    p.drawImage(0, 0, fill);
    return result;
}

namespace {

QFont trayFont(bool mediumWeight)
{
    QFont font;
    font.setStyleHint(QFont::Monospace);
    font.setFamily(QStringLiteral("monospace"));
    font.setWeight(mediumWeight ? QFont::DemiBold : QFont::Normal);
    return font;
}

struct FitKey {
    QString shape;
    QString font;
    int largest;
    int width;
    friend bool operator==(const FitKey&, const FitKey&) = default;
};
size_t qHash(const FitKey& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.shape, k.font, k.largest, k.width);
}

bool fits(QFont font, int size, const QString& text, qreal width)
{
    font.setPixelSize(size);
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

// The full title's band: the lower half over an icon, the middle without one.
QRectF titleBand(const StatusItemAppearance& appearance, int pixelSize)
{
    const bool withIcon = appearance.image != StatusItemAppearance::Image::none;
    return withIcon ? QRectF(0, pixelSize * 0.52, pixelSize, pixelSize * 0.48)
                    : QRectF(0, pixelSize * 0.2, pixelSize, pixelSize * 0.6);
}

int gaugeStep(double fraction) { return qRound(std::clamp(fraction, 0.0, 1.0) * gaugeSteps); }

std::optional<QRgb> gaugeRgb(const std::optional<QColor>& color)
{
    return color ? std::optional(color->rgba()) : std::nullopt;
}

QImage iconImage(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    switch (appearance.image) {
    case StatusItemAppearance::Image::gauge: {
        // Drawn from the steps, so that equal keys draw equal images.
        const std::optional<QRgb> rgb = gaugeRgb(appearance.gaugeColor);
        return makeMenuBarFillIcon(rgb ? std::optional(QColor::fromRgba(*rgb)) : std::nullopt,
            double(gaugeStep(appearance.gaugeFraction)) / gaugeSteps, pixelSize, labelColor);
    }
    case StatusItemAppearance::Image::templateIcon:
        return menuBarIcon(pixelSize, labelColor);
    case StatusItemAppearance::Image::none:
        break;
    }
    return {};
}

// A colour of the opposite lightness, for halos that keep a shape readable.
QColor haloFor(const QColor& color, int alpha)
{
    return color.lightnessF() > 0.5f ? QColor(0, 0, 0, alpha) : QColor(255, 255, 255, alpha);
}

// The halo: the silhouette in the opposite lightness, nudged round the
// icon, with the silhouette itself cut out.
QImage haloRing(int pixelSize, const QColor& labelColor)
{
    QImage canvas(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage ring = menuBarIcon(pixelSize, haloFor(labelColor, 150));
    const int step = std::max(1, pixelSize / 24);
    QPainter p(&canvas);
    for (const QPoint offset : { QPoint(-step, 0), QPoint(step, 0), QPoint(0, -step), QPoint(0, step) })
        p.drawImage(offset, ring);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.drawImage(0, 0, menuBarIcon(pixelSize, Qt::black));
    return canvas;
}

} // namespace

int fittedPixelSize(const QFont& font, const QString& text, const QRectF& band)
{
    const int largest = std::max(1, int(band.height()));
    const qreal width = band.width() * 0.98;
    // A clock's text keeps its shape from second to second: the size found
    // for the same shape is checked with one measure instead of searched
    // (digits share one width in the fonts asked for; where they do not, a
    // size that still fits may come out a pixel small).
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit())
            c = QLatin1Char('0');
    // In a fixed-pitch font every text of a shape has its width: the size
    // found holds without a measure, which is most of a tick's drawing.
    struct Fit {
        int size;
        bool fixedPitch;
    };
    thread_local QHash<FitKey, Fit> found;
    // A font's key is spelled out with its sizes as decimals: worth doing
    // once per font, not every second.
    thread_local std::pair<QFont, QString> lastFont;
    if (lastFont.second.isEmpty() || !(lastFont.first == font))
        lastFont = { font, font.key() };
    const FitKey key { shape, lastFont.second, largest, int(width * 64) };
    if (const auto it = found.constFind(key); it != found.cend()) {
        const int size = it->size;
        if (size == 1 || it->fixedPitch || fits(font, size, text, width))
            return size;
    }
    // Text widens with its size: one measure at the largest size gives a
    // close first guess, a step or two from the answer (each size measured
    // loads a font engine, the first render's largest cost).
    QFont sized = font;
    sized.setPixelSize(largest);
    const qreal advance = QFontMetricsF(sized).horizontalAdvance(text);
    int size = largest;
    if (advance > width && largest > 1) {
        size = std::clamp(int(largest * width / advance), 1, largest - 1);
        if (fits(font, size, text, width)) {
            while (size + 1 < largest && fits(font, size + 1, text, width))
                ++size;
        } else {
            while (size > 1 && !fits(font, size, text, width))
                --size;
        }
    }
    if (found.size() >= 64)
        found.clear();
    found.insert(key, { size, QFontInfo(sized).fixedPitch() });
    return size;
}

TrayIconKey panelIconKey(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    TrayIconKey key;
    key.pixelSize = pixelSize;
    key.labelColor = labelColor;
    key.image = appearance.image;
    if (appearance.image == StatusItemAppearance::Image::gauge) {
        key.gaugeStep = gaugeStep(appearance.gaugeFraction);
        key.gaugeColor = gaugeRgb(appearance.gaugeColor);
    }
    return key;
}

TrayIconKey trayIconKey(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    TrayIconKey key = panelIconKey(appearance, pixelSize, labelColor);
    if (appearance.title.isEmpty())
        return key;
    key.compact = trayIconUsesCompactTitle(appearance, pixelSize);
    key.text = key.compact ? appearance.compactTitle : appearance.title;
    key.mediumWeight = appearance.mediumWeight;
    key.tint = appearance.tint;
    return key;
}

bool trayIconUsesCompactTitle(const StatusItemAppearance& appearance, int pixelSize)
{
    if (appearance.title.isEmpty() || appearance.compactTitle.isEmpty())
        return false;
    return fittedPixelSize(trayFont(appearance.mediumWeight), appearance.title, titleBand(appearance, pixelSize))
        < legibleTextPixels;
}

QImage renderTrayIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    QImage canvas(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const bool compact = trayIconUsesCompactTitle(appearance, pixelSize);
    const QImage icon = renderPanelIcon(appearance, pixelSize, labelColor);
    if (!icon.isNull()) {
        // Under a large compact title the icon steps back.
        p.setOpacity(compact ? 0.45 : 1.0);
        p.drawImage(0, 0, icon);
        p.setOpacity(1.0);
    }
    if (appearance.title.isEmpty())
        return canvas;

    const QString text = compact ? appearance.compactTitle : appearance.title;
    const QRectF band
        = compact ? QRectF(0, pixelSize * 0.08, pixelSize, pixelSize * 0.84) : titleBand(appearance, pixelSize);
    QFont font = trayFont(compact || appearance.mediumWeight);
    font.setPixelSize(fittedPixelSize(font, text, band));

    const QColor color = statusTintColor(appearance.tint, labelColor);
    // A halo of the opposite lightness keeps the text readable on any panel:
    // the text in that colour nudged all round under it. The text is laid
    // out once and its glyphs drawn nine times from the glyph cache; shaping
    // it for every nudge, or stroking the outlines, costs a running clock
    // more than the rest of its icon every second.
    const QColor halo = haloFor(color, 190);
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const QFontMetricsF metrics(font);
    const qreal width = line.naturalTextWidth();
    const QPointF origin(band.center().x() - width / 2, band.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    // The runs' positions are from the layout's top, not the baseline.
    const QPointF topLeft = origin - QPointF(0, line.ascent());
    const auto drawRuns = [&runs](QPainter& painter, const QPointF& at) {
        for (const QGlyphRun& run : runs)
            painter.drawGlyphRun(at, run);
    };
    // Opaque on a layer of its own first, so the overlaps do not add up.
    QImage haloLayer(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    haloLayer.fill(Qt::transparent);
    {
        QPainter h(&haloLayer);
        QColor opaque = halo;
        opaque.setAlpha(255);
        h.setPen(opaque);
        const qreal reach = std::max(0.75, pixelSize / 40.0);
        const qreal diagonal = reach * 0.7071;
        for (const QPointF nudge : { QPointF(-reach, 0), QPointF(reach, 0), QPointF(0, -reach), QPointF(0, reach),
                 QPointF(-diagonal, -diagonal), QPointF(diagonal, -diagonal), QPointF(-diagonal, diagonal),
                 QPointF(diagonal, diagonal) })
            drawRuns(h, topLeft + nudge);
    }
    p.setOpacity(halo.alphaF());
    p.drawImage(0, 0, haloLayer);
    p.setOpacity(1.0);
    p.setPen(color);
    drawRuns(p, topLeft);
    return canvas;
}

QImage renderPanelIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    QImage canvas(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage icon = iconImage(appearance, pixelSize, labelColor);
    if (icon.isNull())
        return canvas;
    thread_local QHash<std::pair<int, QRgb>, QImage> halos;
    canvas = cached(halos, std::pair(pixelSize, labelColor.rgba()), [&] { return haloRing(pixelSize, labelColor); });
    QPainter p(&canvas);
    p.drawImage(0, 0, icon);
    return canvas;
}
