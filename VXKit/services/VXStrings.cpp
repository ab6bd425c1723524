#include "VXKit/services/VXStrings.h"

#include "VXKit/foundation/VXUnicode.h"

#include "platform/foundation/PercentEscaping.h"

#include <array>
#include <cstdio>
#include <random>

std::string VXTruncatedString(std::optional<std::string_view> text, size_t maximumLength,
                              std::optional<std::string_view> suffix) {
    if (!text) return {};
    const std::u16string units = VXUTF16(*text);
    if (units.size() <= maximumLength) return VXUTF8FromUTF16(units);
    return VXUTF8FromUTF16(VXUTF16Prefix(units, maximumLength)) + std::string(suffix.value_or("\u2026"));
}

std::string VXPercentEscapedString(std::string_view text) { return platform::percentEscaped(text, "-_.!~*'()"); }

std::string VXNewUUIDString() {
    std::random_device source;  // the system's entropy, not a seeded generator
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}
