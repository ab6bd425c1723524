#pragma once

#include "platform/ui/Color.h"

#include <string_view>

namespace VXColorExtensions {

// "#RRGGBB" or "#RRGGBBAA" in either case, with any "#" and spaces around it; alpha is 1 when
// not given. Any other text gives opaque white.
platform::Color colorWithHexString(std::string_view text);

}  // namespace VXColorExtensions
