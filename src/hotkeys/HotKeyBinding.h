#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The app actions that can have a system-wide shortcut. The number is the
// hot-key id and the suffix of the stored key "shortcut_N".
enum class ShortcutAction : int {
    togglePanel = 1,
    peekPanel = 2,
    quickTask = 3,
    calendarSync = 4,
    opacityUp = 5,
    opacityDown = 6,
    openTodos = 7,
    openLogbook = 8,
    openWeek = 9,
    openTemplates = 10,
    openAnalytics = 11,
};

// One key combination, in the key codes and modifier bits of the classic Mac
// keyboard API, which is what the stored bindings hold. On Linux command means
// Ctrl, option Alt and control the Super key, as Qt maps them.
struct HotKeyBinding {
    static constexpr quint32 commandBit = 0x100;
    static constexpr quint32 shiftBit = 0x200;
    static constexpr quint32 optionBit = 0x800;
    static constexpr quint32 controlBit = 0x1000;

    quint32 keyCode = 0; // 0 is the A key
    quint32 carbonModifiers = 0;
    bool isEnabled = false;
    // False: no key at all (keyCode and carbonModifiers mean nothing then).
    // Key code 0 is a real key, so "none" needs its own state.
    bool hasKey = true;

    bool operator==(const HotKeyBinding&) const = default;

    // A binding without a key, switched on or off.
    static HotKeyBinding unbound(bool enabled = true) { return { 0, 0, enabled, false }; }

    // As the desktop writes key bindings ("Ctrl+Alt+Space", in the language of
    // Qt's loaded catalogue); "—" when off or without a key.
    QString displayString() const;
    static QString keyName(quint32 keyCode);

    // Qt's modifier flags as stored bits: Ctrl → command, Shift → shift,
    // Alt → option, Meta → control; keypad and group switch are dropped.
    static quint32 carbonModifiersFrom(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers qtModifiers(quint32 carbonModifiers);
    // The stored key code of an unshifted Qt key (Qt::Key_A → 0), for the
    // settings card that records a key press; none for keys without one.
    static std::optional<quint32> keyCodeFromQtKey(int qtKey);
    // The stored key code of the physical key behind an XKB key code (what
    // QKeyEvent::nativeScanCode() gives on X11 and Wayland: the evdev code
    // plus 8), whatever the layout; none for keys without one.
    static std::optional<quint32> keyCodeFromXkbKeycode(quint32 xkbKeycode);
    // The X keysym of a stored key code; 0 when there is none.
    static quint32 keysym(quint32 keyCode);

    QByteArray toJson() const;
    // "keyCode", "carbonModifiers" and "isEnabled" are required, with their
    // JSON types; "hasKey" is optional, and without it key code 0 reads as
    // no key (as bindings were stored before it existed).
    static std::optional<HotKeyBinding> fromJson(const QByteArray& json);
};

namespace shortcut {

// The eleven actions in their fixed order.
QList<ShortcutAction> allActions();
QString title(ShortcutAction action);
QString symbolName(ShortcutAction action);
// Ctrl+Alt (command and option) with one key each; none for Open Analytics.
HotKeyBinding defaultBinding(ShortcutAction action);
QString storageKey(ShortcutAction action);
std::optional<ShortcutAction> fromId(int id);

} // namespace shortcut
