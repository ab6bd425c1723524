#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

// What the preference lists show of an application named by its bundle identifier: its name as
// the file manager shows it and its icon. Only a string is looked up: any other value is
// unknown, and described, never handed to the workspace.
class SPApplicationLookup {
public:
    // The display name of the installed application, or "Unknown: <identifier>" (for a value
    // that is no string, its description); the empty string for null.
    static std::string displayName(const platform::Value& bundleIdentifier);
    // The application's icon at 16 × 16, or nothing.
    static std::optional<platform::Image> icon(const platform::Value& bundleIdentifier);
};
