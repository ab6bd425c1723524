#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <optional>

// Fresh bitmap copies of images, for click symbols, icons and the animation overlay.
//
// Sizes are in points; the bitmap behind a copy has the size truncated to whole pixels. A size
// that leaves no pixel (zero, negative, NaN, or below 1 on either side) or more than
// kMaxPixelsPerSide on a side gives nothing, so that nobody draws into an empty or huge bitmap.
class VXImageCopies {
public:
    static constexpr int kMaxPixelsPerSide = 4096;

    // The image drawn whole into a blankBitmapOfSize, scaled to fill it with high interpolation;
    // a size of exactly 0 × 0 means the image's own size. With a colour every pixel then takes
    // the colour, keeping its own transparency.
    static std::optional<platform::Image> copyWithSize(const platform::Image& image, platform::Size size,
                                                       std::optional<platform::Color> colorTo = std::nullopt);

    // An image of that size holding one fully transparent bitmap of the size in whole pixels.
    static std::optional<platform::Image> blankBitmapOfSize(platform::Size size);
};
