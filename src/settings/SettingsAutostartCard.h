#pragma once

#include "platform/LoginItem.h"
#include "settings/SettingsCardHost.h"

#include <QWidget>

class QLabel;
class ToggleSwitch;

// Start at login: one switch over the app's autostart entry. It shows
// whether the entry is really there; a change that fails turns the switch
// back and says why.
class AutostartCardView : public QWidget {
    Q_OBJECT
public:
    AutostartCardView(const SettingsCardContext& context, LoginItem loginItem, QWidget* parent = nullptr);

    ToggleSwitch* startAtLoginSwitch() const { return m_switch; }
    // Why the last change failed; hidden after a change that worked.
    QLabel* errorLabel() const { return m_error; }

    // Writes or removes the entry, then shows and stores what is now true.
    void setLoginItem(bool enabled);

private:
    void showState(bool registered);

    Defaults* m_defaults;
    LoginItem m_loginItem;
    ToggleSwitch* m_switch = nullptr;
    QLabel* m_error = nullptr;
};

// The card over this user's autostart folder and the running executable.
QWidget* makeAutostartCard(const SettingsCardContext& context);
