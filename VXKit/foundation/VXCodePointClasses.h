#pragma once

#include <cstddef>
#include <string_view>

// Classes of code points for the character and word counts. The string functions read the
// text's code points (UTF-8 in, a malformed byte counting as U+FFFD).

// Kana, CJK ideographs (with extensions A to D), CJK letters and months, half-width and
// full-width forms.
bool VXIsCJKCodePoint(char32_t c);
size_t VXCJKCharacterCount(std::string_view text);
bool VXHasCodePointAbove303F(std::string_view text);
bool VXHasCodePointFrom0300(std::string_view text);
