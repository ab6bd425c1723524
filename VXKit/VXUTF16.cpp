#include "VXKit/VXUTF16.h"

#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

std::u16string VXUTF16FromUTF8(std::string_view text) {
    const icu::UnicodeString converted = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(converted.getBuffer(), static_cast<size_t>(converted.length()));
}

std::string VXUTF8FromUTF16(std::u16string_view text) {
    std::string converted;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()))
        .toUTF8String(converted);
    return converted;
}

bool VXIsValidUTF8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING ||
           U_SUCCESS(status);
}

std::u16string_view VXUTF16Prefix(std::u16string_view text, size_t units) {
    if (units >= text.size()) return text;
    if (units > 0 && U16_IS_LEAD(text[units - 1]) && U16_IS_TRAIL(text[units])) --units;
    return text.substr(0, units);
}
