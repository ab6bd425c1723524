#pragma once

#include "platform/foundation/Geometry.h"

#include <functional>

namespace platform {

// A rectangle that reports the pointer entering and leaving it (and, when asked, moving in it).
//
// On a status item the rectangle is in the item's own coordinates and only entering and leaving
// are reported, wherever the pointer goes; removing the area reports nothing, also with the
// pointer inside.
//
// On a view (View::addTrackingArea) the rectangle is in the view's coordinates and the options
// apply: the area counts only while it is active, the pointer lies in it and the view's window
// is the window under the pointer. An area starts inside when the pointer is in it as it is
// added (no entry is reported) or with assumeInside (an exit follows at the next change when the
// pointer is not in it). An exit is reported when the view leaves its window or the window is
// ordered out with the pointer inside.
struct TrackingArea {
    // The desktop toolkit's option bits.
    enum Options : unsigned {
        mouseEnteredAndExited = 0x01,
        mouseMoved = 0x02,
        activeInKeyWindow = 0x20,
        activeInActiveApp = 0x40,
        activeAlways = 0x80,
        assumeInside = 0x100,
        inVisibleRect = 0x200,
    };

    Rect rect;
    std::function<void()> entered;
    std::function<void()> exited;
    std::function<void()> moved = {};
    unsigned options = mouseEnteredAndExited | activeAlways;
};

}  // namespace platform
