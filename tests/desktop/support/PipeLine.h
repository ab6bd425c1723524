#pragma once

#include <chrono>
#include <string>

namespace desktop {

// A pipe a child writes one line into (a display number, a bus address), closed on exec on our
// side. The write end goes to the child; read() waits for the line.
class PipeLine {
public:
    PipeLine();
    PipeLine(const PipeLine&) = delete;
    PipeLine& operator=(const PipeLine&) = delete;
    ~PipeLine();

    int writeEnd() const { return fds_[1]; }
    // Closes our copy of the write end once the child has its own.
    void closeWriteEnd();
    // The first line, without its newline; throws naming `what` when none comes in `timeout`.
    std::string read(std::chrono::milliseconds timeout, const std::string& what);

private:
    int fds_[2] = {-1, -1};
};

}  // namespace desktop
