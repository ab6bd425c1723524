#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"

#include <optional>

// Images flattened into fresh bitmaps. A size that leaves no pixel or is too large for a bitmap
// (VXImageCopies) gives nothing.
namespace VXImageUtils {

// The bitmap of the image's first representation (a drawing is rendered at its own size), for
// filters that work on pixels; nothing without a representation or a pixel.
std::optional<platform::Bitmap> ciImage(const platform::Image& image);
// A new image of that size with one bitmap: the whole image drawn into it, source-over.
std::optional<platform::Image> flattenWithSize(const platform::Image& image, platform::Size size);
// The same at the image's own size.
std::optional<platform::Image> flatten(const platform::Image& image);
// A new image of the image's size with two bitmaps: one at that size and one rendered at twice
// it, for double-density screens.
std::optional<platform::Image> flattenWith2xRepresentation(const platform::Image& image);

}  // namespace VXImageUtils
