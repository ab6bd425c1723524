#include "VXKit/foundation/VXCursorIdentification.h"

#include "VXKit/foundation/VXImageCopies.h"
#include "VXKit/foundation/VXSuperFastHash.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "platform/ui/Bitmap.h"
#include "tests/VXKit/ScratchBundle.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Cursor;
using platform::Image;
using platform::ImageRepresentation;

TEST(VXCursorIdentification, SystemCursorsHashApartAndNothingHashesToZero) {
    const Cursor* cursors[] = {&Cursor::arrowCursor(),           &Cursor::IBeamCursor(),
                               &Cursor::resizeLeftCursor(),      &Cursor::resizeRightCursor(),
                               &Cursor::resizeLeftRightCursor(), &Cursor::resizeUpCursor(),
                               &Cursor::resizeDownCursor(),      &Cursor::resizeUpDownCursor()};
    std::set<uint32_t> hashes;
    for (const Cursor* cursor : cursors) hashes.insert(VXCursorIdentification::superFastHash(cursor));
    EXPECT_EQ(hashes.size(), std::size(cursors));
    EXPECT_FALSE(hashes.count(0));

    EXPECT_EQ(VXCursorIdentification::superFastHash(nullptr), 0u);
    EXPECT_EQ(VXCursorIdentification::superFastHash(std::optional<Cursor>()), 0u);
    Image drawing(platform::Size{16, 16});
    drawing.addRepresentation(
        ImageRepresentation::drawing({16, 16}, [](platform::Graphics&, const platform::Rect&) {}));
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
        for (int x = 0; x < 100; ++x) big.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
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
    auto stretched =
        VXCursorIdentification::simplifiedCursor(Image::withBitmap(Bitmap(40, 10), platform::Size{20, 20}));
    ASSERT_TRUE(stretched);
    EXPECT_TRUE(stretched->isBlank());

    EXPECT_FALSE(VXCursorIdentification::simplifiedCursor(Image()));
    EXPECT_FALSE(VXCursorIdentification::simplifiedCursor(Image::withBitmap(Bitmap(100, 100))))
        << "larger than a mask may be";
    EXPECT_TRUE(VXCursorIdentification::simplifiedCursor(Cursor::IBeamCursor()));
}

// A fresh session and bundle, and hash sets loaded from them.
class VXStandardHashNumTest : public testing::Test {
protected:
    static int64_t hashOf(const Cursor& cursor) { return VXCursorIdentification::superFastHash(&cursor); }
    // The hashes saved under a key, in any order; nothing when the key was never written.
    std::optional<std::set<int64_t>> saved(std::string_view key) const {
        const std::optional<platform::Array> array = platform::UserDefaults::standard().arrayForKey(key);
        if (!array) return std::nullopt;
        std::set<int64_t> hashes;
        for (const platform::Value& hash : *array) hashes.insert(hash.integerValue().value_or(0));
        return hashes;
    }

    platform::sim::Session session;
    vxkit::test::ScratchBundle bundle;
};

// The bundled image moved one pixel to the right in a bitmap one pixel wider: a hash never seen,
// the same shape.
Cursor shiftedRight(const Cursor& cursor) {
    const Bitmap& source = *cursor.image().firstRepresentation()->pixels();
    Bitmap moved(source.width() + 1, source.height());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) moved.setPixel(x + 1, y, source.pixel(x, y));
    return Cursor(Image::withBitmap(moved), cursor.hotSpot());
}

Cursor blankCursor() { return Cursor(*VXImageCopies::blankBitmapOfSize({16, 16}), {}); }

