#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Unicode questions the kit's string operations ask of UTF-8 text. Strings are measured as
// the original measures them, in UTF-16 code units.

bool VXIsValidUTF8(std::string_view text);
// The code points of the text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string VXCodePoints(std::string_view text);
std::string VXUTF8(std::u32string_view codePoints);
// Bytes that are not UTF-8 become U+FFFD.
std::u16string VXUTF16(std::string_view text);
std::string VXUTF8FromUTF16(std::u16string_view text);
// The first `units` UTF-16 units of the text (all of it when shorter), one unit fewer when the
// cut would split a surrogate pair, so that the result is always whole characters.
std::u16string_view VXUTF16Prefix(std::u16string_view text, size_t units);
// The number of UTF-16 code units of the text.
size_t VXUTF16Length(std::string_view text);
size_t VXUTF16Length(std::u32string_view codePoints);
// White space: the space separators and the tab.
bool VXIsWhiteSpace(char32_t c);
// White space and line ends (line feed, vertical tab, form feed, return, next line, and the
// line and paragraph separators).
bool VXIsWhiteSpaceOrNewline(char32_t c);
