#include "VXKit/services/VXRegexUtils.h"

#include "VXKit/foundation/VXUnicode.h"

#include <limits>

namespace {

using Texts = std::vector<std::string>;

std::u16string_view substringWithRange(std::u16string_view text, VXRange range) {
    if (range.location == kVXNotFound || range.location > text.size() || range.length > text.size() - range.location)
        return {};
    return text.substr(range.location, range.length);
}

// The capture components of at most `limit` matches.
platform::Result<std::vector<Texts>> captureComponents(std::string_view text, std::string_view pattern, size_t limit) {
    std::vector<Texts> all;
    const auto regex = VXRegexWithPattern(pattern);
    if (!regex) return all;
    const std::u16string units = VXUTF16(text);
    const auto matches = regex->matches(units, limit);
    if (!matches) return matches.error();
    for (const VXRegexMatch& match : *matches) {
        Texts texts;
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

platform::Result<bool> vx_isMatchedByRegex(std::string_view text, std::string_view pattern) {
    const auto regex = VXRegexWithPattern(pattern);
    if (!regex) return false;
    const auto first = regex->matches(VXUTF16(text), 1);
    if (!first) return first.error();
    return !first->empty();
}

platform::Result<Texts> vx_componentsMatchedByRegex(std::string_view text, std::string_view pattern) {
    const auto found = vx_componentsAndRangesMatchedByRegex(text, pattern);
    if (!found) return found.error();
    Texts texts;
    for (const auto& match : *found) texts.push_back(match.match);
    return texts;
}

platform::Result<std::vector<Texts>> vx_arrayOfCaptureComponentsMatchedByRegex(std::string_view text,
                                                                               std::string_view pattern) {
    return captureComponents(text, pattern, kEveryMatch);
}

platform::Result<Texts> vx_captureComponentsMatchedByRegex(std::string_view text, std::string_view pattern) {
    auto first = captureComponents(text, pattern, 1);
    if (!first) return first.error();
    return first->empty() ? Texts{} : std::move(first->front());
}

platform::Result<std::vector<VXMatchAndRange>> vx_componentsAndRangesMatchedByRegex(std::string_view text,
                                                                                    std::string_view pattern) {
    std::vector<VXMatchAndRange> found;
    const auto regex = VXRegexWithPattern(pattern);
    if (!regex) return found;
    const std::u16string units = VXUTF16(text);
    const auto matches = regex->matches(units);
    if (!matches) return matches.error();
    for (const VXRegexMatch& match : *matches) {
        const VXRange whole = match.ranges.front();
        found.push_back({VXUTF8FromUTF16(substringWithRange(units, whole)), whole});
    }
    return found;
}

bool vx_isRegexValid(std::string_view pattern) { return VXRegexWithPattern(pattern) != nullptr; }
