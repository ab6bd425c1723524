#include "VXKit/VXSystemInfo.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/Workspace.h"

#include <cmath>

namespace {

bool appKitAtMost(double threshold) {
    return std::floor(platform::ProcessInfo::shared().appKitVersionNumber()) <= threshold;
}

}  // namespace

std::optional<std::string> VXBundleIdentifierForPid(platform::ProcessID pid) {
    auto application = platform::Workspace::shared().runningApplication(pid);
    if (!application) return std::nullopt;
    return application->bundleIdentifier;
}

platform::ProcessID VXMenuBarOwnerPid() { return platform::Workspace::shared().menuBarOwningApplicationPid(); }

platform::ProcessID VXFrontmostPid() { return platform::Workspace::shared().frontmostApplicationPid(); }

bool VXSystemIsAtMost10_6() { return appKitAtMost(1038); }
bool VXSystemIsAtMost10_9() { return appKitAtMost(1265); }
