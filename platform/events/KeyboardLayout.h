#pragma once

#include "platform/events/KeyLayout.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A keyboard-layout input source: its name as the user sees it (in the user's language), the
// identifier that names it in every language, and, for a layout defined by Unicode key-layout
// data, that data (null for a source without it). Sources are handed out as shared objects:
// while a layout stays in force, every query gives the same object.
struct KeyboardLayout {
    // The Dvorak layout whose command shortcuts stay on the US keys.
    static constexpr std::string_view kDvorakQwertyCommandIdentifier = "keylayout.Dvorak-QWERTYCMD";

    std::string localizedName;
    std::shared_ptr<const KeyLayout> keyLayout;
    std::string identifier;
};

}  // namespace platform
