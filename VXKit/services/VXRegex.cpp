#include "VXKit/services/VXRegex.h"

#include <unicode/regex.h>

struct VXRegex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// A read-only ICU string over the caller's units (no copy).
icu::UnicodeString aliasOf(std::u16string_view text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

VXRange rangeOfGroup(const icu::RegexMatcher& matcher, int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = matcher.start(group, status);
    const int32_t end = matcher.end(group, status);
    if (U_FAILURE(status) || start < 0) return {kVXNotFound, 0};
    return {static_cast<uint64_t>(start), static_cast<uint64_t>(end - start)};
}

platform::Error gaveUp(UErrorCode status) {
    if (status == U_REGEX_TIME_OUT) return {"the search gave up: it ran out of time"};
    if (status == U_REGEX_STACK_OVERFLOW) return {"the search gave up: it ran out of backtracking memory"};
    return {std::string("the search failed: ") + u_errorName(status)};
}

}  // namespace

VXRegex::VXRegex(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
VXRegex::~VXRegex() = default;

std::unique_ptr<VXRegex> VXRegex::make(std::u16string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(aliasOf(pattern), 0, where, status));
    if (U_FAILURE(status) || !compiled) return nullptr;
    return std::unique_ptr<VXRegex>(new VXRegex(std::make_unique<Compiled>(Compiled{std::move(compiled)})));
}

platform::Result<std::vector<VXRegexMatch>> VXRegex::matches(std::u16string_view text, size_t limit) const {
    std::vector<VXRegexMatch> found;
    const icu::UnicodeString subject = aliasOf(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(subject, status));
    if (U_FAILURE(status) || !matcher) return gaveUp(status);
    // Patterns and texts come from outside: a pattern that backtracks without end must not hold
    // its caller.
    matcher->setTimeLimit(kTimeLimit, status);
    matcher->setStackLimit(kStackLimitBytes, status);
    if (U_FAILURE(status)) return gaveUp(status);
    const int32_t groups = matcher->groupCount();
    while (found.size() < limit && matcher->find(status) && U_SUCCESS(status)) {
        VXRegexMatch match;
        match.ranges.reserve(static_cast<size_t>(groups) + 1);
        for (int32_t group = 0; group <= groups; ++group) match.ranges.push_back(rangeOfGroup(*matcher, group));
        found.push_back(std::move(match));
    }
    // A search that ran out of time or stack found nothing sure: neither "no match" nor the
    // first few.
    if (U_FAILURE(status)) return gaveUp(status);
    return found;
}
