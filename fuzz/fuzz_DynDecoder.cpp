// Decodes arbitrary text as a dynamic type identifier, as it is and after the "dyn.a" prefix:
// asking again gives the result kept the first time.
#include "VXKit/VXDynDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& identifier : {text, "dyn.a" + text}) {
        const VXDynDecoder::Tags& tags = VXDynDecoder::decodeUTI(identifier);
        if (&VXDynDecoder::decodeUTI(identifier) != &tags) std::abort();
    }
    return 0;
}
