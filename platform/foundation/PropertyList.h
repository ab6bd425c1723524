#pragma once

#include "platform/foundation/PropertyListGuard.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// Reading and writing property lists, XML and binary. Input is untrusted: anything malformed,
// too deep, too large, cyclic or exponentially shared gives an error, never a crash.
//
// What the formats can hold: a null cannot be stored (writing one is an error), nor a string or
// key with a NUL byte, and XML no string or key with a character XML 1.0 cannot carry (the
// controls but tab, line feed and return; U+FFFE, U+FFFF), which other readers refuse; a return
// is written as "&#13;", since readers turn a raw one into a line feed. Reading refuses what it
// cannot keep exactly: a number out of the range of 64 bits or no number at all, a real whose
// text reads as infinity or nothing, a string with a NUL. Integers above INT64_MAX keep their
// unsigned flag; smaller unsigned values read back as plain integers of the same value. Dates run from the year 1 to
// 9999; the binary format keeps their seconds exactly, XML whole seconds. Keyed archive references read as the
// dictionary {"CF$UID": n}. XML may begin with a UTF-8 byte-order mark and hold CDATA sections; it is written without
// either.
class PropertyList {
public:
    enum class Format { XML, Binary };

    static constexpr size_t kMaxInputBytes = 32u << 20;
    static PropertyListGuard::Limits limits() { return {}; }

    // Parses either format (binary when it starts with "bplist00").
    static Result<Value> parse(std::span<const uint8_t> bytes);
    static Result<Value> parse(std::string_view bytes);
    static Result<Data> serialize(const Value& value, Format format);
    // Whether a dictionary entry at the top of a property list can be written in the format, and
    // why not.
    static Result<Done> checkEntry(std::string_view key, const Value& value, Format format);
    // The first character of the text that an XML property list cannot hold (a NUL included);
    // nullopt when there is none. The text is UTF-8.
    static std::optional<uint32_t> firstCharacterXmlCannotHold(std::string_view text);

    static Result<Value> readFile(const std::filesystem::path& path);
    // Writes atomically: the file holds either its old contents or the new ones.
    static Result<Done> writeFile(const std::filesystem::path& path, const Value& value, Format format);
};

}  // namespace platform
