#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Graphics.h"
#include "tests/platform/ScratchFolder.h"

using namespace platform;

namespace {

// A folder holding "Mark" at 1x (4 × 2: left half opaque green, right half half-transparent
// white) and 2x (8 × 4), and "Only2x" at 2x alone.
class ImageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        mark(1).writePNG(path("Mark.png"));
        mark(2).writePNG(path("Mark@2x.png"));
        mark(2).writePNG(path("Only2x@2x.png"));
    }

    static Bitmap mark(int scale) {
        Bitmap b(4 * scale, 2 * scale);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                b.setPixel(
                    x, y,
                    x < b.width() / 2 ? PremultipliedPixel{0, 255, 0, 255} : PremultipliedPixel{128, 128, 128, 128});
        return b;
    }
    std::string path(const std::string& file) const { return (folder_ / file).string(); }
    std::string folder() const { return folder_.path().string(); }

    test::ScratchFolder folder_;
};

}  // namespace

TEST_F(ImageFolder, LoadsBothDensitiesAndRefusesOtherNames) {
    std::optional<Image> image = Image::named("Mark", folder());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "Mark");
    EXPECT_EQ(image->size(), (Size{4, 2}));
    ASSERT_EQ(image->representations().size(), 2u);
    EXPECT_EQ(image->representations()[1].pixelsWide(), 8);
    EXPECT_EQ(image->representations()[1].size(), (Size{4, 2}));
    // A 2x context picks the 2x pixels, a 1x context the 1x ones.
    EXPECT_EQ(image->bestRepresentation(8, 4)->pixelsWide(), 8);
    EXPECT_EQ(image->bestRepresentation(4, 2)->pixelsWide(), 4);
    EXPECT_EQ(image->bestRepresentation(50, 50)->pixelsWide(), 8);

    std::optional<Image> only2x = Image::named("Only2x", folder());
    ASSERT_TRUE(only2x);
    EXPECT_EQ(only2x->size(), (Size{4, 2}));

    for (const char* bad : {"Missing", "", "..", "../Mark", "sub/Mark"})
        EXPECT_FALSE(Image::named(bad, folder())) << bad;
}

TEST_F(ImageFolder, FirstRepresentationGivesRGBABitmapDataOrNothingForADrawing) {
    std::optional<Image> image = Image::named("Mark", folder());
    ASSERT_TRUE(image);
    std::optional<BitmapData> data = image->firstRepresentation()->bitmapData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->pixelsWide, 4);
    EXPECT_EQ(data->pixelsHigh, 2);
    EXPECT_EQ(data->bytesPerRow, 16);
    EXPECT_EQ(data->bytesPerPlane(), 32);
    EXPECT_EQ(data->samplesPerPixel, 4);
    // Red, green, blue, alpha, not premultiplied: the right half is white at alpha 128.
    EXPECT_EQ((std::vector<uint8_t>(data->bytes.begin(), data->bytes.begin() + 4)),
              (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>(data->bytes.begin() + 12, data->bytes.begin() + 16)),
              (std::vector<uint8_t>{255, 255, 255, 128}));

    Image drawing(Size{10, 10});
    drawing.addRepresentation(
        ImageRepresentation::drawing({10, 10}, [](Graphics& g, const Rect& r) { g.fill(BezierPath::ovalInRect(r)); }));
    ASSERT_NE(drawing.firstRepresentation(), nullptr);
    EXPECT_EQ(drawing.firstRepresentation()->kind(), ImageRepresentation::Kind::drawing);
    EXPECT_FALSE(drawing.firstRepresentation()->bitmapData());
    EXPECT_EQ(Image().firstRepresentation(), nullptr);
    // A drawing still renders at any size: the middle of the oval is inked, a corner is not.
    Bitmap rendered = drawing.bitmapOfSize(20, 20);
    EXPECT_EQ(rendered.pixel(10, 10).alpha, 255);
    EXPECT_EQ(rendered.pixel(0, 0).alpha, 0);
}

TEST_F(ImageFolder, RecolouringKeepsAlphaAndLeavesTheOriginalAlone) {
    std::optional<Image> image = Image::named("Mark", folder());
    ASSERT_TRUE(image);
    Image original = *image;
    Image red = image->recolored({1, 0, 0, 1});
    ASSERT_EQ(red.representations().size(), 2u);
    const Bitmap& pixels = *red.representations()[0].pixels();
    EXPECT_EQ(pixels.pixel(0, 0), (PremultipliedPixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels.pixel(3, 1), (PremultipliedPixel{128, 0, 0, 128}));
    EXPECT_EQ(*image->representations()[0].pixels(), *original.representations()[0].pixels());
    EXPECT_EQ(image->representations()[0].pixels()->pixel(0, 0), (PremultipliedPixel{0, 255, 0, 255}));

    // A copy drawn into a bitmap of another size fills it whole.
    Bitmap copy = red.bitmapOfSize(40, 20);
    EXPECT_EQ(copy.pixel(5, 10), (PremultipliedPixel{255, 0, 0, 255}));
    EXPECT_NEAR(copy.pixel(35, 10).alpha, 128, 1);
}

TEST(BundleImages, EverySymbolTheEngineNamesExistsAtBothDensities) {
    for (const char* name : {"Click", "Double-Click", "Triple-Click", "Drag", "HeldDrag", "No-Click", "Lock", "On-Off",
                             "Fn", "Control", "Option", "Shift", "Command", "Control-Click", "Drag-With-Copy",
                             "CursorArrow", "CursorIBeam", "CursorResizeUpDown"}) {
        std::optional<Image> image = Image::named(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->representations().size(), 2u) << name;
    }
    EXPECT_EQ(Image::named("Click")->size(), (Size{36, 18}));
}
