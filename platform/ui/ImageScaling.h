#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {

// How an image fills the place a button or an image view gives it (the desktop toolkit's values).
enum class ImageScaling : int {
    proportionallyDown = 0,
    axesIndependently = 1,
    none = 2,
    proportionallyUpOrDown = 3,
};

// Where an image of that size goes in the area, scaled as the scaling says and centred in it;
// the zero rectangle for an empty image or area.
Rect imageRectFitted(Size image, const Rect& area, ImageScaling scaling);

}  // namespace platform
