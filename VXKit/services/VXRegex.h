#pragma once

#include "VXKit/services/VXRange.h"

#include "platform/foundation/Result.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

// One match: the whole match's range, then one range per capture group (kVXNotFound for a group
// that took no part).
struct VXRegexMatch {
    std::vector<VXRange> ranges;
};

// A compiled regular expression in the ICU syntax, with no options. Immutable once made, so one
// expression may be used from several threads. Every search is bounded: one that takes more
// than kTimeLimit steps of the matcher (ICU's units, on the order of a millisecond each) or more
// than kStackLimitBytes of backtracking memory gives up, and says so: it is an error, never "no
// match", since what it had not yet looked at may match.
class VXRegex {
public:
    static constexpr int32_t kTimeLimit = 100;
    static constexpr int32_t kStackLimitBytes = 8 << 20;

    // nullptr when the pattern does not compile.
    static std::unique_ptr<VXRegex> make(std::u16string_view pattern);
    ~VXRegex();
    VXRegex(const VXRegex&) = delete;
    VXRegex& operator=(const VXRegex&) = delete;

    // The matches over the whole text, in order, at most `limit` of them; an error when the
    // search gave up (ran out of time or stack).
    platform::Result<std::vector<VXRegexMatch>> matches(std::u16string_view text,
                                                        size_t limit = std::numeric_limits<size_t>::max()) const;

private:
    struct Compiled;
    explicit VXRegex(std::unique_ptr<Compiled> compiled);

    std::unique_ptr<Compiled> compiled_;
};
