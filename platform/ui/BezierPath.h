#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/AffineTransform.h"

namespace platform {

enum class FillRule { nonZero, evenOdd };

// A path of straight lines and cubic curves, built in user coordinates and filled, stroked or
// used as a clip by Graphics. Arcs are stored as cubic curves (at most a quarter turn each), so
// a path is only ever move, line, curve and close elements. Angles are in degrees,
// counter-clockwise in a y-up space (the same numbers turn the other way on screen when the
// space is y-down, as the desktop system's paths do).
class BezierPath {
public:
    enum class ElementType { moveTo, lineTo, curveTo, close };
    struct Element {
        ElementType type;
        Point points[3];  // moveTo/lineTo: [0]; curveTo: control 1, control 2, end
    };

    static BezierPath rect(const Rect& r);
    // Each corner rounded by an ellipse quarter of radii rx, ry (clamped to half the sides).
    static BezierPath roundedRect(const Rect& r, double rx, double ry);
    static BezierPath ovalInRect(const Rect& r);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void close();
    void appendRect(const Rect& r);
    void appendRoundedRect(const Rect& r, double rx, double ry);
    void appendOvalInRect(const Rect& r);
    // An arc of the circle (centre, radius) from startAngle to endAngle. Draws a line from the
    // current point to the arc's start when there is a current point, else moves there.
    void appendArc(Point centre, double radius, double startAngle, double endAngle, bool clockwise = false);
    // The tangent arc of the original's "arc from point to point with radius": a line from the
    // current point towards `corner`, then an arc of `radius` turning towards `towards`, ending
    // on the line corner → towards. A degenerate corner (collinear points, radius 0) becomes a
    // line to the corner. Without a current point it only moves to `corner`.
    void appendArcFromPoint(Point corner, Point towards, double radius);
    void append(const BezierPath& other);

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    std::optional<Point> currentPoint() const { return current_; }
    // The box of every point, control points included (empty path: the zero rectangle).
    Rect controlPointBounds() const;
    BezierPath transformed(const AffineTransform& t) const;
    // Whether the filled path covers the point, by flattening the curves.
    bool containsPoint(Point p, FillRule rule = FillRule::nonZero) const;

private:
    std::vector<Element> elements_;
    std::optional<Point> current_;
    std::optional<Point> subpathStart_;
};

}  // namespace platform
