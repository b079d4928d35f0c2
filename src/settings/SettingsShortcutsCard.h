#pragma once

#include "hotkeys/HotKeyBinding.h"
#include "settings/SettingsCardHost.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>
#include <functional>

class FaceButton;
class HotKeyManager;
class QLabel;
class ToggleSwitch;

// Shows one binding and, once pressed, records the next key combination
// typed anywhere in the app: an application-wide event filter decides at
// once whether a key press is swallowed, and the capture or cancel follows
// on the next turn. The physical key is stored, so the layout does not
// matter.
class KeyRecorderButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Binding {
        std::function<HotKeyBinding()> read;
        std::function<void(const HotKeyBinding&)> write;
    };

    KeyRecorderButton(Binding binding, const AppTheme& theme, QWidget* parent = nullptr);
    ~KeyRecorderButton() override;

    bool isRecording() const { return m_recording; }
    void startRecording();
    void stopRecording();

    QSize sizeHint() const override;
    // The binding as shown, and the field width it needs (at least the
    // minimum, which fits "Ctrl+Alt+Space").
    QString bindingText() const;
    int widthForBinding() const;
    static constexpr int minimumFieldWidth = 120;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Binding m_binding;
    AppTheme m_theme;
    bool m_recording = false;
    bool m_monitoring = false;
};

// The global shortcut of each action, the peek duration, and a reset of
// every shortcut. Each change is stored and registered at once.
class ShortcutsCardView : public QWidget {
    Q_OBJECT
public:
    ShortcutsCardView(const SettingsCardContext& context, HotKeyManager& hotKeys, QWidget* parent = nullptr);

    // Reads every binding from the manager; done each time the card is shown.
    void loadBindings();
    void resetAllToDefaults();

    KeyRecorderButton* recorder(ShortcutAction action) const { return m_recorders.value(int(action)); }
    ToggleSwitch* enabledSwitch(ShortcutAction action) const { return m_switches.value(int(action)); }
    FaceButton* peekMinusButton() const { return m_peekMinus; }
    FaceButton* peekPlusButton() const { return m_peekPlus; }
    QLabel* peekLabel() const { return m_peekLabel; }
    FaceButton* resetButton() const { return m_reset; }
    // What the card holds for the action (the default until loaded).
    HotKeyBinding binding(ShortcutAction action) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setBinding(ShortcutAction action, const HotKeyBinding& binding);
    void refreshRows();
    void refreshPeek();

    Defaults* m_defaults;
    HotKeyManager& m_hotKeys;
    QHash<int, HotKeyBinding> m_bindings;
    QHash<int, KeyRecorderButton*> m_recorders;
    QHash<int, ToggleSwitch*> m_switches;
    FaceButton* m_peekMinus = nullptr;
    FaceButton* m_peekPlus = nullptr;
    QLabel* m_peekLabel = nullptr;
    FaceButton* m_reset = nullptr;
};
