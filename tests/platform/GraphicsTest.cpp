#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

// Premultiplied bytes compared within one step of rounding.
::testing::AssertionResult near(PremultipliedPixel actual, PremultipliedPixel expected) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (close(actual.red, expected.red) && close(actual.green, expected.green) && close(actual.blue, expected.blue) &&
        close(actual.alpha, expected.alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.red) << ", " << int(actual.green) << ", "
                                         << int(actual.blue) << ", " << int(actual.alpha) << "), expected ("
                                         << int(expected.red) << ", " << int(expected.green) << ", "
                                         << int(expected.blue) << ", " << int(expected.alpha) << ")";
}

// The pixel under a point of a y-up space.
PremultipliedPixel at(const Bitmap& b, double x, double y) { return b.pixel(int(x), b.height() - 1 - int(y)); }

constexpr PremultipliedPixel kClear{0, 0, 0, 0};
constexpr PremultipliedPixel kBlue{0, 0, 255, 255};
constexpr PremultipliedPixel kHalfRed{128, 0, 0, 128};

}  // namespace

TEST(Graphics, OrientationPutsTheOriginAtTheBottomOrTop) {
    Bitmap up(10, 10), down(10, 10);
    {
        Graphics g(up);
        g.setFillColor({1, 0, 0, 1});
        g.fillRect(Rect(0, 0, 10, 3));
        Graphics h(down, Graphics::Orientation::yDown);
        h.setFillColor({1, 0, 0, 1});
        h.fillRect(Rect(0, 0, 10, 3));
    }
    EXPECT_EQ(up.pixel(5, 9).alpha, 255);  // bottom row
    EXPECT_EQ(up.pixel(5, 0).alpha, 0);
    EXPECT_EQ(down.pixel(5, 0).alpha, 255);  // top row
    EXPECT_EQ(down.pixel(5, 9).alpha, 0);
}

// Destination: opaque blue on the left half. Source: red at alpha 0.5 over the middle.
// Samples: destination only (x 2), both (x 7), source only (x 12).
TEST(Graphics, CompositeOperationsFollowPremultipliedPorterDuff) {
    struct Case {
        CompositeOperation op;
        PremultipliedPixel destinationOnly, both, sourceOnly;
    };
    const Case cases[] = {
        {CompositeOperation::sourceOver, kBlue, {128, 0, 127, 255}, kHalfRed},
        {CompositeOperation::sourceIn, kClear, kHalfRed, kClear},
        {CompositeOperation::destinationOut, kBlue, {0, 0, 127, 127}, kClear},
        {CompositeOperation::destinationOver, kBlue, kBlue, kHalfRed},
        {CompositeOperation::copy, kBlue, kHalfRed, kHalfRed},
        {CompositeOperation::clear, kBlue, kClear, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.op));
        Bitmap b(20, 10);
        Graphics g(b);
        g.setFillColor({0, 0, 1, 1});
        g.fillRect(Rect(0, 0, 10, 10));
        g.setCompositeOperation(c.op);
        g.setFillColor({1, 0, 0, 0.5});
        g.fillRect(Rect(5, 0, 10, 10));
        g.flush();
        EXPECT_TRUE(near(at(b, 2, 5), c.destinationOnly));
        EXPECT_TRUE(near(at(b, 7, 5), c.both));
        EXPECT_TRUE(near(at(b, 12, 5), c.sourceOnly));
    }
}

TEST(Graphics, GlobalAlphaAndStateAreSavedAndRestored) {
    Bitmap b(20, 10);
    Graphics g(b);
    g.saveGraphicsState();
    g.setGlobalAlpha(0.5);
    g.setFillColor({1, 0, 0, 1});
    g.clipToRect(Rect(0, 0, 10, 10));
    g.fillRect(Rect(0, 0, 20, 10));
    g.restoreGraphicsState();
    g.restoreGraphicsState();                       // unbalanced: ignored
    g.fillRect(Rect(0, 0, 20, 10).offsetBy(0, 5));  // black again, unclipped, full alpha
    g.flush();
    EXPECT_TRUE(near(at(b, 5, 2), kHalfRed));
    EXPECT_TRUE(near(at(b, 15, 2), kClear));  // was clipped
    EXPECT_TRUE(near(at(b, 15, 7), {0, 0, 0, 255}));
}

TEST(Graphics, FillRulesAndTransforms) {
    // Two nested squares wound the same way: nonzero fills the middle, even-odd leaves a hole.
    BezierPath nested = BezierPath::rect(Rect(0, 0, 10, 10));
    nested.append(BezierPath::rect(Rect(3, 3, 4, 4)));
    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        Bitmap b(10, 10);
        Graphics g(b);
        g.fill(nested, rule);
        g.flush();
        EXPECT_EQ(at(b, 1, 1).alpha, 255);
        EXPECT_EQ(at(b, 5, 5).alpha, rule == FillRule::nonZero ? 255 : 0);
        EXPECT_EQ(nested.containsPoint({5, 5}, rule), rule == FillRule::nonZero);
    }

    Bitmap b(20, 20);
    Graphics g(b);
    g.translate(10, 4);
    g.scaleBy(2, 3);
    g.fillRect(Rect(0, 0, 1, 1));  // covers x 10..12, y 4..7
    g.flush();
    EXPECT_EQ(at(b, 11, 5).alpha, 255);
    EXPECT_EQ(at(b, 12.5, 5).alpha, 0);
    EXPECT_EQ(at(b, 11, 7.5).alpha, 0);
    Point device = g.currentTransform().apply({1, 1});
    EXPECT_DOUBLE_EQ(device.x, 12);
    EXPECT_DOUBLE_EQ(device.y, 20 - 7);
}

