#include "VXKit/interface/VXNubBezierPath.h"

#include "VXKit/interface/VXNubPosition.h"

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Rect;

namespace {

// The outline with the nub at the bottom of a width × height rectangle at the origin.
BezierPath bottomNubOutline(double width, double height, double r, double n, double o) {
    const double yb = n, yt = height, xr = width;
    BezierPath path;
    path.moveTo({r, yb});
    path.lineTo({o - n, yb});
    path.lineTo({o, 0});
    path.lineTo({o + n, yb});
    path.appendArcFromPoint({xr, yb}, {xr, yt}, r);
    path.appendArcFromPoint({xr, yt}, {0, yt}, r);
    path.appendArcFromPoint({0, yt}, {0, yb}, r);
    path.appendArcFromPoint({0, yb}, {r, yb}, r);
    path.close();
    return path;
}

}  // namespace

BezierPath VXNubBezierPath::bezierPathWithNubRect(const Rect& rect, double radius, int nubPosition, double nubSize,
                                                  double nubOffset) {
    const double w = rect.width(), h = rect.height();
    // Any other position has no nub: the window's geometry leaves no room for one.
    if (nubPosition < VXNubPositionBottom || nubPosition > VXNubPositionLeft)
        return BezierPath::roundedRect(rect, radius, radius);
    const bool side = nubPosition == VXNubPositionLeft || nubPosition == VXNubPositionRight;
    const BezierPath outline = bottomNubOutline(side ? h : w, side ? w : h, radius, nubSize, nubOffset);
    // From the outline's space (nub at the bottom, running along x) to the rectangle's.
    AffineTransform t = AffineTransform::translation(rect.minX(), rect.minY());
    switch (nubPosition) {
        case VXNubPositionTop: t = AffineTransform{1, 0, 0, -1, 0, h}.concat(t); break;
        // The side nubs run along y, mirrored about the diagonal, so that the tip lies nubOffset
        // above the bottom edge: where the window's placement puts the point it shows.
        case VXNubPositionLeft: t = AffineTransform{0, 1, 1, 0, 0, 0}.concat(t); break;
        case VXNubPositionRight: t = AffineTransform{0, 1, -1, 0, w, 0}.concat(t); break;
        default: break;
    }
    return outline.transformed(t);
}
