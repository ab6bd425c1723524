#pragma once

#include "platform/foundation/Geometry.h"

#include <functional>

namespace platform {

// A rectangle of a status item (in the item's own coordinates) that reports the pointer
// entering and leaving it, wherever the pointer goes (active always). It reports nothing when
// it is removed, also with the pointer inside.
struct TrackingArea {
    Rect rect;
    std::function<void()> entered;
    std::function<void()> exited;
};

}  // namespace platform
