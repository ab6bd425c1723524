#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// One keyboard combination: a key, named by the character it types (upper case, "X") or by its
// virtual key code, and the modifier keys held with it (event flags). It can press itself in
// the current keyboard layout. Values that are absent are null; a combination without
// modifiers, or whose key cannot be found, presses nothing.
class VXKeyCombo {
public:
    // Key codes from this one up name no key.
    static constexpr uint16_t kNoKeyCode = 128;

    VXKeyCombo() = default;
    VXKeyCombo(std::optional<std::string> keyChar, std::optional<uint16_t> keyCode,
               std::optional<platform::EventFlags> modifiers)
        : keyChar_(std::move(keyChar)), keyCode_(keyCode), modifiers_(modifiers) {}
    // From the modifier bits of an accessibility menu item: 1 shift, 2 option, 4 control, and 8
    // "no command" (Command is held exactly when bit 8 is clear); other bits are ignored.
    static VXKeyCombo withMenuModifiers(std::optional<std::string> keyChar, std::optional<uint16_t> keyCode,
                                        uint64_t menuModifiers);
    // From a dictionary with "keyChar" (string), "keyCode" (integer) and "modifiers" (integer),
    // each of which may be missing; a value of another kind, or a key code that is not an
    // unsigned 16-bit number, counts as missing.
    static VXKeyCombo withPlistRepresentation(const platform::Value& plist);

    const std::optional<std::string>& keyChar() const { return keyChar_; }
    const std::optional<uint16_t>& keyCode() const { return keyCode_; }
    const std::optional<platform::EventFlags>& modifiers() const { return modifiers_; }

    // The same modifiers and the same character or the same key code; a null value equals
    // nothing. (Not an equivalence: a combination without modifiers is not isEqual to itself.)
    bool isEqual(const VXKeyCombo& other) const;
    // Member by member, null equal to null: an equivalence, as containers and tests need.
    bool operator==(const VXKeyCombo& other) const = default;
    // "keyChar X, keyCode (null), modifiers 1048576".
    std::string description() const;

    // Presses and releases the key with the modifier keys, holding the calling thread for the
    // press (the key code wins over the character, which is looked up in the current layout).
    void press() const;

private:
    std::optional<std::string> keyChar_;
    std::optional<uint16_t> keyCode_;
    std::optional<platform::EventFlags> modifiers_;
};
