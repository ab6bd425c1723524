#pragma once

#include "platform/foundation/URL.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// A link found in text: where it lies (in bytes of the UTF-8 text) and the address it names.
struct LinkMatch {
    size_t location = 0;
    size_t length = 0;
    URL url;
};

// Recognises web and mail addresses written in text as a reader would: with a scheme
// ("https://example.com/a", "mailto:someone@example.com") or bare ("www.example.com/a",
// "example.org", "someone@example.com", which become http and mailto addresses). Punctuation
// that ends a sentence, and a closing bracket with no opening one, are not part of a link.
class LinkDetector {
public:
    // The link that begins at the very start of the text, if one does.
    static std::optional<LinkMatch> linkAtStart(std::string_view text);
};

}  // namespace platform
