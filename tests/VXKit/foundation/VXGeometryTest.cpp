#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPoint.h"
#include "platform/events/Input.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Point;
using platform::Rect;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(VXGeometryTest, WithinDistanceAndNearCorner) {
    struct Case {
        Point a, b;
        double d;
        bool within;
    };
    const Case cases[] = {{{1, 1}, {1, 1}, -1, false},
                          {{1, 1}, {1, 1}, 0, true},
                          {{0, 0}, {3, 4}, 5, true},
                          {{0, 0}, {3, 4.0001}, 5, false},
                          {{1, 1}, {1, 1.5}, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(VXPointIsWithinDistance(c.a, c.b, c.d), c.within) << c.b.y << " d=" << c.d;
        EXPECT_EQ(VXPoint(c.a).isWithinDistance(c.d, VXPoint(c.b)), c.within);
    }

    struct Corner {
        Point p;
        bool near;
    };
    const Rect square(0, 0, 100, 100);
    const Corner corners[] = {{{2, 97}, true}, {{50, 2}, false}, {{100, 100}, false},
                              {{0, 0}, true},  {{94, 5}, true},  {{93, 5}, false}};
    for (const Corner& c : corners)
        EXPECT_EQ(VXPoint(c.p).isWithinDistance(5, square), c.near) << c.p.x << "," << c.p.y;
}

TEST(VXGeometryTest, DirectionsAndAngles) {
    const VXPoint origin(0, 0), east(1, 0);
    EXPECT_DOUBLE_EQ(origin.directionChangeFromPoint(east, VXPoint(2, 0)), 0);
    const double left = origin.directionChangeFromPoint(east, VXPoint(2, 1));
    const double right = origin.directionChangeFromPoint(east, VXPoint(2, -1));
    EXPECT_DOUBLE_EQ(left, 45);
    EXPECT_DOUBLE_EQ(right, -left);
    EXPECT_DOUBLE_EQ(origin.directionChangeFromPoint(east, origin), 180);
    EXPECT_DOUBLE_EQ(VXAbsoluteDirectionChange({0, 0}, {1, 0}, {2, -1}), M_PI / 4);
    EXPECT_DOUBLE_EQ(origin.distanceToPoint(VXPoint(3, 4)), 5);
    EXPECT_DOUBLE_EQ(origin.angleToPoint(VXPoint(0, 2)), M_PI / 2);
}

TEST(VXGeometryTest, EqualityAndHash) {
    EXPECT_FALSE(VXPoint(1, 2) == VXPoint(1.0000001, 2));
    EXPECT_TRUE(VXPoint(1, 2) == VXPoint(1, 2));
    EXPECT_EQ(VXPoint(0.0, 2).hash(), VXPoint(-0.0, 2).hash());
    EXPECT_NE(VXPoint(1, 2).hash(), VXPoint(2, 1).hash());
    EXPECT_EQ(VXPoint(1, 2).hash(), 37u);
    // Values no integer holds have a defined hash.
    const std::size_t big = VXPoint(kInf, 0).hash();
    EXPECT_EQ(big, VXPoint(1e300, 0).hash());
    EXPECT_EQ(VXPoint(-kInf, 0).hash(), VXPoint(-1e300, 5).hash());
    EXPECT_EQ(VXPoint(std::nan(""), 1).hash(), 0u);
    EXPECT_EQ(VXPoint(1, 2.5).description(), "(1.000000, 2.500000)");
}

TEST(VXGeometryTest, LineCircleIntersection) {
    Point first{9, 9}, second{9, 9};
    ASSERT_TRUE(VXLineCircleIntersection({0, 0}, 1, {-2, 0}, {2, 0}, &first, &second));
    EXPECT_EQ(first, (Point{1, 0}));
    EXPECT_EQ(second, (Point{-1, 0}));
    first = second = {9, 9};
    EXPECT_FALSE(VXLineCircleIntersection({0, 0}, 1, {-2, 2}, {2, 2}, &first, &second));
    // Two equal points name no line: no answer, outputs untouched.
    EXPECT_FALSE(VXLineCircleIntersection({0, 0}, 1, {0.5, 0}, {0.5, 0}, &first, &second));
    EXPECT_EQ(first, (Point{9, 9}));
    ASSERT_TRUE(VXLineCircleIntersection({5, 5}, 1, {5, 0}, {5, 10}, &first, &second));
    EXPECT_NEAR(first.y + second.y, 10, 1e-6);
}

TEST(VXGeometryTest, RectanglesAndRounding) {
    EXPECT_EQ(VXRectCentredInRect({10, 20}, Rect(100, 100, 50, 50)), Rect(120, 115, 10, 20));
    EXPECT_EQ(VXRectCentredInSize({10, 20}, {50, 50}), Rect(20, 15, 10, 20));
    EXPECT_EQ(VXOffsetRect(Rect(1, 2, 3, 4), 10, 20), Rect(11, 22, 3, 4));
    EXPECT_EQ(VXRoundPoint({-2.5, 2.5}), (Point{-3, 3}));
    EXPECT_EQ(VXRoundRect(Rect(1.5, -1.5, 2.5, 3.4)), Rect(2, -2, 3, 3));
    EXPECT_EQ(VXSwapPointCoordinates({1, 2}), (Point{2, 1}));
    EXPECT_EQ(VXScalePoint({1, 2}, 3), (Point{3, 6}));
    EXPECT_EQ(VXRectWithSize(4, 5), Rect(0, 0, 4, 5));
}

TEST(VXGeometryTest, FlipFollowsTheFirstScreen) {
    EXPECT_EQ(VXFlipY(30), -30);  // no screen at all
    TestDesktop world;
    world.session.screens().setFrames({Rect(0, 0, 800, 600), Rect(800, 0, 1920, 1200)});
    EXPECT_EQ(VXPoint(5, 30).flip(), VXPoint(5, 570));
    EXPECT_EQ(VXPoint(5, 30).flip().flip(), VXPoint(5, 30));
    EXPECT_EQ(VXFlipRect(Rect(10, 0, 100, 50)), Rect(10, 550, 100, 50));
}

// A button inside a container inside the content view of a window away from the screen's origin:
// the button lies at screen x 160..190, and at y 260..270 (or 310..320 when the container is
// flipped). Taking the button's frame as window coordinates would put it at 110..140, 220..230.
struct NestedButton {
    explicit NestedButton(bool flippedContainer) {
        world.session.screens().setFrames({Rect(0, 0, 800, 600)});
        auto container = std::make_shared<platform::View>(Rect(50, 40, 200, 100));
        container->setFlipped(flippedContainer);
        container->addSubview(button);
        window.setContentView(std::make_shared<platform::View>());
        window.contentView()->addSubview(container);
    }

    TestDesktop world;
    platform::Window window{Rect(100, 200, 300, 200)};
    std::shared_ptr<platform::View> button = std::make_shared<platform::View>(Rect(10, 20, 30, 10));
};

TEST(VXGeometryTest, ScreenPointInViewGoesThroughTheSuperviews) {
    struct Case {
        bool flippedContainer;
        Point unflipped;
        bool inside;
    };
    const Case cases[] = {
        {false, {165, 265}, true},  {false, {160, 260}, true}, {false, {190, 265}, false},
        {false, {115, 225}, false}, {true, {165, 315}, true},  {true, {165, 265}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.flippedContainer ? "flipped " : "") << c.unflipped.x << ", "
                                        << c.unflipped.y);
        NestedButton nested(c.flippedContainer);
        EXPECT_EQ(VXScreenPointInView(nested.button.get(), c.unflipped), c.inside);
    }
}

TEST(VXGeometryTest, WithoutViewOrWindowNoPointIsInIt) {
    TestDesktop world;
    EXPECT_FALSE(VXScreenPointInView(nullptr, {0, 0}));
    platform::View loose(Rect(0, 0, 100, 100));
    EXPECT_FALSE(VXScreenPointInView(&loose, {10, 10}));
}

TEST(VXGeometryTest, MouseIsInViewReadsTheFlippedPointer) {
    NestedButton nested(false);
    platform::warpPointer({165, 600 - 265});
    EXPECT_TRUE(VXMouseIsInView(nested.button.get()));
    platform::warpPointer({165, 265});
    EXPECT_FALSE(VXMouseIsInView(nested.button.get()));
}

}  // namespace
