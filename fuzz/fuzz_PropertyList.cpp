// Parses arbitrary bytes as a property list; whatever parses must also write and read back.
#include "platform/foundation/PropertyList.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::PropertyList;
    auto value = PropertyList::parse(std::span(data, size));
    if (!value) return 0;
    for (auto format : {PropertyList::Format::Binary, PropertyList::Format::XML}) {
        auto bytes = PropertyList::serialize(*value, format);
        if (!bytes) continue;  // e.g. a string with a NUL byte cannot be written back
        if (!PropertyList::parse(*bytes)) std::abort();
    }
    return 0;
}
