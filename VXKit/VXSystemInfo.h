#pragma once

#include "platform/foundation/ProcessTypes.h"

#include <optional>
#include <string>

// What the program can ask about applications and the system, without accessibility calls: the
// engine asks on every dwell. nullopt stands for "none".

// nullopt when no running application has the pid (0, -1, one that quit) or it has no bundle
// identifier.
std::optional<std::string> VXBundleIdentifierForPid(platform::ProcessID pid);
// 0 when there is none.
platform::ProcessID VXMenuBarOwnerPid();
platform::ProcessID VXFrontmostPid();

// Release tests on the interface library's version number, rounded down.
bool VXSystemIsAtMost10_6();
bool VXSystemIsAtMost10_9();
