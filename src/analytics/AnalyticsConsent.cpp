/*
 * Applies the answer given in the analytics consent window and works out that window's frame.
 */
#include "analytics/AnalyticsConsent.h"

#include "analytics/AnalyticsCollector.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <algorithm>

void applyConsentChoice(AnalyticsCollector& collector, Defaults& defaults, bool optIn)
{
    collector.setOptIn(optIn);
    settings::analyticsConsentShown.write(defaults, true);
}

QRect consentWindowGeometry(const std::optional<QRect>& screen, int contentHeight)
{
    const QRect area = screen.value_or(QRect(0, 0, 1440, 900));
    const int height = std::max(470, contentHeight);
    const QPoint middle(area.x() + area.width() / 2, area.y() + area.height() / 2);
    // Without a screen the middle is (720, 450), so a 470 high window starts at (480, 215).
    return QRect(middle - QPoint(240, height / 2), QSize(480, height));
}
