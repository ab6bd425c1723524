#pragma once

#include "platform/foundation/ServiceSlot.h"
#include "platform/ui/Screen.h"

#include <vector>

namespace platform {

// The session's displays, the primary one (with the menu bar) first. The session behind the
// platform implements it.
class ScreenList {
public:
    virtual ~ScreenList() = default;
    virtual std::vector<Screen> screens() const = 0;

    // The screens of the session in force; none when no session is in force.
    static std::vector<Screen> current();
    // The first screen's frame; a 1440 × 900 screen when there is none.
    static Rect primaryFrame();
    // A point in global display coordinates (y down from the top left of the primary display)
    // in screen coordinates (y up from its bottom left).
    static Point screenPointOfFlipped(Point flipped);
    static ScreenList* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<ScreenList>& slot();
};

}  // namespace platform
