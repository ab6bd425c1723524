#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Binary property lists written by hand, byte by byte, for tests of what the reader accepts and
// refuses: valid ones laid out as other tools lay them out, and damaged or hostile ones.
namespace stillpress::testing::binary_plist {

inline std::string bigEndian(uint64_t value, size_t width) {
    std::string out(width, '\0');
    for (size_t i = 0; i < width; ++i) out[width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

struct Layout {
    int offsetSize = 1, refSize = 1;
    std::optional<uint64_t> count = {}, top = {}, tableOffset = {};
    std::vector<uint64_t> offsets = {};  // the true ones when empty
};

// A binary property list from raw objects; the offset table and the trailer can be falsified.
inline std::string binary(const std::vector<std::string>& objects, Layout trailer = {}) {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    if (!trailer.offsets.empty()) offsets = trailer.offsets;
    uint64_t tableOffset = out.size();
    for (uint64_t offset : offsets) out += bigEndian(offset, trailer.offsetSize);
    out += std::string(6, '\0');
    out += static_cast<char>(trailer.offsetSize);
    out += static_cast<char>(trailer.refSize);
    out += bigEndian(trailer.count.value_or(objects.size()), 8);
    out += bigEndian(trailer.top.value_or(0), 8);
    out += bigEndian(trailer.tableOffset.value_or(tableOffset), 8);
    return out;
}

// An array (0xA0) or dictionary (0xD0, keys first) of fewer than 15 entries, its references
// `width` bytes wide.
inline std::string container(uint8_t marker, std::initializer_list<uint64_t> refs, int width = 1) {
    const size_t entries = marker == 0xD0 ? refs.size() / 2 : refs.size();
    std::string out(1, static_cast<char>(marker | entries));
    for (uint64_t ref : refs) out += bigEndian(ref, width);
    return out;
}

// An array whose references are one byte wide.
inline std::string array(std::initializer_list<int> refs) {
    std::string out(1, static_cast<char>(0xA0 | refs.size()));
    for (int ref : refs) out += static_cast<char>(ref);
    return out;
}

// A real (marker 0x23) or a date (0x33): eight bytes of a big-endian double.
inline std::string doubleObject(uint8_t marker, double value) {
    uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    return static_cast<char>(marker) + bigEndian(raw, 8);
}

inline std::string asciiObject(const std::string& text) {
    if (text.size() < 15) return static_cast<char>(0x50 | text.size()) + text;
    return std::string("\x5F\x10") + static_cast<char>(text.size()) + text;
}

// Settings as another tool writes them, with offsets and references of any width the format
// allows, and the value they hold.
inline std::string settingsFromAnotherTool(int offsetSize, int refSize) {
    return binary(
        {container(0xD0, {1, 2, 3, 4, 5, 6, 7, 8}, refSize), asciiObject("DwellTimeSeconds"), asciiObject("Installed"),
         asciiObject("Name"), asciiObject("Recent"), doubleObject(0x23, 0.8), doubleObject(0x33, -4765132800),
         asciiObject("Stillpress"), container(0xA0, {9, 10}, refSize), "\x10\x01", "\x10\x02"},
        {.offsetSize = offsetSize, .refSize = refSize});
}

}  // namespace stillpress::testing::binary_plist
