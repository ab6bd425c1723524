#pragma once

#include "platform/x11/AtspiConnection.h"
#include "tests/desktop/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// The accessibility bus of the desktop: at-spi-bus-launcher on the session bus, launching its
// bus at once as a screen reader's session does. Its registry starts on the first call to it.
// Accessibility is switched on (the launcher's "IsEnabled") as the user's grant, or left off.
class AccessibilityBus {
public:
    using Environment = ChildProcess::Environment;
    // Waits until the launcher answers the bus address on the session bus.
    AccessibilityBus(const std::filesystem::path& folder, const Environment& environment,
                     const std::string& sessionBusAddress, bool enabled);

    const std::string& address() const { return address_; }
    ChildProcess& process() { return *process_; }
    // The launcher's "org.a11y.Status" "IsEnabled".
    bool isEnabled() const;
    void setEnabled(bool enabled) const;

private:
    std::unique_ptr<platform::x11::AtspiConnection> session_;
    std::unique_ptr<ChildProcess> process_;
    std::string address_;
};

}  // namespace desktop
