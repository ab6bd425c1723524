#pragma once

#include <cstdint>

// The system's event-flag masks of the modifier keys, as the modifier group holds them.
namespace SPModifierFlags {
inline constexpr uint64_t Shift = 0x20000;
inline constexpr uint64_t Control = 0x40000;
inline constexpr uint64_t Option = 0x80000;
inline constexpr uint64_t Command = 0x100000;
inline constexpr uint64_t Fn = 0x800000;
}  // namespace SPModifierFlags
