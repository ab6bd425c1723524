#include "VXKit/foundation/VXSimplifiedCursor.h"

#include <array>

namespace {

constexpr size_t kMinSide = 6;
constexpr size_t kMaxSide = 72;
constexpr uint8_t kSet = 0xFF;
constexpr uint8_t kOpaqueAlpha = 174;  // above this a pixel counts as opaque

std::string_view trimmed(std::string_view line) {
    const char* space = " \t\r\f\v";
    size_t first = line.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

}  // namespace

VXSimplifiedCursor::VXSimplifiedCursor(size_t pixelsPerRow, size_t numberOfRows, std::vector<uint8_t> data)
    : pixelsPerRow_(pixelsPerRow), numberOfRows_(numberOfRows), data_(std::move(data)) {}

bool VXSimplifiedCursor::validateSize(size_t pixelsPerRow, size_t numberOfRows) {
    return pixelsPerRow >= kMinSide && pixelsPerRow <= kMaxSide && numberOfRows >= kMinSide && numberOfRows <= kMaxSide;
}

std::optional<VXSimplifiedCursor> VXSimplifiedCursor::makeWithAsciiArt(std::string_view art) {
    std::vector<uint8_t> data;
    size_t width = 0;
    size_t height = 0;
    while (!art.empty()) {
        size_t end = art.find('\n');
        std::string_view line = trimmed(art.substr(0, end));
        art = end == std::string_view::npos ? std::string_view() : art.substr(end + 1);
        if (line.empty()) continue;
        if (height == 0) width = line.size();
        if (line.size() != width) return std::nullopt;
        for (char c : line) {
            if (c != '.' && c != 'X') return std::nullopt;
            data.push_back(c == 'X' ? kSet : 0);
        }
        ++height;
    }
    if (!validateSize(width, height)) return std::nullopt;
    return VXSimplifiedCursor(width, height, std::move(data));
}

std::optional<VXSimplifiedCursor> VXSimplifiedCursor::makeWithRGBA(const std::vector<uint8_t>& pixels, size_t width,
                                                                   size_t height, size_t bytesPerRow) {
    if (!validateSize(width, height) || bytesPerRow < 4 * width) return std::nullopt;
    if (pixels.size() < bytesPerRow * (height - 1) + 4 * width) return std::nullopt;
    enum Shade : uint8_t { transparent, black, white };
    std::vector<Shade> shades(width * height, transparent);
    size_t whites = 0;
    size_t blacks = 0;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[y * bytesPerRow + 4 * x];
            if (p[3] <= kOpaqueAlpha) continue;
            const bool isWhite = (p[0] + p[1] + p[2]) / 765.0 > 0.5;
            shades[y * width + x] = isWhite ? white : black;
            ++(isWhite ? whites : blacks);
        }
    }
    const Shade drawn = whites < blacks ? black : white;
    std::vector<uint8_t> data(width * height, 0);
    for (size_t i = 0; i < data.size(); ++i)
        if (shades[i] == drawn) data[i] = kSet;
    return VXSimplifiedCursor(width, height, std::move(data));
}

std::string VXSimplifiedCursor::asciiArt() const {
    std::string art;
    for (size_t row = 0; row < numberOfRows_; ++row) {
        for (size_t column = 0; column < pixelsPerRow_; ++column) art += isSet(row, column) ? 'X' : '.';
        art += '\n';
    }
    return art;
}

std::pair<int, size_t> VXSimplifiedCursor::setColumns(size_t row) const {
    size_t count = 0;
    int first = -1;
    for (size_t column = 0; column < pixelsPerRow_; ++column) {
        if (!isSet(row, column)) continue;
        if (first < 0) first = static_cast<int>(column);
        ++count;
    }
    return {first, count};
}

int VXSimplifiedCursor::runColumn(size_t row, size_t length) const {
    const auto [first, count] = setColumns(row);
    if (count != length || first < 0) return -1;
    for (size_t column = first; column < first + length; ++column)
        if (!isSet(row, column)) return -1;
    return first;
}

int VXSimplifiedCursor::serifColumn(size_t row, size_t stemWidth, size_t serifWidth, bool withStem) const {
    const size_t expected = 2 * serifWidth + (withStem ? stemWidth : 0);
    const auto [first, count] = setColumns(row);
    if (count != expected || first < 0) return -1;
    const size_t c = first;
    if (pixelsPerRow_ < stemWidth + 2 * serifWidth || c > pixelsPerRow_ - stemWidth - 2 * serifWidth) return -1;
    for (size_t i = 0; i < serifWidth; ++i)
        if (!isSet(row, c + i) || !isSet(row, c + stemWidth + serifWidth + i)) return -1;
    for (size_t i = 0; i < stemWidth; ++i)
        if (isSet(row, c + serifWidth + i) != withStem) return -1;
    return static_cast<int>(c + serifWidth);
}

bool VXSimplifiedCursor::isBeam(size_t stemWidth, size_t serifWidth, bool withStem) const {
    const size_t height = numberOfRows_;
    for (size_t r = 0; r < height / 2; ++r) {
        const int s = serifColumn(r, stemWidth, serifWidth, withStem);
        if (s <= 0 || runColumn(r + 1, stemWidth) != s || runColumn(r + 2, stemWidth) != s) continue;
        for (size_t m = height - 1; m > height - 1 - height / 2; --m)
            if (serifColumn(m, stemWidth, serifWidth, withStem) == s && runColumn(m - 1, stemWidth) == s &&
                runColumn(m - 2, stemWidth) == s)
                return true;
        // Only the first top match is followed.
        return false;
    }
    return false;
}

bool VXSimplifiedCursor::isBeam() const {
    if (numberOfRows_ < 2) return false;
    for (bool withStem : {false, true})
        for (size_t stemWidth : {1, 2})
            for (size_t serifWidth : {1, 2})
                if (isBeam(stemWidth, serifWidth, withStem)) return true;
    return false;
}

bool VXSimplifiedCursor::isArrow() const {
    if (numberOfRows_ < 2) return false;
    static constexpr std::array<std::array<size_t, 5>, 3> kPatterns{{
        {1, 2, 3, 4, 5},
        {2, 2, 4, 4, 5},
        {2, 2, 3, 5, 5},
    }};
    // The position in the pattern and the column carry over from one pattern to the next.
    size_t position = 0;
    int column = -1;
    for (const auto& pattern : kPatterns) {
        for (size_t row = 0; row < numberOfRows_ / 2; ++row) {
            const int found = runColumn(row, pattern[position]);
            if (found >= 0 && (column < 0 || found == column)) {
                if (position == 4) return true;
                column = found;
                ++position;
            } else {
                position = 0;
                column = -1;
            }
        }
    }
    return false;
}

bool VXSimplifiedCursor::isBlank() const {
    for (uint8_t pixel : data_)
        if (pixel) return false;
    return true;
}
