#include "app/engine/SPSelectionGroup.h"

#include "app/engine/SPUniqueSelection.h"
#include "platform/foundation/time/MainThread.h"

SPSelectionGroup::SPSelectionGroup(Passkey) { addDependentKey("noSelection", {"selectedItem"}); }

void SPSelectionGroup::setSelectedItem(SPUniqueSelection* item) {
    platform::assertMainThread();
    setValueForKey("selectedItem", selectedItem_, item);
}

platform::Observable* SPSelectionGroup::observableForKey(std::string_view key) {
    return key == "selectedItem" ? selectedItem_ : nullptr;
}
