#include "platform/ui/ImageRepresentation.h"

#include "platform/ui/Graphics.h"

namespace platform {

ImageRepresentation ImageRepresentation::bitmap(Bitmap pixels, Size pointSize) {
    return ImageRepresentation(std::make_shared<const Bitmap>(std::move(pixels)), pointSize, {});
}

ImageRepresentation ImageRepresentation::drawing(Size pointSize, DrawFunction draw) {
    return ImageRepresentation(nullptr, pointSize, std::move(draw));
}

std::optional<BitmapData> ImageRepresentation::bitmapData() const {
    if (!pixels_) return std::nullopt;
    BitmapData d;
    d.bytes = pixels_->rgbaData();
    d.pixelsWide = pixels_->width();
    d.pixelsHigh = pixels_->height();
    d.bytesPerRow = 4 * d.pixelsWide;
    return d;
}

Bitmap ImageRepresentation::rendered(int width, int height) const {
    Bitmap out(width, height);
    if (width == 0 || height == 0) return out;
    Graphics g(out);
    Rect all = g.bounds();
    if (pixels_) {
        g.drawBitmap(*pixels_, all, 1, CompositeOperation::copy);
    } else if (draw_ && size_.width > 0 && size_.height > 0) {
        // The drawing works in its own point size; stretch that over the bitmap.
        g.scaleBy(width / size_.width, height / size_.height);
        draw_(g, Rect(0, 0, size_.width, size_.height));
    }
    return out;
}

}  // namespace platform
