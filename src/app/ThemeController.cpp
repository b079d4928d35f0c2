/*
 * Turns settings changes into theme and opacity signals. The getters read the settings afresh on
 * each call, and a stored key of the last applied theme decides whether a change is announced.
 */
#include "app/ThemeController.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

ThemeController::ThemeController(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

ThemeController::~ThemeController() { disconnect(m_observer); }

QString ThemeController::selectedThemeRaw() const { return settings::selectedTheme.read(m_defaults); }

AppTheme ThemeController::currentTheme() const { return AppTheme::named(selectedThemeRaw(), m_defaults); }

std::optional<ColorScheme> ThemeController::colorScheme() const { return forcedColorScheme(selectedThemeRaw()); }

double ThemeController::appOpacity() const { return settings::appOpacity.read(m_defaults); }

void ThemeController::observeSettings()
{
    if (m_observer)
        return;
    // Taken before connecting, so a first change of some other setting does not announce the
    // current theme.
    m_lastRefreshedTheme = refreshKey();
    m_observer = connect(&m_defaults, &Defaults::changed, this, &ThemeController::settingChanged);
}

QString ThemeController::refreshKey() const
{
    const QString theme = selectedThemeRaw();
    // With the version in the key, an edit under the same name still counts: version 3 to 4 turns
    // Custom_v3 into Custom_v4.
    if (theme.toLower() == QLatin1String("custom"))
        return QStringLiteral("Custom_v%1").arg(settings::customThemeVersion.read(m_defaults));
    return theme;
}

void ThemeController::refresh()
{
    const QString key = refreshKey();
    if (key == m_lastRefreshedTheme)
        return;
    // Stored before the signal, so a slot that calls refresh() again finds nothing new.
    m_lastRefreshedTheme = key;
    emit themeRefreshed(currentTheme(), colorScheme());
}

void ThemeController::settingChanged(const QString& key)
{
    refresh();
    if (key == settings::appOpacity.key())
        emit opacityChanged(appOpacity());
}
