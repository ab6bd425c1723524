// Decodes arbitrary text as base-32: the byte count follows from the alphabet's characters
// alone, the text form agrees with the bytes, and the input's bytes, encoded, decode back.
#include "VXKit/services/VXBase32.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kAlphabet = "abcdefghkmnpqrstuvwxyz0123456789";

std::string encoded(std::string_view bytes) {
    std::string text;
    uint32_t buffer = 0;
    int pending = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8 | static_cast<uint8_t>(c)) & 0x1FFF;
        for (pending += 8; pending >= 5; pending -= 5) text += kAlphabet[(buffer >> (pending - 5)) & 31];
    }
    if (pending > 0) text += kAlphabet[(buffer << (5 - pending)) & 31];
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = VXBase32Decode(text);
    const auto values = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return kAlphabet.find(c) != std::string_view::npos; }));
    if (bytes.size() != values * 5 / 8) std::abort();

    const auto decodedText = VXStringByDecodingBase32String(text);
    const bool textIsASCII =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    const bool bytesAreASCII = std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b < 0x80; });
    if (!textIsASCII && decodedText != std::string()) std::abort();
    if (textIsASCII && bytesAreASCII && decodedText != std::string(bytes.begin(), bytes.end())) std::abort();
    if (textIsASCII && !bytesAreASCII && decodedText) std::abort();

    if (VXBase32Decode(encoded(text)) != std::vector<uint8_t>(data, data + size)) std::abort();
    return 0;
}
