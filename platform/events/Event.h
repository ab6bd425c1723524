#pragma once

#include "platform/events/EventTypes.h"
#include "platform/events/Touch.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

class Event;
class EventSource;
using EventRef = std::shared_ptr<Event>;

// One input event of the session. Its location is in global display coordinates (origin at the
// top left of the primary display, y down). Events made with a source in the combined session
// state (or with no source) start with the keyboard's current modifier flags and the pointer's
// location; the time stamp is the clock's time when the event was made.
class Event {
public:
    // An empty event (type null) at the pointer.
    static EventRef make(const EventSource* source);
    // A mouse event of `type` at a flipped location for a button (0 left, 1 right, 2.. others).
    static EventRef makeMouse(const EventSource* source, EventType type, Point location, int64_t button);
    // A key down or up; a modifier key's event becomes a flags change when it is posted.
    static EventRef makeKeyboard(const EventSource* source, uint16_t keyCode, bool keyDown);
    // A scroll-wheel event, in lines.
    static EventRef makeScrollWheel(const EventSource* source, int32_t vertical, int32_t horizontal = 0);
    EventRef copy() const { return std::make_shared<Event>(*this); }

    EventType type() const { return type_; }
    void setType(EventType type) { type_ = type; }
    Point location() const { return location_; }
    void setLocation(Point location) { location_ = location; }
    EventFlags flags() const { return flags_; }
    void setFlags(EventFlags flags) { flags_ = flags; }
    TimePoint timestamp() const { return timestamp_; }
    void setTimestamp(TimePoint timestamp) { timestamp_ = timestamp; }

    // Integer and double views of one field: writing either sets both (a double is truncated and
    // saturated for the integer view). Fields out of range read 0 and ignore writes.
    int64_t integerValueField(EventField field) const;
    void setIntegerValueField(EventField field, int64_t value);
    double doubleValueField(EventField field) const;
    void setDoubleValueField(EventField field, double value);

    // The touches of a gesture event, all phases.
    const std::vector<Touch>& touches() const { return touches_; }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    Event() = default;

private:
    EventType type_ = kEventNull;
    Point location_;
    EventFlags flags_ = 0;
    TimePoint timestamp_ = 0;
    std::array<int64_t, kEventFieldCount> integers_{};
    std::array<double, kEventFieldCount> doubles_{};
    std::vector<Touch> touches_;
};

}  // namespace platform
