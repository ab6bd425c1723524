#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Uniform type identifiers ("public.plain-text"): which types a type conforms to, and the file
// name extension it prefers. The system's table is a small one of our own: the public types of
// text, addresses, images and documents. Identifiers compare without regard to case; a type
// conforms to itself and, through its parents, to every type above it; an unknown type
// conforms only to itself and has no extension.
class TypeIdentifiers {
public:
    static bool conformsTo(std::string_view type, std::string_view parentType);
    // Without the dot ("txt"); nullopt when the type has none.
    static std::optional<std::string> preferredFilenameExtension(std::string_view type);
};

}  // namespace platform
