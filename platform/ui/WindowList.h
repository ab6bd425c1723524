#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/ServiceSlot.h"

#include <vector>

namespace platform {

// One window on screen as the window server lists it: its owner and its bounds in global display
// coordinates (top-left origin).
struct OnScreenWindow {
    ProcessID ownerPid = 0;
    Rect bounds;
    bool operator==(const OnScreenWindow&) const = default;
};

// The window server's list of the windows on screen, front first. Asking it needs no
// accessibility permission and never waits on an application. The session behind the platform
// implements it.
class WindowList {
public:
    virtual ~WindowList() = default;
    virtual std::vector<OnScreenWindow> onScreenWindows() const = 0;

    // The windows of the session in force; none when no session is in force.
    static std::vector<OnScreenWindow> current();
    // Who owns the frontmost window under a flipped point; 0 when no window is there.
    static ProcessID ownerOfWindowAt(Point flippedLocation);
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<WindowList>& slot();
};

}  // namespace platform
