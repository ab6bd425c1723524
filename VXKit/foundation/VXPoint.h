#pragma once

#include "platform/foundation/Geometry.h"

#include <cstddef>
#include <string>

// An immutable point of two doubles; whether it is flipped or unflipped is the holder's to know.
class VXPoint {
public:
    constexpr VXPoint() = default;
    constexpr VXPoint(double x, double y) : point_{x, y} {}
    constexpr explicit VXPoint(platform::Point point) : point_(point) {}

    static constexpr VXPoint zeroPoint() { return VXPoint(); }
    // The pointer now (or where the pointer override holds it).
    static VXPoint currentUnflippedMouseLocation();
    static VXPoint currentFlippedMouseLocation();

    constexpr platform::Point point() const { return point_; }
    constexpr double x() const { return point_.x; }
    constexpr double y() const { return point_.y; }

    // The same point in the other coordinate system.
    VXPoint flip() const;
    bool isWithinDistance(double distance, const VXPoint& other) const;
    bool isWithinDistance(double distance, const platform::Rect& cornersOf) const;
    double angleToPoint(const VXPoint& other) const;
    double distanceToPoint(const VXPoint& other) const;
    // Degrees of the turn of the path this → first → second.
    double directionChangeFromPoint(const VXPoint& first, const VXPoint& second) const;

    // Exact coordinates, no tolerance.
    bool operator==(const VXPoint& other) const { return point_ == other.point_; }
    // 11·x + 13·y as an integer: saturated outside the 64-bit range, 0 for NaN; equal points
    // hash equal.
    std::size_t hash() const;
    std::string description() const;

private:
    platform::Point point_;
};

template <>
struct std::hash<VXPoint> {
    std::size_t operator()(const VXPoint& p) const { return p.hash(); }
};
