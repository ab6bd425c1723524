#include "platform/foundation/Clock.h"

#include "platform/foundation/SystemClock.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Clock*> installedClock{nullptr};
}

Clock& Clock::current() {
    Clock* clock = installedClock.load(std::memory_order_acquire);
    return clock ? *clock : SystemClock::shared();
}

void Clock::setCurrent(Clock* clock) { installedClock.store(clock, std::memory_order_release); }

namespace detail {
// Called by a dying clock so that Clock::current() never names a destroyed clock.
void uninstallClock(Clock* clock) {
    Clock* expected = clock;
    installedClock.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
}  // namespace detail

}  // namespace platform
