#pragma once

#include "platform/foundation/PropertyListGuard.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

// Reading and writing property lists, XML and binary. Input is untrusted: anything malformed,
// too deep, too large, cyclic or exponentially shared gives an error, never a crash.
//
// What the formats can hold: a null cannot be stored (writing one is an error), nor a string or
// key with a NUL byte. Integers above INT64_MAX keep their unsigned flag; smaller unsigned
// values read back as plain integers of the same value. Dates run from the year 1 to 9999; the
// binary format keeps their seconds exactly, XML whole seconds. Keyed archive references read as
// the dictionary {"CF$UID": n}. XML may begin with a UTF-8 byte-order mark and hold CDATA
// sections; it is written without either.
class PropertyList {
public:
    enum class Format { XML, Binary };

    static constexpr size_t kMaxInputBytes = 32u << 20;
    static PropertyListGuard::Limits limits() { return {}; }

    // Parses either format (binary when it starts with "bplist00").
    static Result<Value> parse(std::span<const uint8_t> bytes);
    static Result<Value> parse(std::string_view bytes);
    static Result<Data> serialize(const Value& value, Format format);

    static Result<Value> readFile(const std::filesystem::path& path);
    // Writes atomically: the file holds either its old contents or the new ones.
    static Result<Done> writeFile(const std::filesystem::path& path, const Value& value, Format format);
};

}  // namespace platform
