#pragma once

#include <string>

// The program's own icon, as the about box shows it.
namespace AppIconArt {

// "SPAppIcon": a dark rounded square with the pointer at rest inside the dwell countdown's ring,
// 64 × 64 points, at 1x and 2x.
bool writeAppIcon(const std::string& folder);

}  // namespace AppIconArt