TEST_F(VXStandardHashNumTest, SortsCursorsIntoArrowBeamAndBlank) {
    const int64_t arrow = VXCursorIdentification::standardArrowPlaceholder();
    const int64_t beam = VXCursorIdentification::standardBeamPlaceholder();
    const int64_t blank = VXCursorIdentification::standardBlankPlaceholder();
    EXPECT_EQ((std::vector<int64_t>{arrow, beam, blank}), (std::vector<int64_t>{-1, -2, -3}));
    struct Case {
        const char* name;
        Cursor cursor;
        int64_t expected;
    };
    const Case cases[] = {
        {"the desktop's arrow", Cursor::arrowCursor(), arrow},
        {"the desktop's I-beam", Cursor::IBeamCursor(), beam},
        {"an arrow never seen", shiftedRight(Cursor::arrowCursor()), arrow},
        {"an I-beam never seen", shiftedRight(Cursor::IBeamCursor()), beam},
        {"a blank cursor", blankCursor(), blank},
        {"a cursor of no shape", Cursor::resizeUpDownCursor(), hashOf(Cursor::resizeUpDownCursor())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VXCursorIdentification::standardHashNum(&c.cursor), c.expected);
        EXPECT_EQ(VXCursorIdentification::standardHashNum(&c.cursor), c.expected) << "once known";
    }
}

TEST_F(VXStandardHashNumTest, SavesOnlyTheHashesLearntAtRunTime) {
    const Cursor listedArrow = Cursor::resizeLeftCursor();
    const Cursor unknown = Cursor::resizeRightCursor();
    bundle.writePlist("Config", platform::Value::dictionary({
                                    {"VXCursorArrowHashes", platform::Value::array({hashOf(listedArrow), 0})},
                                    {"VXCursorBlankHashes", platform::Value::array({222})},
                                    {"VXCursorKnownHashes", platform::Value::array({111})},
                                }));
    session.defaults().setObject("VXCursorKnownHashes", platform::Value::array({333}));

    EXPECT_EQ(VXCursorIdentification::standardHashNum(&listedArrow), -1) << "from the bundle's list";
    EXPECT_EQ(VXCursorIdentification::standardHashNum(&unknown), hashOf(unknown));
    EXPECT_EQ(VXCursorIdentification::standardHashNum(blankCursor()), -3);
    // No cursor and a cursor without a bitmap hash to 0: never matched (the bundle lists 0
    // as an arrow), never learnt.
    EXPECT_EQ(VXCursorIdentification::standardHashNum(std::optional<Cursor>()), 0);
    Image drawing(platform::Size{16, 16});
    drawing.addRepresentation(
        ImageRepresentation::drawing({16, 16}, [](platform::Graphics&, const platform::Rect&) {}));
    EXPECT_EQ(VXCursorIdentification::standardHashNum(Cursor(drawing, {})), 0);

    EXPECT_EQ(saved("VXCursorKnownHashes"), (std::set<int64_t>{333, hashOf(unknown), hashOf(blankCursor())}))
        << "the user's own entry and the learnt ones, without the bundle's 111";
    EXPECT_EQ(saved("VXCursorBlankHashes"), std::set<int64_t>{hashOf(blankCursor())}) << "without the bundle's 222";
    EXPECT_FALSE(saved("VXCursorArrowHashes")) << "nothing learnt";
    EXPECT_FALSE(saved("VXCursorBeamHashes"));

    // A later bundle that drops an entry takes effect, since the entry was never copied.
    bundle.writePlist("Config", platform::Value::dictionary({}));
    VXCursorHashSets::resetShared();
    EXPECT_EQ(VXCursorIdentification::standardHashNum(&listedArrow), hashOf(listedArrow));
}

TEST_F(VXStandardHashNumTest, LearnersOnSeveralThreadsLoseNoHash) {
    std::vector<Cursor> cursors;
    for (int i = 0; i < 8; ++i) {
        Bitmap pixels(16, 16);
        pixels.setPixel(i, i, {0, 0, 0, 255});
        cursors.emplace_back(Image::withBitmap(pixels), platform::Point{});
    }
    std::vector<std::thread> threads;
    for (const Cursor& cursor : cursors)
        threads.emplace_back([&cursor] { VXCursorIdentification::standardHashNum(&cursor); });
    for (std::thread& thread : threads) thread.join();

    const std::set<int64_t> known = saved("VXCursorKnownHashes").value_or(std::set<int64_t>{});
    for (const Cursor& cursor : cursors) EXPECT_TRUE(known.contains(hashOf(cursor)));
}

}  // namespace
