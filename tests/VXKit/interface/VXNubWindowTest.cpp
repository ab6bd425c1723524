#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXNubWindowView.h"
#include "VXKit/interface/VXWindowAdditions.h"

#include "platform/foundation/time/RunLoop.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <optional>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The outline's point that lies furthest towards the nub's side: its tip.
Point tipOf(const platform::BezierPath& path, int position) {
    std::optional<Point> tip;
    auto further = [position](Point a, Point b) {
        switch (position) {
            case VXNubPositionTop: return a.y > b.y;
            case VXNubPositionRight: return a.x > b.x;
            case VXNubPositionLeft: return a.x < b.x;
            default: return a.y < b.y;
        }
    };
    for (const auto& element : path.elements())
        if (element.type == platform::BezierPath::ElementType::lineTo && (!tip || further(element.points[0], *tip)))
            tip = element.points[0];
    return tip.value_or(Point{});
}

}  // namespace

// Box 100 × 30 and nub 10 on one 1440 × 900 screen.
TEST(VXNubWindow, PlacesTheBoxSoThatTheNubPointsAtTheLocation) {
    TestDesktop desktop;
    struct Case {
        const char* name;
        int position;
        Point location;
        bool avoid;
        double offset;
        Rect frame, box;
        Point tip;
    };
    const Case cases[] = {
        {"bottom", 0, {500, 300}, true, 50, Rect(450, 301, 100, 40), Rect(0, 10, 100, 30), {50, 0}},
        {"top", 2, {500, 300}, true, 50, Rect(450, 259, 100, 40), Rect(0, 0, 100, 30), {50, 40}},
        {"right", 1, {500, 300}, true, 15, Rect(389, 285, 110, 30), Rect(0, 0, 100, 30), {110, 15}},
        {"left", 3, {500, 300}, true, 15, Rect(501, 285, 110, 30), Rect(10, 0, 100, 30), {0, 15}},
        {"at the left edge", 0, {20, 300}, true, 20, Rect(0, 301, 100, 40), Rect(0, 10, 100, 30), {20, 0}},
        {"beyond the left edge", 0, {5, 300}, true, 16, Rect(-11, 301, 100, 40), Rect(0, 10, 100, 30), {16, 0}},
        {"at the right edge", 2, {1430, 300}, true, 84, Rect(1346, 259, 100, 40), Rect(0, 0, 100, 30), {84, 40}},
        // A side of 30 has no room for the tip 16 from both ends: it stays in the middle.
        {"near the bottom, side nub", 3, {500, 5}, true, 15, Rect(501, -10, 110, 30), Rect(10, 0, 100, 30), {0, 15}},
        {"edges not avoided", 0, {5, 300}, false, 50, Rect(-45, 301, 100, 40), Rect(0, 10, 100, 30), {50, 0}},
        {"on no screen", 0, {-500, 300}, true, 16, Rect(-516, 301, 100, 40), Rect(0, 10, 100, 30), {16, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXNubWindow window(Size{100, 30}, {700, 400}, c.position, 10);
        window.setAvoidEdgeOverlap(c.avoid);
        window.setNubLocation(c.location);
        EXPECT_EQ(window.nubOffset(), c.offset);
        EXPECT_EQ(window.nubWindowFrame(), c.frame);
        EXPECT_EQ(window.frame(), c.frame);
        EXPECT_EQ(window.boxFrame(), c.box);
        const Point tip = tipOf(window.nubWindowPath(), c.position);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-9);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-9);
    }
}

// Nub 10 and radius 6 keep the tip 16 from either end of the box; a box too narrow for that
// keeps it at its middle, never beyond its ends, whatever the screen's edge asks.
TEST(VXNubWindow, TheTipStaysOnANarrowBox) {
    TestDesktop desktop;
    VXNubWindow window(Size{100, 30}, {500, 300}, VXNubPositionBottom, 10);
    const struct {
        double side, point, offset;
    } cases[] = {
        {100, 5, 16}, {100, 1435, 84},  // wide: as far as the margin lets it
        {20, 5, 10},  {20, 1435, 10},   // narrower than two margins
        {12, 2, 6},   {12, 1439, 6},    // narrower than one
        {12, 500, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " at " << c.point);
        EXPECT_EQ(window.nubOffsetForBoxSide(c.side, c.point, 0, 1440, true), c.offset);
    }
    window.setBoxSize(Size{12, 30}, Point{2, 300});
    EXPECT_EQ(window.frame(), Rect(-4, 301, 12, 40)) << "the nub's tip, 6 in, at the point";
}

