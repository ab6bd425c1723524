#include "VirtualTime.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The check passes on the thread the process started on while there is no main run loop, and on
// the main run loop's thread once there is one; anywhere else it stops a debug build, naming the
// thread it ran on.
TEST(MainThreadDeathTest, OnlyTheMainThreadPasses) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::RunLoop::resetMain();
    platform::assertMainThread();
    EXPECT_DEBUG_DEATH(std::thread([] { platform::assertMainThread(); }).join(),
                       "runs on the main thread only, not on thread \"[(]foreign[)]\"");

    platform::testing::VirtualTime time;
    platform::assertMainThread();
    EXPECT_DEBUG_DEATH(platform::Thread("worker", [] { platform::assertMainThread(); }).join(),
                       "runs on the main thread only, not on thread \"worker\"");
}

}  // namespace
