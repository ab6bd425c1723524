#include "app/engine/SPSelectionGroup.h"

#include "app/engine/SPUniqueSelection.h"

SPSelectionGroup::SPSelectionGroup(Passkey) {
    addDependentKey("noSelection", {"selectedItem"});
}

void SPSelectionGroup::setSelectedItem(SPUniqueSelection* item) {
    writer_.checkWriter();
    setValueForKey("selectedItem", selectedItem_, item);
}

platform::Observable* SPSelectionGroup::observableForKey(std::string_view key) {
    return key == "selectedItem" ? selectedItem_ : nullptr;
}
