#include "VXKit/foundation/VXImageCopies.h"

#include "platform/ui/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Image;
using platform::PremultipliedPixel;
using platform::Size;

const Bitmap& onlyBitmap(const Image& image) {
    EXPECT_EQ(image.representations().size(), 1u);
    return *image.firstRepresentation()->pixels();
}

// 4 × 4: the left half opaque black, the right half clear.
Image halfBlack() {
    Bitmap pixels(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) pixels.setPixel(x, y, {0, 0, 0, 255});
    return Image::withBitmap(pixels);
}

TEST(VXImageCopies, CopiesScaledToTheSizeOrAtItsOwnForZeroByZero) {
    const auto own = VXImageCopies::copyWithSize(halfBlack(), {0, 0});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->size(), (Size{4, 4}));
    EXPECT_EQ(onlyBitmap(*own), onlyBitmap(halfBlack()));

    const auto larger = VXImageCopies::copyWithSize(halfBlack(), {8, 6});
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->size(), (Size{8, 6}));
    const Bitmap& pixels = onlyBitmap(*larger);
    ASSERT_EQ(pixels.width(), 8);
    ASSERT_EQ(pixels.height(), 6);
    EXPECT_EQ(pixels.pixel(1, 5), (PremultipliedPixel{0, 0, 0, 255})) << "filled, not placed at the origin";
    EXPECT_EQ(pixels.pixel(6, 0).alpha, 0);
}

TEST(VXImageCopies, ColourisingMakesEveryPixelTheColourKeepingItsTransparency) {
    Bitmap pixels(4, 1);
    pixels.setPixel(0, 0, {0, 0, 0, 255});        // black
    pixels.setPixel(1, 0, {255, 255, 255, 255});  // white
    pixels.setPixel(2, 0, {64, 64, 64, 128});     // half-transparent gray 0.5
    const Color red{1, 0, 0, 1};
    const auto copy = VXImageCopies::copyWithSize(Image::withBitmap(pixels), {0, 0}, red);
    ASSERT_TRUE(copy);
    const Bitmap& out = *copy->firstRepresentation()->pixels();
    EXPECT_EQ(out.pixel(0, 0), (PremultipliedPixel{255, 0, 0, 255}));
    EXPECT_EQ(out.pixel(1, 0), (PremultipliedPixel{255, 0, 0, 255}));
    EXPECT_EQ(out.pixel(2, 0), (PremultipliedPixel{128, 0, 0, 128}));
    EXPECT_EQ(out.pixel(3, 0), (PremultipliedPixel{}));
}

TEST(VXImageCopies, ABlankBitmapHasTheSizeInWholePixels) {
    const auto blank = VXImageCopies::blankBitmapOfSize({10.7, 10.2});
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->size(), (Size{10.7, 10.2}));
    ASSERT_EQ(blank->representations().size(), 1u);
    const auto data = blank->firstRepresentation()->bitmapData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->pixelsWide, 10);
    EXPECT_EQ(data->pixelsHigh, 10);
    EXPECT_EQ(data->samplesPerPixel, 4);
    EXPECT_TRUE(data->hasAlpha);
    EXPECT_FALSE(data->isPlanar);
    EXPECT_EQ(data->bytes, std::vector<uint8_t>(data->bytes.size(), 0));
}

TEST(VXImageCopies, SizesWithoutPixelsOrTooLargeGiveNothing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Size bad[] = {{0, 10},   {10, 0},   {-1, 10},  {10, -4},  {-0.0, 5}, {0.5, 10},
                        {nan, 10}, {10, nan}, {inf, 10}, {4097, 1}, {1, 5000}, {1e300, 1e300}};
    for (const Size& size : bad) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        EXPECT_FALSE(VXImageCopies::blankBitmapOfSize(size));
        EXPECT_FALSE(VXImageCopies::copyWithSize(halfBlack(), size));
        EXPECT_FALSE(VXImageCopies::copyWithSize(halfBlack(), size, Color::black()));
    }
    EXPECT_TRUE(VXImageCopies::blankBitmapOfSize({4096, 1}));
    EXPECT_TRUE(VXImageCopies::blankBitmapOfSize({1, 4096.9}));
    EXPECT_FALSE(VXImageCopies::copyWithSize(Image(), {0, 0})) << "an image of no size at its own size";
}

}  // namespace
