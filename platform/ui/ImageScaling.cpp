#include "platform/ui/ImageScaling.h"

#include <algorithm>

namespace platform {

Rect imageRectFitted(Size image, const Rect& area, ImageScaling scaling) {
    if (image.width <= 0 || image.height <= 0 || area.isEmpty()) return {};
    double w = image.width, h = image.height;
    const double fit = std::min(area.width() / w, area.height() / h);
    switch (scaling) {
        case ImageScaling::proportionallyDown: w *= std::min(1.0, fit), h *= std::min(1.0, fit); break;
        case ImageScaling::proportionallyUpOrDown: w *= fit, h *= fit; break;
        case ImageScaling::axesIndependently: return Rect(area.minX(), area.minY(), area.width(), area.height());
        case ImageScaling::none: break;
    }
    return Rect(area.midX() - w / 2, area.midY() - h / 2, w, h);
}

}  // namespace platform
