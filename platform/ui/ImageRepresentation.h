#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Bitmap.h"

namespace platform {

class Graphics;

// The pixels of a bitmap representation as the image kit reads them: 8 bits a sample, 4
// samples (red, green, blue, alpha, in that byte order), not premultiplied, one plane, device
// RGB, rows top first.
struct BitmapData {
    enum class ColorSpace { deviceRGB };
    std::vector<uint8_t> bytes;
    int bytesPerRow = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    int bitsPerSample = 8;
    int samplesPerPixel = 4;
    bool hasAlpha = true;
    bool isPlanar = false;
    int numberOfPlanes = 1;
    ColorSpace colorSpace = ColorSpace::deviceRGB;

    int bytesPerPlane() const { return bytesPerRow * pixelsHigh; }
};

// One rendition of an image: a bitmap at some pixel size standing for a size in points (a 2x
// rendition has twice the pixels of its points), or a drawing that renders at any size (the
// desktop system's vector and custom representations; it has no bitmap data).
class ImageRepresentation {
public:
    enum class Kind { bitmap, drawing };
    using DrawFunction = std::function<void(Graphics&, const Rect&)>;

    static ImageRepresentation bitmap(Bitmap pixels, Size pointSize);
    static ImageRepresentation drawing(Size pointSize, DrawFunction draw);

    Kind kind() const { return pixels_ ? Kind::bitmap : Kind::drawing; }
    Size size() const { return size_; }
    // Pixel size of a bitmap; 0 × 0 for a drawing.
    int pixelsWide() const { return pixels_ ? pixels_->width() : 0; }
    int pixelsHigh() const { return pixels_ ? pixels_->height() : 0; }
    // The bitmap itself, or null for a drawing.
    const Bitmap* pixels() const { return pixels_.get(); }
    // Bitmap data, or nothing for a drawing.
    std::optional<BitmapData> bitmapData() const;
    // The representation rendered into a width × height bitmap (a bitmap is scaled).
    Bitmap rendered(int width, int height) const;

private:
    ImageRepresentation(std::shared_ptr<const Bitmap> pixels, Size size, DrawFunction draw)
        : pixels_(std::move(pixels)), size_(size), draw_(std::move(draw)) {}

    std::shared_ptr<const Bitmap> pixels_;  // shared: representations are immutable
    Size size_;
    DrawFunction draw_;
};

}  // namespace platform
