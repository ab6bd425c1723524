#include "VXKit/foundation/VXGeometry.h"

#include "platform/events/Input.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <numbers>

bool VXPointIsWithinDistance(platform::Point a, platform::Point b, double d) {
    if (d < 0) return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return d * d >= dx * dx + dy * dy;
}

bool VXClosedRectContainsPoint(const platform::Rect& r, platform::Point p) {
    return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

bool VXPointIsNearRectCorner(platform::Point p, double d, const platform::Rect& r) {
    if (!r.contains(p)) return false;
    const bool nearX = p.x <= r.minX() + d || p.x >= r.minX() + r.width() - 1 - d;
    const bool nearY = p.y <= r.minY() + d || p.y >= r.minY() + r.height() - 1 - d;
    return nearX && nearY;
}

platform::Point VXPointSubtract(platform::Point a, platform::Point b) { return {b.x - a.x, b.y - a.y}; }

platform::Point VXPointAdd(platform::Point a, platform::Point b) { return {a.x + b.x, a.y + b.y}; }

double VXAngleBetweenPoints(platform::Point a, platform::Point b) { return std::atan2(b.y - a.y, b.x - a.x); }

double VXDistanceBetweenPoints(platform::Point a, platform::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

double VXDirectionChange(platform::Point a, platform::Point b, platform::Point c) {
    constexpr double pi = std::numbers::pi;
    double turn = VXAngleBetweenPoints(b, c) - VXAngleBetweenPoints(a, b);
    if (turn > pi) turn -= 2 * pi;
    if (turn < -pi) turn += 2 * pi;
    if (turn == -pi) turn = pi;
    return turn;
}

double VXAbsoluteDirectionChange(platform::Point a, platform::Point b, platform::Point c) {
    constexpr double pi = std::numbers::pi;
    double turn = std::fabs(VXAngleBetweenPoints(b, c) - VXAngleBetweenPoints(a, b));
    if (turn > pi) turn = 2 * pi - turn;
    return turn;
}

double VXFlipHeight() {
    const auto screens = platform::ScreenList::current();
    return screens.empty() ? 0 : screens.front().frame.height();
}

double VXFlipY(double y) { return VXFlipHeight() - y; }

platform::Point VXFlipPoint(platform::Point p) { return {p.x, VXFlipY(p.y)}; }

platform::Rect VXFlipRect(const platform::Rect& r) {
    return platform::Rect(r.origin.x, VXFlipY(r.origin.y + r.size.height), r.size.width, r.size.height);
}

platform::Rect VXOffsetRect(const platform::Rect& r, double dx, double dy) {
    return platform::Rect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

platform::Point VXCentringOffset(platform::Size inner, platform::Size outer) {
    return {(outer.width - inner.width) * 0.5, (outer.height - inner.height) * 0.5};
}

platform::Rect VXRectCentredInSize(platform::Size size, platform::Size outer) {
    return platform::Rect(VXCentringOffset(size, outer), size);
}

platform::Rect VXRectCentredInRect(platform::Size size, const platform::Rect& outer) {
    return platform::Rect(VXPointAdd(outer.origin, VXCentringOffset(size, outer.size)), size);
}

platform::Point VXRoundPoint(platform::Point p) { return {std::round(p.x), std::round(p.y)}; }

platform::Point VXRoundPointFloat(platform::Point p) {
    return {std::round(static_cast<float>(p.x)), std::round(static_cast<float>(p.y))};
}

platform::Rect VXRoundRect(const platform::Rect& r) {
    return platform::Rect(std::round(r.origin.x), std::round(r.origin.y), std::round(static_cast<float>(r.size.width)),
                          std::round(static_cast<float>(r.size.height)));
}

platform::Point VXSwapPointCoordinates(platform::Point p) { return {p.y, p.x}; }

platform::Point VXScalePoint(platform::Point p, double factor) { return {p.x * factor, p.y * factor}; }

platform::Rect VXRectWithSize(double width, double height) { return platform::Rect(0, 0, width, height); }

bool VXScreenPointInView(const platform::View* view, platform::Point unflipped) {
    platform::assertMainThread();
    if (!view || !view->window()) return false;
    // The frame is in the superview's coordinates, not the window's: go through every
    // superview, so that views in nested or flipped containers are found where they are drawn.
    return view->convertRectToScreen(view->bounds()).contains(unflipped);
}

bool VXMouseIsInView(const platform::View* view) {
    return VXScreenPointInView(view, VXFlipPoint(platform::pointerLocation()));
}

bool VXLineCircleIntersection(platform::Point c, double r, platform::Point p1, platform::Point p2,
                              platform::Point* first, platform::Point* second) {
    const platform::Point d1{p1.x - c.x, p1.y - c.y};
    const platform::Point d2{p2.x - c.x, p2.y - c.y};
    const double dx = d2.x - d1.x;
    const double dy = d2.y - d1.y;
    const double dr2 = dx * dx + dy * dy;
    // Two equal points name no line; the formula would divide by zero.
    if (dr2 == 0) return false;
    const double D = d1.x * d2.y - d2.x * d1.y;
    const double disc = r * r * dr2 - D * D;
    if (disc < 0) return false;
    const double s = static_cast<double>(std::sqrt(static_cast<float>(disc)));
    const double sgn = dy < 0 ? -1.0 : 1.0;
    if (first) *first = {c.x + (D * dy + sgn * dx * s) / dr2, c.y + (-D * dx + std::fabs(dy) * s) / dr2};
    if (second) *second = {c.x + (D * dy - sgn * dx * s) / dr2, c.y + (-D * dx - std::fabs(dy) * s) / dr2};
    return true;
}
