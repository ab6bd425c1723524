#pragma once

#include "platform/ui/Image.h"

#include <string_view>

namespace platform {

// The icon the desktop shows for a file: here every application bundle gets a generic icon of
// its own, a rounded tile in a colour taken from its path with the first letter of the name
// the file manager shows for it, at 32 and 64 pixels. Needs the workspace in force.
class FileIcon {
public:
    static Image iconForFile(std::string_view path);
};

}  // namespace platform
