#pragma once

#include <chrono>

namespace platform::x11 {

// When one message to the accessibility interface must have its answer: every D-Bus call the
// message makes waits only for what is left of its time-out.
class AtspiDeadline {
public:
    explicit AtspiDeadline(double seconds)
        : at_(std::chrono::steady_clock::now() +
              std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {
    }

    bool passed() const { return std::chrono::steady_clock::now() >= at_; }
    std::chrono::milliseconds left() const {
        // Rounded up, so that a call never gives up before the whole time-out has passed.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(at_ - std::chrono::steady_clock::now());
        return left.count() > 0 ? left : std::chrono::milliseconds(0);
    }

private:
    std::chrono::steady_clock::time_point at_;
};

}  // namespace platform::x11