TEST(Graphics, StrokesHonourWidthCapAndDash) {
    Bitmap b(40, 20);
    Graphics g(b);
    g.setLineWidth(4);
    g.setLineCap(LineCap::square);
    g.strokeLine({10, 10}, {30, 10});
    g.setLineCap(LineCap::butt);
    g.setLineDash({4, 4});
    g.setLineWidth(2);
    g.strokeLine({0, 2}, {40, 2});
    g.flush();
    EXPECT_EQ(at(b, 20, 11.5).alpha, 255);
    EXPECT_EQ(at(b, 20, 12.5).alpha, 0);    // beyond half the width
    EXPECT_EQ(at(b, 31.5, 10).alpha, 255);  // square cap reaches past the end
    EXPECT_EQ(at(b, 32.5, 10).alpha, 0);
    EXPECT_EQ(at(b, 2, 2).alpha, 255);  // dash on
    EXPECT_EQ(at(b, 6, 2).alpha, 0);    // dash off
}

TEST(Graphics, ArcsRunInTheAskedDirection) {
    for (bool clockwise : {false, true}) {
        BezierPath half;
        half.appendArc({10, 10}, 8, 0, 180, clockwise);
        half.close();
        Bitmap b(20, 20);
        Graphics g(b);
        g.fill(half);
        g.flush();
        // Counter-clockwise from 0° to 180° in a y-up space is the upper half.
        EXPECT_EQ(at(b, 10, 15).alpha, clockwise ? 0 : 255);
        EXPECT_EQ(at(b, 10, 5).alpha, clockwise ? 255 : 0);
    }
}

// The outline of a speech bubble: a box with corner radius 6 on top of a nub of size 10 whose
// tip points down at (50, 0), made of tangent arcs.
TEST(Graphics, RoundedBubbleWithNubFromTangentArcs) {
    const double r = 6, n = 10, W = 100, H = 40, nx = 50, yb = n;
    BezierPath p;
    p.moveTo({r, yb});
    p.lineTo({nx - n, yb});
    p.lineTo({nx, 0});
    p.lineTo({nx + n, yb});
    p.appendArcFromPoint({W, yb}, {W, H}, r);
    p.appendArcFromPoint({W, H}, {0, H}, r);
    p.appendArcFromPoint({0, H}, {0, yb}, r);
    p.appendArcFromPoint({0, yb}, {r, yb}, r);
    p.close();

    Rect bounds = p.controlPointBounds();
    EXPECT_DOUBLE_EQ(bounds.minY(), 0);
    EXPECT_DOUBLE_EQ(bounds.maxY(), H);
    EXPECT_NEAR(bounds.maxX(), W, 1e-9);
    // The arc ends on the next side: the first corner arc ends at (W, yb + r).
    Bitmap b(100, 40);
    Graphics g(b);
    g.fill(p);
    g.flush();
    EXPECT_EQ(at(b, 50, 2).alpha, 255);   // inside the nub near its tip
    EXPECT_EQ(at(b, 30, 3).alpha, 0);     // below the box, beside the nub
    EXPECT_EQ(at(b, 50, 25).alpha, 255);  // the box
    EXPECT_EQ(at(b, 0, yb).alpha, 0);     // rounded corners
    EXPECT_EQ(at(b, 99, 39).alpha, 0);
    EXPECT_EQ(at(b, 3, 20).alpha, 255);  // straight side between the corners
    EXPECT_TRUE(p.containsPoint({W - r, H - r}));
    EXPECT_FALSE(p.containsPoint({W - 0.5, H - 0.5}));

    // A degenerate corner (collinear points) is a plain line to the corner.
    BezierPath line;
    line.moveTo({0, 0});
    line.appendArcFromPoint({5, 0}, {10, 0}, 3);
    ASSERT_EQ(line.elements().size(), 2u);
    EXPECT_EQ(line.elements()[1].type, BezierPath::ElementType::lineTo);
}

TEST(Graphics, GradientsAlongAnAngleAndBetweenCircles) {
    Bitmap b(20, 100);
    Graphics g(b);
    g.drawLinearGradient(Gradient(Color::white(0), Color::white(1)), Rect(0, 0, 10, 100), 90);
    // The countdown's ring: transparent inside the inner circle and outside the outer one.
    g.drawRadialGradient(Gradient({1, 0, 0, 1}, {1, 0, 0, 0.5}), {15, 50}, 2, {15, 50}, 4);
    g.flush();
    EXPECT_LT(at(b, 5, 1).red, 10);    // dark at the bottom
    EXPECT_GT(at(b, 5, 98).red, 245);  // light at the top
    EXPECT_NEAR(at(b, 5, 50).red, 128, 3);
    EXPECT_EQ(at(b, 15, 80).alpha, 0);    // outside the rectangle and the ring
    EXPECT_EQ(at(b, 15, 50).alpha, 0);    // inside the inner circle
    EXPECT_GT(at(b, 18, 50).alpha, 100);  // on the ring
    EXPECT_EQ(at(b, 15, 56).alpha, 0);    // beyond the outer circle
}