// A position of no side draws the box alone, where the window's geometry has room for it.
TEST(VXNubWindow, APositionOfNoSideDrawsNoNub) {
    TestDesktop desktop;
    for (int position : {-1, 4, 7}) {
        SCOPED_TRACE(position);
        VXNubWindow window(Size{60, 20}, {200, 200}, position, 10);
        EXPECT_EQ(window.frame(), Rect(200, 200, 60, 20));
        const platform::BezierPath& outline = window.nubWindowPath();
        EXPECT_EQ(outline.controlPointBounds(), Rect(0, 0, 60, 20));
        EXPECT_TRUE(outline.containsPoint({30, 3})) << "the box reaches down to the window's bottom";
    }
}

TEST(VXNubWindow, SettersRecomputeAtOnceAndTheCombinedSetterSendsNoNotices) {
    TestDesktop desktop;
    VXNubWindow window(Size{100, 30}, {500, 300}, VXNubPositionBottom, 10);
    window.setNubSize(20);
    EXPECT_EQ(window.frame(), Rect(450, 301, 100, 50));
    EXPECT_EQ(window.boxFrame(), Rect(0, 20, 100, 30));

    int notices = 0;
    platform::Observation boxSize = window.observe("boxSize", [&](const platform::Change&) { ++notices; });
    platform::Observation location = window.observe("nubLocation", [&](const platform::Change&) { ++notices; });
    window.setBoxSize(Size{60, 20}, Point{200, 200});
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(window.frame(), Rect(170, 201, 60, 40));

    // A position without a nub keeps the offset and puts the window's corner at the location.
    window.setNubPosition(7);
    EXPECT_EQ(window.nubOffset(), 30);
    EXPECT_EQ(window.frame(), Rect(200, 200, 60, 20));
}

// A view knows the nub window it is in, and never keeps pointing at one it has left or that
// went; an owner given to a view shown elsewhere (a preview) stays.
TEST(VXNubWindow, ItsViewsKnowTheirWindowAndForgetItWhenItGoes) {
    TestDesktop desktop;
    auto view = std::make_shared<VXNubWindowView>();
    auto inner = std::make_shared<VXNubWindowView>();
    view->addSubview(inner);
    {
        VXNubWindow window(Size{100, 30}, {500, 300}, VXNubPositionBottom, 10);
        window.setContentView(view);
        EXPECT_EQ(view->ownerWindow(), &window);
        EXPECT_EQ(inner->ownerWindow(), &window);
        platform::Window plain;
        plain.setContentView(view);
        EXPECT_EQ(view->ownerWindow(), nullptr) << "moved out of its nub window";
        EXPECT_EQ(inner->ownerWindow(), nullptr);
        view->setOwnerWindow(&window);
        platform::Window other;
        other.setContentView(view);
        EXPECT_EQ(view->ownerWindow(), &window) << "a preview's owner stays";
        window.setContentView(view);
        EXPECT_EQ(inner->ownerWindow(), &window);
    }
    EXPECT_EQ(view->ownerWindow(), nullptr);
    EXPECT_EQ(inner->ownerWindow(), nullptr);
}

TEST(VXWindowAdditions, APreparedWindowLeavesWhenAFadeToNothingEndsAndStaysWhenItIsInterrupted) {
    TestDesktop desktop;
    VXNubWindow window(Size{100, 30}, {500, 300}, VXNubPositionBottom, 10);
    VXWindowAdditions::prepareFadeAnimation(window);
    window.orderFront();
    VXWindowAdditions::animateAlphaTo(window, 0, 0.3);
    platform::RunLoop::main().runFor(0.1);
    VXWindowAdditions::animateAlphaTo(window, 1, 0.08);
    platform::RunLoop::main().runFor(0.5);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.alphaValue(), 1);

    VXWindowAdditions::animateAlphaTo(window, 0.05, 0.3);
    platform::RunLoop::main().runFor(0.5);
    EXPECT_TRUE(window.isVisible()) << "a faint window is still there";
    VXWindowAdditions::animateAlphaTo(window, 0, 0.3);
    platform::RunLoop::main().runFor(0.5);
    EXPECT_FALSE(window.isVisible());

    // A window that is not prepared stays ordered in, invisible.
    platform::Window tip(Rect(0, 0, 10, 10));
    tip.orderFront();
    VXWindowAdditions::animateAlphaTo(tip, 0, 0.1);
    platform::RunLoop::main().runFor(0.5);
    EXPECT_TRUE(tip.isVisible());
}
