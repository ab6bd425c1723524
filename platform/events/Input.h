#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventTap.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/Geometry.h"

namespace platform {

// Posts an event at a point of the session: at the session point it passes the session's taps
// (the program's own among them), at the annotated-session point it goes straight to
// applications. Thread-safe; events one thread posts at one point arrive in order. A posted
// mouse event moves the pointer, a posted modifier key changes the modifier state, and every
// posted event carries the poster's process id.
void postEvent(EventTapLocation location, const EventRef& event);
// From a tap's callback: the event enters just after that tap.
void postEventFromTap(EventTapProxy proxy, const EventRef& event);

// The pointer, in global display coordinates (origin top left of the primary display).
Point pointerLocation();
// Moves the pointer without making an event.
void warpPointer(Point location);
// The keyboard's modifier state as event flags.
EventFlags currentModifierFlags(EventSourceStateID state = EventSourceStateID::CombinedSession);
// Whether the session's gesture events report their touches by phase.
bool eventsReportTouches();

}  // namespace platform
