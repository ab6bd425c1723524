// Extracts the links of arbitrary bytes taken as HTML: every link found has text (its address, as
// written, may be empty: "href=" is a value).
#include "VXKit/services/VXHTMLUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    for (const VXHTMLLink& link : VXHTMLUtils::extractLinks(html))
        if (link.text.empty()) std::abort();
    (void)VXHTMLUtils::urlstrHasScheme(html);
    return 0;
}
