#include "app/engine/SPClickMachine.h"

#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPApplicationHelpers.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickIntelligence.h"
#include "app/engine/SPClickMachineEngine.h"
#include "app/engine/SPClickOptions.h"
#include "app/engine/SPNamedClicks.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/WindowServer.h"

SPClickMachine::SPClickMachine(Passkey key, SPClickMachineEngine& engine) : SPSelectionGroup(key), engine_(engine) {}

SPClickMachine::~SPClickMachine() = default;

SPUniqueSelection* SPClickMachine::noSelectionObject() {
    if (!noClick_) {
        noClick_ = std::make_unique<SPClick>(nullptr, "", *this, "No-Click", SPClickType::NoAction, nullptr,
                                             engine_.selectionEngine());
    }
    return noClick_.get();
}

SPClick* SPClickMachine::selectedClick() const { return dynamic_cast<SPClick*>(selectedItem()); }

void SPClickMachine::performNextAction() {
    performEvent(SPClickEvent::make(selectedClick(), SPClickEventSource::Dwell, engine_.clickEventEngine()));
}

void SPClickMachine::reallyPerformNextAction() {
    performEvent(SPClickEvent::make(selectedClick(), SPClickEventSource::PerformNow, engine_.clickEventEngine()));
}

void SPClickMachine::performEvent(const SPClickEvent::Ptr& event) {
    if (!event) return;
    SPClickEvent& e = *event;
    if (!VXUniversalAccessHelper::sharedInstance().isAxEnabled()) {
        // Switching off ends a drag, and its drop would come back here: switch off from the main
        // queue instead, and perform nothing without permission.
        e.markAsCancelled(kNoPermissionReason);
        engine_.setStillpressOnLater(false);
        return;
    }
    if (!engine_.stillpressOn() || engine_.override()) return;
    if (!e.actualClick()) return;
    const SPNamedClicks& clicks = engine_.namedClicks();

    const bool dragging = isDragging();
    if (dragging && (e.actualClick() == clicks.mouseUpClick || !engine_.holdDrag())) {
        e.setActualClick(nextDrop_);
        engine_.setHoldDrag(false);
    }
    if (!judge(e, dragging)) return;
    // Nothing is pressed to end: a mouse-up or a drag end selected without a drag (a panel button
    // bound to "Release") would post a lone release. A press of a clicks-panel button still goes,
    // or the panel could not choose another click.
    if (!dragging && e.selectedClick() && e.selectedClick()->endsDrag() && e.actualClick() != clicks.panelButtonClick) {
        e.markAsCancelled(kMouseUpWithoutDragReason);
        return;
    }

    SPClick* actual = e.actualClick();
    willChangeValueForKey("dragging");
    if (dragging) {
        // A held drag waits for its own end.
        if (!engine_.holdDrag()) {
            nextDrop_ = nullptr;
            actual->performWithObject(&e);
        }
    } else {
        const VXPoint& at = e.uiState().mouseFlippedLocation();
        // Only a click that posts moves the pointer back to where the decision looked.
        if (actual->target() && VXPoint::currentFlippedMouseLocation() != at)
            VXPostMouseEvent(platform::kEventMouseMoved, 0, at.x(), at.y());
        actual->performWithObject(&e);
        // After the press, so that a held drag is heard beginning before it is heard held.
        if (actual->type() == SPClickType::DragBegin) {
            nextDrop_ = actual->drop();
            if (actual->options() & SPClickOptions::HeldDrag) engine_.setHoldDrag(true);
        }
    }
    didChangeValueForKey("dragging");
}

bool SPClickMachine::judge(SPClickEvent& e, bool dragging) {
    const SPNamedClicks& clicks = engine_.namedClicks();
    // Never during a drag: the drop must be performed, not a panel button pressed.
    if (!dragging && engine_.mouseInPanel() && e.actualClick() != clicks.deniedClick && pointIsInClicksPanel(e)) {
        e.setActualClick(clicks.panelButtonClick);
        return true;
    }
    if (e.source() != SPClickEventSource::Dwell) return true;
    SPClickIntelligence& intel = engine_.intel();
    if (!dragging) {
        if (engine_.isMouseActiveInPopup()) {
            e.setActualClick(clicks.popupButtonClick);
        } else if (SPClick* special = intel.specialClickWithEvent(e)) {
            e.setActualClick(special);
        }
    }
    if (!intel.canClickWithEvent(e)) {
        e.markAsCancelled(intel.lastBlockReason());
        return false;
    }
    if (e.actualClick()->type() != SPClickType::PopupButtonClick && intel.wouldOneFingerBlock(dragging)) {
        if (!intel.oneFingerBlockShowsPopup(dragging)) {
            e.markAsCancelled(intel.lastBlockReason());
            return false;
        }
        e.setActualClick(clicks.popupClick);
    }
    return true;
}

bool SPClickMachine::pointIsInClicksPanel(const SPClickEvent& e) const {
    // The panel's own tracking can miss an exit (its buttons rebuilt under the pointer): trust it
    // only where this process's window is on top. The window server knows what lies on top; the
    // accessibility interface answers for the application whose window lies beneath the panel,
    // as applications' windows do on a desktop. Without a window server, the snapshot decides.
    const std::optional<platform::Rect>& frame = engine_.clicksPanelFrame();
    if (!frame) return false;
    const SPUIState& state = e.uiState();
    const VXPoint at = state.mouseFlippedLocation().flip();
    if (!frame->contains({at.x(), at.y()})) return false;
    if (platform::WindowServer::sharedIfAny()) return SPProgramWindowIsAt(state.mouseFlippedLocation().point());
    return state.mousePid() == platform::ProcessInfo::shared().processIdentifier();
}

SPClickEvent::Ptr SPClickMachine::performDropNow() {
    if (droppingNow_ || !nextDrop_) return nullptr;
    droppingNow_ = true;
    SPClick* drop = nextDrop_;
    nextDrop_ = nullptr;
    engine_.setHoldDrag(false);
    SPClickEvent::Ptr event =
        SPClickEvent::make(engine_.namedClicks().mouseUpClick, SPClickEventSource::ButtonDuringDrag,
                           VXPoint::currentFlippedMouseLocation(), engine_.clickEventEngine());
    event->setActualClick(drop);
    willChangeValueForKey("dragging");
    drop->performWithObject(event.get());
    didChangeValueForKey("dragging");
    droppingNow_ = false;
    return event;
}
