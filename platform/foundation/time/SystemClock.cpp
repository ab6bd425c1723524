#include "platform/foundation/time/SystemClock.h"

#include <cmath>
#include <thread>

namespace platform {

namespace {
// Deadlines further than this are treated as "never" by the steady clock (about 30 years).
constexpr double kMaxSteadySeconds = 1e9;
}  // namespace

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

TimePoint SystemClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SystemClock::wallTime() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::chrono::steady_clock::time_point SystemClock::steadyTime(TimePoint point) const {
    if (std::isnan(point)) point = 0;
    if (point > kMaxSteadySeconds) point = kMaxSteadySeconds;
    if (point < -kMaxSteadySeconds) point = -kMaxSteadySeconds;
    return start_ +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(point));
}

void SystemClock::sleepUntil(TimePoint deadline) {
    if (std::isnan(deadline)) return;
    std::this_thread::sleep_until(steadyTime(deadline));
}

SystemClock& SystemClock::shared() {
    // Never destroyed: threads may still read it while the process exits.
    static SystemClock* clock = new SystemClock();
    return *clock;
}

}  // namespace platform
