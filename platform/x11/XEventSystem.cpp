#include "platform/x11/XEventSystem.h"

namespace platform::x11 {

namespace {

bool isPress(EventType type) { return isMouseDownType(type) || type == kEventKeyDown; }

}  // namespace

XEventSystem::XEventSystem(XTestPoster& poster, XPressHolds& holds, std::function<bool()> tapsAllowed)
    : poster_(poster), holds_(holds), tapsAllowed_(std::move(tapsAllowed)) {}

XEventSystem::~XEventSystem() {
    taps_.detachAll();
    holds_.holdEscape(false);
    holds_.holdButtons(false);
}

void XEventSystem::enter(EventRef event, const XInputDecoder::Entry& entry) {
    event->setIntegerValueField(kEventTargetUnixProcessID, entry.receiver);
    std::shared_ptr<EventTap> tap = entry.passesTaps ? taps_.after(entry.afterTap, event->type()) : nullptr;
    forward(tap, std::move(event), entry.receiver);
}

void XEventSystem::continueAfterTap(EventTap& tap, const EventRef& handed, EventRef result) {
    if (!result) {
        if (handed && isPress(handed->type())) holds_.decided(*handed, !mayTakeFromApplications(*handed));
        return;
    }
    // A drag's modifier, added to the user's move, is held for real.
    if (isMouseEventType(result->type()) && result->integerValueField(kEventSourceUnixProcessID) == 0)
        poster_.followTapFlags(result->flags());
    const std::shared_ptr<EventTap> next = taps_.after(&tap, result->type());
    const auto receiver = static_cast<ProcessID>(result->integerValueField(kEventTargetUnixProcessID));
    forward(next, std::move(result), receiver);
}

bool XEventSystem::mayTakeFromApplications(const Event& press) const {
    if (!isMouseDownType(press.type())) return true;
    // The user presses a button the program holds (its drag): the applications see the button down
    // already, and must see it come up when the user lets go, so the press goes on; the drag is
    // the user's from then on (XTestPoster::userReleased).
    const uint32_t xButton = XInputDecoder::xButtonOf(press.integerValueField(kMouseEventButtonNumber));
    return (poster_.heldButtons() & (xButton < 32 ? 1u << xButton : 0u)) == 0;
}

void XEventSystem::forward(const std::shared_ptr<EventTap>& tap, EventRef event, ProcessID receiver) {
    if (tap) {
        tap->enqueue(std::move(event));
    } else {
        deliver(std::move(event), receiver);
    }
}

void XEventSystem::deliver(EventRef event, ProcessID receiver) {
    if (isPress(event->type())) holds_.decided(*event, true);
    observers_.notify(receiver, event);
}

bool XEventSystem::canCreateTaps() const { return tapsAllowed_ && tapsAllowed_(); }

void XEventSystem::addTap(const std::shared_ptr<EventTap>& tap) {
    taps_.add(tap);
    updateHolds();
}

void XEventSystem::removeTap(EventTap& tap) {
    taps_.remove(tap);
    updateHolds();
}

void XEventSystem::updateHolds() {
    holds_.holdEscape(taps_.mayTake(kEventKeyDown));
    holds_.holdButtons(taps_.mayTake(kEventLeftMouseDown) || taps_.mayTake(kEventRightMouseDown) ||
                       taps_.mayTake(kEventOtherMouseDown));
}

void XEventSystem::post(EventTapLocation location, EventRef event) {
    if (!event) return;
    const Point before = pointerLocation();
    if (isMouseEventType(event->type())) {
        // The pointer is where the program's event put it, as the stream will tell.
        std::lock_guard lock(mutex_);
        pointer_ = event->location();
    }
    poster_.post(*event, location, nullptr, before);
}

void XEventSystem::postFromTap(EventTapProxy proxy, EventRef event) {
    if (!event) return;
    poster_.post(*event, proxy.tap ? EventTapLocation::Session : EventTapLocation::AnnotatedSession, proxy.tap,
                 pointerLocation());
}

Point XEventSystem::pointerLocation() const {
    std::lock_guard lock(mutex_);
    return pointer_;
}

void XEventSystem::warpPointer(Point location) {
    {
        std::lock_guard lock(mutex_);
        pointer_ = location;
    }
    poster_.warp(location);
}

EventFlags XEventSystem::modifierFlags(EventSourceStateID state) const {
    if (state == EventSourceStateID::Private) return 0;
    std::lock_guard lock(mutex_);
    return allFlags_;
}

void XEventSystem::setInputState(Point pointer, EventFlags userFlags, EventFlags allFlags) {
    std::lock_guard lock(mutex_);
    pointer_ = pointer;
    userFlags_ = userFlags;
    allFlags_ = allFlags;
}

EventFlags XEventSystem::userModifierFlags() const {
    std::lock_guard lock(mutex_);
    return userFlags_;
}

Observation XEventSystem::observeDeliveries(Observer observer) { return observers_.add(std::move(observer)); }

}  // namespace platform::x11
