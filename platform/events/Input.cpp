#include "platform/events/Input.h"

#include "platform/events/EventSystem.h"

namespace platform {

void postEvent(EventTapLocation location, const EventRef& event) {
    if (event) EventSystem::shared().post(location, event);
}

void postEventFromTap(EventTapProxy proxy, const EventRef& event) {
    if (event) EventSystem::shared().postFromTap(proxy, event);
}

Point pointerLocation() { return EventSystem::shared().pointerLocation(); }

void warpPointer(Point location) { EventSystem::shared().warpPointer(location); }

EventFlags currentModifierFlags(EventSourceStateID state) { return EventSystem::shared().modifierFlags(state); }

bool eventsReportTouches() { return EventSystem::shared().reportsTouches(); }

}  // namespace platform
