#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// String operations of the kit, on UTF-8 text. Lengths and counts are in UTF-16 code units, as
// the original counts them. Stateless and safe on any thread.

using VXQueryDictionary = std::map<std::string, std::string, std::less<>>;

// Every "+" read as a space, then percent-decoded; nullopt when the percent-encoding is
// invalid.
std::optional<std::string> urlDecode(std::string_view text);
// The pairs of a query string ("a=1&b=c%20d"): empty pieces skipped, a piece without "=" a key
// with an empty value, a later pair replacing an earlier one; a key that does not decode skips
// its pair, a value that does not decode removes the key's earlier entry.
VXQueryDictionary parseQuery(std::string_view query);
// The rest after the prefix; nullopt when the text does not begin with it.
std::optional<std::string> removePrefix(std::string_view text, std::string_view prefix);
// The text without any of the code points of the set.
std::string stringByRemovingCharactersInSet(std::string_view text, std::u32string_view set);
// Without white space (spaces and tabs) at either end.
std::string trimSpaces(std::string_view text);
// Without white space and line ends at either end.
std::string trimSpacesAndNewlines(std::string_view text);

// The length, except that a text with code points from U+0300 on counts its composed character
// sequences (a letter with its combining marks, a surrogate pair, count once).
size_t characterCount(std::string_view text);
// Whether more than a tenth (rounded down) of the text's length are CJK code points; false
// for a text with nothing above U+303F.
bool stringIsChinese(std::string_view text);
// The pieces between white space and line ends; in a Chinese text every code unit of a piece
// is a word.
size_t wordCount(std::string_view text, bool chinese);
size_t wordCount(std::string_view text);

// The text read as a hexadecimal unsigned 32-bit number: leading white space skipped, "0x"
// taken, reading stops at the first other character; 0 when nothing is read, 0xFFFFFFFF when
// the number does not fit.
uint64_t hexIntegerValue(std::string_view text);
// hexIntegerValue / 255 ("ff" gives 1).
double hexColorValue(std::string_view text);

// The address that the whole text (less white space around it) is, or nullopt.
std::optional<platform::URL> URLValue(std::string_view text);
// The moment of a time stamp "yyyy-MM-ddTHH:mm:ss" followed by an offset ("Z", "+0100"), by
// fractional seconds and an offset, or by nothing (then in UTC); "t" and "z" may be lower case.
std::optional<platform::Date> RFC3339DateValue(std::string_view text);
