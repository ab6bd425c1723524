#include "VXKit/foundation/VXCursorIdentification.h"

#include "VXKit/foundation/VXSuperFastHash.h"

#include <algorithm>

uint32_t VXCursorIdentification::superFastHash(const platform::Cursor* cursor) {
    if (!cursor) return 0;
    const platform::ImageRepresentation* first = cursor->image().firstRepresentation();
    std::optional<platform::BitmapData> bitmap = first ? first->bitmapData() : std::nullopt;
    if (!bitmap) return 0;
    // The planes' bytes, bounded by what the buffer really holds.
    const int64_t planes = static_cast<int64_t>(bitmap->bytesPerPlane()) * bitmap->numberOfPlanes;
    const int64_t length =
        std::min({planes, static_cast<int64_t>(bitmap->bytes.size()), static_cast<int64_t>(kMaxHashedBytes)});
    return VXSuperFastHash(bitmap->bytes.data(), static_cast<int32_t>(std::max<int64_t>(0, length)));
}

uint32_t VXCursorIdentification::superFastHash(const std::optional<platform::Cursor>& cursor) {
    return superFastHash(cursor ? &*cursor : nullptr);
}

std::optional<VXSimplifiedCursor> VXCursorIdentification::simplifiedCursor(const platform::Image& image) {
    if (!image.isValid()) return std::nullopt;
    const double width = image.size().width;
    const double height = image.size().height;
    if (!(width >= 0 && height >= 0)) return std::nullopt;
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    if (!VXSimplifiedCursor::validateSize(w, h)) return std::nullopt;
    // Drawn first, so that every representation (a 2x one, a drawing, one smaller than the
    // size) gives exactly w × h pixels.
    platform::Bitmap bitmap = image.bitmapOfSize(static_cast<int>(w), static_cast<int>(h));
    return VXSimplifiedCursor::makeWithRGBA(bitmap.rgbaData(), w, h, 4 * w);
}

namespace {

std::optional<VXCursorHashSets::Shape> shapeOf(const platform::Cursor& cursor) {
    const std::optional<VXSimplifiedCursor> mask = VXCursorIdentification::simplifiedCursor(cursor);
    if (!mask) return std::nullopt;
    if (mask->isBeam()) return VXCursorHashSets::Shape::beam;
    if (mask->isArrow()) return VXCursorHashSets::Shape::arrow;
    if (mask->isBlank()) return VXCursorHashSets::Shape::blank;
    return std::nullopt;
}

}  // namespace

int64_t VXCursorIdentification::standardHashNum(const platform::Cursor* cursor) {
    const uint32_t hash = superFastHash(cursor);
    if (hash == 0) return 0;
    const std::shared_ptr<VXCursorHashSets> sets = VXCursorHashSets::shared();
    if (std::optional<int64_t> number = sets->standardNumber(hash)) return *number;
    // Sorted outside the sets' lock: drawing the mask is the slow part.
    const std::optional<VXCursorHashSets::Shape> shape = shapeOf(*cursor);
    sets->learn(hash, shape);
    return shape ? VXCursorHashSets::placeholder(*shape) : hash;
}
