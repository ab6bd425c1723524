#pragma once

#include "VXKit/foundation/VXCursorHashSets.h"
#include "VXKit/foundation/VXSimplifiedCursor.h"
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

    // The cursor's shape as its placeholder (standardArrowPlaceholder and the others) when its
    // hash is in a shape's set, else its hash. A hash never seen is learnt: it is sorted by its
    // simplified image (I-beam, then arrow, then blank) and saved with the shape it fits.
    // 0 for no cursor and for a cursor without a bitmap. Any thread.
    static int64_t standardHashNum(const platform::Cursor* cursor);
    static int64_t standardHashNum(const std::optional<platform::Cursor>& cursor) {
        return standardHashNum(cursor ? &*cursor : nullptr);
    }
    static int64_t standardArrowPlaceholder() { return VXCursorHashSets::placeholder(VXCursorHashSets::Shape::arrow); }
    static int64_t standardBeamPlaceholder() { return VXCursorHashSets::placeholder(VXCursorHashSets::Shape::beam); }
    static int64_t standardBlankPlaceholder() { return VXCursorHashSets::placeholder(VXCursorHashSets::Shape::blank); }

    // The image drawn into a bitmap of its own size in points, reduced to a mask; nothing for
    // an image without representations or of an invalid mask size.
    static std::optional<VXSimplifiedCursor> simplifiedCursor(const platform::Image& image);
    static std::optional<VXSimplifiedCursor> simplifiedCursor(const platform::Cursor& cursor) {
        return simplifiedCursor(cursor.image());
    }
};
