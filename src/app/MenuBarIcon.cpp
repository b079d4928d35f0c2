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

QImage renderTrayIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor)
{
    QImage canvas(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    switch (appearance.image) {
    case StatusItemAppearance::Image::gauge:
        p.drawImage(0, 0, makeMenuBarFillIcon(appearance.gaugeColor, appearance.gaugeFraction, pixelSize, labelColor));
        break;
    case StatusItemAppearance::Image::templateIcon:
        p.drawImage(0, 0, menuBarIcon(pixelSize, labelColor));
        break;
    case StatusItemAppearance::Image::none:
        break;
    }

    if (appearance.title.isEmpty())
        return canvas;

    // The text band: the lower half over an icon, the whole square without one.
    const bool withIcon = appearance.image != StatusItemAppearance::Image::none;
    const QRectF band = withIcon ? QRectF(0, pixelSize * 0.52, pixelSize, pixelSize * 0.48)
                                 : QRectF(0, pixelSize * 0.2, pixelSize, pixelSize * 0.6);
    QFont font;
    font.setStyleHint(QFont::Monospace);
    font.setFamily(QStringLiteral("monospace"));
    font.setWeight(appearance.mediumWeight ? QFont::DemiBold : QFont::Normal);
    font.setPixelSize(std::max(6, int(band.height())));
    // Shrink until the text fits the width.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(appearance.title) > pixelSize * 0.98)
        font.setPixelSize(font.pixelSize() - 1);

    const QColor text = statusTintColor(appearance.tint, labelColor);
    // A halo of the opposite lightness keeps the text readable on any panel.
    const QColor halo = text.lightnessF() > 0.5f ? QColor(0, 0, 0, 190) : QColor(255, 255, 255, 190);
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(appearance.title);
    const QPointF origin(band.center().x() - width / 2, band.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    path.addText(origin, font, appearance.title);
    p.setPen(QPen(halo, std::max(1.5, pixelSize / 20.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(text);
    p.drawPath(path);
    return canvas;
}
