/*
 * Maps the theme choice to and from its stored text, and works out two values for the appearance
 * settings: the opacity label and the place of the colour dialog. The theme functions go through
 * one table of texts, and the other two are pure calculations.
 */
#include "settings/panel/AppearanceSettings.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <algorithm>
#include <cmath>

namespace settingstheme {

namespace {
    // Indexed by the enum's value, so the order must match SettingsTheme. These texts are stored:
    // after changing one, a setting saved with the old text reads as System.
    const char* const kRawValues[]
        = { "System", "Light", "Dark", "Dracula", "Nord", "Solarized Dark", "Solarized Light", "Custom" };
}

QList<SettingsTheme> allCases()
{
    return { SettingsTheme::system, SettingsTheme::light, SettingsTheme::dark, SettingsTheme::dracula,
        SettingsTheme::nord, SettingsTheme::solarizedDark, SettingsTheme::solarizedLight, SettingsTheme::custom };
}

QString rawValue(SettingsTheme theme) { return QString::fromLatin1(kRawValues[int(theme)]); }

std::optional<SettingsTheme> fromRawValue(const QString& raw)
{
    for (SettingsTheme theme : allCases()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

SettingsTheme selected(const Defaults& defaults)
{
    return fromRawValue(settings::selectedTheme.read(defaults)).value_or(SettingsTheme::system);
}

void select(Defaults& defaults, SettingsTheme theme) { settings::selectedTheme.write(defaults, rawValue(theme)); }

} // namespace settingstheme

namespace appearance {

// In binary, 0.58 * 100 comes out just under 58; the tolerance lifts it over before the floor.
QString opacityPercentText(double opacity)
{
    // The tolerance is far below a hundredth, so 0.576 still reads 57.
    const double percent = std::floor(opacity * 100.0 + 1e-7);
    return QStringLiteral("%1%").arg(qint64(percent));
}

QPoint colorPanelPosition(const QRect& windowFrame, const QSize& panelSize, const QRect& workArea)
{
    constexpr int gap = 10;
    const int areaEnd = workArea.x() + workArea.width();
    const int rightX = windowFrame.x() + windowFrame.width() + gap;
    const int leftX = windowFrame.x() - gap - panelSize.width();
    // In a work area from 0 to 1920, a window from 200 to 1700 and a panel 300 wide fit on neither
    // side. The right has 220 free against 200, so x becomes 1920 - 300 = 1620. A tie goes right.
    int x = rightX;
    if (rightX + panelSize.width() > areaEnd) {
        if (leftX >= workArea.x())
            x = leftX;
        else if (areaEnd - (windowFrame.x() + windowFrame.width()) >= windowFrame.x() - workArea.x())
            x = areaEnd - panelSize.width();
        else
            x = workArea.x();
    }
    const int y = windowFrame.y() + windowFrame.height() / 2 - panelSize.height() / 2;
    // The start is applied last, so it wins when the panel is longer than the area.
    const auto inside
        = [](int at, int length, int start, int span) { return std::max(start, std::min(at, start + span - length)); };
    return { inside(x, panelSize.width(), workArea.x(), workArea.width()),
        inside(y, panelSize.height(), workArea.y(), workArea.height()) };
}

} // namespace appearance
