#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The Unicode key layout of a keyboard layout: the text each key types. Immutable, so it may be
// shared between threads.
class KeyLayout {
public:
    explicit KeyLayout(std::map<uint16_t, std::u16string> typed) : typed_(std::move(typed)) {}

    // The UTF-16 text the key types with no modifier key held, as its key cap shows it (a dead
    // key shows its accent); empty for a key that types nothing. Null when the text is longer
    // than `maxUnits`, as a translation into a buffer that is too small fails.
    std::optional<std::u16string> translate(uint16_t keyCode, size_t maxUnits) const;

private:
    std::map<uint16_t, std::u16string> typed_;
};

}  // namespace platform
