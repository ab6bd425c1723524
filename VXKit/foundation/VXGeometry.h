#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {
class View;
}

// Plain geometry of points, sizes and rectangles, and the flip rule between the two coordinate
// systems: flipped (global display coordinates, origin at the top left of the primary display,
// y down) and unflipped (screen coordinates, origin at the bottom left, y up). Flipping keeps x
// and replaces y by H − y, H being the height of the first screen (0 with no screen).

// False when d < 0; otherwise a distance of exactly d counts as within.
bool VXPointIsWithinDistance(platform::Point a, platform::Point b, double d);
// p lies in r with all four edges included. Screens are tested so: a pointer on a screen's top
// row lies on its far edge once flipped to screen coordinates.
bool VXClosedRectContainsPoint(const platform::Rect& r, platform::Point p);
// p lies in r (far edges outside) and within d of one of r's corners on both axes.
bool VXPointIsNearRectCorner(platform::Point p, double d, const platform::Rect& r);
// b − a.
platform::Point VXPointSubtract(platform::Point a, platform::Point b);
platform::Point VXPointAdd(platform::Point a, platform::Point b);
// Radians, of the direction from a to b.
double VXAngleBetweenPoints(platform::Point a, platform::Point b);
double VXDistanceBetweenPoints(platform::Point a, platform::Point b);
// The turn of the path a → b → c, in (−π, π].
double VXDirectionChange(platform::Point a, platform::Point b, platform::Point c);
// The size of that turn, in [0, π].
double VXAbsoluteDirectionChange(platform::Point a, platform::Point b, platform::Point c);

double VXFlipY(double y);
// The height VXFlipY flips about: the primary screen's (0 without a screen).
double VXFlipHeight();
platform::Point VXFlipPoint(platform::Point p);
// Converts a rectangle between the two systems.
platform::Rect VXFlipRect(const platform::Rect& r);

platform::Rect VXOffsetRect(const platform::Rect& r, double dx, double dy);
platform::Point VXCentringOffset(platform::Size inner, platform::Size outer);
platform::Rect VXRectCentredInSize(platform::Size size, platform::Size outer);
platform::Rect VXRectCentredInRect(platform::Size size, const platform::Rect& outer);
// Half away from zero.
platform::Point VXRoundPoint(platform::Point p);
// Rounded in single precision.
platform::Point VXRoundPointFloat(platform::Point p);
// Origin rounded in double precision, size in single precision.
platform::Rect VXRoundRect(const platform::Rect& r);
platform::Point VXSwapPointCoordinates(platform::Point p);
platform::Point VXScalePoint(platform::Point p, double factor);
platform::Rect VXRectWithSize(double width, double height);

// Whether an unflipped point lies in the view, its frame taken through its superviews and its
// window to screen coordinates. False without a view or a window. Main thread.
bool VXScreenPointInView(const platform::View* view, platform::Point unflipped);
// The same with the pointer now (the real one, not the pointer override's).
bool VXMouseIsInView(const platform::View* view);

// Where the infinite line through p1 and p2 meets the circle (centre c, radius r). False when it
// misses, or when p1 = p2 names no line; a tangent counts as meeting (both outputs the same).
bool VXLineCircleIntersection(platform::Point c, double r, platform::Point p1, platform::Point p2,
                              platform::Point* first, platform::Point* second);
