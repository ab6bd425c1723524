#pragma once

#include "platform/foundation/Result.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Decodes the system's dynamic type identifiers ("dyn.a" and a base-32 text) back into the tags
// they were made from, so that a type that only exists as such an identifier can be recognised
// by the type name, extension or MIME type it stands for.
class VXDynDecoder {
public:
    // Tag name ("public.filename-extension") to its values, in order.
    using Tags = std::map<std::string, std::vector<std::string>, std::less<>>;

    // The results of this many identifiers are kept (the least recently stored goes first), and
    // only of identifiers up to this long: whoever hands in identifiers decides nothing about
    // the memory kept.
    static constexpr size_t kCacheSize = 256;
    static constexpr size_t kMaxCachedIdentifierBytes = 1024;

    // The identifier's tags (never null); empty for an identifier that is not dynamic or whose
    // text is not ASCII. An error, "undecodable: " and why, when a search of its fields gave up
    // (a field of hundreds of thousands of characters): those tags are not known, which is not
    // the same as none. While an identifier's result is kept, the same identifier gives the same
    // object; errors are not kept. Main thread.
    static platform::Result<std::shared_ptr<const Tags>> decodeUTI(const std::string& identifier);

private:
    static platform::Result<Tags> decode(std::string_view identifier);
};
