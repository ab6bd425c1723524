#pragma once

#include <cstdint>
#include <limits>

// A stretch of a string in UTF-16 units. A location of kVXNotFound names no stretch (a capture
// group that took no part in a match).
struct VXRange {
    uint64_t location = 0;
    uint64_t length = 0;
    bool operator==(const VXRange&) const = default;
};

inline constexpr uint64_t kVXNotFound = std::numeric_limits<int64_t>::max();
