#pragma once

#include "app/engine/SPTriggerable.h"

#include <string>

class SPSelectionEngine;
class VXMessageTarget;

// A named action that is not selectable ("Drag-Toggle", "HeldDrag-Toggle", "FnEquiv"): every
// way to trigger it has the target perform the selector. Chosen in the pop-up click menu it
// first puts the pointer where the pop-up was asked for, since the action acts at the pointer
// and the pointer now rests on the pop-up's button. Target and engine are not owned.
class SPSimpleTrigger : public SPTriggerable {
public:
    SPSimpleTrigger(std::string name, VXMessageTarget* target, std::string selector, SPSelectionEngine& engine);

    const std::string& name() const { return name_; }
    VXMessageTarget* target() const { return target_; }
    const std::string& selector() const { return selector_; }

    void performTriggeredAction() override;
    void performTriggeredActionFromKeyboard() override { performTriggeredAction(); }
    void performTriggeredActionFromPopupWithLocation(platform::Point flippedLocation) override;
    void perform() override { performTriggeredAction(); }

private:
    const std::string name_;
    VXMessageTarget* const target_;
    const std::string selector_;
    SPSelectionEngine& engine_;
};
