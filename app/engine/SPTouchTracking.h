#pragma once

#include "platform/events/Event.h"

#include <cstdint>

// Counts the fingers on the trackpad from the gesture events the mouse tap passes on. Main
// thread.

// Whether the session's gesture events report their touches by phase.
bool SPTouchTrackingIsAvailable();
// Forgets the fingers on the pad; the largest count stays.
void SPResetTouchTracking();
// A gesture event: touching fingers replace what was known of their trackpad, ended and
// cancelled ones leave.
void SPTrackTouchesInEvent(const platform::Event& event);
// The same for an event that may be missing.
void SPTrackTouchesInEventRef(const platform::Event* event);

// The fingers on the pads after the last update, and the most ever seen at once.
uint64_t SPCurrentFingerCount();
uint64_t SPLargestFingerCount();
