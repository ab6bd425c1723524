#pragma once

#include <optional>

#include "platform/foundation/Geometry.h"

namespace platform {

// A 2-D affine transform, x' = a·x + c·y + tx, y' = b·x + d·y + ty (the layout Cairo uses).
// translate/scale/rotate prepend the new step, so it acts on points before what was already
// there, as when a drawing context's transform is changed step by step.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise in a y-up space, in degrees.
    static AffineTransform rotation(double degrees);

    AffineTransform translated(double x, double y) const { return translation(x, y).concat(*this); }
    AffineTransform scaled(double sx, double sy) const { return scaling(sx, sy).concat(*this); }
    AffineTransform rotated(double degrees) const { return rotation(degrees).concat(*this); }

    // The transform that applies this one first and then `after`.
    AffineTransform concat(const AffineTransform& after) const;
    // Nothing when the transform is singular.
    std::optional<AffineTransform> inverted() const;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A vector: the translation does not apply.
    Size applyToSize(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

    bool operator==(const AffineTransform&) const = default;
};

}  // namespace platform
