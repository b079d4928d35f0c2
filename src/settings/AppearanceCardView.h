#pragma once

#include "settings/SettingsCardHost.h"
#include "settings/panel/AppearanceSettings.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppLanguageManager;
class CustomThemeColors;
class Defaults;
class PositionedColorWell;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QSlider;
class ToggleSwitch;

// A row of mutually exclusive text segments, each standing for a stored text.
// It would be `width` wide, or wider where its segments need it to share the
// width equally; in less room each segment keeps at least its own label's
// width.
class SettingsSegmentedPicker : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        QString value;
    };

    SettingsSegmentedPicker(
        const QList<Segment>& segments, const AppTheme& theme, int width, QWidget* parent = nullptr);

    QString value() const;
    // Marks the segment of `value`; none for a value no segment has.
    void setValue(const QString& value);
    QAbstractButton* segment(const QString& value) const;

    QSize sizeHint() const override;

signals:
    void picked(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    int m_preferredWidth = 0;
    QList<Segment> m_segments;
    QButtonGroup* m_group;
};

// The appearance card: glass, the tray item's style and fill, the drawer's
// opacity, keep-open and the floating timer, the interface language, and
// the theme with the Custom theme's five colours. Every control writes its
// setting at once; whoever reads a setting follows it by itself.
class AppearanceCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        Defaults* defaults = nullptr;
        CustomThemeColors* customColors = nullptr;
        AppLanguageManager* languageManager = nullptr;
        // Whether the desktop can show the drawer as frosted glass; without it
        // the glass row is hidden, as its switch would change nothing.
        bool glassAvailable = true;
    };

    AppearanceCardView(const SettingsCardContext& context, const Dependencies& dependencies, QWidget* parent = nullptr);

    ToggleSwitch* liquidGlassSwitch() const { return m_liquidGlass; }
    QWidget* liquidGlassRow() const { return m_liquidGlassRow; }
    SettingsSegmentedPicker* menuBarStylePicker() const { return m_menuBarStyle; }
    SettingsSegmentedPicker* fillColorPicker() const { return m_fillColor; }
    QSlider* opacitySlider() const { return m_opacity; }
    QLabel* opacityLabel() const { return m_opacityLabel; }
    ToggleSwitch* keepOpenSwitch() const { return m_keepOpen; }
    ToggleSwitch* floatingTimerSwitch() const { return m_floatingTimer; }
    QComboBox* languagePicker() const { return m_language; }
    QWidget* relaunchPrompt() const { return m_relaunchPrompt; }
    QAbstractButton* themeButton(SettingsTheme theme) const { return m_themeButtons.value(theme); }
    // The Custom theme's colour rows; hidden unless Custom is the stored theme.
    QWidget* customColorEditor() const { return m_customEditor; }
    QList<PositionedColorWell*> colorWells() const { return m_wells; }

private:
    void refresh();
    void refreshThemes();

    Dependencies m_deps;
    AppTheme m_theme;
    ToggleSwitch* m_liquidGlass = nullptr;
    QWidget* m_liquidGlassRow = nullptr;
    SettingsSegmentedPicker* m_menuBarStyle = nullptr;
    SettingsSegmentedPicker* m_fillColor = nullptr;
    QSlider* m_opacity = nullptr;
    QLabel* m_opacityLabel = nullptr;
    ToggleSwitch* m_keepOpen = nullptr;
    ToggleSwitch* m_floatingTimer = nullptr;
    QComboBox* m_language = nullptr;
    QWidget* m_relaunchPrompt = nullptr;
    QLabel* m_relaunchError = nullptr;
    QHash<SettingsTheme, QAbstractButton*> m_themeButtons;
    QWidget* m_customEditor = nullptr;
    QList<PositionedColorWell*> m_wells;
};

// The appearance card over the app's shared stores.
QWidget* makeAppearanceCard(const SettingsCardContext& context, bool glassAvailable);
