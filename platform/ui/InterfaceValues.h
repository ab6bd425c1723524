#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"

#include <optional>

namespace platform {

// A rectangle as interface files write it: [x, y, width, height], numbers; none otherwise.
std::optional<Rect> rectFromInterfaceValue(const Value& value);
// A colour as interface files write it: [grey], [red, green, blue] or [red, green, blue, alpha],
// numbers from 0 to 1; none otherwise.
std::optional<Color> colorFromInterfaceValue(const Value& value);

}  // namespace platform
