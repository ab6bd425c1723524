#include "VXKit/foundation/VXPointerOverride.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/MainThread.h"

#include <atomic>

namespace {

struct PointerOverride {
    platform::Point flipped;
    platform::Point unflipped;
    // Read by the mouse tap on every event; atomic so that a read from another thread is safe.
    std::atomic<bool> on{false};
};

PointerOverride& pointerOverride() {
    static PointerOverride state;
    return state;
}

}  // namespace

void VXPointerOverrideSetLocation(double flippedX, double flippedY, double unflippedX, double unflippedY) {
    platform::assertMainThread();
    PointerOverride& o = pointerOverride();
    o.flipped = {flippedX, flippedY};
    o.unflipped = {unflippedX, unflippedY};
}

void VXPointerOverrideSetActive(bool on) {
    platform::assertMainThread();
    PointerOverride& o = pointerOverride();
    const bool wasOn = o.on.load();
    if (on && !wasOn) {
        o.flipped = VXCurrentFlippedPointerLocation();
        o.unflipped = VXCurrentUnflippedPointerLocation();
    } else if (!on && wasOn) {
        VXPostMouseEventWithFlags(platform::kEventMouseMoved, 0, 0, o.flipped.x, o.flipped.y);
    }
    o.on.store(on);
}

bool VXPointerOverrideIsActive() { return pointerOverride().on.load(std::memory_order_relaxed); }

platform::Point VXCurrentFlippedPointerLocation() {
    const PointerOverride& o = pointerOverride();
    return o.on.load() ? o.flipped : platform::pointerLocation();
}

platform::Point VXCurrentUnflippedPointerLocation() {
    const PointerOverride& o = pointerOverride();
    return o.on.load() ? o.unflipped : VXFlipPoint(platform::pointerLocation());
}

platform::EventFlags VXCurrentModifierFlags() { return platform::currentModifierFlags(); }