TEST(Graphics, ShadowFallsOutsideTheShapeOnlyWhenSet) {
    for (bool withShadow : {false, true}) {
        Bitmap b(40, 40);
        Graphics g(b);
        if (withShadow) g.setShadow(Shadow{{0, -4}, 3, Color::black()});
        g.setFillColor(Color::white(1));
        g.fillRect(Rect(10, 14, 20, 20));
        g.flush();
        EXPECT_TRUE(near(at(b, 20, 24), {255, 255, 255, 255}));  // the shape covers its shadow
        // Below the shape, where an offset of (0, -4) puts the shadow.
        PremultipliedPixel below = at(b, 20, 12);
        EXPECT_EQ(below.red, 0);
        if (withShadow) EXPECT_GT(below.alpha, 150);
        else EXPECT_EQ(below.alpha, 0);
        EXPECT_EQ(at(b, 20, 38).alpha, 0);  // not above it
        EXPECT_EQ(at(b, 2, 24).alpha, 0);   // nor far to the side
    }
}

TEST(Graphics, BitmapsAreDrawnUprightScaledAndFaded) {
    Bitmap picture(2, 2);
    picture.setPixel(0, 0, {255, 0, 0, 255});  // top left: red
    picture.setPixel(1, 1, {0, 0, 255, 255});  // bottom right: blue
    for (auto orientation : {Graphics::Orientation::yUp, Graphics::Orientation::yDown}) {
        Bitmap b(10, 10);
        Graphics g(b, orientation);
        g.setImageInterpolation(ImageInterpolation::none);
        g.drawBitmap(picture, Rect(0, 0, 10, 10));
        g.flush();
        EXPECT_EQ(b.pixel(2, 2), (PremultipliedPixel{255, 0, 0, 255}));
        EXPECT_EQ(b.pixel(7, 7), (PremultipliedPixel{0, 0, 255, 255}));
        EXPECT_EQ(b.pixel(7, 2).alpha, 0);
    }
    Bitmap b(10, 10);
    Graphics g(b);
    g.drawBitmap(picture, Rect(0, 0, 10, 10), 0.5);
    g.flush();
    EXPECT_TRUE(near(b.pixel(1, 1), kHalfRed));
}

TEST(Graphics, TextMeasuresTheSameEveryTimeInTheBundledFont) {
    Size first = Graphics::sizeOfString("Stillpress clicks", Font::system(13));
    Size second = Graphics::sizeOfString("Stillpress clicks", Font::system(13));
    EXPECT_EQ(first, second);
    // Pinned: the bundled face without hinting gives these numbers on every machine.
    EXPECT_NEAR(first.width, 98.99707, 1e-3);
    EXPECT_NEAR(first.height, 15.132812, 1e-3);
    EXPECT_GT(first.width, 50);
    EXPECT_GT(first.height, 13);
    EXPECT_GT(Graphics::sizeOfString("Stillpress clicks!", Font::system(13)).width, first.width);
    EXPECT_NEAR(Graphics::sizeOfString("Stillpress clicks", Font::system(26)).width, 2 * first.width, 0.5);
    EXPECT_EQ(Graphics::sizeOfString("", Font::system(13)), (Size{0, 0}));
    // Monospaced: every character advances the same.
    EXPECT_NEAR(Graphics::sizeOfString("iiii", Font::monospaced(12)).width,
                Graphics::sizeOfString("WWWW", Font::monospaced(12)).width, 1e-9);

    auto render = [] {
        Bitmap b(120, 30);
        Graphics g(b);
        g.drawString("Double-Click", Point{4, 6}, Font::system(14), Color::black());
        return b;
    };
    Bitmap a = render();
    EXPECT_EQ(a, render());
    int inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) inked += a.pixel(x, y).alpha > 128;
    EXPECT_GT(inked, 40);
    // Nothing below the layout box, which starts at y 6 in the y-up space.
    for (int x = 0; x < a.width(); ++x) EXPECT_EQ(at(a, x, 2).alpha, 0);
}

TEST(AffineTransform, ConcatInvertAndApply) {
    AffineTransform t = AffineTransform::identity().translated(10, 0).rotated(90).scaled(2, 2);
    // Scale first, then rotate, then translate.
    Point p = t.apply({1, 0});
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    std::optional<AffineTransform> inverse = t.inverted();
    ASSERT_TRUE(inverse);
    Point back = inverse->apply(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    EXPECT_FALSE(AffineTransform::scaling(0, 1).inverted());
    Size v = AffineTransform::translation(5, 5).applyToSize({1, 2});
    EXPECT_EQ(v, (Size{1, 2}));
}
