#include "app/engine/SPSelectableAction.h"

#include "app/engine/SPActionTarget.h"
#include "app/engine/SPSelectionGroup.h"
#include "app/engine/SPSelectionGroupDelegate.h"

SPSelectableAction::SPSelectableAction(std::string name, SPSelectionGroup& group, SPActionTarget* target,
                                       std::string selector)
    : SPUniqueSelection(std::move(name), group), target_(target), selector_(std::move(selector)) {}

void SPSelectableAction::performWithObject(SPClickEvent* object) {
    if (auto* delegate = group().delegate()) delegate->willUseSelection(group(), *this, object);
    if (target_) target_->performAction(selector_, object);
    if (auto* delegate = group().delegate()) delegate->didUseSelection(group(), *this, object);
}

std::string SPSelectableAction::description() const {
    return "SelectableAction: " + name() + " (" + (target_ ? target_->description() : "(null)") + " " +
           (selector_.empty() ? "(null)" : selector_) + ")";
}
