#pragma once

#include "app/engine/SPUniqueSelection.h"

#include <string>

class SPActionTarget;
class SPClickEvent;

// A unique selection that, when used, has its target perform its action, between the group
// delegate's will-use and did-use. The target is not owned (the engine owns the clicker).
class SPSelectableAction : public SPUniqueSelection {
public:
    SPSelectableAction(std::string name, SPSelectionGroup& group, SPActionTarget* target, std::string selector);

    SPActionTarget* target() const { return target_; }
    const std::string& selector() const { return selector_; }

    // The use of the selection: will-use, the target's action (none without a target),
    // did-use. `object` is the click event performed, or none.
    void performWithObject(SPClickEvent* object);

    std::string description() const override;

private:
    SPActionTarget* const target_;
    const std::string selector_;
};
