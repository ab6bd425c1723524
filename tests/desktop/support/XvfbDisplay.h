#pragma once

#include "tests/desktop/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// An X server of the test's own: Xvfb picks a free display number and tells it (-displayfd), so
// runs at once never meet. One screen, no TCP, no reset when the last client leaves.
class XvfbDisplay {
public:
    XvfbDisplay(const std::filesystem::path& folder, int width, int height);

    const std::string& name() const { return name_; }  // ":N"
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string name_;
};

}  // namespace desktop
