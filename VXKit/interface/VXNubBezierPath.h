#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/BezierPath.h"

// The outline of a rounded box with a triangular nub on one side: the nub is nubSize high and
// twice as wide at its base, its tip nubOffset from the start of its side (the left end of the
// bottom and top sides, the bottom end of the left and right sides) on the rectangle's edge.
// The box fills the rest of the rectangle. Any other position is the rounded box alone.
class VXNubBezierPath {
public:
    static platform::BezierPath bezierPathWithNubRect(const platform::Rect& rect, double radius, int nubPosition,
                                                      double nubSize, double nubOffset);
};
