#include "platform/sim/SimEventPipeline.h"

#include "platform/sim/SimWorkspace.h"

#include <algorithm>

namespace platform::sim {

SimEventPipeline::SimEventPipeline(ProcessID ownPid, SimWorkspace& workspace, std::function<bool()> tapsAllowed)
    : ownPid_(ownPid), workspace_(workspace), tapsAllowed_(std::move(tapsAllowed)) {}

SimEventPipeline::~SimEventPipeline() { taps_.detachAll(); }

void SimEventPipeline::postFromHardware(EventRef event) { postAs(0, EventTapLocation::HID, std::move(event)); }

void SimEventPipeline::post(EventTapLocation location, EventRef event) { postAs(ownPid_, location, std::move(event)); }

void SimEventPipeline::postAs(ProcessID pid, EventTapLocation location, EventRef event) {
    if (!event) return;
    std::shared_ptr<EventTap> tap;
    {
        MutexLock lock(mutex_);
        tap = enterLocked(pid, *event, nullptr, location != EventTapLocation::AnnotatedSession);
    }
    forward(tap, std::move(event));
}

void SimEventPipeline::postFromTap(EventTapProxy proxy, EventRef event) {
    if (!event) return;
    std::shared_ptr<EventTap> tap;
    {
        MutexLock lock(mutex_);
        tap = enterLocked(ownPid_, *event, proxy.tap, proxy.tap != nullptr);
    }
    forward(tap, std::move(event));
}

void SimEventPipeline::continueAfterTap(EventTap& tap, const EventRef& /*handed*/, EventRef result) {
    if (!result) return;  // swallowed
    const std::shared_ptr<EventTap> next = taps_.after(&tap, result->type());
    forward(next, std::move(result));
}

std::shared_ptr<EventTap> SimEventPipeline::enterLocked(ProcessID poster, Event& event, const EventTap* after,
                                                        bool passesTaps) {
    event.setIntegerValueField(kEventSourceUnixProcessID, poster);
    applyLocked(event);
    return passesTaps ? taps_.after(after, event.type()) : nullptr;
}

void SimEventPipeline::applyLocked(Event& event) {
    const EventType type = event.type();
    if (isMouseEventType(type)) pointer_ = event.location();
    if (type != kEventKeyDown && type != kEventKeyUp) return;
    const int64_t keyCode = event.integerValueField(kKeyboardEventKeycode);
    const bool down = type == kEventKeyDown;
    if (keyCode == kKeyCodeCapsLock) {
        if (down) capsLock_ = !capsLock_;
    } else if (modifierFlagOfKey(keyCode) != 0) {
        const auto key = static_cast<uint16_t>(keyCode);
        if (down) {
            heldModifierKeys_.insert(key);
        } else if (auto it = heldModifierKeys_.find(key); it != heldModifierKeys_.end()) {
            heldModifierKeys_.erase(it);
        }
    } else {
        return;
    }
    event.setType(kEventFlagsChanged);
    event.setFlags((event.flags() & ~kEventFlagMaskModifiers) | modifierFlagsLocked());
}

EventFlags SimEventPipeline::modifierFlagsLocked() const {
    EventFlags flags = capsLock_ ? kEventFlagMaskAlphaShift : 0;
    for (uint16_t key : heldModifierKeys_) flags |= modifierFlagOfKey(key);
    return flags;
}

void SimEventPipeline::forward(const std::shared_ptr<EventTap>& tap, EventRef event) {
    if (tap) {
        tap->enqueue(std::move(event));
    } else {
        deliver(std::move(event));
    }
}

void SimEventPipeline::deliver(EventRef event) {
    const EventType type = event->type();
    const bool pointed = isMouseEventType(type) || type == kEventScrollWheel || type == kEventTabletProximity ||
                         type == kEventTabletPointer || type == kEventGesture;
    std::function<ProcessID(Point)> lookup;
    std::function<bool(const Event&)> interceptor;
    {
        MutexLock lock(mutex_);
        lookup = windowOwnerAt_;
        interceptor = keyInterceptor_;
    }
    if ((type == kEventKeyDown || type == kEventKeyUp) && interceptor && interceptor(*event)) return;
    ProcessID pid = pointed && lookup ? lookup(event->location()) : 0;
    if (pid == 0) pid = workspace_.frontmostApplicationPid();
    if (Application* application = workspace_.application(pid))
        application->received().record(*event, Clock::current().now());
    {
        MutexLock lock(mutex_);
        deliveries_.add(Delivery{pid, event});
    }
    deliveryObservers_.notify(pid, event);
}

Observation SimEventPipeline::observeDeliveries(Observer observer) {
    return deliveryObservers_.add(std::move(observer));
}

std::vector<Delivery> SimEventPipeline::deliveries() const {
    MutexLock lock(mutex_);
    return deliveries_.records();
}

std::vector<EventRef> SimEventPipeline::receivedBy(ProcessID pid) const {
    MutexLock lock(mutex_);
    std::vector<EventRef> events;
    for (const Delivery& d : deliveries_)
        if (d.pid == pid) events.push_back(d.event);
    return events;
}

void SimEventPipeline::clearDeliveries() {
    MutexLock lock(mutex_);
    deliveries_.clear();
}

bool SimEventPipeline::canCreateTaps() const { return tapsAllowed_ && tapsAllowed_(); }

void SimEventPipeline::addTap(const std::shared_ptr<EventTap>& tap) { taps_.add(tap); }

void SimEventPipeline::removeTap(EventTap& tap) { taps_.remove(tap); }

Point SimEventPipeline::pointerLocation() const {
    MutexLock lock(mutex_);
    return pointer_;
}

void SimEventPipeline::warpPointer(Point location) {
    MutexLock lock(mutex_);
    pointer_ = location;
}

EventFlags SimEventPipeline::modifierFlags(EventSourceStateID state) const {
    if (state == EventSourceStateID::Private) return 0;
    MutexLock lock(mutex_);
    return modifierFlagsLocked();
}

void SimEventPipeline::setReportsTouches(bool reports) {
    MutexLock lock(mutex_);
    reportsTouches_ = reports;
}

bool SimEventPipeline::reportsTouches() const {
    MutexLock lock(mutex_);
    return reportsTouches_;
}

void SimEventPipeline::setWindowOwnerLookup(std::function<ProcessID(Point)> lookup) {
    MutexLock lock(mutex_);
    windowOwnerAt_ = std::move(lookup);
}

void SimEventPipeline::setKeyInterceptor(std::function<bool(const Event&)> interceptor) {
    MutexLock lock(mutex_);
    keyInterceptor_ = std::move(interceptor);
}

}  // namespace platform::sim
