#include "VXKit/services/VXImageUtils.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXImageCopies.h"

#include <cmath>

namespace VXImageUtils {

std::optional<platform::Bitmap> ciImage(const platform::Image& image) {
    const platform::ImageRepresentation* first = image.firstRepresentation();
    if (!first) return std::nullopt;
    if (const platform::Bitmap* pixels = first->pixels()) return *pixels;
    const int width = static_cast<int>(std::ceil(first->size().width));
    const int height = static_cast<int>(std::ceil(first->size().height));
    if (width < 1 || height < 1 || width > VXImageCopies::kMaxPixelsPerSide ||
        height > VXImageCopies::kMaxPixelsPerSide)
        return std::nullopt;
    return first->rendered(width, height);
}

std::optional<platform::Image> flattenWithSize(const platform::Image& image, platform::Size size) {
    // A size of 0 × 0 would mean "the image's own size" to the copier: here it leaves no pixel.
    if (size.width == 0 && size.height == 0) return std::nullopt;
    return VXImageCopies::copyWithSize(image, size);
}

std::optional<platform::Image> flatten(const platform::Image& image) { return flattenWithSize(image, image.size()); }

std::optional<platform::Image> flattenWith2xRepresentation(const platform::Image& image) {
    const platform::Size size = image.size();
    const platform::Point twice = VXScalePoint(platform::Point{size.width, size.height}, 2);
    const std::optional<platform::Image> single = flattenWithSize(image, size);
    const std::optional<platform::Image> doubled = flattenWithSize(image, platform::Size{twice.x, twice.y});
    if (!single || !doubled) return std::nullopt;
    platform::Image flattened(size);
    flattened.addRepresentation(*single->firstRepresentation());
    // Twice the pixels for the same points.
    flattened.addRepresentation(platform::ImageRepresentation::bitmap(*doubled->firstRepresentation()->pixels(), size));
    return flattened;
}

}  // namespace VXImageUtils
