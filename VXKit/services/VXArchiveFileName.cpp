#include "VXKit/services/VXArchiveFileName.h"

#include "VXKit/foundation/VXPercentEncoding.h"
#include "VXKit/foundation/VXUnicode.h"

#include <algorithm>
#include <charconv>

namespace {

// Printable ASCII punctuation that may stand in a file name as it is ("%" and "/" may not).
constexpr std::string_view kPlainPunctuation = " !\"#$&'()*+,:;<=>?@[\\]^`{|}";

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

std::optional<std::string> VXArchiveFileName::make(uint64_t typeNumber, std::string_view type,
                                                   std::string_view extension) {
    if (type.empty() || !VXIsValidUTF8(type) || extension.empty() ||
        extension.find_first_of("./") != std::string_view::npos ||
        std::any_of(extension.begin(), extension.end(), isControl))
        return std::nullopt;
    return std::to_string(typeNumber) + "-" + VXPercentEncode(type, kPlainPunctuation) + "." + std::string(extension);
}

std::optional<VXArchiveFileName> VXArchiveFileName::parse(std::string_view name) {
    const size_t hyphen = name.find('-');
    const size_t lastDot = name.rfind('.');
    if (hyphen == 0 || hyphen == std::string_view::npos || lastDot == std::string_view::npos || lastDot <= hyphen + 1 ||
        lastDot + 1 == name.size())
        return std::nullopt;
    const std::string_view digits = name.substr(0, hyphen);
    for (const char c : digits)
        if (!isASCIIDigit(c)) return std::nullopt;

    VXArchiveFileName parsed;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed.typeNumber);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    auto type = VXPercentDecode(name.substr(hyphen + 1, lastDot - hyphen - 1));
    if (!type) return std::nullopt;
    parsed.type = std::move(*type);
    parsed.extension = std::string(name.substr(lastDot + 1));
    return parsed;
}
