#pragma once

#include "platform/events/DeliveryObservers.h"
#include "platform/events/EventDelivery.h"
#include "platform/events/EventSystem.h"
#include "platform/events/TapChain.h"
#include "platform/x11/XInputDecoder.h"
#include "platform/x11/XPressHolds.h"
#include "platform/x11/XTestPoster.h"

#include <functional>
#include <mutex>

namespace platform::x11 {

// The program's event stream on an X display. The server's input (XInputDecoder) passes the
// program's taps in order, each on its own run loop, and then reaches the delivery's observers;
// the program's own events come back the same way, after the taps when they were posted at the
// annotated-session point. The applications have had each event already, except the presses the
// taps may swallow, which the server holds until the stream decides (XPressHolds). What a tap
// changes in an event the applications cannot see, except the modifiers it adds while the program
// holds a button, which the poster holds as real keys (XTestPoster).
class XEventSystem final : public EventSystem, public EventDelivery {
public:
    XEventSystem(XTestPoster& poster, XPressHolds& holds, std::function<bool()> tapsAllowed);
    ~XEventSystem() override;

    // An event of the server's enters the stream (the event thread).
    void enter(EventRef event, const XInputDecoder::Entry& entry);
    // The pointer and the keyboard's modifiers as the server's input left them.
    void setInputState(Point pointer, EventFlags userFlags, EventFlags allFlags);
    // The modifiers the user holds (the program's own left out).
    EventFlags userModifierFlags() const;

    bool canCreateTaps() const override;
    void addTap(const std::shared_ptr<EventTap>& tap) override;
    void removeTap(EventTap& tap) override;
    void continueAfterTap(EventTap& tap, const EventRef& handed, EventRef result) override;
    void post(EventTapLocation location, EventRef event) override;
    void postFromTap(EventTapProxy proxy, EventRef event) override;
    Point pointerLocation() const override;
    void warpPointer(Point location) override;
    EventFlags modifierFlags(EventSourceStateID state) const override;
    bool reportsTouches() const override { return false; }
    Observation observeDeliveries(Observer observer) override;

private:
    // Whether a press a tap swallowed may be kept from the applications.
    bool mayTakeFromApplications(const Event& press) const;
    void forward(const std::shared_ptr<EventTap>& tap, EventRef event, ProcessID receiver);
    void deliver(EventRef event, ProcessID receiver);
    void updateHolds();

    XTestPoster& poster_;
    XPressHolds& holds_;
    std::function<bool()> tapsAllowed_;
    TapChain taps_;
    DeliveryObservers observers_;

    mutable std::mutex mutex_;
    Point pointer_;
    EventFlags userFlags_ = 0;
    EventFlags allFlags_ = 0;
};

}  // namespace platform::x11
