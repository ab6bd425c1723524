#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The name of one type's file in a pasteboard item archive: "<number>-<type>.<extension>", the
// number decimal without leading zeros. In the name, "%", "/", control characters and bytes
// outside ASCII of the type are percent-encoded, so the name is always one item directly inside
// its folder; ordinary type identifiers stand as they are.
struct VXArchiveFileName {
    uint64_t typeNumber = 0;
    std::string type;
    std::string extension;

    // nullopt for a type that is empty or not UTF-8 (it could not be read back), or an extension
    // that is empty or holds a dot, "/" or a control character.
    static std::optional<std::string> make(uint64_t typeNumber, std::string_view type, std::string_view extension);
    // nullopt for a name without that form: ASCII digits (a number that fits), "-", a type of at
    // least one character running up to the last dot, a dot, an extension of at least one
    // character; or a type whose encoding does not decode to UTF-8.
    static std::optional<VXArchiveFileName> parse(std::string_view name);

    bool operator==(const VXArchiveFileName&) const = default;
};
