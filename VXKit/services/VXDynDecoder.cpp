#include "VXKit/services/VXDynDecoder.h"

#include "VXKit/foundation/VXStringExtensions.h"
#include "VXKit/services/VXBase32.h"
#include "VXKit/services/VXRegexUtils.h"
#include "VXKit/services/VXSimpleCache.h"
#include "platform/foundation/time/MainThread.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kDynamicPrefix = "dyn.a";
constexpr std::string_view kTagsPrefix = "?";

// Tags and values that are exactly one of these characters stand for the text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kAbbreviations = {{
    {"0", "UTTypeConformsTo"},
    {"1", "public.filename-extension"},
    {"2", "com.apple.ostype"},
    {"3", "public.mime-type"},
    {"4", "com.apple.nspboard-type"},
    {"5", "public.url-scheme"},
    {"6", "public.data"},
    {"7", "public.text"},
    {"8", "public.plain-text"},
    {"9", "public.utf16-plain-text"},
    {"A", "com.apple.traditional-mac-plain-text"},
    {"B", "public.image"},
    {"C", "public.video"},
    {"D", "public.audio"},
    {"E", "public.directory"},
    {"F", "public.folder"},
}};

// Escaped pairs, undone one after the other over the whole text.
const std::array<std::pair<std::string, std::string>, 4> kEscapes = {{
    {"\\,", ","},
    {"\\:", ":"},
    {"\\=", "="},
    {std::string("\\\0", 2), std::string(1, '\0')},
}};

// The pieces between unescaped separators (colons, equals signs, commas): every maximal run of
// characters that are neither the separator nor a backslash, or a backslash with the character
// after it. Empty pieces and stray backslashes drop out.
constexpr std::string_view kFieldPattern = R"(((?:[^:\\]|\\.)+))";
constexpr std::string_view kPartPattern = R"(((?:[^=\\]|\\.)+))";
constexpr std::string_view kValuePattern = R"(((?:[^,\\]|\\.)+))";

std::string expanded(std::string text) {
    for (const auto& [key, full] : kAbbreviations)
        if (text == key) return std::string(full);
    return text;
}

std::string unescaped(std::string text) {
    for (const auto& [pair, character] : kEscapes) {
        for (size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at + character.size()))
            text.replace(at, pair.size(), character);
    }
    return text;
}

}  // namespace

platform::Result<std::shared_ptr<const VXDynDecoder::Tags>> VXDynDecoder::decodeUTI(const std::string& identifier) {
    platform::assertMainThread();
    static VXSimpleCache<std::string, const Tags> cache(kCacheSize);
    if (auto kept = cache.retrieveObjectForKey(identifier)) return kept;
    auto decoded = decode(identifier);
    if (!decoded) return platform::Error{"undecodable: " + decoded.error().message};
    auto tags = std::make_shared<const Tags>(std::move(*decoded));
    if (identifier.size() <= kMaxCachedIdentifierBytes) cache.cacheObject(tags, identifier);
    return tags;
}

platform::Result<VXDynDecoder::Tags> VXDynDecoder::decode(std::string_view identifier) {
    Tags tags;
    const std::optional<std::string> encoded = removePrefix(identifier, kDynamicPrefix);
    if (!encoded) return tags;
    const std::optional<std::string> decoded = VXStringByDecodingBase32String(*encoded);
    const std::optional<std::string> text = decoded ? removePrefix(*decoded, kTagsPrefix) : std::nullopt;
    if (!text) return tags;
    const auto fields = vx_componentsMatchedByRegex(*text, kFieldPattern);
    if (!fields) return fields.error();
    for (const std::string& field : *fields) {
        const auto parts = vx_componentsMatchedByRegex(field, kPartPattern);
        if (!parts) return parts.error();
        if (parts->size() != 2) continue;
        const auto values = vx_componentsMatchedByRegex((*parts)[1], kValuePattern);
        if (!values) return values.error();
        std::vector<std::string>& tagValues = tags[unescaped(expanded((*parts)[0]))];
        tagValues.clear();
        for (const std::string& value : *values) tagValues.push_back(unescaped(expanded(value)));
    }
    return tags;
}
