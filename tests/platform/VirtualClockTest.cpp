#include "VirtualTime.h"

#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

using testing::VirtualTimeTest;
using Trace = std::vector<std::pair<std::string, TimePoint>>;

TEST_F(VirtualTimeTest, StartsAtZeroAndSleepsJumpExactly) {
    EXPECT_EQ(now(), 0.0);
    EXPECT_EQ(time.clock.wallTime(), VirtualClock::kDefaultWallTimeAtStart);
    EXPECT_TRUE(time.clock.isCurrentThreadAttached());
    time.clock.sleepFor(1.5);
    EXPECT_EQ(now(), 1.5);
    EXPECT_EQ(time.clock.wallTime(), VirtualClock::kDefaultWallTimeAtStart + 1.5);
    time.clock.sleepUntil(0.5);  // in the past: returns at once
    EXPECT_EQ(now(), 1.5);
}

TEST_F(VirtualTimeTest, TimedWaitTimesOutAtExactlyItsDeadline) {
    std::mutex mutex;
    Condition condition;
    std::unique_lock lock(mutex);
    EXPECT_FALSE(condition.waitUntil(lock, 0.25));
    EXPECT_EQ(now(), 0.25);
    EXPECT_TRUE(lock.owns_lock());
    EXPECT_FALSE(condition.waitUntil(lock, 0.75, [] { return false; }));
    EXPECT_EQ(now(), 0.75);
    EXPECT_FALSE(condition.waitUntil(lock, 0.5));  // already passed
    EXPECT_EQ(now(), 0.75);
}

TEST_F(VirtualTimeTest, NotifiedWaitReturnsAtTheMomentOfTheNotice) {
    std::mutex mutex;
    Condition condition;
    bool ready = false;
    Thread notifier("notifier", [&] {
        time.clock.sleepFor(0.1);
        std::lock_guard lock(mutex);
        ready = true;
        condition.notifyOne();
    });
    std::unique_lock lock(mutex);
    EXPECT_TRUE(condition.waitUntil(lock, 5.0, [&] { return ready; }));
    EXPECT_EQ(now(), 0.1);
    lock.unlock();
    notifier.join();
}

TEST_F(VirtualTimeTest, ANoticeHandsOverBeforeTimeCanMove) {
    std::mutex mutex;
    Condition condition;
    int work = 0;
    TimePoint handledAt = -1;
    Thread worker("worker", [&] {
        std::unique_lock lock(mutex);
        condition.wait(lock, [&] { return work > 0; });
        handledAt = now();
    });
    time.clock.sleepFor(0.5);  // the worker is waiting by now
    {
        std::lock_guard lock(mutex);
        work = 1;
        condition.notifyOne();
    }
    time.clock.sleepFor(10.0);  // the handed-over work runs first, at 0.5
    EXPECT_EQ(handledAt, 0.5);
    EXPECT_EQ(now(), 10.5);
    worker.join();
}

TEST_F(VirtualTimeTest, HandOffsCountTheBatonGoingToAnotherThreadOnly) {
    std::mutex mutex;
    Condition condition;
    int asked = 0, answered = 0;
    bool stop = false;
    Thread worker("worker", [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            condition.wait(lock, [&] { return stop || asked > answered; });
            if (stop) return;
            answered = asked;
            condition.notifyAll();
        }
    });
    time.clock.sleepFor(0.5);  // the worker waits by now
    const std::uint64_t idle = time.clock.threadHandOffs();
    time.clock.sleepFor(1.0);  // alone: the baton comes back to the same thread
    time.clock.sleepFor(0);
    EXPECT_EQ(time.clock.threadHandOffs(), idle);

    std::unique_lock lock(mutex);
    for (int round = 1; round <= 3; ++round) {
        asked = round;
        condition.notifyAll();
        condition.wait(lock, [&] { return answered == round; });
    }
    EXPECT_EQ(time.clock.threadHandOffs(), idle + 6);  // there and back, three times
    stop = true;
    condition.notifyAll();
    lock.unlock();
    worker.join();
}

TEST_F(VirtualTimeTest, SleepersWakeByDeadlineThenInTheOrderTheyBeganToWait) {
    Trace trace;
    auto sleeper = [&](const char* name, TimePoint until) {
        return std::make_unique<Thread>(name, [&, name, until] {
            time.clock.sleepUntil(until);
            trace.emplace_back(name, now());
        });
    };
    auto a = sleeper("a", 0.2);
    auto b = sleeper("b", 0.1);
    auto c = sleeper("c", 0.2);
    auto d = sleeper("d", 0.1);
    a->join();
    b->join();
    c->join();
    d->join();
    EXPECT_EQ(trace, (Trace{{"b", 0.1}, {"d", 0.1}, {"a", 0.2}, {"c", 0.2}}));
}

