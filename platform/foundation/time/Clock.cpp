#include "platform/foundation/time/Clock.h"

#include "platform/foundation/time/SystemClock.h"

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
