#include "ui/AppTheme.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QGuiApplication>
#include <QPalette>
#include <limits>

namespace {

QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// The desktop's gray used for secondary text of the fixed themes.
QColor standardGray(double opacity) { return rgb(142 / 255.0, 142 / 255.0, 147 / 255.0, opacity); }

AppTheme systemTheme()
{
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    QColor secondary = palette.color(QPalette::Active, QPalette::WindowText);
    secondary.setAlphaF(0.5f);
    return AppTheme { QStringLiteral("System"), palette.color(QPalette::Active, QPalette::Window),
        palette.color(QPalette::Active, QPalette::Base), palette.color(QPalette::Active, QPalette::Highlight),
        palette.color(QPalette::Active, QPalette::WindowText), secondary };
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool isCustom(const QString& name) { return name.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0; }

AppTheme custom(const Defaults& defaults)
{
    auto colour = [&defaults](const Setting<QString>& setting) { return colorFromHexString(setting.read(defaults)); };
    return { QStringLiteral("Custom"), colour(settings::customThemeBackground), colour(settings::customThemeCard),
        colour(settings::customThemeAccent), colour(settings::customThemeForeground),
        colour(settings::customThemeSecondary) };
}

AppTheme builtIn(const QString& name)
{
    const QString key = name.toLower();
    if (key == QLatin1String("dracula"))
        return { QStringLiteral("Dracula"), rgb(0.157, 0.165, 0.212), rgb(0.267, 0.278, 0.353), rgb(1.0, 0.475, 0.776),
            rgb(0.973, 0.973, 0.949), rgb(0.741, 0.576, 0.976) };
    if (key == QLatin1String("nord"))
        return { QStringLiteral("Nord"), rgb(0.18, 0.22, 0.28), rgb(0.29, 0.34, 0.43), rgb(0.53, 0.73, 0.81),
            rgb(0.87, 0.93, 1.0), rgb(0.6, 0.7, 0.8) };
    if (key == QLatin1String("solarized dark"))
        return { QStringLiteral("Solarized Dark"), rgb(0.0, 0.17, 0.21), rgb(0.13, 0.22, 0.25), rgb(0.96, 0.62, 0.17),
            rgb(0.51, 0.58, 0.59), rgb(0.87, 0.95, 0.98) };
    if (key == QLatin1String("solarized light"))
        return { QStringLiteral("Solarized Light"), rgb(0.99, 0.96, 0.88), rgb(0.93, 0.91, 0.84), rgb(0.36, 0.53, 0.38),
            rgb(0.27, 0.34, 0.34), rgb(0.48, 0.56, 0.46) };
    if (key == QLatin1String("dark"))
        return { QStringLiteral("Dark"), rgb(0.13, 0.13, 0.16), rgb(0.2, 0.2, 0.23), rgb(0.93, 0.46, 0.15),
            QColor(Qt::white), standardGray(0.7) };
    if (key == QLatin1String("light"))
        return { QStringLiteral("Light"), rgb(0.99, 0.99, 1.0), rgb(0.97, 0.97, 0.98), rgb(0.33, 0.47, 0.9),
            QColor(Qt::black), standardGray(0.6) };
    return systemTheme();
}

} // namespace

AppTheme AppTheme::named(const QString& name, const Defaults& defaults)
{
    return isCustom(name) ? custom(defaults) : builtIn(name);
}

// Only the custom theme reads the settings: a built-in one is had without opening them.
AppTheme AppTheme::named(const QString& name) { return isCustom(name) ? custom(Defaults::standard()) : builtIn(name); }

AppTheme AppTheme::current(const Defaults& defaults) { return named(settings::selectedTheme.read(defaults), defaults); }

AppTheme AppTheme::current() { return current(Defaults::standard()); }

const AppTheme& AppTheme::system()
{
    static const AppTheme theme = systemTheme();
    return theme;
}

std::optional<ColorScheme> forcedColorScheme(const QString& themeName)
{
    const QString key = themeName.toLower();
    if (key == QLatin1String("dark") || key == QLatin1String("dracula") || key == QLatin1String("nord")
        || key == QLatin1String("solarized dark"))
        return ColorScheme::dark;
    if (key == QLatin1String("light") || key == QLatin1String("solarized light"))
        return ColorScheme::light;
    return std::nullopt;
}

QColor colorFromHexString(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !text.at(begin).isLetterOrNumber())
        ++begin;
    while (end > begin && !text.at(end - 1).isLetterOrNumber())
        --end;
    QStringView rest = QStringView(text).mid(begin, end - begin);
    // An optional "0x" prefix, as the platform's hex scanner takes one.
    if (rest.size() > 2 && rest.at(0) == u'0' && (rest.at(1) == u'x' || rest.at(1) == u'X')
        && hexDigit(rest.at(2)) >= 0)
        rest = rest.mid(2);

    quint64 value = 0;
    bool overflow = false;
    for (const QChar c : rest) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            overflow = true;
        value = (value << 4) | quint64(digit);
    }
    if (overflow)
        value = std::numeric_limits<quint64>::max();
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}
