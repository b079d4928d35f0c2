#include "hotkeys/ShortcutRecorder.h"

namespace shortcutrecorder {

namespace {

    constexpr quint32 kEscapeKeyCode = 53;

    bool isModifierKey(int qtKey)
    {
        switch (qtKey) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
        }
    }

} // namespace

Decision decide(quint32 nativeScanCode, int qtKey, Qt::KeyboardModifiers modifiers, const HotKeyBinding& current)
{
    std::optional<quint32> keyCode = nativeScanCode != 0 ? HotKeyBinding::keyCodeFromXkbKeycode(nativeScanCode)
                                                         : HotKeyBinding::keyCodeFromQtKey(qtKey);
    if (keyCode == kEscapeKeyCode || qtKey == Qt::Key_Escape)
        return { Outcome::cancel, {} };
    const Qt::KeyboardModifiers held
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!held || isModifierKey(qtKey))
        return { Outcome::passOn, {} };
    if (!keyCode)
        return { Outcome::ignore, {} };
    return { Outcome::capture, { *keyCode, HotKeyBinding::carbonModifiersFrom(held), current.isEnabled, true } };
}

} // namespace shortcutrecorder
