#pragma once

#include "settings/SettingsCardHost.h"

#include <QWidget>

class ToggleSwitch;

// Switches the hint bubbles beside the drawer's buttons, and the calendar
// event hints stored beside them.
class ButtonHintsCardView : public QWidget {
    Q_OBJECT
public:
    explicit ButtonHintsCardView(const SettingsCardContext& context, QWidget* parent = nullptr);

    ToggleSwitch* buttonHintsSwitch() const { return m_buttonHints; }
    ToggleSwitch* calendarEventHintsSwitch() const { return m_calendarHints; }

private:
    void refresh();

    Defaults* m_defaults;
    ToggleSwitch* m_buttonHints = nullptr;
    ToggleSwitch* m_calendarHints = nullptr;
};
