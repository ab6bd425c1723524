#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>

namespace platform {

// A keyboard shortcut as the shortcut recorder stores it in a setting: a dictionary with the
// virtual key code under "keyCode" and the modifier flags, in the event-flag form, under
// "modifierFlags". Both the recorder and the readers of the setting go through this form.
struct ShortcutRecord {
    static constexpr const char* kKeyCodeKey = "keyCode";
    static constexpr const char* kModifierFlagsKey = "modifierFlags";

    uint16_t keyCode = 0;
    EventFlags modifierFlags = 0;

    // Nothing unless the value is a dictionary with a number under each key and the key code is
    // a key code at all (0 to 65535): the recorder's "no key" (-1) and numbers that would wrap
    // to another key are refused, not truncated.
    static std::optional<ShortcutRecord> fromValue(const Value& value);
    // The key code as a record holds it, or nothing for a number that is no key code.
    static std::optional<uint16_t> keyCodeFromNumber(const Value& number);
    Value value() const;
};

}  // namespace platform
