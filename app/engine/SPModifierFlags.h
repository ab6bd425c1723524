#pragma once

#include "platform/events/EventTypes.h"

#include <cstdint>

// The system's event-flag masks of the modifier keys, as the modifier group holds them.
namespace SPModifierFlags {
inline constexpr uint64_t Shift = platform::kEventFlagMaskShift;
inline constexpr uint64_t Control = platform::kEventFlagMaskControl;
inline constexpr uint64_t Option = platform::kEventFlagMaskAlternate;
inline constexpr uint64_t Command = platform::kEventFlagMaskCommand;
inline constexpr uint64_t Fn = platform::kEventFlagMaskSecondaryFn;
}  // namespace SPModifierFlags
