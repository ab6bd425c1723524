#pragma once

#include <cstdint>

// The option bits of a click. Cut, Copy and Paste are compared against the whole option value,
// so they never combine with other bits.
namespace SPClickOptions {
inline constexpr uint64_t Automatic = 0x2;  // the automatic drag and its release
inline constexpr uint64_t Cut = 0x4;        // press Command-X after the click completes
inline constexpr uint64_t Copy = 0x8;       // press Command-C after the click completes
inline constexpr uint64_t Paste = 0x10;     // press Command-V after the click completes
inline constexpr uint64_t HeldDrag = 0x20;  // the drop waits for an explicit end
inline constexpr uint64_t Control = 0x40;
inline constexpr uint64_t Option = 0x80;
inline constexpr uint64_t Command = 0x100;
inline constexpr uint64_t Shift = 0x200;
inline constexpr uint64_t Modifiers = Control | Option | Command | Shift;
inline constexpr uint64_t PanelButton = 0x1000;  // a press of a clicks-panel button
}  // namespace SPClickOptions
