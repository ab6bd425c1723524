#include "platform/ui/Bitmap.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

using platform::Bitmap;
using platform::PremultipliedPixel;

namespace {

// A small bitmap with opaque, half-transparent, faint and clear pixels.
Bitmap pattern() {
    Bitmap b(3, 2);
    b.setPixel(0, 0, {255, 0, 0, 255});
    b.setPixel(1, 0, {0, 128, 0, 128});
    b.setPixel(2, 0, {3, 2, 1, 7});
    b.setPixel(0, 1, {10, 20, 30, 40});
    b.setPixel(2, 1, {255, 255, 255, 255});
    return b;
}

}  // namespace

TEST(Bitmap, StartsTransparentAndRejectsBadSizesAndPoints) {
    Bitmap b(4, 3);
    EXPECT_EQ(b.width(), 4);
    EXPECT_EQ(b.height(), 3);
    EXPECT_GE(b.bytesPerRow(), 16);
    EXPECT_EQ(b.pixel(3, 2), (PremultipliedPixel{0, 0, 0, 0}));
    EXPECT_THROW(Bitmap(-1, 3), std::invalid_argument);
    EXPECT_THROW(Bitmap(40000, 1), std::invalid_argument);
    EXPECT_THROW(b.pixel(4, 0), std::out_of_range);
    EXPECT_THROW(b.setPixel(0, -1, {}), std::out_of_range);
}

TEST(Bitmap, PremultipliedStorageAndUnpremultipliedViews) {
    Bitmap b = pattern();
    // Cairo's ARGB32 word in native order.
    uint32_t word;
    std::memcpy(&word, b.data() + 4, 4);
    EXPECT_EQ(word, 0x80008000u);
    // A colour component can never exceed alpha in premultiplied storage.
    b.setPixel(1, 1, {200, 0, 0, 100});
    EXPECT_EQ(b.pixel(1, 1), (PremultipliedPixel{100, 0, 0, 100}));
    EXPECT_NEAR(b.colorAt(1, 0).green, 1.0, 1e-9);
    EXPECT_NEAR(b.colorAt(1, 0).alpha, 128 / 255.0, 1e-9);
    std::vector<uint8_t> rgba = b.rgbaData();
    ASSERT_EQ(rgba.size(), 3u * 2 * 4);
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin(), rgba.begin() + 8)),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));
    EXPECT_EQ(Bitmap::fromRGBA(Bitmap(pattern()).rgbaData(), 3, 2), pattern());
}

TEST(Bitmap, BottomUpBGRAPutsTheLastRowFirst) {
    Bitmap b = pattern();
    std::vector<uint8_t> bgra = b.bottomUpBGRA();
    ASSERT_EQ(bgra.size(), 24u);
    // Row 1 of the bitmap comes first: (10,20,30,40) as B,G,R,A, then a clear pixel, then white.
    EXPECT_EQ((std::vector<uint8_t>(bgra.begin(), bgra.begin() + 12)),
              (std::vector<uint8_t>{30, 20, 10, 40, 0, 0, 0, 0, 255, 255, 255, 255}));
    // Then row 0, still premultiplied.
    EXPECT_EQ((std::vector<uint8_t>(bgra.begin() + 12, bgra.begin() + 20)),
              (std::vector<uint8_t>{0, 0, 255, 255, 0, 128, 0, 128}));
    EXPECT_EQ(Bitmap::fromBottomUpBGRA(bgra, 3, 2), b);
    EXPECT_THROW(Bitmap::fromBottomUpBGRA(bgra, 2, 2), std::invalid_argument);
}

TEST(Bitmap, PNGRoundTripAndUnreadableFiles) {
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    std::string file = (dir / "pattern.png").string();
    Bitmap b = pattern();
    ASSERT_TRUE(b.writePNG(file));
    std::optional<Bitmap> back = Bitmap::readPNG(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, b);

    Bitmap other = b;
    other.setPixel(1, 1, {1, 1, 1, 1});
    EXPECT_FALSE(other == b);

    EXPECT_FALSE(Bitmap::readPNG((dir / "missing.png").string()));
    std::string junk = (dir / "junk.png").string();
    std::FILE* f = std::fopen(junk.c_str(), "w");
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_FALSE(Bitmap::readPNG(junk));
}
