#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventSource.h"
#include "platform/events/EventTypes.h"

#include <cstdint>

// Posting the program's own events, marked so that its own event tap can tell them from the
// user's.

// A random non-zero value made once per process from the system's entropy source; every event
// the kit posts carries it as its source user data. Thread-safe.
uint64_t VXOwnEventMarker();
bool VXIsOwnEvent(const platform::Event& event);
// Marks the event as the program's own and posts it at that point.
void VXPostOwnEvent(platform::EventTapLocation location, const platform::EventRef& event);

// A left-button mouse event of that type at a flipped location, with the given flags added to
// the current modifier flags and the click state set, posted at the session point (so it passes
// the program's own tap). Thread-safe.
void VXPostMouseEventWithFlags(platform::EventType type, int64_t clickState, platform::EventFlags flags, double x,
                               double y);
void VXPostMouseEvent(platform::EventType type, int64_t clickState, double x, double y);

// Presses and releases one key with modifiers, pressing first the modifier keys the user does
// not already hold and releasing them after. Sleeps the calling thread 0.075 s on the clock.
void VXPressKeyWithModifiers(uint16_t keyCode, platform::EventFlags flags);
void VXPressKeyWithCommand(uint16_t keyCode);
void VXPressKey(uint16_t keyCode);
// Downs or ups of the modifier keys in the mask, Command, Option, Control, Shift in that order
// (ups too); other bits are ignored. Posted at the annotated-session point.
void VXPostModifierKeys(const platform::EventSource& source, platform::EventFlags mask, bool down);

// The name of an event type of the application framework; "unk" for numbers it does not name.
const char* VXEventTypeName(platform::EventType type);
