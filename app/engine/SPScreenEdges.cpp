#include "app/engine/SPScreenEdges.h"

#include "VXKit/VXGeometry.h"

namespace {

bool containsWithFarEdges(const platform::Rect& r, platform::Point p) {
    return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

}  // namespace

bool SPScreenEdges::isNearCorner(platform::Point p, const platform::Rect& f) {
    if (!containsWithFarEdges(f, p)) return false;
    const double d = kCornerDistance;
    const bool nearSide = p.x <= f.minX() + d || p.x >= f.maxX() - 1 - d;
    const bool nearTopOrBottom = p.y <= f.minY() + d || p.y >= f.maxY() - 1 - d;
    return nearSide && nearTopOrBottom;
}

bool SPScreenEdges::isInEdgeBand(platform::Point p, const platform::Rect& f) {
    if (!containsWithFarEdges(f, p)) return false;
    const platform::Rect inner(f.minX() + 1, f.minY() + 4, f.width() - 2, f.height() - 6);
    return !inner.contains(p);
}

std::optional<std::string_view> SPScreenEdges::blockReason(platform::Point p,
                                                            const std::optional<std::string>& role,
                                                            const std::vector<platform::Screen>& screens) {
    const bool menuBarItem = role == "AXMenuBarItem";
    for (const platform::Screen& screen : screens) {
        const platform::Rect frame = VXFlipRect(screen.frame);
        if (isNearCorner(p, frame)) return kCornerReason;
        if (!menuBarItem && isInEdgeBand(p, frame)) return kEdgeReason;
    }
    return std::nullopt;
}
