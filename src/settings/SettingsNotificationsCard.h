#pragma once

#include "settings/SettingsCardHost.h"

#include <QWidget>

class SettingsSegmentedPicker;
class ToggleSwitch;

// How a block's end is announced and how the timers count. The settings
// are independent: every combination can be stored.
class NotificationsCardView : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsCardView(const SettingsCardContext& context, QWidget* parent = nullptr);

    ToggleSwitch* notificationCenterSwitch() const { return m_center; }
    ToggleSwitch* popupWindowSwitch() const { return m_popup; }
    ToggleSwitch* fullscreenAlertsSwitch() const { return m_fullscreen; }
    SettingsSegmentedPicker* timerDisplayPicker() const { return m_timerDisplay; }

private:
    void refresh();

    Defaults* m_defaults;
    ToggleSwitch* m_center = nullptr;
    ToggleSwitch* m_popup = nullptr;
    ToggleSwitch* m_fullscreen = nullptr;
    SettingsSegmentedPicker* m_timerDisplay = nullptr;
};
