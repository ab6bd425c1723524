#pragma once

#include "platform/access/AXResult.h"
#include "platform/x11/AtspiElementReader.h"

#include <optional>

namespace platform::x11 {

// The element at a screen point: the showing window that contains it (of the application that
// owns the frontmost X window there when the window list knows it, else an active window first),
// then down through each level's child at the point, to the deepest one.
class AtspiHitTest {
public:
    static constexpr int kMaxDepth = 64;

    explicit AtspiHitTest(const AtspiElementReader& reader) : reader_(reader) {}

    // Among every application's windows, or those of one application. NoValue where none is.
    AXResult<AtspiObject> at(Point point, const std::optional<AtspiObject>& onlyApplication = std::nullopt) const;

private:
    AXResult<AtspiObject> windowAt(Point point, const std::vector<AtspiObject>& applications) const;

    const AtspiElementReader& reader_;
};

}  // namespace platform::x11
