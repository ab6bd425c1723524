#pragma once

#include "app/engine/SPFlagGroup.h"

#include <set>
#include <string>

// The engine's modifier group: its flags are the system's modifier masks (SPModifierFlags),
// one modifier at a time when selected through a toggle.
class SPModifierController : public SPFlagGroup {
public:
    // One name per modifier set in the flags ("Fn", "Control", "Option", "Shift", "Command");
    // the names double as symbol image names.
    std::set<std::string> flagNames() const;
    // YES replaces the flags with the mask; NO clears the mask's bits.
    void twiddleFlags(uint64_t mask, bool state) override;
};
