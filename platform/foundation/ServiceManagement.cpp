#include "platform/foundation/ServiceManagement.h"

namespace platform {

bool SMLoginItemSetEnabled(std::string_view helperBundleIdentifier, bool enabled) {
    return ServiceManagement::shared().setLoginItemEnabled(std::string(helperBundleIdentifier), enabled);
}

Array SMCopyAllJobDictionaries(LaunchDomain domain) { return ServiceManagement::shared().jobDictionaries(domain); }

}  // namespace platform
