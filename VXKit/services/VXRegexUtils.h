#pragma once

#include "VXKit/services/VXRange.h"
#include "VXKit/services/VXRegex.h"

#include "platform/foundation/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Regular-expression helpers on strings: the first argument is the text searched, the second
// the pattern (ICU syntax, no options). A pattern that does not compile is not reported: it acts
// as a pattern that matches nothing. A search that gives up (VXRegex's bounds) is an error, never
// an answer: the caller learns that nothing is known, not that nothing matched. Ranges count
// UTF-16 units of the text.

// nullptr when the pattern does not compile.
std::unique_ptr<VXRegex> VXRegexWithPattern(std::string_view pattern);
// The text of the range; empty when the location is kVXNotFound or the range ends beyond the
// text.
std::string VXSubstringWithRange(std::string_view text, VXRange range);

platform::Result<bool> vx_isMatchedByRegex(std::string_view text, std::string_view pattern);
// The texts of all matches, in order.
platform::Result<std::vector<std::string>> vx_componentsMatchedByRegex(std::string_view text, std::string_view pattern);
// One element per match: the whole match's text, then each capture group's text (empty for a
// group that took no part), so every element has the group count plus one texts.
platform::Result<std::vector<std::vector<std::string>>> vx_arrayOfCaptureComponentsMatchedByRegex(
    std::string_view text, std::string_view pattern);
// The same for the first match only; empty when nothing matches.
platform::Result<std::vector<std::string>> vx_captureComponentsMatchedByRegex(std::string_view text,
                                                                              std::string_view pattern);

struct VXMatchAndRange {
    std::string match;
    VXRange range;
    bool operator==(const VXMatchAndRange&) const = default;
};
platform::Result<std::vector<VXMatchAndRange>> vx_componentsAndRangesMatchedByRegex(std::string_view text,
                                                                                    std::string_view pattern);

// Whether the text, taken as a pattern, compiles.
bool vx_isRegexValid(std::string_view pattern);
