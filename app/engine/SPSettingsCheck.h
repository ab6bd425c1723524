#pragma once

#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Settings written by hand (a scenario's settings, its set and unset steps) held to the keys the
// program reads: the keys of the settings-key table, the shortcuts' keys and the configuration
// lists' names. User defaults take any key and value, so nothing is refused; what would not be
// read as written is told in words, with the nearest known name or the kind the key takes.
class SPSettingsCheck {
public:
    // Reads the shortcuts' names once, for every check that follows.
    SPSettingsCheck();

    // What is wrong with writing the value under the key, or nothing.
    std::optional<std::string> faultOf(std::string_view key, const platform::Value& value) const;
    // What is wrong with naming the key (to remove it), or nothing.
    std::optional<std::string> faultOfName(std::string_view key) const;

    // The known name nearest to a key: the fewest letters added, removed or replaced, letter
    // case aside; of those as near, the first in the table.
    std::string nearestName(std::string_view key) const;

private:
    // The kind of value the program reads under a key; nothing for a key it does not read.
    std::optional<SPPrefsType> typeOf(std::string_view key) const;

    std::vector<std::string> names_;         // the tables' keys, then the shortcuts'
    std::vector<std::string> shortcutKeys_;  // "SPShortcut." and a name of "ShortcutsList"
};
