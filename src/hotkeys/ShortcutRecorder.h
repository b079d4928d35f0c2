#pragma once

#include "hotkeys/HotKeyBinding.h"

#include <Qt>

// What the shortcut recorder does with one key press while it records. The
// widget asks at once, so it can swallow or pass the event, and applies the
// answer on a later turn.
namespace shortcutrecorder {

enum class Outcome {
    // Let the press through; recording goes on (no shift, control, option or
    // command held, or a modifier key on its own).
    passOn,
    // Swallow it; recording goes on (a combination on a key that cannot be stored).
    ignore,
    // Swallow it and stop with the binding unchanged (Escape, with any modifiers).
    cancel,
    // Swallow it and store `binding`, then stop.
    capture,
};

struct Decision {
    Outcome outcome = Outcome::passOn;
    HotKeyBinding binding;
    bool operator==(const Decision&) const = default;
};

// `nativeScanCode` is the event's XKB key code (0 when the platform gives
// none; the Qt key is used then). The physical key decides, so a layout
// change does not move a recorded shortcut. A captured binding keeps
// `current.isEnabled`.
Decision decide(quint32 nativeScanCode, int qtKey, Qt::KeyboardModifiers modifiers, const HotKeyBinding& current);

} // namespace shortcutrecorder
