#pragma once

#include "platform/events/EventTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sim {

// Names of keys (US keyboard) and modifiers as scenarios and transcripts write them.
class SimKeyNames {
public:
    // A letter, Return, Tab, Space, Delete or Escape.
    static std::optional<uint16_t> keyCode(std::string_view name);
    // The key's name, or "key <code>".
    static std::string keyName(uint16_t keyCode);
    // shift, control, option, command, fn.
    static std::optional<EventFlags> modifier(std::string_view name);
    // "Shift-Command-" for the modifiers among the flags, in the desktop's order.
    static std::string modifierPrefix(EventFlags flags);
    // The same without the last dash: "Shift-Command", or "" for none.
    static std::string modifierNames(EventFlags flags);
};

}  // namespace platform::sim
