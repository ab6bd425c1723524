// Decodes arbitrary text as a dynamic type identifier, as it is and after the "dyn.a" prefix:
// asking again gives the result kept the first time (for identifiers short enough to keep), and
// what is kept stays bounded however many identifiers come. An identifier whose searches gave up
// is reported undecodable, never answered.
#include "VXKit/services/VXDynDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& identifier : {text, "dyn.a" + text}) {
        const auto tags = VXDynDecoder::decodeUTI(identifier);
        if (!tags) {
            if (!tags.error().message.starts_with("undecodable: ")) std::abort();
            continue;
        }
        const bool kept = identifier.size() <= VXDynDecoder::kMaxCachedIdentifierBytes;
        if (!*tags || (kept && VXDynDecoder::decodeUTI(identifier)->get() != tags->get())) std::abort();
    }
    return 0;
}
