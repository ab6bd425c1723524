#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/Observable.h"
#include "platform/sim/SimEventPipeline.h"

#include <cstdint>
#include <optional>

namespace platform::sim {

class SimAccessibility;
class SimElement;

// What the simulated applications do with a left press on a window's title strip: the drags
// that follow move the window (its element and everything in it) until the button goes up.
class SimWindowDragging {
public:
    static constexpr double kTitleStripHeight = 22;

    SimWindowDragging(SimEventPipeline& events, SimAccessibility& accessibility);
    ~SimWindowDragging();
    SimWindowDragging(const SimWindowDragging&) = delete;
    SimWindowDragging& operator=(const SimWindowDragging&) = delete;

private:
    void delivered(const Delivery& delivery);
    const SimElement* titleStripAt(Point location) const;

    SimEventPipeline& events_;
    SimAccessibility& accessibility_;
    Observation deliveries_;
    Mutex mutex_;
    SimElement* dragged_ GUARDED_BY(mutex_) = nullptr;
    Point last_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
