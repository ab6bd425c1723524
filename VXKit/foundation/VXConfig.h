#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Configuration lists: named arrays and dictionaries that ship in the bundle's "Config.plist",
// each extended or overridden by the standard user-defaults value of the same name (any domain,
// registered defaults included; there is no command-line domain).
//
// The file is read again on every lookup, so a changed file changes the next answer; a missing
// or malformed file, a missing name and a value of another kind all count as absent and give an
// empty result. Arrays are the bundle's elements, then the user's, in order and with duplicates;
// dictionaries are the bundle's entries with the user's replacing those of the same key.
// Look up at start-up or when a window is built, not per event: each lookup parses the file.

// The bundle's value for the name; null when the file or the name is missing.
platform::Value VXBundleConfigValue(std::string_view name);
platform::Array VXMergedConfigArray(std::string_view name);
platform::Dictionary VXMergedConfigDictionary(std::string_view name);

// The typed forms readers use. Elements (or dictionary values) of another kind are skipped in
// each source before merging, so a user entry of the wrong kind never hides the bundle's entry.
namespace VXConfig {

platform::Array arrayWithConfigName(std::string_view name);
std::vector<std::string> stringArrayWithConfigName(std::string_view name);
// Integer elements only (reals and booleans are skipped).
std::vector<int64_t> integerArrayWithConfigName(std::string_view name);

platform::Dictionary dictionaryWithConfigName(std::string_view name);
std::map<std::string, std::string, std::less<>> stringDictionaryWithConfigName(std::string_view name);

std::set<std::string, std::less<>> stringSetFromArrayWithConfigName(std::string_view name);
std::set<int64_t> integerSetFromArrayWithConfigName(std::string_view name);

}  // namespace VXConfig
