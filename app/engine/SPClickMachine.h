#pragma once

#include "app/engine/SPClickControl.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPSelectionGroup.h"

#include <memory>
#include <string_view>

class SPClick;
class SPClickMachineEngine;

// Holds the click the next dwell makes (the group of every click of the click table) and turns
// each request to click into a click event that is judged, possibly replaced, and performed. It
// remembers the drop of the drag in progress, so it knows how the next click must end it.
// Observers hear "selectedItem", "noSelection" and, around each perform, "dragging". Main
// thread.
class SPClickMachine : public SPSelectionGroup, public SPClickControl {
public:
    static constexpr std::string_view kMouseUpWithoutDragReason = "Can't mouse up when mouse is already up!";
    static constexpr std::string_view kNoPermissionReason = "Accessibility permission is missing.";

    // The engine is not owned and outlives the machine.
    SPClickMachine(Passkey key, SPClickMachineEngine& engine);
    ~SPClickMachine() override;

    // "No-Click": no target, type 0; selecting it means a dwell makes no click.
    SPUniqueSelection* noSelectionObject() override;

    SPClick* selectedClick() const;

    SPClick* nextDrop() const { return nextDrop_; }
    void setNextDrop(SPClick* drop) { nextDrop_ = drop; }
    bool isDragging() const { return nextDrop_ != nullptr; }

    // SPClickControl: the selected click for a dwell (judged), or at once (not judged).
    void performNextAction() override;
    void reallyPerformNextAction() override;

    // The click pipeline.
    void performEvent(const SPClickEvent::Ptr& event);

    // Ends the drag in progress now, whatever the decision or the permission would say: the
    // drop is taken out first and performed once, so a drop that leads back here (switching off
    // from inside a drop) finds no drag. The drop's event, whose completion tells when its
    // release has been posted; null without a drag.
    SPClickEvent::Ptr performDropNow();

private:
    // Step 4: panel, pop-up and special clicks, and the decision's refusals. False: refused.
    bool judge(SPClickEvent& event, bool dragging);
    bool pointIsInClicksPanel(const SPClickEvent& event) const;

    SPClickMachineEngine& engine_;
    std::unique_ptr<SPClick> noClick_;
    SPClick* nextDrop_ = nullptr;
    bool droppingNow_ = false;
};
