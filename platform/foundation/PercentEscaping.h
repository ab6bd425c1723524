#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Percent-escaping of UTF-8 text for addresses: every byte other than an ASCII letter or digit
// and the given punctuation becomes "%XX" (upper-case hexadecimal).
std::string percentEscaped(std::string_view text, std::string_view unescapedPunctuation);

// The address form of a file path ("file:///Users/me/a%20b.txt"), as a standardized file URL
// writes it: the path made absolute and lexically normal, each byte that may not stand in a URL
// path escaped, and a final "/" for a folder.
std::string fileURLString(const std::filesystem::path& path, bool isDirectory);

}  // namespace platform
