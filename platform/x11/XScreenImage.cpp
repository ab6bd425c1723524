#include "platform/x11/XScreenImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace platform::x11 {

namespace {

// One 8-bit sample of a pixel under a channel's mask.
uint8_t sample(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

std::optional<Bitmap> XScreenImage::capture(Display* display, int x, int y, int width, int height) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, root, &attributes)) return std::nullopt;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, attributes.width), y1 = std::min(y + height, attributes.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                              AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    size_t at = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            rgba[at++] = sample(pixel, image->red_mask);
            rgba[at++] = sample(pixel, image->green_mask);
            rgba[at++] = sample(pixel, image->blue_mask);
            rgba[at++] = 255;
        }
    }
    XDestroyImage(image);
    return Bitmap::fromRGBA(rgba, w, h);
}

std::optional<Bitmap> XScreenImage::capture(Display* display) {
    return capture(display, 0, 0, DisplayWidth(display, DefaultScreen(display)),
                   DisplayHeight(display, DefaultScreen(display)));
}

}  // namespace platform::x11
