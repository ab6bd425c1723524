#pragma once

#include <string>

// The kit's own images.
namespace KitArt {

// "VX_XIcon": the cross of a bubble window's close button, 18 × 18 points, at 1x and 2x.
bool writeCloseCross(const std::string& folder);

}  // namespace KitArt
