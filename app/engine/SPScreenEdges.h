#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a resting pointer is probably pinned against the side of a display rather than placed:
// near a corner, or in the band along an edge (1 point wide at the left and right, 4 at the top,
// 2 at the bottom). Judged in global display coordinates (top-left origin), where every pixel
// row of a display lies inside its frame; the far edges count as inside, so a pointer pushed
// against them is caught too.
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

    // Screen frames turned into global display coordinates.
    static bool isNearCorner(platform::Point p, const platform::Rect& flippedFrame);
    static bool isInEdgeBand(platform::Point p, const platform::Rect& flippedFrame);
};
