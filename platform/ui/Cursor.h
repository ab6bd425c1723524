#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Image.h"

#include <optional>

namespace platform {

// A pointer shape: an image and the point in it (top-left origin, in points) that is the
// pointer's position. The desktop names no shape; the program tells them apart by their images.
class Cursor {
public:
    Cursor(Image image, Point hotSpot) : image_(std::move(image)), hotSpot_(hotSpot) {}

    const Image& image() const { return image_; }
    Point hotSpot() const { return hotSpot_; }

    // The desktop's own cursors.
    static const Cursor& arrowCursor();
    static const Cursor& IBeamCursor();
    static const Cursor& resizeLeftCursor();
    static const Cursor& resizeRightCursor();
    static const Cursor& resizeLeftRightCursor();
    static const Cursor& resizeUpCursor();
    static const Cursor& resizeDownCursor();
    static const Cursor& resizeUpDownCursor();
    // The I-beam for vertical text, on desktops that have one (this one does not).
    static const Cursor* IBeamCursorForVerticalLayout() { return nullptr; }

    // The cursor the desktop shows now, whichever application set it (as the installed
    // CursorSource tells it); nothing when it shows none.
    static std::optional<Cursor> currentSystemCursor();

private:
    Image image_;
    Point hotSpot_;
};

}  // namespace platform
