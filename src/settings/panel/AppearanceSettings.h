#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class Defaults;

// The themes the appearance card lists, in its order. The stored value is the
// raw value; the rest of the app draws with AppTheme::named of that text.
enum class SettingsTheme { system, light, dark, dracula, nord, solarizedDark, solarizedLight, custom };

namespace settingstheme {

QList<SettingsTheme> allCases();
// "System", "Solarized Dark", …: what "selectedTheme" holds.
QString rawValue(SettingsTheme theme);
// Exactly the eight raw values, compared case-sensitively.
std::optional<SettingsTheme> fromRawValue(const QString& raw);
// The stored theme; a stored text that is no raw value counts as System.
SettingsTheme selected(const Defaults& defaults);
void select(Defaults& defaults, SettingsTheme theme);

} // namespace settingstheme

namespace appearance {

// The opacity as a whole percentage, cut towards zero ("57%" for 0.576). A
// value a slider step lands on reads as that step even when the binary
// fraction falls a hair short (0.58 is 58%, not 57%).
QString opacityPercentText(double opacity);

// The opacity slider's range, in hundredths.
constexpr int opacityMinimumPercent = 40;
constexpr int opacityMaximumPercent = 100;

// Where the colour dialog goes when a colour well opens it: 10 points right
// of the well's window, else 10 points left of it (a drawer docked at the
// right edge), centred on it vertically. When neither side has room it goes
// to the roomier side, over the window. Always wholly inside `workArea` (a
// panel larger than the area keeps its top left corner inside). Screen
// coordinates with y growing downwards.
QPoint colorPanelPosition(const QRect& windowFrame, const QSize& panelSize, const QRect& workArea);

} // namespace appearance
