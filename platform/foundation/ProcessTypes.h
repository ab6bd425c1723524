#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Process identifiers are signed 32-bit; 0 and -1 name no process.
using ProcessID = int32_t;

// What the workspace knows of one running application.
struct RunningApplication {
    ProcessID pid = 0;
    std::optional<std::string> bundleIdentifier;
    std::string localizedName;
    bool isTerminated = false;
    // Where the application's bundle lies ("/Applications/Stillpress.app"), when known.
    std::optional<std::string> bundlePath;
    // False from the moment the application runs until it has finished launching.
    bool isFinishedLaunching = true;
};

struct OperatingSystemVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

}  // namespace platform
