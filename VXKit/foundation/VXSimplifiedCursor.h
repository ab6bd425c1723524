#pragma once

#include <utility>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A cursor image reduced to a one-byte-per-pixel mask (0xFF set, 0 clear), row after row, and
// simple shape tests on it. A mask is valid when both sides lie in 6..72.
class VXSimplifiedCursor {
public:
    static bool validateSize(size_t pixelsPerRow, size_t numberOfRows);

    // Lines of "." (clear) and "X" (set), separated by "\n"; white space around lines and empty
    // lines are ignored. Nothing for unequal lines, other characters or an invalid size.
    static std::optional<VXSimplifiedCursor> makeWithAsciiArt(std::string_view art);
    // From exactly width × height pixels of 4 bytes (red, green, blue, alpha, not premultiplied),
    // rows of `bytesPerRow` bytes: the set pixels are those of the more frequent colour among the
    // opaque ones. Nothing when the size is invalid or the buffer too short for it.
    static std::optional<VXSimplifiedCursor> makeWithRGBA(const std::vector<uint8_t>& pixels, size_t width,
                                                          size_t height, size_t bytesPerRow);

    std::string asciiArt() const;
    bool isBeam() const;
    bool isArrow() const;
    bool isBlank() const;

    size_t pixelsPerRow() const { return pixelsPerRow_; }
    size_t numberOfRows() const { return numberOfRows_; }
    const std::vector<uint8_t>& data() const { return data_; }

private:
    VXSimplifiedCursor(size_t pixelsPerRow, size_t numberOfRows, std::vector<uint8_t> data);

    bool isSet(size_t row, size_t column) const { return data_[row * pixelsPerRow_ + column] != 0; }
    // The first set column of a row (-1 when none) and how many columns of the row are set.
    std::pair<int, size_t> setColumns(size_t row) const;
    int runColumn(size_t row, size_t length) const;
    int serifColumn(size_t row, size_t stemWidth, size_t serifWidth, bool withStem) const;
    bool isBeam(size_t stemWidth, size_t serifWidth, bool withStem) const;

    size_t pixelsPerRow_;
    size_t numberOfRows_;
    std::vector<uint8_t> data_;
};