TEST_F(VirtualTimeTest, ANewThreadRunsOnlyOnceItsCreatorWaits) {
    bool ran = false;
    Thread thread("t", [&] { ran = true; });
    EXPECT_EQ(time.clock.participantCount(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a real pause changes nothing
    EXPECT_FALSE(ran);
    thread.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(time.clock.participantCount(), 1u);
    EXPECT_EQ(now(), 0.0);
}

TEST_F(VirtualTimeTest, TheBatonGoesToRunnableThreadsFirstInFirstOut) {
    std::vector<std::string> order;
    Thread one("one", [&] {
        order.push_back("one.a");
        time.clock.sleepFor(0);  // a yield: the other runnable thread goes first
        order.push_back("one.b");
    });
    Thread two("two", [&] {
        order.push_back("two.a");
        order.push_back("two.b");
    });
    one.join();
    two.join();
    EXPECT_EQ(order, (std::vector<std::string>{"one.a", "two.a", "two.b", "one.b"}));
    EXPECT_EQ(now(), 0.0);
}

TEST_F(VirtualTimeTest, AForeignThreadMayWakeAParticipant) {
    std::mutex mutex;
    Condition condition;
    bool ready = false;
    std::thread foreign([&] {
        std::lock_guard lock(mutex);
        ready = true;
        condition.notifyAll();
    });
    {
        std::unique_lock lock(mutex);
        condition.wait(lock, [&] { return ready; });
    }
    foreign.join();
    EXPECT_EQ(now(), 0.0);
}

TEST_F(VirtualTimeTest, AForeignThreadWaitingWithADeadlineWakesWhenVirtualTimePassesIt) {
    bool woke = false;
    std::mutex mutex;
    Condition done;
    std::thread foreign([&] {
        time.clock.sleepUntil(2.0);  // ends only when the participants move time past 2
        std::lock_guard lock(mutex);
        woke = true;
        done.notifyAll();
    });
    std::unique_lock lock(mutex);
    EXPECT_FALSE(done.waitUntil(lock, 1.0, [&] { return woke; }));  // at 1.0 it still sleeps
    lock.unlock();
    time.clock.sleepUntil(3.0);  // time jumps over the foreign deadline and wakes it
    lock.lock();
    done.wait(lock, [&] { return woke; });
    EXPECT_EQ(now(), 3.0);
    lock.unlock();
    foreign.join();
}

TEST_F(VirtualTimeTest, ThreadsKnowTheirNamesAndTheMainThread) {
    EXPECT_TRUE(Thread::isMainThread());
    EXPECT_EQ(Thread::currentName(), "main");
    std::string name;
    bool main = true;
    Thread thread("hit-test", [&] {
        name = Thread::currentName();
        main = Thread::isMainThread();
    });
    EXPECT_EQ(thread.name(), "hit-test");
    thread.join();
    EXPECT_EQ(name, "hit-test");
    EXPECT_FALSE(main);
}

// Even where its installation outlives it.
TEST(VirtualClock, DyingClockUninstallsItselfAndItsMainLoop) {
    auto clock = std::make_unique<VirtualClock>();
    ClockInstallation installation(*clock);
    RunLoop::resetMain();
    RunLoop::main().performAt(1.0, [] {});
    clock.reset();
    EXPECT_EQ(dynamic_cast<VirtualClock*>(&Clock::current()), nullptr);
    EXPECT_FALSE(Thread::isMainThread());  // the main loop went with its clock
}

// A condition made before the virtual clock was installed waits on the clock in force: its
// deadline is on virtual time, and a participant waiting on it gives the baton up.
TEST(VirtualClock, AConditionMadeUnderTheSystemClockWaitsOnTheVirtualOne) {
    Condition condition;  // the system clock is in force here
    std::mutex mutex;
    testing::VirtualTime time;
    {
        std::unique_lock lock(mutex);
        EXPECT_FALSE(condition.waitUntil(lock, 2.0));
    }
    ASSERT_EQ(time.now(), 2.0);  // else the waiter below would hold the baton for ever
    bool ready = false;
    TimePoint woke = -1;
    Thread waiter("waiter", [&] {
        std::unique_lock lock(mutex);
        condition.wait(lock, [&] { return ready; });
        woke = Clock::current().now();
    });
    time.clock.sleepFor(1.0);  // the waiter must have let go of the baton for this to return
    {
        std::lock_guard lock(mutex);
        ready = true;
    }
    condition.notifyAll();
    waiter.join();
    EXPECT_EQ(woke, 3.0);
}

// So is a timer: it fires as long after its scheduling, on the loop's clock, as it was made for.
TEST(VirtualClock, ATimerMadeUnderTheSystemClockFiresOnTheVirtualOne) {
    std::shared_ptr<Timer> timer;
    TimePoint fired = -1;
    timer = Timer::make(0.5, false, [&](Timer&) { fired = Clock::current().now(); });
    testing::VirtualTime time;
    time.clock.sleepFor(1.0);
    RunLoop::main().addTimer(timer, RunLoopMode::Default);
    RunLoop::main().runUntil(5.0, RunLoopMode::Default);
    EXPECT_EQ(fired, 1.5);
}

// A foreign thread's timed wait ends when virtual time reaches its deadline, also when every
// participant waits without one (then the deadline moves time).
TEST_F(VirtualTimeTest, AForeignTimedWaitEndsWhileEveryParticipantWaitsForANotice) {
    std::mutex mutex;
    Condition woken;
    bool done = false;
    bool byWatchdog = false;
    std::atomic<bool> finished{false};
    std::mutex foreignMutex;
    Condition foreignWait;  // nobody notifies it but the watchdog
    std::thread foreign([&] {
        {
            std::unique_lock foreignLock(foreignMutex);
            foreignWait.waitUntil(foreignLock, time.clock.now() + 0.5);
        }
        std::lock_guard lock(mutex);
        done = true;
        woken.notifyAll();
    });
    // Fails the test instead of hanging it when the foreign wait never ends.
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (finished) return;
        std::lock_guard lock(mutex);
        byWatchdog = true;
        std::lock_guard foreignLock(foreignMutex);
        foreignWait.notifyAll();
    });
    {
        std::unique_lock lock(mutex);
        woken.wait(lock, [&] { return done; });
    }
    finished = true;
    foreign.join();
    watchdog.join();
    EXPECT_FALSE(byWatchdog);
    EXPECT_EQ(now(), 0.5);
}
}  // namespace
}  // namespace platform
