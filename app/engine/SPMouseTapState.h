#pragma once

#include "app/engine/SPActivityKind.h"
#include "platform/foundation/ProcessTypes.h"

#include <cstdint>

// What the click model reads of the mouse tap: the selections, click events and the click
// decision are handed it by the engine that owns the tap. Main thread.
class SPMouseTapState {
public:
    virtual ~SPMouseTapState() = default;
    // How long the pointer has rested: the dwell time less what is left on the running dwell
    // timer, the full dwell time when no timer runs. Seconds.
    virtual double dwelledTime() const = 0;
    // A tablet pen is in proximity.
    virtual bool tabletProximity() const = 0;
    // Trackpad fingers of the movement: when the pointer left the move circle, and the fewest and
    // most seen since.
    virtual uint64_t initialFingers() const = 0;
    virtual uint64_t minFingers() const = 0;
    virtual uint64_t maxFingers() const = 0;
    // The application active when the rest began (the dwell circle last centred).
    virtual platform::ProcessID initialActivePid() const = 0;
    virtual bool activitySinceRest(SPActivityKind kind) const = 0;
    // The process that posted the last pointer movement, as the event carries it.
    virtual uint64_t lastMovePid() const = 0;
};
