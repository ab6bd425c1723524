#include "VXKit/foundation/VXImageCopies.h"

#include "platform/ui/Bitmap.h"

namespace {

struct PixelSize {
    int width;
    int height;
};

// Whole pixels for a size in points, or nothing when the bitmap would be empty or too large.
std::optional<PixelSize> pixelSizeOf(platform::Size size) {
    const auto fits = [](double side) { return side >= 1 && side < VXImageCopies::kMaxPixelsPerSide + 1; };
    if (!fits(size.width) || !fits(size.height)) return std::nullopt;
    return PixelSize{static_cast<int>(size.width), static_cast<int>(size.height)};
}

}  // namespace

std::optional<platform::Image> VXImageCopies::copyWithSize(const platform::Image& image, platform::Size size,
                                                           std::optional<platform::Color> colorTo) {
    if (size.width == 0 && size.height == 0) size = image.size();
    const std::optional<PixelSize> pixels = pixelSizeOf(size);
    if (!pixels) return std::nullopt;
    platform::Image copy = platform::Image::withBitmap(image.bitmapOfSize(pixels->width, pixels->height), size);
    if (colorTo) return copy.recolored(*colorTo);
    return copy;
}

std::optional<platform::Image> VXImageCopies::blankBitmapOfSize(platform::Size size) {
    const std::optional<PixelSize> pixels = pixelSizeOf(size);
    if (!pixels) return std::nullopt;
    return platform::Image::withBitmap(platform::Bitmap(pixels->width, pixels->height), size);
}
