#include "platform/foundation/PercentEscaping.h"

namespace platform {

namespace {

bool isASCIIAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What a URL path may hold besides letters and digits (RFC 3986's path characters).
constexpr std::string_view kPathPunctuation = "-._~!$&'()*+,;=:@/";

}  // namespace

std::string percentEscaped(std::string_view text, std::string_view unescapedPunctuation) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isASCIIAlphanumeric(byte) || unescapedPunctuation.find(c) != std::string_view::npos) {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            escaped.push_back(kHex[byte >> 4]);
            escaped.push_back(kHex[byte & 0xF]);
        }
    }
    return escaped;
}

std::string fileURLString(const std::filesystem::path& path, bool isDirectory) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (isDirectory && text != "/") text.push_back('/');
    return "file://" + percentEscaped(text, kPathPunctuation);
}

}  // namespace platform
