#include "platform/x11/XCursorSource.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform::x11 {

namespace {

struct NamedShape {
    const char* name;
    const Cursor& (*cursor)();
};

// The names cursor themes and toolkits give the shapes the program tells apart.
const NamedShape kShapes[] = {
    {"left_ptr", &Cursor::arrowCursor},
    {"default", &Cursor::arrowCursor},
    {"arrow", &Cursor::arrowCursor},
    {"top_left_arrow", &Cursor::arrowCursor},
    {"xterm", &Cursor::IBeamCursor},
    {"text", &Cursor::IBeamCursor},
    {"ibeam", &Cursor::IBeamCursor},
    {"sb_h_double_arrow", &Cursor::resizeLeftRightCursor},
    {"h_double_arrow", &Cursor::resizeLeftRightCursor},
    {"ew-resize", &Cursor::resizeLeftRightCursor},
    {"col-resize", &Cursor::resizeLeftRightCursor},
    {"size_hor", &Cursor::resizeLeftRightCursor},
    {"left_side", &Cursor::resizeLeftCursor},
    {"w-resize", &Cursor::resizeLeftCursor},
    {"right_side", &Cursor::resizeRightCursor},
    {"e-resize", &Cursor::resizeRightCursor},
    {"sb_v_double_arrow", &Cursor::resizeUpDownCursor},
    {"v_double_arrow", &Cursor::resizeUpDownCursor},
    {"ns-resize", &Cursor::resizeUpDownCursor},
    {"row-resize", &Cursor::resizeUpDownCursor},
    {"size_ver", &Cursor::resizeUpDownCursor},
    {"top_side", &Cursor::resizeUpCursor},
    {"n-resize", &Cursor::resizeUpCursor},
    {"bottom_side", &Cursor::resizeDownCursor},
    {"s-resize", &Cursor::resizeDownCursor},
};

}  // namespace

XCursorSource::XCursorSource(XConnection& connection) : connection_(connection) {
    int event = 0, error = 0;
    available_ = XFixesQueryExtension(connection_.display(), &event, &error);
}

const Cursor* XCursorSource::standardCursorNamed(std::string_view name) {
    for (const NamedShape& shape : kShapes)
        if (name == shape.name) return &shape.cursor();
    return nullptr;
}

std::optional<Cursor> XCursorSource::currentCursor() const {
    if (!available_ || connection_.isLost()) return std::nullopt;
    XFixesCursorImage* image = XFixesGetCursorImage(connection_.display());
    if (!image) return std::nullopt;
    std::optional<Cursor> cursor;
    if (const Cursor* standard = image->name ? standardCursorNamed(image->name) : nullptr) {
        cursor = *standard;
    } else if (image->width > 0 && image->height > 0) {
        Bitmap bitmap(image->width, image->height);
        // XFixes gives premultiplied ARGB, one pixel in each unsigned long.
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long argb = image->pixels[y * image->width + x];
                bitmap.setPixel(x, y,
                                PremultipliedPixel{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                                   static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)});
            }
        }
        cursor = Cursor(Image::withBitmap(std::move(bitmap)),
                        Point{static_cast<double>(image->xhot), static_cast<double>(image->yhot)});
    }
    XFree(image);
    return cursor;
}

}  // namespace platform::x11
