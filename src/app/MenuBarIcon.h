#pragma once

#include "app/StatusItem.h"

#include <QColor>
#include <QImage>
#include <optional>

// The tray artwork: a stopwatch silhouette, drawn in one colour like a
// template image, so the gauge fill can follow its shape.
QImage menuBarIcon(int pixelSize, const QColor& color);

// The gauge: the silhouette faintly (more faintly the fuller it is) with the
// bottom `fraction` of it filled by a gradient of `color` (none: `labelColor`).
QImage makeMenuBarFillIcon(
    const std::optional<QColor>& color, double fraction, int pixelSize, const QColor& labelColor);

// The whole tray icon for an appearance: the icon, with the title drawn over
// its lower part (or alone, centred, when there is no icon). Square, since
// trays give each icon a square slot.
QImage renderTrayIcon(const StatusItemAppearance& appearance, int pixelSize, const QColor& labelColor);
