#include "app/engine/SPFlagSelection.h"

#include "app/engine/SPFlagGroup.h"

SPFlagSelection::SPFlagSelection(std::string name, uint64_t mask, SPFlagGroup& group)
    : SPSelection(std::move(name)), group_(group), mask_(mask) {
    addDependentKey("selected", {"group.flags"});
}

bool SPFlagSelection::isSelected() const { return (group_.flags() & mask_) != 0; }

void SPFlagSelection::setSelected(bool selected) { group_.twiddleFlags(mask_, selected); }

std::string SPFlagSelection::description() const {
    return "FlagSelection: " + name() + " (mask:" + std::to_string(mask_) + ")";
}

platform::Observable* SPFlagSelection::observableForKey(std::string_view key) {
    return key == "group" ? &group_ : nullptr;
}
