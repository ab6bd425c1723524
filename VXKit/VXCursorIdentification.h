#pragma once

#include "VXKit/VXSimplifiedCursor.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <optional>

// Telling cursors apart by their images, since the desktop names no pointer shape.
class VXCursorIdentification {
public:
    // Hashes at most this many bytes of a cursor's bitmap.
    static constexpr int32_t kMaxHashedBytes = 16384;

    // VXSuperFastHash over the bitmap data of the first representation of the cursor's image.
    // 0, which no list of hashes holds, for no cursor and for an image whose first
    // representation has no bitmap.
    static uint32_t superFastHash(const platform::Cursor* cursor);
    static uint32_t superFastHash(const std::optional<platform::Cursor>& cursor);

    // The image drawn into a bitmap of its own size in points, reduced to a mask; nothing for
    // an image without representations or of an invalid mask size.
    static std::optional<VXSimplifiedCursor> simplifiedCursor(const platform::Image& image);
    static std::optional<VXSimplifiedCursor> simplifiedCursor(const platform::Cursor& cursor) {
        return simplifiedCursor(cursor.image());
    }
};
