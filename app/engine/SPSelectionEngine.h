#pragma once

#include "platform/foundation/Geometry.h"

#include <string_view>

class SPClick;
class SPDwellMachine;
class SPModifierController;
class SPMouseTapState;

// What the selection model asks of the engine that owns it. The engine builds the model, owns
// every part named here and outlives the model; all of it runs on the main thread.
class SPSelectionEngine {
public:
    virtual ~SPSelectionEngine() = default;
    // The entry of the click table with this name ("Click", "Drag"); nullptr when there is none.
    virtual SPClick* clickNamed(std::string_view name) = 0;
    virtual SPModifierController& modifierController() = 0;
    // A drag is in progress: the click machine holds its drop.
    virtual bool isDragging() const = 0;
    virtual SPDwellMachine& dwellMachine() = 0;
    virtual const SPMouseTapState& mouseTap() const = 0;
    // Makes a click event of the pop-up click menu for `click` at `flippedLocation` and hands it
    // to the click machine.
    virtual void performPopupClick(SPClick& click, platform::Point flippedLocation) = 0;
    // Puts the pointer at a flipped location (a posted mouse move), so that what follows acts
    // there.
    virtual void movePointerTo(platform::Point flippedLocation) = 0;
};
