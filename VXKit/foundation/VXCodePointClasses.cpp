#include "VXKit/foundation/VXCodePointClasses.h"

#include "VXKit/foundation/VXUnicode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<char32_t, char32_t>, 10> kCJKRanges{{
    {0x3040, 0x309F},    // Hiragana
    {0x30A0, 0x30FF},    // Katakana
    {0x31F0, 0x32FF},    // Katakana phonetic extensions, enclosed CJK letters and months
    {0x3400, 0x4DB5},    // CJK unified ideographs extension A
    {0x4E00, 0x9FCC},    // CJK unified ideographs
    {0xFF00, 0xFFEF},    // half-width and full-width forms
    {0x1B000, 0x1B0FF},  // kana supplement
    {0x20000, 0x2A6D6},  // CJK unified ideographs extension B
    {0x2A700, 0x2B734},  // extension C
    {0x2B740, 0x2B81D},  // extension D
}};

template <class Predicate>
bool anyCodePoint(std::string_view text, Predicate predicate) {
    const std::u32string codePoints = VXCodePoints(text);
    return std::any_of(codePoints.begin(), codePoints.end(), predicate);
}

}  // namespace

bool VXIsCJKCodePoint(char32_t c) {
    return std::any_of(kCJKRanges.begin(), kCJKRanges.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

size_t VXCJKCharacterCount(std::string_view text) {
    const std::u32string codePoints = VXCodePoints(text);
    return static_cast<size_t>(std::count_if(codePoints.begin(), codePoints.end(), VXIsCJKCodePoint));
}

bool VXHasCodePointAbove303F(std::string_view text) {
    return anyCodePoint(text, [](char32_t c) { return c > 0x303F; });
}

bool VXHasCodePointFrom0300(std::string_view text) {
    return anyCodePoint(text, [](char32_t c) { return c >= 0x300; });
}
