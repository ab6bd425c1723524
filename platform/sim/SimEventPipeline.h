#pragma once

#include "platform/events/DeliveryObservers.h"
#include "platform/events/EventDelivery.h"
#include "platform/events/EventSystem.h"
#include "platform/events/TapChain.h"
#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/ProcessTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace platform::sim {

class SimWorkspace;

// An event as an application received it.
struct Delivery {
    ProcessID pid = 0;  // 0: no application was there to take it
    EventRef event;
};

// The session's event stream. Input enters at the hardware point (the simulated user) or is
// posted at the session point; it passes the session's enabled taps, head-inserted first, each
// on its own run loop; then the annotated-session point; then it reaches the application whose
// window is under the pointer (mouse, scroll, tablet and gesture events) or the frontmost one
// (keys). Entering the stream is what changes the session's state: a mouse event moves the
// pointer and a modifier key's down or up changes the modifier state, and the key event becomes
// a flags change carrying the new state.
class SimEventPipeline final : public EventSystem, public EventDelivery {
public:
    // Where the pointer is when the session begins.
    static constexpr Point kStartPointer{720, 450};

    SimEventPipeline(ProcessID ownPid, SimWorkspace& workspace, std::function<bool()> tapsAllowed);
    ~SimEventPipeline() override;

    // User input, from no process.
    void postFromHardware(EventRef event);
    // Another process of the session posts an event.
    void postAs(ProcessID pid, EventTapLocation location, EventRef event);

    void setReportsTouches(bool reports);
    // Who owns the window under a flipped point (0: nobody). Without it, mouse events go to the
    // frontmost application.
    void setWindowOwnerLookup(std::function<ProcessID(Point)> lookup);
    // Asked about each key event that reaches delivery; true takes it out of the stream (the
    // session's hot keys).
    void setKeyInterceptor(std::function<bool(const Event&)> interceptor);

    // The newest kDeliveriesKept deliveries, oldest first (ten seconds of a moving pointer):
    // more than a test of the stream looks at, and no more however long the session runs.
    static constexpr size_t kDeliveriesKept = 1024;
    std::vector<Delivery> deliveries() const;
    std::vector<EventRef> receivedBy(ProcessID pid) const;
    void clearDeliveries();

    bool canCreateTaps() const override;
    void addTap(const std::shared_ptr<EventTap>& tap) override;
    void removeTap(EventTap& tap) override;
    void continueAfterTap(EventTap& tap, const EventRef& handed, EventRef result) override;
    void post(EventTapLocation location, EventRef event) override;
    void postFromTap(EventTapProxy proxy, EventRef event) override;
    Point pointerLocation() const override;
    void warpPointer(Point location) override;
    EventFlags modifierFlags(EventSourceStateID state) const override;
    bool reportsTouches() const override;
    Observation observeDeliveries(Observer observer) override;

private:
    // Stamps the poster, applies the event to the session's state and finds the first tap it
    // meets after `after` (nullptr: from the session point). Under the lock.
    std::shared_ptr<EventTap> enterLocked(ProcessID poster, Event& event, const EventTap* after, bool passesTaps)
        REQUIRES(mutex_);
    void applyLocked(Event& event) REQUIRES(mutex_);
    EventFlags modifierFlagsLocked() const REQUIRES(mutex_);
    void forward(const std::shared_ptr<EventTap>& tap, EventRef event);
    void deliver(EventRef event);

    const ProcessID ownPid_;
    SimWorkspace& workspace_;
    std::function<bool()> tapsAllowed_;

    mutable Mutex mutex_;
    Point pointer_ GUARDED_BY(mutex_) = kStartPointer;
    std::multiset<uint16_t> heldModifierKeys_ GUARDED_BY(mutex_);
    bool capsLock_ GUARDED_BY(mutex_) = false;
    bool reportsTouches_ GUARDED_BY(mutex_) = true;
    std::function<ProcessID(Point)> windowOwnerAt_;
    std::function<bool(const Event&)> keyInterceptor_;
    BoundedHistory<Delivery> deliveries_ GUARDED_BY(mutex_){kDeliveriesKept};
    // Each guards itself: the taps and the observers are called without the lock.
    DeliveryObservers deliveryObservers_;
    TapChain taps_;
};

}  // namespace platform::sim
