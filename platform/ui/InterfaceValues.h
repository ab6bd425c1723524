#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

#include <optional>

namespace platform {

// A rectangle as interface files write it: [x, y, width, height], numbers; none otherwise.
std::optional<Rect> rectFromInterfaceValue(const Value& value);

}  // namespace platform
