#pragma once

#include "platform/events/EventTypes.h"

#include <cstdint>

namespace platform {

// Where synthetic events come from. A source in the combined session state starts its events
// with the session's current modifier flags; a private source starts them with none. Every event
// made from a source carries the source's user data.
class EventSource {
public:
    explicit EventSource(EventSourceStateID state) : state_(state) {}

    EventSourceStateID stateID() const { return state_; }
    // The modifier flags the source's state holds now.
    EventFlags flags() const;
    int64_t userData() const { return userData_; }
    void setUserData(int64_t data) { userData_ = data; }

private:
    EventSourceStateID state_;
    int64_t userData_ = 0;
};

}  // namespace platform
