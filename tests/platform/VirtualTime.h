#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/VirtualClock.h"

#include <gtest/gtest.h>

namespace platform::testing {

// A virtual clock installed as the current one, with a fresh main run loop bound to the calling
// thread; both are gone when it is destroyed.
struct VirtualTime {
    VirtualClock clock;
    ClockInstallation installation{clock};
    VirtualTime() {
        RunLoop::resetMain();
        RunLoop::main();
    }
    ~VirtualTime() { RunLoop::resetMain(); }
    TimePoint now() const { return clock.now(); }
};

class VirtualTimeTest : public ::testing::Test {
protected:
    VirtualTime time;
    TimePoint now() const { return time.now(); }
};

}  // namespace platform::testing
