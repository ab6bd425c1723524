#include "platform/sim/SimReceivedEvents.h"

namespace platform::sim {

namespace {

bool isPress(EventType type) {
    return type == kEventLeftMouseDown || type == kEventRightMouseDown || type == kEventOtherMouseDown;
}
bool isRelease(EventType type) {
    return type == kEventLeftMouseUp || type == kEventRightMouseUp || type == kEventOtherMouseUp;
}
bool isMouseType(EventType type) {
    return (type >= kEventLeftMouseDown && type <= kEventRightMouseDragged) ||
           (type >= kEventOtherMouseDown && type <= kEventOtherMouseDragged);
}
bool isKept(EventType type) {
    return isMouseType(type) || type == kEventKeyDown || type == kEventKeyUp || type == kEventFlagsChanged;
}

// Left and right events name their button by their type, whatever their button field says.
int64_t buttonOf(const Event& event) {
    switch (event.type()) {
        case kEventLeftMouseDown:
        case kEventLeftMouseUp:
        case kEventLeftMouseDragged: return 0;
        case kEventRightMouseDown:
        case kEventRightMouseUp:
        case kEventRightMouseDragged: return 1;
        default: return event.integerValueField(kMouseEventButtonNumber);
    }
}

}  // namespace

bool SimReceivedEvent::isMouse() const { return isMouseType(type); }

bool SimReceivedEvents::record(const Event& event, TimePoint time) {
    const EventType type = event.type();
    if (!isKept(type)) return false;
    SimReceivedEvent received;
    received.time = time;
    received.type = type;
    received.location = event.location();
    received.flags = event.flags();
    received.poster = static_cast<ProcessID>(event.integerValueField(kEventSourceUnixProcessID));
    received.userData = static_cast<uint64_t>(event.integerValueField(kEventSourceUserData));
    if (isMouseType(type)) {
        received.button = buttonOf(event);
        received.clickState = event.integerValueField(kMouseEventClickState);
    } else if (type != kEventFlagsChanged) {
        received.keyCode = static_cast<uint16_t>(event.integerValueField(kKeyboardEventKeycode));
    }
    MutexLock lock(mutex_);
    if (isPress(type)) buttonsHeld_.insert(received.button);
    if (isRelease(type)) buttonsHeld_.erase(received.button);
    if (type == kEventFlagsChanged) modifiersHeld_ = received.flags & kBelievedModifiers;
    received.number = kept_.total() + 1;
    received.buttonsHeld = buttonsHeld_;
    received.modifiersHeld = modifiersHeld_;
    kept_.add(std::move(received));
    return true;
}

std::vector<SimReceivedEvent> SimReceivedEvents::events() const { return since(0); }

std::vector<SimReceivedEvent> SimReceivedEvents::since(uint64_t number) const {
    MutexLock lock(mutex_);
    return kept_.since(number);
}

uint64_t SimReceivedEvents::count() const {
    MutexLock lock(mutex_);
    return kept_.total();
}

std::set<int64_t> SimReceivedEvents::buttonsHeld() const {
    MutexLock lock(mutex_);
    return buttonsHeld_;
}

EventFlags SimReceivedEvents::modifiersHeld() const {
    MutexLock lock(mutex_);
    return modifiersHeld_;
}

bool SimReceivedEvents::believesNothingHeld() const {
    MutexLock lock(mutex_);
    return buttonsHeld_.empty() && modifiersHeld_ == 0;
}

}  // namespace platform::sim
