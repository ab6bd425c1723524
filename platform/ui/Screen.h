#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {

// One display of the session, in screen coordinates (origin at the bottom left of the primary
// display, y up). The visible frame leaves out the menu bar, which the first screen carries.
struct Screen {
    Rect frame;
    Rect visibleFrame;
    bool operator==(const Screen&) const = default;
};

}  // namespace platform
