#include "platform/x11/AtspiHitTest.h"

#include "platform/ui/WindowList.h"

#include <algorithm>

namespace platform::x11 {

AXResult<AtspiObject> AtspiHitTest::windowAt(Point point, const std::vector<AtspiObject>& applications,
                                             bool stacked) const {
    // Only the owner of the frontmost window there is asked when the window list knows it, so
    // that an application that does not answer elsewhere holds up no hit test over another.
    const ProcessID front = stacked ? WindowList::ownerOfWindowAt(point) : 0;
    const bool frontKnown =
        front != 0 && std::any_of(applications.begin(), applications.end(),
                                  [&](const AtspiObject& application) { return application.pid == front; });
    // The frontmost window there belongs to a process with no accessible interface: nothing
    // accessible is at the point, whatever lies behind that window.
    if (front != 0 && !frontKnown) return AXError::NoValue;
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

AXResult<AtspiObject> AtspiHitTest::descend(AtspiObject from, Point point) const {
    for (int level = 0; level < kMaxDepth; ++level) {
        AXResult<AtspiObject> child = reader_.childAtPoint(from, point);
        if (!child.ok()) {
            if (child.error() == AXError::NoValue || child.error() == AXError::AttributeUnsupported) break;
            return child.error();
        }
        if (child.value() == from) break;
        from = child.value();
    }
    return from;
}

AXResult<AtspiObject> AtspiHitTest::openMenuItemAt(Point point, const std::vector<AtspiObject>& applications) const {
    for (const AtspiObject& application : applications) {
        AXResult<std::vector<AtspiObject>> items =
            reader_.matches(application,
                            {ATSPI_ROLE_MENU, ATSPI_ROLE_MENU_ITEM, ATSPI_ROLE_CHECK_MENU_ITEM,
                             ATSPI_ROLE_RADIO_MENU_ITEM, ATSPI_ROLE_TEAROFF_MENU_ITEM},
                            {ATSPI_STATE_SHOWING}, 0);
        if (!items.ok()) {
            if (items.error() == AXError::CannotComplete || items.error() == AXError::APIDisabled) return items.error();
            continue;
        }
        // The deepest first: a submenu's items come after the item that opened it.
        for (auto item = items.value().rbegin(); item != items.value().rend(); ++item) {
            AXResult<Rect> frame = reader_.extents(*item);
            if (frame.ok() && frame.value().contains(point)) return *item;
            if (!frame.ok() && frame.error() == AXError::CannotComplete) return frame.error();
        }
    }
    return AXError::NoValue;
}

AXResult<AtspiObject> AtspiHitTest::at(Point point, const std::optional<AtspiObject>& onlyApplication) const {
    const std::vector<AtspiObject> applications =
        onlyApplication ? std::vector<AtspiObject>{*onlyApplication} : reader_.applications();
    AXResult<AtspiObject> window = windowAt(point, applications, !onlyApplication);
    if (!window.ok() && window.error() != AXError::NoValue) return window;
    AXResult<AtspiObject> deepest = window.ok() ? descend(window.value(), point) : window;
    if (!deepest.ok() && deepest.error() != AXError::NoValue) return deepest;
    if (deepest.ok()) {
        AXResult<AtspiRole> role = reader_.role(deepest.value());
        if (!role.ok()) return role.error();
        if (AtspiRoleTable::isMenu(role.value())) return deepest;
    }
    // A menu open over the window (or beyond it) lies above what the window shows there.
    std::vector<AtspiObject> owners;
    if (window.ok()) owners.push_back({window.value().bus, AtspiElementReader::kRootPath, window.value().pid});
    else owners = applications;
    AXResult<AtspiObject> item = openMenuItemAt(point, owners);
    if (item.ok() || item.error() != AXError::NoValue) return item;
    return deepest;
}

}  // namespace platform::x11
