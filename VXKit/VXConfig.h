#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// Configuration lists: named arrays that ship in the bundle's "Config.plist", each extended by
// the standard user-defaults value of the same name. The file is read again on every lookup; a
// missing file, a missing name and a value of another kind count as absent. Elements of another
// kind are skipped.
namespace VXConfig {

std::set<std::string, std::less<>> stringSetFromArrayWithConfigName(std::string_view name);
// Integer elements only (reals and booleans are skipped).
std::set<int64_t> integerSetFromArrayWithConfigName(std::string_view name);

}  // namespace VXConfig
