#include "VXKit/foundation/VXSimplifiedCursor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::optional<VXSimplifiedCursor> art(const std::string& text) { return VXSimplifiedCursor::makeWithAsciiArt(text); }

// Rows 0-4 hold runs of 1 to 5 pixels from column 0, the rest is clear.
std::string steps(int side) {
    std::string text;
    for (int row = 0; row < side; ++row) {
        int run = row < 5 ? row + 1 : 0;
        text += std::string(run, 'X') + std::string(side - run, '.') + "\n";
    }
    return text;
}

TEST(VXSimplifiedCursor, AsciiArtRoundTripsAndRejectsBadGrids) {
    const std::string grid = "......\n.XXXX.\n..XX..\n..XX..\n.XXXX.\n......\n";
    auto cursor = art("\n  " + grid + "\n");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->pixelsPerRow(), 6u);
    EXPECT_EQ(cursor->numberOfRows(), 6u);
    EXPECT_EQ(cursor->asciiArt(), grid);

    const char* bad[] = {
        ".....\n.....\n.....\n.....\n.....\n",               // 5 x 5: too small
        "......\n......\n.....\n......\n......\n......\n",   // unequal lines
        "......\n..o...\n......\n......\n......\n......\n",  // a foreign character
    };
    for (const char* text : bad) EXPECT_FALSE(art(text)) << text;
}

TEST(VXSimplifiedCursor, RecognisesShapes) {
    const std::string beam =
        ".XX.XX.\n"
        "...X...\n"
        "...X...\n"
        "...X...\n"
        "...X...\n"
        "...X...\n"
        "...X...\n"
        ".XX.XX.\n";
    struct Case {
        std::string text;
        bool arrow, beam, blank;
    };
    const Case cases[] = {
        {steps(10), true, false, false},
        {steps(9), false, false, false},  // only rows 0-3 are looked at
        {beam, false, true, false},
        {"......\n......\n......\n......\n......\n......\n", false, false, true},
    };
    for (const Case& c : cases) {
        auto cursor = art(c.text);
        ASSERT_TRUE(cursor) << c.text;
        EXPECT_EQ(cursor->isArrow(), c.arrow) << c.text;
        EXPECT_EQ(cursor->isBeam(), c.beam) << c.text;
        EXPECT_EQ(cursor->isBlank(), c.blank) << c.text;
    }
}

TEST(VXSimplifiedCursor, PixelsSetAreTheMoreFrequentOpaqueColour) {
    const size_t side = 6;
    std::vector<uint8_t> rgba(side * side * 4, 0);  // transparent
    auto paint = [&](size_t x, size_t y, uint8_t level) {
        uint8_t* p = &rgba[(y * side + x) * 4];
        p[0] = p[1] = p[2] = level;
        p[3] = 255;
    };
    paint(0, 0, 0), paint(1, 0, 0), paint(2, 0, 0);  // three black
    paint(0, 5, 255), paint(1, 5, 255);              // two white
    auto cursor = VXSimplifiedCursor::makeWithRGBA(rgba, side, side, side * 4);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->asciiArt().substr(0, 7), "XXX...\n");
    EXPECT_EQ(cursor->asciiArt().substr(35), "......\n");

    EXPECT_FALSE(VXSimplifiedCursor::makeWithRGBA(rgba, side, side + 1, side * 4)) << "buffer too short";
    EXPECT_FALSE(VXSimplifiedCursor::makeWithRGBA(rgba, side, side, side)) << "rows narrower than pixels";
}

}  // namespace
