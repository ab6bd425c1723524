#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/OperationQueue.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/SystemClock.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <mutex>

namespace platform {
namespace {

// Real time: only that everything returns, no timing assertions.
TEST(SystemClock, SleepsWaitsThreadsLoopsAndQueuesReturn) {
    RunLoop::resetMain();
    Clock& clock = Clock::current();
    ASSERT_EQ(&clock, &SystemClock::shared());
    EXPECT_GT(clock.wallTime(), 1.7e9);
    const TimePoint start = clock.now();
    clock.sleepFor(0.001);
    EXPECT_GE(clock.now(), start);

    std::mutex mutex;
    Condition condition;
    {
        std::unique_lock lock(mutex);
        EXPECT_FALSE(condition.waitUntil(lock, clock.now() + 0.002, [] { return false; }));
    }
    bool ready = false;
    Thread thread("real", [&] {
        std::lock_guard lock(mutex);
        ready = true;
        condition.notifyAll();
    });
    {
        std::unique_lock lock(mutex);
        condition.wait(lock, [&] { return ready; });
    }
    thread.join();

    RunLoop& loop = RunLoop::main();
    int fired = 0;
    Timer::scheduled(0.001, false, [&](Timer&) { ++fired; });
    dispatch::afterMain(0.002, [&] { loop.stop(); });
    EXPECT_EQ(loop.runFor(5.0), RunLoop::RunResult::Stopped);
    EXPECT_EQ(fired, 1);

    OperationQueue queue("real", 2);
    auto op = queue.addOperation([&] { clock.sleepFor(0.001); });
    op->waitUntilFinished();
    queue.waitUntilAllOperationsAreFinished();
    RunLoop::resetMain();
}

}  // namespace
}  // namespace platform
