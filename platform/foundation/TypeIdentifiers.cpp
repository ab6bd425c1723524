#include "platform/foundation/TypeIdentifiers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

struct TypeRecord {
    std::string_view identifier;
    std::array<std::string_view, 2> parents;  // empty entries: none
    std::string_view extension;               // empty: none
};

const std::array kTypes = {
    TypeRecord{"public.item", {}, ""},
    TypeRecord{"public.content", {}, ""},
    TypeRecord{"public.data", {"public.item"}, ""},
    TypeRecord{"public.text", {"public.data", "public.content"}, ""},
    TypeRecord{"public.plain-text", {"public.text"}, "txt"},
    TypeRecord{"public.utf8-plain-text", {"public.plain-text"}, "txt"},
    TypeRecord{"public.utf16-plain-text", {"public.plain-text"}, "txt"},
    TypeRecord{"public.utf16-external-plain-text", {"public.plain-text"}, "txt"},
    TypeRecord{"public.rtf", {"public.text"}, "rtf"},
    TypeRecord{"public.html", {"public.text"}, "html"},
    TypeRecord{"public.xml", {"public.text"}, "xml"},
    TypeRecord{"public.json", {"public.text"}, "json"},
    TypeRecord{"public.url", {"public.data"}, ""},
    TypeRecord{"public.file-url", {"public.url"}, ""},
    TypeRecord{"public.image", {"public.data", "public.content"}, ""},
    TypeRecord{"public.png", {"public.image"}, "png"},
    TypeRecord{"public.jpeg", {"public.image"}, "jpeg"},
    TypeRecord{"public.tiff", {"public.image"}, "tiff"},
    TypeRecord{"com.adobe.pdf", {"public.data", "public.content"}, "pdf"},
    TypeRecord{"public.folder", {"public.item"}, ""},
};

bool sameIdentifier(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const TypeRecord* recordOf(std::string_view type) {
    for (const TypeRecord& record : kTypes)
        if (sameIdentifier(record.identifier, type)) return &record;
    return nullptr;
}

}  // namespace

bool TypeIdentifiers::conformsTo(std::string_view type, std::string_view parentType) {
    if (sameIdentifier(type, parentType)) return true;
    const TypeRecord* record = recordOf(type);
    if (!record) return false;
    // The table has no cycles, so the walk up the parents ends.
    return std::any_of(record->parents.begin(), record->parents.end(),
                       [&](std::string_view parent) { return !parent.empty() && conformsTo(parent, parentType); });
}

std::optional<std::string> TypeIdentifiers::preferredFilenameExtension(std::string_view type) {
    const TypeRecord* record = recordOf(type);
    if (!record || record->extension.empty()) return std::nullopt;
    return std::string(record->extension);
}

}  // namespace platform
