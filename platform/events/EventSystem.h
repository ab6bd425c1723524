#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventTap.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ServiceSlot.h"

#include <memory>

namespace platform {

// The session's input services behind the public event functions: taps, posting, the pointer
// and the keyboard's modifier state. The session behind the platform implements it.
class EventSystem {
public:
    virtual ~EventSystem() = default;

    // Whether the program may watch and change the user's input with a tap.
    virtual bool canCreateTaps() const = 0;
    virtual void addTap(const std::shared_ptr<EventTap>& tap) = 0;
    virtual void removeTap(EventTap& tap) = 0;
    // A tap has handled the event it was handed; `result` (null when swallowed) goes on after it.
    virtual void continueAfterTap(EventTap& tap, const EventRef& handed, EventRef result) = 0;

    // The program posts an event at a point of the session.
    virtual void post(EventTapLocation location, EventRef event) = 0;
    // A tap's callback posts an event just after its tap.
    virtual void postFromTap(EventTapProxy proxy, EventRef event) = 0;

    // The pointer, in global display coordinates.
    virtual Point pointerLocation() const = 0;
    virtual void warpPointer(Point location) = 0;
    virtual EventFlags modifierFlags(EventSourceStateID state) const = 0;
    // Whether gesture events report their touches by phase.
    virtual bool reportsTouches() const = 0;

    // The event system of the session in force; throws std::logic_error when there is none.
    static EventSystem& shared();
    static EventSystem* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<EventSystem>& slot();
};

}  // namespace platform
