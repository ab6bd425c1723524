#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a resting pointer is probably pinned against the side of a display rather than placed:
// near a corner (the 6 by 6 pixels of each), or in the band along an edge (1 pixel wide at the
// left and right, 4 at the top, 2 at the bottom). Judged in screen coordinates (bottom-left
// origin), where the screen frames are kept, with half-open rectangles, on the pixel the pointer
// lies on: a flipped row y is the screen row H - 1 - y, so the top row of the first screen is its
// last row, not the first row of a screen above it. The band's outer rectangle reaches 0.1 point
// past the far edges, so a pointer pushed against them is caught too.
class SPScreenEdges {
public:
    static constexpr double kCornerDistance = 5.0;
    static constexpr std::string_view kCornerReason = "Pointer is in corner of screen.";
    static constexpr std::string_view kEdgeReason = "Pointer is at edge or side of screen.";

    // The reason to refuse a click at a flipped point over an element of `role`, or nothing. A
    // menu-bar item is exempt from the edge band (the menu bar lies along the top edge), not from
    // the corners.
    static std::optional<std::string_view> blockReason(platform::Point flippedLocation,
                                                       const std::optional<std::string>& role,
                                                       const std::vector<platform::Screen>& screens);

    // The screen pixel under a flipped point, by the first screen's height.
    static platform::Point screenPixelOf(platform::Point flippedLocation, double firstScreenHeight);
    // A point and a screen frame, both in screen coordinates.
    static bool isNearCorner(platform::Point p, const platform::Rect& frame);
    static bool isInEdgeBand(platform::Point p, const platform::Rect& frame);
};
