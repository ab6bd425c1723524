#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"

#include <optional>

namespace platform {
class Graphics;
}

// One badge beside the pointer (the click symbol or the modifier badge): its image recoloured
// black and white, drawn with its shadow into a bitmap of the overlay's size once for each change
// of image, place or highlight, and copied from that bitmap on every redraw in between (the
// shadow is a blur, far dearer than a copy). Main thread.
class SPSymbolBadge {
public:
    // Makes the black and white copies at the image's own size; the next draw renders anew.
    void setImage(const platform::Image& image);
    // Offset moves the badge sideways by 0.3 of its width (SPSymbolController::renderImage).
    void draw(platform::Graphics& g, const platform::Rect& bounds, double offset, bool highlight);

private:
    struct Look {
        platform::Size size;
        double offset = 0;
        bool highlight = false;
        bool operator==(const Look&) const = default;
    };

    platform::Image dark_, light_;
    std::optional<platform::Bitmap> rendered_;
    Look look_;
};
