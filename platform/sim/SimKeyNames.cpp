#include "platform/sim/SimKeyNames.h"

#include <array>
#include <utility>

namespace platform::sim {

namespace {

constexpr std::array<std::pair<std::string_view, uint16_t>, 43> kKeys = {{
    {"a", 0},
    {"s", 1},
    {"d", 2},
    {"f", 3},
    {"h", 4},
    {"g", 5},
    {"z", 6},
    {"x", 7},
    {"c", 8},
    {"v", 9},
    {"b", 11},
    {"q", 12},
    {"w", 13},
    {"e", 14},
    {"r", 15},
    {"y", 16},
    {"t", 17},
    {"o", 31},
    {"u", 32},
    {"i", 34},
    {"p", 35},
    {"l", 37},
    {"j", 38},
    {"k", 40},
    {"n", 45},
    {"m", 46},
    {"Return", 36},
    {"Tab", 48},
    {"Space", 49},
    {"Delete", 51},
    {"Escape", kKeyCodeEscape},
    {"F1", 122},
    {"F2", 120},
    {"F3", 99},
    {"F4", 118},
    {"F5", 96},
    {"F6", 97},
    {"F7", 98},
    {"F8", 100},
    {"F9", 101},
    {"F10", 109},
    {"F11", 103},
    {"F12", 111},
}};

struct Modifier {
    std::string_view name;
    std::string_view prefix;
    EventFlags flag;
};

constexpr std::array<Modifier, 5> kModifiers = {{
    {"fn", "Fn-", kEventFlagMaskSecondaryFn},
    {"control", "Control-", kEventFlagMaskControl},
    {"option", "Option-", kEventFlagMaskAlternate},
    {"shift", "Shift-", kEventFlagMaskShift},
    {"command", "Command-", kEventFlagMaskCommand},
}};

}  // namespace

std::optional<uint16_t> SimKeyNames::keyCode(std::string_view name) {
    for (const auto& [keyName, code] : kKeys)
        if (keyName == name) return code;
    return std::nullopt;
}

std::string SimKeyNames::keyName(uint16_t keyCode) {
    for (const auto& [name, code] : kKeys)
        if (code == keyCode) return std::string(name);
    return "key " + std::to_string(keyCode);
}

std::optional<EventFlags> SimKeyNames::modifier(std::string_view name) {
    for (const Modifier& m : kModifiers)
        if (m.name == name) return m.flag;
    return std::nullopt;
}

std::string SimKeyNames::modifierPrefix(EventFlags flags) {
    std::string prefix;
    for (const Modifier& m : kModifiers)
        if (flags & m.flag) prefix += m.prefix;
    return prefix;
}

std::string SimKeyNames::modifierNames(EventFlags flags) {
    std::string names = modifierPrefix(flags);
    if (!names.empty()) names.pop_back();
    return names;
}

}  // namespace platform::sim
