#pragma once

#include "platform/foundation/Geometry.h"

// Something the user can trigger: a selection (where the plain trigger toggles it) or a trigger
// action. Panels, shortcuts, the pop-up click menu and the drag toggles each use their own way.
class SPTriggerable {
public:
    virtual ~SPTriggerable() = default;
    // A plain trigger: a button, the default use.
    virtual void performTriggeredAction() = 0;
    // A global shortcut or the fn key.
    virtual void performTriggeredActionFromKeyboard() = 0;
    // A choice in the pop-up click menu shown at `flippedLocation` (global display coordinates,
    // origin at the top left).
    virtual void performTriggeredActionFromPopupWithLocation(platform::Point flippedLocation) = 0;
    // Performs the action at once.
    virtual void perform() = 0;
};
