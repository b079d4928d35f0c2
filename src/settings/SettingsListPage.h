#pragma once

#include "settings/panel/SettingsListRows.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class CardRow;
class HiddenEventsStore;
class SettingsPanelModel;
class ToggleSwitch;

// What the list reaches outside the panel; tests replace each.
struct SettingsListServices {
    settingslist::UsageRecorder recordUsage;
    // The usage-data choice as the collector holds it, and its change.
    std::function<bool()> isOptedIn;
    std::function<void(bool)> setOptIn;
    std::function<void(const QUrl&)> openUrl;
    std::function<void()> quit;
};

// The list page of the settings panel: its title and close button above the
// scrolling groups of rows, each row opening a card by its flag; the
// usage-data switch; the help links and the quit row.
class SettingsListPage : public QWidget {
    Q_OBJECT
public:
    SettingsListPage(SettingsPanelModel& panel, const AppTheme& theme, HiddenEventsStore* hiddenStore,
        const SettingsListServices& services, std::function<void()> onClose, QWidget* parent = nullptr);

    CardRow* row(SettingsCard card) const { return m_rows.value(card); }
    ToggleSwitch* privacySwitch() const { return m_privacy; }

private:
    void refreshHiddenBadge();

    QPointer<HiddenEventsStore> m_hiddenStore;
    QHash<SettingsCard, CardRow*> m_rows;
    ToggleSwitch* m_privacy = nullptr;
};
