#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base-32 decoding with the alphabet of the system's dynamic type identifiers: a to h, k, m, n,
// p to z, then 0 to 9, worth 0 to 31. Bits run most significant first, as in RFC 4648; there is
// no padding. Every other character (upper case, i, j, l, o, "=", spaces) is skipped. Groups of
// up to eight values give floor(5n / 8) bytes; the bits left over are dropped. Stateless, so
// any thread.
std::vector<uint8_t> VXBase32Decode(std::string_view text);

// The decoded bytes as ASCII text; empty for text holding a character outside ASCII, null when
// the decoded bytes are not ASCII.
std::optional<std::string> VXStringByDecodingBase32String(std::string_view text);
