#include "platform/events/Event.h"

#include "platform/events/EventSource.h"
#include "platform/events/EventSystem.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

bool inRange(EventField field) { return field < kEventFieldCount; }

int64_t saturatedInteger(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

EventRef Event::make(const EventSource* source) {
    auto event = std::make_shared<Event>();
    EventSystem* system = EventSystem::sharedIfAny();
    if (system) event->location_ = system->pointerLocation();
    if (source) {
        event->flags_ = source->flags();
        event->setIntegerValueField(kEventSourceUserData, source->userData());
    } else if (system) {
        event->flags_ = system->modifierFlags(EventSourceStateID::CombinedSession);
    }
    event->timestamp_ = Clock::current().now();
    return event;
}

EventRef Event::makeMouse(const EventSource* source, EventType type, Point location, int64_t button) {
    EventRef event = make(source);
    event->type_ = type;
    event->location_ = location;
    event->setIntegerValueField(kMouseEventButtonNumber, button);
    return event;
}

EventRef Event::makeKeyboard(const EventSource* source, uint16_t keyCode, bool keyDown) {
    EventRef event = make(source);
    event->type_ = keyDown ? kEventKeyDown : kEventKeyUp;
    event->setIntegerValueField(kKeyboardEventKeycode, keyCode);
    return event;
}

EventRef Event::makeScrollWheel(const EventSource* source, int32_t vertical, int32_t horizontal) {
    EventRef event = make(source);
    event->type_ = kEventScrollWheel;
    event->setIntegerValueField(kScrollWheelEventDeltaAxis1, vertical);
    event->setIntegerValueField(kScrollWheelEventDeltaAxis2, horizontal);
    return event;
}

int64_t Event::integerValueField(EventField field) const { return inRange(field) ? integers_[field] : 0; }

void Event::setIntegerValueField(EventField field, int64_t value) {
    if (!inRange(field)) return;
    integers_[field] = value;
    doubles_[field] = static_cast<double>(value);
}

double Event::doubleValueField(EventField field) const { return inRange(field) ? doubles_[field] : 0; }

void Event::setDoubleValueField(EventField field, double value) {
    if (!inRange(field)) return;
    doubles_[field] = value;
    integers_[field] = saturatedInteger(value);
}

}  // namespace platform
