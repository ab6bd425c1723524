#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Geometry.h"

// A process-wide override of the pointer location: while it is on, every reader of the pointer
// in the kit answers the stored location, so the program can act as if the pointer were
// elsewhere (the pop-up click menu follows the pointer this way). Main thread.

// Stores both forms of the location, whether or not the override is on.
void VXPointerOverrideSetLocation(double flippedX, double flippedY, double unflippedX, double unflippedY);
// On: starts where the real pointer is. Off: moves the real pointer (with a posted mouse-moved
// event) to where the override left it. Setting the state it has does nothing.
void VXPointerOverrideSetActive(bool on);
bool VXPointerOverrideIsActive();

platform::Point VXCurrentFlippedPointerLocation();
platform::Point VXCurrentUnflippedPointerLocation();
// The keyboard's current modifier state, as event flags.
platform::EventFlags VXCurrentModifierFlags();
