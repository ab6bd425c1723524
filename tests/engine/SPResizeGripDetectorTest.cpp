#include "app/engine/SPResizeGripDetector.h"

#include "platform/ui/Bitmap.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace platform;

namespace {

PremultipliedPixel gray(double level) {
    const auto v = static_cast<uint8_t>(std::lround(level * 255));
    return {v, v, v, 255};
}

// A display picture of a flat grey with the grip template drawn along a line of pixels, from
// (x, y) (top-left origin, display pixels) one step (dx, dy) per value; drawn when painted, so
// that the table costs nothing until a row runs.
struct Grip {
    int width, height, x, y, dx, dy;
    double background = 1.0;

    Bitmap picture() const {
        Bitmap picture(width, height);
        picture.fill(Color::white(background));
        int px = x, py = y;
        for (double value : SPResizeGripTemplate) {
            if (px >= 0 && py >= 0 && px < width && py < height) picture.setPixel(px, py, gray(value));
            px += dx;
            py += dy;
        }
        return picture;
    }
};

struct Painting {
    size_t display;
    Grip grip;
};

struct Row {
    const char* name;
    std::vector<Rect> frames;
    std::vector<Painting> paintings;
    Point point;
    bool found;
    size_t unreadable = SIZE_MAX;
};

const Rect kMain(0, 0, 1440, 900);
// To the right of the main display, its bottom 100 points up: its top-left is (1440, 200) in
// global display coordinates.
const Rect kRight(1440, 100, 800, 600);
// Above the main display: global display y from -900 to 0.
const Rect kAbove(0, 900, 1440, 900);

const Point kCentre{700.5, 400.5};  // the pixel (700, 400)
const std::vector<Row> kRows = {
    {"along the row of the point", {kMain}, {{0, Grip{1440, 900, 690, 400, 1, 0}}}, kCentre, true},
    {"along the last inner row above", {kMain}, {{0, Grip{1440, 900, 690, 390, 1, 0}}}, kCentre, true},
    {"only in the margin above", {kMain}, {{0, Grip{1440, 900, 690, 389, 1, 0}}}, kCentre, false},
    {"along the last inner row below", {kMain}, {{0, Grip{1440, 900, 690, 410, 1, 0}}}, kCentre, true},
    {"only in the margin below", {kMain}, {{0, Grip{1440, 900, 690, 411, 1, 0}}}, kCentre, false},
    {"at the right end of a row", {kMain}, {{0, Grip{1440, 900, 700, 400, 1, 0}}}, kCentre, true},
    {"cut off by the square's right side", {kMain}, {{0, Grip{1440, 900, 701, 400, 1, 0}}}, kCentre, false},
    {"down an inner column, top first", {kMain}, {{0, Grip{1440, 900, 690, 390, 0, 1}}}, kCentre, true},
    {"up a column, bottom first", {kMain}, {{0, Grip{1440, 900, 700, 404, 0, -1}}}, kCentre, false},
    {"down a margin column", {kMain}, {{0, Grip{1440, 900, 689, 390, 0, 1}}}, kCentre, false},
    {"right to left along a row", {kMain}, {{0, Grip{1440, 900, 704, 400, -1, 0}}}, kCentre, false},
    {"at the display's left edge", {kMain}, {{0, Grip{1440, 900, 0, 400, 1, 0}}}, {3.5, 400.5}, true},
    // The square is kCentred on the point's pixel also where its corner lies off the display.
    {"down the last inner column, the point near the left edge",
     {kMain},
     {{0, Grip{1440, 900, 13, 390, 0, 1}}},
     {3.7, 400.5},
     true},
    {"down the margin column, the point near the left edge",
     {kMain},
     {{0, Grip{1440, 900, 14, 390, 0, 1}}},
     {3.7, 400.5},
     false},
    {"at the display's top edge, down a column", {kMain}, {{0, Grip{1440, 900, 5, 0, 0, 1}}}, {5, 2}, true},
    {"in the bottom-right corner", {kMain}, {{0, Grip{1440, 900, 1425, 899, 1, 0}}}, {1439.9, 899.9}, true},
    {"on a secondary display", {kMain, kRight}, {{1, Grip{800, 600, 395, 300, 1, 0}}}, {1840.5, 500.5}, true},
    {"painted on the other display at the same local place",
     {kMain, kRight},
     {{0, Grip{1440, 900, 395, 300, 1, 0}}},
     {1840.5, 500.5},
     false},
    {"on the bottom row of a display above the main one",
     {kMain, kAbove},
     {{1, Grip{1440, 900, 695, 899, 1, 0}}},
     {700.5, -0.5},
     true},
    {"a flat white square", {kMain}, {{0, Grip{1440, 900, -100, -100, 1, 0}}}, kCentre, false},
    {"a flat black square", {kMain}, {{0, Grip{1440, 900, -100, -100, 1, 0, 0.0}}}, kCentre, false},
    {"nothing painted", {kMain}, {}, kCentre, false},
    {"a point on no display", {kMain}, {{0, Grip{1440, 900, 0, 400, 1, 0}}}, {-5, 400}, false},
    {"a point two displays hold",
     {kMain, Rect(0, 0, 800, 600)},
     {{0, Grip{1440, 900, 690, 400, 1, 0}}},
     kCentre,
     false},
    {"a display that cannot be read", {kMain}, {{0, Grip{1440, 900, 690, 400, 1, 0}}}, kCentre, false, 0},
};

class SPResizeGripDetectorRow : public ::testing::TestWithParam<Row> {};

TEST_P(SPResizeGripDetectorRow, FindsTheGripAlongInnerRowsAndColumnsOfTheSquareAroundThePoint) {
    const Row& row = GetParam();
    TestDesktop world;
    world.session.screens().setFrames(row.frames);
    for (const Painting& p : row.paintings) world.session.screenReadback().paint(p.display, p.grip.picture());
    if (row.unreadable != SIZE_MAX) world.session.screenReadback().setReadable(row.unreadable, false);
    EXPECT_EQ(SPIsResizeGripAtPoint(row.point.x, row.point.y), row.found);
}
INSTANTIATE_TEST_SUITE_P(, SPResizeGripDetectorRow, ::testing::ValuesIn(kRows), rowsNamedBy(&Row::name));

TEST(SPResizeGripDetectorTest, TheSquareIsBottomUpBGRACentredOnThePointsPixelAndZeroOffTheDisplay) {
    TestDesktop world;
    Bitmap picture(1440, 900);
    picture.fill(Color::white(1.0));
    picture.setPixel(0, 0, {10, 20, 30, 255});  // the display's top-left pixel
    picture.setPixel(1, 0, {40, 50, 60, 255});  // right of it
    picture.setPixel(0, 1, {70, 80, 90, 255});  // below it
    world.session.screenReadback().paint(0, picture);

    EXPECT_EQ(SPScreenSquareData(1, 0.9, 0.9), (std::vector<uint8_t>{30, 20, 10, 255}));
    // 3 × 3 around the top-left pixel: the bottom row first; the row above the display and the
    // column left of it read zero.
    EXPECT_EQ(SPScreenSquareData(2, 0, 0),
              (std::vector<uint8_t>{0,  0,   0,  0,  90, 80,  70, 255, 255, 255, 255, 255, 0, 0, 0, 0, 30, 20,
                                    10, 255, 60, 50, 40, 255, 0,  0,   0,   0,   0,   0,   0, 0, 0, 0, 0,  0}));
    for (int n : {0, 100, -1}) EXPECT_EQ(SPScreenSquareData(n, 10, 10), std::nullopt) << n;
    EXPECT_EQ(SPScreenSquareData(99, 10, 10)->size(), 197u * 197u * 4u);
    std::vector<uint8_t> tooSmall(8);
    EXPECT_FALSE(SPReadScreenPixels(tooSmall, 10, 10, 3));
}

TEST(SPResizeGripDetectorTest, TheDistanceScalesOnlyTheInnerValuesAndSkipsADarkMiddle) {
    std::array<double, 15> window = SPResizeGripTemplate;
    EXPECT_NEAR(SPResizeGripDistance(window)->distance, 0, 1e-12);
    for (size_t i = 2; i < 13; ++i) window[i] /= 2;  // a darker grip: the inner values scale
    const auto fit = SPResizeGripDistance(window);
    EXPECT_NEAR(fit->distance, 0, 1e-12);
    EXPECT_DOUBLE_EQ(fit->scale, 2);
    window[0] /= 2;  // the ends are compared as they are
    EXPECT_NEAR(SPResizeGripDistance(window)->distance, std::pow(SPResizeGripTemplate[0] / 2, 2), 1e-12);
    window[7] = 0;
    EXPECT_EQ(SPResizeGripDistance(window), std::nullopt);

    std::array<double, 29> line{};  // all dark: no window has a distance
    EXPECT_FALSE(SPResizeGripLineMatches(line));
    std::copy(SPResizeGripTemplate.begin(), SPResizeGripTemplate.end(), line.begin() + 14);
    EXPECT_TRUE(SPResizeGripLineMatches(line));
}

}  // namespace
