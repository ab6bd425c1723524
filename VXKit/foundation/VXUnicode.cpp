#include "VXKit/foundation/VXUnicode.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

bool VXIsValidUTF8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::u32string VXCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        out += c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
    }
    return out;
}

std::string VXUTF8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) {
        uint8_t buffer[U8_MAX_LENGTH];
        int32_t written = 0;
        UBool failed = false;
        U8_APPEND(buffer, written, U8_MAX_LENGTH, static_cast<UChar32>(c), failed);
        if (failed) continue;
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(written));
    }
    return out;
}

std::u16string VXUTF16(std::string_view text) {
    std::u16string out;
    for (const char32_t c : VXCodePoints(text)) {
        char16_t units[U16_MAX_LENGTH];
        int32_t written = 0;
        UBool failed = false;
        U16_APPEND(units, written, U16_MAX_LENGTH, static_cast<UChar32>(c), failed);
        if (!failed) out.append(units, static_cast<size_t>(written));
    }
    return out;
}

std::string VXUTF8FromUTF16(std::u16string_view text) {
    std::string converted;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(converted);
    return converted;
}

std::u16string_view VXUTF16Prefix(std::u16string_view text, size_t units) {
    if (units >= text.size()) return text;
    if (units > 0 && U16_IS_LEAD(text[units - 1]) && U16_IS_TRAIL(text[units])) --units;
    return text.substr(0, units);
}

size_t VXUTF16Length(std::u32string_view codePoints) {
    size_t length = 0;
    for (const char32_t c : codePoints) length += static_cast<size_t>(U16_LENGTH(static_cast<UChar32>(c)));
    return length;
}

size_t VXUTF16Length(std::string_view text) { return VXUTF16Length(VXCodePoints(text)); }

bool VXIsWhiteSpace(char32_t c) { return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

bool VXIsWhiteSpaceOrNewline(char32_t c) {
    if (VXIsWhiteSpace(c)) return true;
    if (c >= U'\n' && c <= U'\r') return true;
    const auto type = u_charType(static_cast<UChar32>(c));
    return c == U'\u0085' || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}
