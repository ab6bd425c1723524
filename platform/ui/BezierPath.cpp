#include "platform/ui/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kDegrees = std::numbers::pi / 180;
// The control distance that makes a cubic curve follow a quarter circle most closely.
constexpr double kKappa = 0.5522847498307936;

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

BezierPath BezierPath::rect(const Rect& r) {
    BezierPath p;
    p.appendRect(r);
    return p;
}

BezierPath BezierPath::roundedRect(const Rect& r, double rx, double ry) {
    BezierPath p;
    p.appendRoundedRect(r, rx, ry);
    return p;
}

BezierPath BezierPath::ovalInRect(const Rect& r) {
    BezierPath p;
    p.appendOvalInRect(r);
    return p;
}

void BezierPath::moveTo(Point p) {
    elements_.push_back({ElementType::moveTo, {p}});
    current_ = subpathStart_ = p;
}

void BezierPath::lineTo(Point p) {
    if (!current_) return moveTo(p);
    elements_.push_back({ElementType::lineTo, {p}});
    current_ = p;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (!current_) moveTo(control1);
    elements_.push_back({ElementType::curveTo, {control1, control2, end}});
    current_ = end;
}

void BezierPath::close() {
    if (!current_) return;
    elements_.push_back({ElementType::close, {}});
    current_ = subpathStart_;
}

void BezierPath::appendRect(const Rect& r) {
    elements_.reserve(elements_.size() + 5);  // one allocation, not one per growth (every redraw fills one)
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}

void BezierPath::appendRoundedRect(const Rect& r, double rx, double ry) {
    rx = std::clamp(rx, 0.0, r.width() / 2);
    ry = std::clamp(ry, 0.0, r.height() / 2);
    if (rx == 0 || ry == 0) return appendRect(r);
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo({x0 + rx, y0});
    lineTo({x1 - rx, y0});
    curveTo({x1, y0 + ry}, {x1 - rx + kx, y0}, {x1, y0 + ry - ky});
    lineTo({x1, y1 - ry});
    curveTo({x1 - rx, y1}, {x1, y1 - ry + ky}, {x1 - rx + kx, y1});
    lineTo({x0 + rx, y1});
    curveTo({x0, y1 - ry}, {x0 + rx - kx, y1}, {x0, y1 - ry + ky});
    lineTo({x0, y0 + ry});
    curveTo({x0 + rx, y0}, {x0, y0 + ry - ky}, {x0 + rx - kx, y0});
    close();
}

void BezierPath::appendOvalInRect(const Rect& r) {
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo({cx + rx, cy});
    curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    close();
}

