#include "app/engine/SPModifierController.h"

#include "app/engine/SPModifierFlags.h"

#include <array>
#include <utility>

std::set<std::string> SPModifierController::flagNames() const {
    static constexpr std::array<std::pair<uint64_t, const char*>, 5> kNames = {{
        {SPModifierFlags::Fn, "Fn"},
        {SPModifierFlags::Control, "Control"},
        {SPModifierFlags::Option, "Option"},
        {SPModifierFlags::Shift, "Shift"},
        {SPModifierFlags::Command, "Command"},
    }};
    std::set<std::string> names;
    for (const auto& [flag, name] : kNames)
        if (flags() & flag) names.insert(name);
    return names;
}

void SPModifierController::twiddleFlags(uint64_t mask, bool state) {
    if (state) {
        setFlags(mask);
    } else {
        SPFlagGroup::twiddleFlags(mask, false);
    }
}
