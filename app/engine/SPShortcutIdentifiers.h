#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The global shortcuts the program offers and the settings key of each: the engine registers
// them and the preferences show one recorder per identifier, so both read them here.
namespace SPShortcutIdentifiers {
inline constexpr std::string_view kPrefix = "SPShortcut.";
// The configuration list "ShortcutsList": click-table names, in display order.
std::vector<std::string> shortcutIdentifiers();
std::string prefsKeyForShortcutIdentifier(std::string_view identifier);
// The identifier of a settings key; nothing when the key lacks the prefix.
std::optional<std::string> shortcutIdentifierRemovePrefix(std::string_view key);
// The virtual key codes of F1 to F20.
bool keyIsFKey(uint16_t keyCode);
}  // namespace SPShortcutIdentifiers
