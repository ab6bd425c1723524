#include "tests/desktop/support/PipeLine.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace desktop {

PipeLine::PipeLine() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

PipeLine::~PipeLine() {
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

void PipeLine::closeWriteEnd() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
}

std::string PipeLine::read(std::chrono::milliseconds timeout, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fds_[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error(what + " wrote nothing in time");
        char c = 0;
        const ssize_t got = ::read(fds_[0], &c, 1);
        if (got <= 0) throw std::runtime_error(what + " ended before it wrote its line");
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace desktop
