#include "platform/ui/Cursor.h"

#include "platform/ui/CursorSource.h"

namespace platform {

namespace {

ServiceSlot<CursorSource> installedSource{"the cursor source"};

// Made once from the bundle's images and never destroyed, so that no image outlives the drawing
// library at exit. An image that is missing gives a cursor without representations.
const Cursor& systemCursor(const char* imageName, Point hotSpot) {
    return *new Cursor(Image::named(imageName).value_or(Image()), hotSpot);
}

}  // namespace

const Cursor& Cursor::arrowCursor() {
    static const Cursor& cursor = systemCursor("CursorArrow", {1, 1});
    return cursor;
}
const Cursor& Cursor::IBeamCursor() {
    static const Cursor& cursor = systemCursor("CursorIBeam", {3, 8});
    return cursor;
}
const Cursor& Cursor::resizeLeftCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeLeft", {8, 8});
    return cursor;
}
const Cursor& Cursor::resizeRightCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeRight", {8, 8});
    return cursor;
}
const Cursor& Cursor::resizeLeftRightCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeLeftRight", {8, 8});
    return cursor;
}
const Cursor& Cursor::resizeUpCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeUp", {8, 8});
    return cursor;
}
const Cursor& Cursor::resizeDownCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeDown", {8, 8});
    return cursor;
}
const Cursor& Cursor::resizeUpDownCursor() {
    static const Cursor& cursor = systemCursor("CursorResizeUpDown", {8, 8});
    return cursor;
}

std::optional<Cursor> Cursor::currentSystemCursor() {
    const CursorSource* source = installedSource.get();
    return source ? source->currentCursor() : std::nullopt;
}

ServiceSlot<CursorSource>& CursorSource::slot() { return installedSource; }

}  // namespace platform
