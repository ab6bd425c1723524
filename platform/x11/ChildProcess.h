#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// Programs the backend runs (xdg-open, an application's command): found on the PATH and started
// with their words as they are, never through a shell, with no way back into this process but
// their output. Children are reaped when they end; none is waited for longer than asked.
class ChildProcess {
public:
    // Starts the program and leaves it running; false when it could not be started.
    static bool start(const std::vector<std::string>& command);
    // Runs the program and answers what it wrote (at most 64 KB) once it has ended with status 0,
    // within `seconds`; nothing otherwise (it is then ended).
    static std::optional<std::string> output(const std::vector<std::string>& command, double seconds);
};

}  // namespace platform::x11
