#pragma once

#include "platform/events/KeyLayout.h"

#include <memory>
#include <string>

namespace platform {

// A keyboard-layout input source: its name as the user sees it and, for a layout defined by
// Unicode key-layout data, that data (null for a source without it). Sources are handed out as
// shared objects: while a layout stays in force, every query gives the same object.
struct KeyboardLayout {
    std::string localizedName;
    std::shared_ptr<const KeyLayout> keyLayout;
};

}  // namespace platform