void BezierPath::appendArc(Point c, double radius, double startAngle, double endAngle, bool clockwise) {
    double a0 = startAngle * kDegrees, a1 = endAngle * kDegrees;
    // Sweep in the asked direction, less than one full turn unless the angles say a full turn.
    double sweep = a1 - a0;
    const double turn = 2 * std::numbers::pi;
    if (!clockwise) {
        if (sweep < 0) sweep = std::fmod(sweep, turn) + turn;
        if (sweep > turn) sweep = turn;
    } else {
        if (sweep > 0) sweep = std::fmod(sweep, turn) - turn;
        if (sweep < -turn) sweep = -turn;
    }
    Point start{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
    if (current_) lineTo(start);
    else moveTo(start);
    int segments = std::max(1, int(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double step = sweep / segments;
    double k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    double a = a0;
    for (int i = 0; i < segments; ++i, a += step) {
        double b = a + step;
        Point p0{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
        Point p3{c.x + radius * std::cos(b), c.y + radius * std::sin(b)};
        curveTo(p3, {p0.x - k * std::sin(a), p0.y + k * std::cos(a)}, {p3.x + k * std::sin(b), p3.y - k * std::cos(b)});
    }
}

void BezierPath::appendArcFromPoint(Point p1, Point p2, double radius) {
    if (!current_) return moveTo(p1);
    Point p0 = *current_;
    double ux = p0.x - p1.x, uy = p0.y - p1.y, vx = p2.x - p1.x, vy = p2.y - p1.y;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    double cross = ux * vy - uy * vx;
    if (radius <= 0 || lu == 0 || lv == 0 || std::fabs(cross) < 1e-12 * lu * lv) {
        return lineTo(p1);
    }
    ux /= lu, uy /= lu, vx /= lv, vy /= lv;
    double cosTheta = std::clamp(ux * vx + uy * vy, -1.0, 1.0);
    double theta = std::acos(cosTheta);  // angle at the corner
    double tangentDistance = radius / std::tan(theta / 2);
    Point t1{p1.x + ux * tangentDistance, p1.y + uy * tangentDistance};
    Point t2{p1.x + vx * tangentDistance, p1.y + vy * tangentDistance};
    // The centre lies on the bisector, radius / sin(theta/2) from the corner.
    double bx = ux + vx, by = uy + vy, lb = std::hypot(bx, by);
    double centreDistance = radius / std::sin(theta / 2);
    Point centre{p1.x + bx / lb * centreDistance, p1.y + by / lb * centreDistance};
    double start = std::atan2(t1.y - centre.y, t1.x - centre.x) / kDegrees;
    double end = std::atan2(t2.y - centre.y, t2.x - centre.x) / kDegrees;
    // Turning left (cross < 0 here, as u points back along the incoming line) runs
    // counter-clockwise around the centre.
    appendArc(centre, radius, start, end, cross > 0);
}

void BezierPath::append(const BezierPath& other) {
    for (const Element& e : other.elements_) {
        switch (e.type) {
            case ElementType::moveTo: moveTo(e.points[0]); break;
            case ElementType::lineTo: lineTo(e.points[0]); break;
            case ElementType::curveTo: curveTo(e.points[2], e.points[0], e.points[1]); break;
            case ElementType::close: close(); break;
        }
    }
}

Rect BezierPath::controlPointBounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Element& e : elements_) {
        int n = e.type == ElementType::curveTo ? 3 : e.type == ElementType::close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            Point p = e.points[i];
            if (!any) x0 = x1 = p.x, y0 = y1 = p.y, any = true;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

BezierPath BezierPath::transformed(const AffineTransform& t) const {
    BezierPath out;
    for (const Element& e : elements_) {
        switch (e.type) {
            case ElementType::moveTo: out.moveTo(t.apply(e.points[0])); break;
            case ElementType::lineTo: out.lineTo(t.apply(e.points[0])); break;
            case ElementType::curveTo:
                out.curveTo(t.apply(e.points[2]), t.apply(e.points[0]), t.apply(e.points[1]));
                break;
            case ElementType::close: out.close(); break;
        }
    }
    return out;
}

bool BezierPath::containsPoint(Point p, FillRule rule) const {
    int winding = 0, crossings = 0;
    auto edge = [&](Point a, Point b) {
        // Half-open in y so a vertex on the ray counts once.
        if ((a.y <= p.y) == (b.y <= p.y)) return;
        double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) {
            ++crossings;
            winding += b.y > a.y ? 1 : -1;
        }
    };
    Point cur{}, start{};
    bool open = false;
    for (const Element& e : elements_) {
        switch (e.type) {
            case ElementType::moveTo:
                if (open) edge(cur, start);
                cur = start = e.points[0], open = true;
                break;
            case ElementType::lineTo: edge(cur, e.points[0]), cur = e.points[0]; break;
            case ElementType::curveTo: {
                Point prev = cur;
                for (int i = 1; i <= 16; ++i) {
                    double t = i / 16.0;
                    Point a = lerp(cur, e.points[0], t), b = lerp(e.points[0], e.points[1], t),
                          c = lerp(e.points[1], e.points[2], t);
                    Point q = lerp(lerp(a, b, t), lerp(b, c, t), t);
                    edge(prev, q), prev = q;
                }
                cur = e.points[2];
                break;
            }
            case ElementType::close: edge(cur, start), cur = start; break;
        }
    }
    if (open) edge(cur, start);
    return rule == FillRule::nonZero ? winding != 0 : (crossings % 2) == 1;
}

}  // namespace platform
