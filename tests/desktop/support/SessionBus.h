#pragma once

#include "tests/desktop/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// A private D-Bus session bus listening in the test's folder. It activates no service: every
// process on it is one the test started, so nothing starts behind the test's back (no
// accessibility bus where the test wants none, no settings daemon).
class SessionBus {
public:
    explicit SessionBus(const std::filesystem::path& folder);

    const std::string& address() const { return address_; }
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string address_;
};

}  // namespace desktop
