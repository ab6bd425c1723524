#include "app/engine/SPTouchTracking.h"

#include "platform/events/Input.h"

#include <set>
#include <utility>

namespace {

struct TouchTracking {
    // (device, identity): identities are only unique per trackpad.
    std::set<std::pair<uint64_t, uint64_t>> touching;
    uint64_t current = 0;
    uint64_t largest = 0;
};

TouchTracking& tracking() {
    static TouchTracking state;
    return state;
}

}  // namespace

bool SPTouchTrackingIsAvailable() { return platform::eventsReportTouches(); }

void SPResetTouchTracking() {
    TouchTracking& t = tracking();
    t.touching.clear();
    t.current = 0;
}

void SPTrackTouchesInEvent(const platform::Event& event) {
    TouchTracking& t = tracking();
    std::set<uint64_t> devicesTouching;
    for (const platform::Touch& touch : event.touches())
        if (touch.phase & platform::kTouchPhaseTouching) devicesTouching.insert(touch.device);
    // A report of touching fingers is the whole truth about its trackpad, not about the others.
    std::erase_if(t.touching, [&](const auto& key) { return devicesTouching.count(key.first); });
    for (const platform::Touch& touch : event.touches())
        if (touch.phase & platform::kTouchPhaseTouching) t.touching.emplace(touch.device, touch.identity);
    for (const platform::Touch& touch : event.touches())
        if (touch.phase & (platform::kTouchPhaseEnded | platform::kTouchPhaseCancelled))
            t.touching.erase({touch.device, touch.identity});
    t.current = t.touching.size();
    if (t.current > t.largest) t.largest = t.current;
}

void SPTrackTouchesInEventRef(const platform::Event* event) {
    if (event) SPTrackTouchesInEvent(*event);
}

uint64_t SPCurrentFingerCount() { return tracking().current; }
uint64_t SPLargestFingerCount() { return tracking().largest; }
