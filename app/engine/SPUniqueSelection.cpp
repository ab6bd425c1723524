#include "app/engine/SPUniqueSelection.h"

#include "app/engine/SPSelectionGroup.h"

SPUniqueSelection::SPUniqueSelection(std::string name, SPSelectionGroup& group)
    : SPSelection(std::move(name)), group_(group) {
    addDependentKey("selected", {"group.selectedItem"});
}

bool SPUniqueSelection::isSelected() const { return group_.selectedItem() == this; }

void SPUniqueSelection::setSelected(bool selected) {
    if (selected) {
        group_.setSelectedItem(this);
    } else {
        group_.setNoSelection();
    }
}

platform::Observable* SPUniqueSelection::observableForKey(std::string_view key) {
    return key == "group" ? &group_ : nullptr;
}
