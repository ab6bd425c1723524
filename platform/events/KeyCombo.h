#pragma once

#include "platform/events/EventTypes.h"

#include <cstdint>
#include <string>

namespace platform {

// Modifiers of a hot-key combination, in the older form hot keys are registered with (not the
// event-flag form of events and recorded shortcuts).
inline constexpr uint32_t kHotKeyModifierCommand = 0x100;
inline constexpr uint32_t kHotKeyModifierShift = 0x200;
inline constexpr uint32_t kHotKeyModifierOption = 0x800;
inline constexpr uint32_t kHotKeyModifierControl = 0x1000;
// Marks a function key's combination, which needs no other modifier.
inline constexpr uint32_t kHotKeyModifierFunction = 0x800000;

// A key and the modifiers held with it, as a hot key is registered: a virtual key code and
// modifiers in the older form.
class KeyCombo {
public:
    KeyCombo() = default;
    KeyCombo(uint16_t keyCode, uint32_t modifiers) : keyCode_(keyCode), modifiers_(modifiers) {}

    uint16_t keyCode() const { return keyCode_; }
    uint32_t modifiers() const { return modifiers_; }

    // A hot key needs a key that is not itself a modifier, and a modifier or the function-key
    // mark: a plain key would be taken from every application.
    bool isValidHotKeyCombo() const;
    // Whether a key press of `keyCode` with the event flags `flags` is this combination: the
    // same key and the same shift, control, option and command. The function-key mark is not
    // compared, since keyboards differ in whether a function key needs fn held.
    bool matches(uint16_t keyCode, EventFlags flags) const;
    // Two combinations one press would both match.
    bool overlaps(const KeyCombo& other) const;

    // Event flags to the older form and back; flags other than the four modifiers drop.
    static uint32_t modifiersFromEventFlags(EventFlags flags);
    static EventFlags eventFlagsFromModifiers(uint32_t modifiers);

    // The combination as menus and shortcut fields show it: the modifier symbols in the order
    // control, option, shift, command, then the key's name (its key cap in the current layout,
    // upper case, or the name of a special key: "F5", "Space", "↩").
    std::string displayText() const;
    // The name of a key alone, as displayText writes it.
    static std::string keyName(uint16_t keyCode);

    bool operator==(const KeyCombo&) const = default;

private:
    uint16_t keyCode_ = 0;
    uint32_t modifiers_ = 0;
};

}  // namespace platform
