#pragma once

#include "app/engine/SPActivityKind.h"
#include "platform/events/Event.h"

#include <cstdint>

class VXPoint;

// The engine as the mouse tap reports to it. Main thread; the tap calls these from its event
// callback and timers, so an implementation must not block.
class SPMouseTapEngine {
public:
    virtual ~SPMouseTapEngine() = default;

    // A mouse event while the pointer override is on, for the pop-up click menu; true swallows it.
    virtual bool mouseEventDuringOverride(platform::Event& event, platform::EventType type,
                                          const VXPoint& location) = 0;
    // True swallows the key down.
    virtual bool escKeyPressed() = 0;
    // A modifier key went down, was tapped quickly, or went up after a hold; true swallows the
    // flags change.
    virtual bool modifierButtonDown(uint64_t flag) = 0;
    virtual bool modifierButtonPressed(uint64_t flag) = 0;
    virtual bool modifierButtonUp(uint64_t flag) = 0;
    // The user pressed a button while a drag is in progress.
    virtual void draggingSameButtonDown() = 0;
    virtual void draggingOtherButtonDown() = 0;
    // A release of the user's button, and of the program's own.
    virtual void userPerformedManualClick() = 0;
    virtual void incrementStillpressCount() = 0;
    // Move detected, dwell timer armed, dwell timer fired.
    virtual void moveDetected() = 0;
    virtual void restDetected() = 0;
    virtual void dwellDetected() = 0;
    virtual void activityDetectedSinceRest(SPActivityKind kind) = 0;
    virtual void activityDetected(SPActivityKind kind) = 0;
    // The dwell circle was re-centred: the countdown animation starts again.
    virtual void resetCountdown() = 0;
    // Every move the tap sees, the program's own too, at its event's location (global display
    // coordinates, y down): the overlay follows the pointer from them.
    virtual void pointerMoved(platform::Point /*location*/) {}
    // The event tap could not be made (no permission to watch input): clicking cannot go on.
    virtual void tapCreationFailed() = 0;
};
