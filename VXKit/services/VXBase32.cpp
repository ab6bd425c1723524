#include "VXKit/services/VXBase32.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kAlphabet = "abcdefghkmnpqrstuvwxyz0123456789";
constexpr int8_t kNoValue = -1;

constexpr std::array<int8_t, 256> makeValues() {
    std::array<int8_t, 256> values{};
    values.fill(kNoValue);
    for (size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> kValues = makeValues();

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

}  // namespace

std::vector<uint8_t> VXBase32Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 7) / 8 * 5);
    // The bits read and not yet written, as the low `pending` bits of `buffer`; a group of eight
    // values is exactly five bytes, so leftovers only stay at the end of the input.
    uint32_t buffer = 0;
    int pending = 0;
    for (char c : text) {
        const int8_t value = kValues[static_cast<uint8_t>(c)];
        if (value == kNoValue) continue;
        buffer = (buffer << 5 | static_cast<uint32_t>(value)) & 0xFFF;  // at most 7 + 5 bits are pending
        pending += 5;
        if (pending >= 8) {
            pending -= 8;
            bytes.push_back(static_cast<uint8_t>(buffer >> pending));
        }
    }
    return bytes;
}

std::optional<std::string> VXStringByDecodingBase32String(std::string_view text) {
    if (!isASCII(text)) return std::string();
    const std::vector<uint8_t> bytes = VXBase32Decode(text);
    std::string decoded(bytes.begin(), bytes.end());
    if (!isASCII(decoded)) return std::nullopt;
    return decoded;
}
