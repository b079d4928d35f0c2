#pragma once

#include "ui/AppTheme.h"

#include <QObject>
#include <QString>
#include <optional>

class Defaults;

// The chosen theme and opacity as the app applies them: from the settings
// observer's launch step on, a change of theme (or of the custom theme's
// colours) is announced once, for the drawer to rebuild its content.
class ThemeController : public QObject {
    Q_OBJECT
public:
    explicit ThemeController(Defaults& defaults, QObject* parent = nullptr);
    ~ThemeController() override;

    // The "selectedTheme" setting ("System" when unset).
    QString selectedThemeRaw() const;
    AppTheme currentTheme() const;
    std::optional<ColorScheme> colorScheme() const;
    double appOpacity() const;

    // Follows the settings from now on; the current theme counts as applied.
    void observeSettings();
    // Announces the theme when its name, or the custom theme's version, changed.
    void refresh();
    // "Custom_vN" for the custom theme at version N, else the theme's name.
    QString lastRefreshedTheme() const { return m_lastRefreshedTheme; }

signals:
    void themeRefreshed(const AppTheme& theme, std::optional<ColorScheme> colorScheme);
    void opacityChanged(double opacity);

private:
    QString refreshKey() const;
    void settingChanged(const QString& key);

    Defaults& m_defaults;
    QString m_lastRefreshedTheme;
    QMetaObject::Connection m_observer;
};
