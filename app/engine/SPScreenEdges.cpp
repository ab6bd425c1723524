#include "app/engine/SPScreenEdges.h"

#include "VXKit/VXGeometry.h"

bool SPScreenEdges::isNearCorner(platform::Point p, const platform::Rect& f) {
    return VXPointIsNearRectCorner(p, kCornerDistance, f);
}

bool SPScreenEdges::isInEdgeBand(platform::Point p, const platform::Rect& f) {
    const platform::Rect outer(f.origin, platform::Size{f.width() + 0.1, f.height() + 0.1});
    const platform::Rect inner(f.minX() + 1, f.minY() + 2, f.width() - 2, f.height() - 6);
    return outer.contains(p) && !inner.contains(p);
}

std::optional<std::string_view> SPScreenEdges::blockReason(platform::Point flippedLocation,
                                                           const std::optional<std::string>& role,
                                                           const std::vector<platform::Screen>& screens) {
    if (screens.empty()) return std::nullopt;
    // Flipped by the first screen's height, as every global point is.
    const platform::Point p{flippedLocation.x, screens.front().frame.height() - flippedLocation.y};
    const bool menuBarItem = role == "AXMenuBarItem";
    for (const platform::Screen& screen : screens) {
        if (isNearCorner(p, screen.frame)) return kCornerReason;
        if (!menuBarItem && isInEdgeBand(p, screen.frame)) return kEdgeReason;
    }
    return std::nullopt;
}
