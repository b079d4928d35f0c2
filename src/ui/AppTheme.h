#pragma once

#include <QColor>
#include <QString>
#include <optional>

class Defaults;

// The colours every view paints with: five colours and a name.
struct AppTheme {
    QString name;
    QColor background;
    QColor card;
    QColor accent;
    QColor foreground;
    QColor secondary;

    // The theme for a name, compared in lower case; unknown names give the
    // System theme. "custom" reads the five custom colours from `defaults`.
    static AppTheme named(const QString& name, const Defaults& defaults);
    static AppTheme named(const QString& name);
    // The theme named by "selectedTheme" (default "System").
    static AppTheme current(const Defaults& defaults);
    static AppTheme current();
    // The theme views fall back to when none was handed to them.
    static const AppTheme& system();

    friend bool operator==(const AppTheme&, const AppTheme&) = default;
};

// The light or dark appearance a theme forces on windows; nothing means the
// windows follow the desktop's own appearance.
enum class ColorScheme { light, dark };
std::optional<ColorScheme> forcedColorScheme(const QString& themeName);

// A colour from hexadecimal text in the lenient form the theme settings use:
// non-alphanumerics are trimmed from both ends, the leading hex digits are
// read as a number and its low 24 bits give red, green and blue. Text that
// starts with no hex digit gives black; "#FFF" is 0x000FFF, not white.
QColor colorFromHexString(const QString& text);
