#include "VXKit/foundation/VXPoint.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPointerOverride.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>

VXPoint VXPoint::currentUnflippedMouseLocation() { return VXPoint(VXCurrentUnflippedPointerLocation()); }

VXPoint VXPoint::currentFlippedMouseLocation() { return VXPoint(VXCurrentFlippedPointerLocation()); }

VXPoint VXPoint::flip() const { return VXPoint(VXFlipPoint(point_)); }

bool VXPoint::isWithinDistance(double distance, const VXPoint& other) const {
    return VXPointIsWithinDistance(point_, other.point_, distance);
}

bool VXPoint::isWithinDistance(double distance, const platform::Rect& cornersOf) const {
    return VXPointIsNearRectCorner(point_, distance, cornersOf);
}

double VXPoint::angleToPoint(const VXPoint& other) const { return VXAngleBetweenPoints(point_, other.point_); }

double VXPoint::distanceToPoint(const VXPoint& other) const { return VXDistanceBetweenPoints(point_, other.point_); }

double VXPoint::directionChangeFromPoint(const VXPoint& first, const VXPoint& second) const {
    return VXDirectionChange(point_, first.point_, second.point_) * 180 * (1 / std::numbers::pi);
}

std::size_t VXPoint::hash() const {
    const double value = 11 * point_.x + 13 * point_.y;
    int64_t truncated;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) {
        truncated = 0;
    } else if (value >= kLimit) {
        truncated = std::numeric_limits<int64_t>::max();
    } else if (value < -kLimit) {
        truncated = std::numeric_limits<int64_t>::min();
    } else {
        truncated = static_cast<int64_t>(value);
    }
    return static_cast<std::size_t>(static_cast<uint64_t>(truncated));
}

std::string VXPoint::description() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%f, %f)", point_.x, point_.y);
    return text;
}
