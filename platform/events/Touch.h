#pragma once

#include "platform/events/EventTypes.h"

#include <cstdint>

namespace platform {

// One finger on a trackpad, as a gesture event reports it. The identity names the finger for as
// long as it touches that device.
struct Touch {
    uint64_t identity = 0;
    uint64_t device = 0;
    TouchPhase phase = kTouchPhaseBegan;
    bool operator==(const Touch&) const = default;
};

}  // namespace platform
