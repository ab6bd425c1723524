#pragma once

#include <cstdint>

// Where a click event comes from. Only dwells are judged by the click decision.
enum class SPClickEventSource : int32_t {
    Dwell = 0,
    // Performed at once through the dwell machine (shortcuts, the fn key, drag toggles).
    PerformNow = 1,
    // A button the user pressed during a drag: the drop, as "Mouse-Up".
    ButtonDuringDrag = 2,
    // Chosen in the pop-up click menu.
    Popup = 3,
};
