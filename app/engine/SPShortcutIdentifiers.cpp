#include "app/engine/SPShortcutIdentifiers.h"

#include "VXKit/foundation/VXConfig.h"

#include <algorithm>
#include <array>

namespace SPShortcutIdentifiers {

std::vector<std::string> shortcutIdentifiers() { return VXConfig::stringArrayWithConfigName("ShortcutsList"); }

std::string prefsKeyForShortcutIdentifier(std::string_view identifier) {
    return std::string(kPrefix) + std::string(identifier);
}

std::optional<std::string> shortcutIdentifierRemovePrefix(std::string_view key) {
    if (!key.starts_with(kPrefix)) return std::nullopt;
    return std::string(key.substr(kPrefix.size()));
}

bool keyIsFKey(uint16_t keyCode) {
    static constexpr std::array<uint16_t, 20> kFunctionKeys = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                                               103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
    return std::find(kFunctionKeys.begin(), kFunctionKeys.end(), keyCode) != kFunctionKeys.end();
}

}  // namespace SPShortcutIdentifiers
