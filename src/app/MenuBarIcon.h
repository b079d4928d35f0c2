#pragma once

#include "app/StatusItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <optional>

// The tray artwork: a stopwatch silhouette, drawn in one colour like a
// template image, so the gauge fill can follow its shape.
QImage menuBarIcon(int pixelSize, const QColor& color);

// The gauge: the silhouette faintly (more faintly the fuller it is) with the
// bottom `fraction` of it filled by a gradient of `color` (none: `labelColor`).
QImage makeMenuBarFillIcon(
    const std::optional<QColor>& color, double fraction, int pixelSize, const QColor& labelColor);

// Text drawn smaller than this many pixels is no longer read at a glance.
inline constexpr int legibleTextPixels = 11;

// The whole tray icon for an appearance, for a tray that shows no text of
// its own: the icon (haloed as for a panel), with the title drawn over its
// lower part (or alone,
// centred, when there is no icon). When the title would come out smaller
// than `legibleTextPixels`, the compact title is drawn instead, as large as
// the square allows, over a fainter icon. Square, since trays give each icon
// a square slot.
QImage renderTrayIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor);

// The largest pixel size, at most the band's height, at which `text` in
// `font` fits the band's width.
int fittedPixelSize(const QFont& font, const QString& text, const QRectF& band);

// Whether `renderTrayIcon` falls back to the compact title at this size.
bool trayIconUsesCompactTitle(const StatusItemAppearance& appearance, int pixelSize);

// A gauge is drawn in steps: its fraction in 1/256ths, its colour in 8 bits
// a channel. Finer changes do not show at a tray's sizes, and a running
// block's gauge would otherwise come out a little different every second.
inline constexpr int gaugeSteps = 256;

// What an icon is drawn from: equal keys draw equal images, so a tray sets
// its icon again only when its key changes (a countdown shown in minutes,
// once a minute and at the gauge's steps).
struct TrayIconKey {
    int pixelSize = 0;
    QColor labelColor;
    StatusItemAppearance::Image image = StatusItemAppearance::Image::none;
    int gaugeStep = 0;
    std::optional<QRgb> gaugeColor;
    // The text drawn into the icon; none in a panel's icon.
    QString text;
    bool compact = false;
    bool mediumWeight = false;
    StatusTint tint = StatusTint::label;
    friend bool operator==(const TrayIconKey&, const TrayIconKey&) = default;
};
// The key of `renderTrayIcon`.
TrayIconKey trayIconKey(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor);
// The key of `renderPanelIcon`.
TrayIconKey panelIconKey(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor);

// The icon alone (no text), for a panel that draws the title beside it,
// ringed by a thin halo of the opposite lightness so that it shows on light
// and dark panels alike.
QImage renderPanelIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor);
