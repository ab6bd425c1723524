#pragma once

#include "platform/events/KeyLayout.h"

#include <memory>

namespace platform::sim {

// The key layouts of the keyboard layouts the session offers, on an ANSI or ISO keyboard: what
// each key types without modifier keys. Keys that type nothing (the modifier keys) are absent.
class SimKeyLayoutTables {
public:
    static std::shared_ptr<const KeyLayout> us();
    // The Dvorak letters and punctuation on the same keys.
    static std::shared_ptr<const KeyLayout> dvorak();
    // QWERTZ with the German letters; the key left of 1 and the one left of Delete are dead keys
    // (circumflex and acute), the keypad's decimal key types a comma.
    static std::shared_ptr<const KeyLayout> german();
};

}  // namespace platform::sim
