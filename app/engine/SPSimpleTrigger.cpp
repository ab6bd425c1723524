#include "app/engine/SPSimpleTrigger.h"

#include "VXKit/foundation/VXMessageTarget.h"
#include "app/engine/SPSelectionEngine.h"

SPSimpleTrigger::SPSimpleTrigger(std::string name, VXMessageTarget* target, std::string selector,
                                 SPSelectionEngine& engine)
    : name_(std::move(name)), target_(target), selector_(std::move(selector)), engine_(engine) {}

void SPSimpleTrigger::performTriggeredAction() {
    if (target_) target_->performMessage(selector_);
}

void SPSimpleTrigger::performTriggeredActionFromPopupWithLocation(platform::Point flippedLocation) {
    engine_.movePointerTo(flippedLocation);
    performTriggeredAction();
}
