#include "VXKit/VXCursorIdentification.h"

#include "VXKit/VXSuperFastHash.h"
#include "platform/sim/Session.h"
#include "platform/ui/Bitmap.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Bitmap;
using platform::Cursor;
using platform::Image;
using platform::ImageRepresentation;

TEST(VXCursorIdentification, SystemCursorsHashApartAndNothingHashesToZero) {
    const Cursor* cursors[] = {&Cursor::arrowCursor(),        &Cursor::IBeamCursor(),
                               &Cursor::resizeLeftCursor(),   &Cursor::resizeRightCursor(),
                               &Cursor::resizeLeftRightCursor(), &Cursor::resizeUpCursor(),
                               &Cursor::resizeDownCursor(),   &Cursor::resizeUpDownCursor()};
    std::set<uint32_t> hashes;
    for (const Cursor* cursor : cursors) hashes.insert(VXCursorIdentification::superFastHash(cursor));
    EXPECT_EQ(hashes.size(), std::size(cursors));
    EXPECT_FALSE(hashes.count(0));

    EXPECT_EQ(VXCursorIdentification::superFastHash(nullptr), 0u);
    EXPECT_EQ(VXCursorIdentification::superFastHash(std::optional<Cursor>()), 0u);
    Image drawing(platform::Size{16, 16});
    drawing.addRepresentation(ImageRepresentation::drawing({16, 16}, [](platform::Graphics&, const platform::Rect&) {}));
    EXPECT_EQ(VXCursorIdentification::superFastHash(Cursor(drawing, {})), 0u) << "no bitmap";
    EXPECT_EQ(VXCursorIdentification::superFastHash(Cursor(Image(), {})), 0u) << "no representation";
}

TEST(VXCursorIdentification, TheCurrentCursorComesFromTheSession) {
    platform::sim::Session session;
    EXPECT_EQ(VXCursorIdentification::superFastHash(Cursor::currentSystemCursor()),
              VXCursorIdentification::superFastHash(&Cursor::arrowCursor()));
    session.setCurrentCursor(Cursor::resizeLeftRightCursor());
    EXPECT_EQ(VXCursorIdentification::superFastHash(Cursor::currentSystemCursor()),
              VXCursorIdentification::superFastHash(&Cursor::resizeLeftRightCursor()));
    session.setCurrentCursor(std::nullopt);
    EXPECT_EQ(VXCursorIdentification::superFastHash(Cursor::currentSystemCursor()), 0u);
}

TEST(VXCursorIdentification, HashesAtMostTheFirst16384Bytes) {
    Bitmap big(100, 50);  // 20000 bytes
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            big.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
    const Cursor cursor(Image::withBitmap(big), {});
    const std::vector<uint8_t> bytes = big.rgbaData();
    ASSERT_EQ(bytes.size(), 20000u);
    EXPECT_EQ(VXCursorIdentification::superFastHash(&cursor), VXSuperFastHash(bytes.data(), 16384));
}

TEST(VXCursorIdentification, TheMaskComesFromTheWholeImageAtItsOwnSize) {
    // An arrow of runs 1..5 on the left, drawn at twice the size: the mask takes the whole
    // bitmap, not its top-left quarter.
    Bitmap pixels(20, 20);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column <= row; ++column)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) pixels.setPixel(2 * column + dx, 2 * row + dy, {0, 0, 0, 255});
    auto mask = VXCursorIdentification::simplifiedCursor(Image::withBitmap(pixels, platform::Size{10, 10}));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixelsPerRow(), 10u);
    EXPECT_TRUE(mask->isArrow()) << mask->asciiArt();

    // A size larger than the bitmap behind it is drawn, never read past the bitmap's end.
    auto stretched = VXCursorIdentification::simplifiedCursor(Image::withBitmap(Bitmap(40, 10), platform::Size{20, 20}));
    ASSERT_TRUE(stretched);
    EXPECT_TRUE(stretched->isBlank());

    EXPECT_FALSE(VXCursorIdentification::simplifiedCursor(Image()));
    EXPECT_FALSE(VXCursorIdentification::simplifiedCursor(Image::withBitmap(Bitmap(100, 100))))
        << "larger than a mask may be";
    EXPECT_TRUE(VXCursorIdentification::simplifiedCursor(Cursor::IBeamCursor()));
}

}  // namespace
