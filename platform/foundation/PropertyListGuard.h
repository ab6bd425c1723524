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
    struct Limits {
        size_t maxDepth = 512;
        uint64_t maxObjects = 1u << 20;  // binary format: entries of the offset table
        // What the parsed tree may cost, counting every reference in full (binary format).
        uint64_t maxExpandedBytes = 128u << 20;
    };

    // A binary property list ("bplist00"): trailer and offset table in bounds, every object
    // and reference in bounds, no reference cycle, nesting and expanded size within the limits,
    // dates representable. Returns the reason for a rejection, or nullopt.
    static std::optional<std::string> checkBinary(std::span<const uint8_t> bytes, const Limits& limits);

    // An XML property list: element nesting within the limit. It reads the markup strictly (no
    // '<' inside comments, CDATA, processing instructions or declarations, no '>' inside
    // attribute values, no internal DTD subset) so that no other reading of the same bytes can
    // nest deeper than it counted.
    static std::optional<std::string> checkXml(std::span<const uint8_t> bytes, const Limits& limits);
};

}  // namespace platform
