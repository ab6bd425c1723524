#pragma once

#include <string_view>

namespace platform {

// A name that can only name a file inside a resources folder: no path separators, no "." or
// "..", no NUL.
inline bool isPlainResourceName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace platform
