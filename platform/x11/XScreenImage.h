#pragma once

#include "platform/ui/Bitmap.h"

#include <optional>

struct _XDisplay;

namespace platform::x11 {

// What the X server shows: the root window's pixels over a rectangle of root coordinates (y
// down), read with XGetImage, as an opaque bitmap. Nothing when the rectangle lies off the root
// window or the server refuses.
class XScreenImage {
public:
    static std::optional<Bitmap> capture(_XDisplay* display, int x, int y, int width, int height);
    // The whole root window.
    static std::optional<Bitmap> capture(_XDisplay* display);
};

}  // namespace platform::x11
