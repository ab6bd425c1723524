#pragma once

#include "platform/foundation/Geometry.h"

#include <optional>

class SPClickEventEngine;
class SPClickIntelligence;
class SPSelectionEngine;
struct SPNamedClicks;

// What the click machine asks of the engine that owns it. The engine builds the machine, owns
// every part named here and outlives the machine. Main thread.
class SPClickMachineEngine {
public:
    virtual ~SPClickMachineEngine() = default;

    // Where the machine's own click ("No-Click") and its click events report.
    virtual SPSelectionEngine& selectionEngine() = 0;
    virtual SPClickEventEngine& clickEventEngine() = 0;
    // The clicks the pipeline puts in place of the selected one, and the decision that judges it.
    virtual const SPNamedClicks& namedClicks() const = 0;
    virtual SPClickIntelligence& intel() const = 0;

    // Clicking is on; switching it off from the main queue, for a caller inside the pipeline.
    virtual bool stillpressOn() const = 0;
    virtual void setStillpressOnLater(bool on) = 0;
    // The pop-up click menu holds the pointer: nothing is performed meanwhile.
    virtual bool override() const = 0;
    // The drag in progress is held: only its own end drops it.
    virtual bool holdDrag() const = 0;
    virtual void setHoldDrag(bool hold) = 0;
    // The clicks panel's tracking has the pointer inside, and the panel's frame while it shows.
    virtual bool mouseInPanel() const = 0;
    virtual const std::optional<platform::Rect>& clicksPanelFrame() const = 0;
    // The pointer is on a button of the pop-up click menu.
    virtual bool isMouseActiveInPopup() const = 0;
};
