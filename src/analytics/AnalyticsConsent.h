#pragma once

#include <QRect>
#include <optional>

class AnalyticsCollector;
class Defaults;

// What "Continue" in the consent window does: applies the switch to the
// collector (off also empties its queue) and records that the window was
// shown, so it does not come back at the next launch.
void applyConsentChoice(AnalyticsCollector& collector, Defaults& defaults, bool optIn);

// The consent window's frame: 480 × 470 (taller when its texts need more
// room in the desktop's fonts), centred on the screen, or on a 1440 × 900
// area at the origin when there is no screen.
QRect consentWindowGeometry(const std::optional<QRect>& screen, int contentHeight = 470);
