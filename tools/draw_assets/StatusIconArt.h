#pragma once

#include <string>

// The program's icon in the menu bar.
namespace StatusIconArt {

// "SPIconStatus": line art of the pointer at rest inside the dwell countdown's ring, 14 × 19
// points at 1x and 2x, with clear margins above and below so that, centred in the 22-point bar,
// it keeps three points from the bar's edges as menu-bar icons do. Only the alpha counts: the
// status item tints every pixel with one colour.
bool writeStatusIcon(const std::string& folder);

}  // namespace StatusIconArt
