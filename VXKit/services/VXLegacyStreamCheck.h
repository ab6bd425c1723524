#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Whether a package's first-form digest stream (folder name, then "+++" name "+++" contents
// for each file) can be read back one way only. It can when no part (the folder name, a file
// name, a file's contents) holds "+++" or begins or ends with "+": then every run of "+" that
// could be a separator is one, and no other package of the same files in other places, or of
// files split or joined, gives the same stream. Parts are fed in order, each between begin and
// end.
class VXLegacyStreamCheck {
public:
    void begin();
    void append(std::span<const uint8_t> bytes);
    void append(std::string_view text);
    void end();
    // No part fed so far could be mistaken for separators.
    bool unambiguous() const { return unambiguous_; }

private:
    bool unambiguous_ = true;
    bool empty_ = true;
    size_t plusRun_ = 0;
};
