#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small string services. Lengths count UTF-16 units.

// The first `maximumLength` units of the text, followed by the suffix ("…" when none is given)
// only when the text was longer; a cut never splits a character made of two units. No text
// gives the empty string.
std::string VXTruncatedString(std::optional<std::string_view> text, size_t maximumLength,
                              std::optional<std::string_view> suffix = std::nullopt);
// The UTF-8 text with everything but letters, digits and -_.!~*'() escaped, so that it can
// stand as one query value or one path component of an address.
std::string VXPercentEscapedString(std::string_view text);
// A new random UUID, upper-case hexadecimal in groups 8-4-4-4-12.
std::string VXNewUUIDString();
