#include "app/MenuBarIcon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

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

} // namespace

QImage menuBarIcon(int pixelSize, const QColor& color)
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

// The largest pixel size, at most the band's height, at which `text` fits the band's width.
int fittedPixelSize(QFont font, const QString& text, const QRectF& band)
{
    int size = std::max(1, int(band.height()));
    font.setPixelSize(size);
    while (size > 1 && QFontMetricsF(font).horizontalAdvance(text) > band.width() * 0.98) {
        --size;
        font.setPixelSize(size);
    }
    return size;
}

// The full title's band: the lower half over an icon, the middle without one.
QRectF titleBand(const StatusItemAppearance& appearance, int pixelSize)
{
    const bool withIcon = appearance.image != StatusItemAppearance::Image::none;
    return withIcon ? QRectF(0, pixelSize * 0.52, pixelSize, pixelSize * 0.48)
                    : QRectF(0, pixelSize * 0.2, pixelSize, pixelSize * 0.6);
}

QImage iconImage(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    switch (appearance.image) {
    case StatusItemAppearance::Image::gauge:
        return makeMenuBarFillIcon(appearance.gaugeColor, appearance.gaugeFraction, pixelSize, labelColor);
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

} // namespace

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
    // A halo of the opposite lightness keeps the text readable on any panel.
    const QColor halo = haloFor(color, 190);
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const QPointF origin(band.center().x() - width / 2, band.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    path.addText(origin, font, text);
    p.setPen(QPen(halo, std::max(1.5, pixelSize / 20.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    return canvas;
}

QImage renderPanelIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    QImage canvas(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage icon = iconImage(appearance, pixelSize, labelColor);
    if (icon.isNull())
        return canvas;
    // The halo: the silhouette in the opposite lightness, nudged round the icon.
    const QImage ring = menuBarIcon(pixelSize, haloFor(labelColor, 150));
    const int step = std::max(1, pixelSize / 24);
    QPainter p(&canvas);
    for (const QPoint offset : { QPoint(-step, 0), QPoint(step, 0), QPoint(0, -step), QPoint(0, step) })
        p.drawImage(offset, ring);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.drawImage(0, 0, menuBarIcon(pixelSize, Qt::black));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, icon);
    return canvas;
}
