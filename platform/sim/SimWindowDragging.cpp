#include "platform/sim/SimWindowDragging.h"

#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimElement.h"

namespace platform::sim {

SimWindowDragging::SimWindowDragging(SimEventPipeline& events, SimAccessibility& accessibility)
    : events_(events), accessibility_(accessibility) {
    deliveries_ = events_.observeDeliveries([this](ProcessID pid, const EventRef& event) {
        delivered(Delivery{pid, event});
    });
}

SimWindowDragging::~SimWindowDragging() = default;

const SimElement* SimWindowDragging::titleStripAt(Point location) const {
    for (const SimElement* window : accessibility_.windowElements()) {
        std::optional<Rect> frame = window->frame();
        if (!frame || !frame->contains(location)) continue;
        return location.y < frame->minY() + kTitleStripHeight ? window : nullptr;
    }
    return nullptr;
}

void SimWindowDragging::delivered(const Delivery& delivery) {
    const Event& event = *delivery.event;
    const Point location = event.location();
    switch (event.type()) {
        case kEventLeftMouseDown: {
            const SimElement* window = titleStripAt(location);
            MutexLock lock(mutex_);
            // The windows are the interface's own; the dragging changes only their frames.
            dragged_ =
                window && window->application().pid() == delivery.pid ? const_cast<SimElement*>(window) : nullptr;
            last_ = location;
            break;
        }
        case kEventLeftMouseDragged: {
            SimElement* window;
            Point from;
            {
                MutexLock lock(mutex_);
                window = dragged_;
                from = last_;
                last_ = location;
            }
            if (window) window->moveBy(location.x - from.x, location.y - from.y);
            break;
        }
        case kEventLeftMouseUp: {
            MutexLock lock(mutex_);
            dragged_ = nullptr;
            break;
        }
        default: break;
    }
}

}  // namespace platform::sim
