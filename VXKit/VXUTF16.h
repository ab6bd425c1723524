#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the program's UTF-8 strings and UTF-16, the unit in which the kit's
// string lengths and ranges are counted. Bytes that are not UTF-8 become U+FFFD.
std::u16string VXUTF16FromUTF8(std::string_view text);
std::string VXUTF8FromUTF16(std::u16string_view text);

// Whether the bytes are well-formed UTF-8.
bool VXIsValidUTF8(std::string_view text);

// The first `units` UTF-16 units of the text (all of it when shorter), one unit fewer when the
// cut would split a surrogate pair, so that the result is always whole characters.
std::u16string_view VXUTF16Prefix(std::u16string_view text, size_t units);
