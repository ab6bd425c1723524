#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Vets untrusted property-list bytes before the parser sees them. The parser copes with
// malformed input, but not with everything: it recurses once per nesting level when freeing
// and writing (a deep document overflows the stack), and it copies an object once per reference,
// so a small binary file whose objects each refer twice to the next expands exponentially.
// These checks look at the bytes themselves, without recursion.
class PropertyListGuard {
public:
    // The dates a property list can hold in both formats, the years 1 to 9999: from the first
    // up to (not including) the end, in seconds from the reference date (2001-01-01).
    static constexpr double kFirstDate = -63113904000;
    static constexpr double kEndOfDates = 252423993600;

    struct Limits {
        size_t maxDepth = 512;
        uint64_t maxObjects = 1u << 20;  // binary format: entries of the offset table
        // What the parsed tree may cost, counting every reference in full (binary format).
        uint64_t maxExpandedBytes = 128u << 20;
    };

    // A binary property list ("bplist00"): trailer and offset table in bounds (offsets and
    // references 1 to 8 bytes wide), every object and reference in bounds, no reference cycle,
    // nesting and expanded size within the limits, dates within the years 1 to 9999. Returns the
    // reason for a rejection, or nullopt.
    static std::optional<std::string> checkBinary(std::span<const uint8_t> bytes, const Limits& limits);

    // An XML property list: element nesting within the limit, and every date a day of the years
    // 1 to 9999 in the format's own form. It reads the markup strictly (no '<' inside comments,
    // processing instructions or declarations, no '>' inside attribute values, no internal DTD
    // subset) so that no other reading of the same bytes can nest deeper than it counted. A CDATA
    // section may hold any text. `parserText`, when given, receives what the parser is to read
    // instead of the bytes: without a leading UTF-8 byte-order mark, and with each CDATA section
    // replaced by its text, escaped, so that the parser meets markup only where this check
    // counted it.
    static std::optional<std::string> checkXml(std::span<const uint8_t> bytes, const Limits& limits,
                                               std::string* parserText = nullptr);
};

}  // namespace platform
