#pragma once

#include "platform/access/AXResult.h"
#include "platform/x11/AtspiElementReader.h"

#include <optional>

namespace platform::x11 {

// The element at a screen point: the showing window that contains it (of the application that
// owns the frontmost X window there when the window list knows it, nothing when that process
// shows no accessible interface; else an active window first), then down through each level's
// child at the point, to the deepest one; an item of an open menu there comes first. One
// application's hit test looks at its windows only.
class AtspiHitTest {
public:
    static constexpr int kMaxDepth = 64;

    explicit AtspiHitTest(const AtspiElementReader& reader) : reader_(reader) {}

    // Among every application's windows, or those of one application. NoValue where none is.
    AXResult<AtspiObject> at(Point point, const std::optional<AtspiObject>& onlyApplication = std::nullopt) const;

private:
    AXResult<AtspiObject> descend(AtspiObject from, Point point) const;
    // An item of a menu open at the point: menus pop up in windows that AT-SPI does not list among
    // their application's windows, so they are found by their showing items.
    AXResult<AtspiObject> openMenuItemAt(Point point, const std::vector<AtspiObject>& applications) const;
    // `stacked`: judged by the X stacking order where the window list knows it.
    AXResult<AtspiObject> windowAt(Point point, const std::vector<AtspiObject>& applications, bool stacked) const;

    const AtspiElementReader& reader_;
};

}  // namespace platform::x11
