#include "app/engine/SPScreenEdges.h"

#include "VXKit/foundation/VXGeometry.h"

#include <cmath>

platform::Point SPScreenEdges::screenPixelOf(platform::Point flippedLocation, double firstScreenHeight) {
    // A flipped point names the pixel whose top left corner it rounds down to; that pixel's
    // bottom left corner in screen coordinates lies one row lower than the flipped line would.
    return {std::floor(flippedLocation.x), firstScreenHeight - 1 - std::floor(flippedLocation.y)};
}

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
    const platform::Point p = screenPixelOf(flippedLocation, screens.front().frame.height());
    const bool menuBarItem = role == "AXMenuBarItem";
    for (const platform::Screen& screen : screens) {
        if (isNearCorner(p, screen.frame)) return kCornerReason;
        if (!menuBarItem && isInEdgeBand(p, screen.frame)) return kEdgeReason;
    }
    return std::nullopt;
}
