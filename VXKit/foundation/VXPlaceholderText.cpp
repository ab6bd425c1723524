#include "VXKit/foundation/VXPlaceholderText.h"

std::string VXFillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (next < arguments.size() && text.compare(i, 2, "%@") == 0) {
            out += arguments[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
