#pragma once

#include "tests/desktop/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// The accessibility bus of the desktop: at-spi-bus-launcher on the session bus, launching its
// bus at once as a screen reader's session does. Its registry starts on the first call to it.
class AccessibilityBus {
public:
    using Environment = ChildProcess::Environment;
    // Waits until the launcher answers the bus address on the session bus.
    AccessibilityBus(const std::filesystem::path& folder, const Environment& environment,
                     const std::string& sessionBusAddress);

    const std::string& address() const { return address_; }
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string address_;
};

}  // namespace desktop
