#include "platform/x11/AtspiHitTest.h"

#include "platform/ui/WindowList.h"

#include <algorithm>

namespace platform::x11 {

AXResult<AtspiObject> AtspiHitTest::windowAt(Point point, const std::vector<AtspiObject>& applications) const {
    // Only the owner of the frontmost window there is asked when the window list knows it, so
    // that an application that does not answer elsewhere holds up no hit test over another.
    const ProcessID front = WindowList::ownerOfWindowAt(point);
    const bool frontKnown =
        front != 0 && std::any_of(applications.begin(), applications.end(),
                                  [&](const AtspiObject& application) { return application.pid == front; });
    std::optional<AtspiObject> best;
    bool bestActive = false;
    for (const AtspiObject& application : applications) {
        if (frontKnown && application.pid != front) continue;
        AXResult<std::vector<AtspiObject>> windows = reader_.children(application);
        if (!windows.ok()) {
            if (windows.error() == AXError::CannotComplete || windows.error() == AXError::APIDisabled)
                return windows.error();
            continue;  // it quit meanwhile
        }
        for (const AtspiObject& window : windows.value()) {
            AXResult<uint64_t> states = reader_.states(window);
            if (!states.ok()) {
                if (states.error() == AXError::CannotComplete) return states.error();
                continue;
            }
            using R = AtspiElementReader;
            if (!R::has(states.value(), ATSPI_STATE_SHOWING) || R::has(states.value(), ATSPI_STATE_ICONIFIED)) continue;
            AXResult<Rect> frame = reader_.extents(window);
            if (!frame.ok() || !frame.value().contains(point)) continue;
            const bool active = R::has(states.value(), ATSPI_STATE_ACTIVE);
            if (!best || (active && !bestActive)) {
                best = window;
                bestActive = active;
            }
        }
    }
    if (!best) return AXError::NoValue;
    return *best;
}

AXResult<AtspiObject> AtspiHitTest::at(Point point, const std::optional<AtspiObject>& onlyApplication) const {
    const std::vector<AtspiObject> applications =
        onlyApplication ? std::vector<AtspiObject>{*onlyApplication} : reader_.applications();
    AXResult<AtspiObject> window = windowAt(point, applications);
    if (!window.ok()) return window;
    AtspiObject deepest = window.value();
    for (int level = 0; level < kMaxDepth; ++level) {
        AXResult<AtspiObject> child = reader_.childAtPoint(deepest, point);
        if (!child.ok()) {
            if (child.error() == AXError::NoValue || child.error() == AXError::AttributeUnsupported) break;
            return child.error();
        }
        if (child.value() == deepest) break;
        deepest = child.value();
    }
    return deepest;
}

}  // namespace platform::x11
