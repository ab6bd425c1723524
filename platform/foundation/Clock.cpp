#include "platform/foundation/Clock.h"

#include "platform/foundation/SystemClock.h"

namespace platform {

namespace {
ServiceSlot<Clock> installedClock{"a clock"};
}

Clock& Clock::current() {
    Clock* clock = installedClock.get();
    return clock ? *clock : SystemClock::shared();
}

ServiceSlot<Clock>& Clock::slot() { return installedClock; }

}  // namespace platform
