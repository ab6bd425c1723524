#include "VXKit/VXRegexUtils.h"

#include "VXKit/VXUnicode.h"

#include <limits>

namespace {

std::u16string_view substringWithRange(std::u16string_view text, VXRange range) {
    if (range.location == kVXNotFound || range.location > text.size() || range.length > text.size() - range.location)
        return {};
    return text.substr(range.location, range.length);
}

// The capture components of at most `limit` matches.
std::vector<std::vector<std::string>> captureComponents(std::string_view text, std::string_view pattern, size_t limit) {
    std::vector<std::vector<std::string>> all;
    const auto regex = VXRegexWithPattern(pattern);
    if (!regex) return all;
    const std::u16string units = VXUTF16(text);
    for (const VXRegexMatch& match : regex->matches(units, limit)) {
        std::vector<std::string> texts;
        texts.reserve(match.ranges.size());
        for (const VXRange& range : match.ranges) texts.push_back(VXUTF8FromUTF16(substringWithRange(units, range)));
        all.push_back(std::move(texts));
    }
    return all;
}

constexpr size_t kEveryMatch = std::numeric_limits<size_t>::max();

}  // namespace

std::unique_ptr<VXRegex> VXRegexWithPattern(std::string_view pattern) { return VXRegex::make(VXUTF16(pattern)); }

std::string VXSubstringWithRange(std::string_view text, VXRange range) {
    return VXUTF8FromUTF16(substringWithRange(VXUTF16(text), range));
}

bool vx_isMatchedByRegex(std::string_view text, std::string_view pattern) {
    const auto regex = VXRegexWithPattern(pattern);
    return regex && !regex->matches(VXUTF16(text), 1).empty();
}

std::vector<std::string> vx_componentsMatchedByRegex(std::string_view text, std::string_view pattern) {
    std::vector<std::string> texts;
    for (const auto& match : vx_componentsAndRangesMatchedByRegex(text, pattern)) texts.push_back(match.match);
    return texts;
}

std::vector<std::vector<std::string>> vx_arrayOfCaptureComponentsMatchedByRegex(std::string_view text,
                                                                                std::string_view pattern) {
    return captureComponents(text, pattern, kEveryMatch);
}

std::vector<std::string> vx_captureComponentsMatchedByRegex(std::string_view text, std::string_view pattern) {
    auto first = captureComponents(text, pattern, 1);
    return first.empty() ? std::vector<std::string>{} : std::move(first.front());
}

std::vector<VXMatchAndRange> vx_componentsAndRangesMatchedByRegex(std::string_view text, std::string_view pattern) {
    std::vector<VXMatchAndRange> found;
    const auto regex = VXRegexWithPattern(pattern);
    if (!regex) return found;
    const std::u16string units = VXUTF16(text);
    for (const VXRegexMatch& match : regex->matches(units)) {
        const VXRange whole = match.ranges.front();
        found.push_back({VXUTF8FromUTF16(substringWithRange(units, whole)), whole});
    }
    return found;
}

bool vx_isRegexValid(std::string_view pattern) { return VXRegexWithPattern(pattern) != nullptr; }
