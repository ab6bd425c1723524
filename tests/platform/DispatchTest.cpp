#include "VirtualTime.h"

#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using testing::VirtualTimeTest;
using Trace = std::vector<std::pair<std::string, TimePoint>>;

class DispatchTest : public VirtualTimeTest {
protected:
    Trace trace;
    void record(std::string what) { trace.emplace_back(std::move(what), now()); }
};

TEST_F(DispatchTest, AfterMainRunsByDueTimeThenInTheOrderQueued) {
    dispatch::afterMain(0.2, [&] { record("a"); });
    dispatch::afterMain(0.1, [&] { record("b"); });
    dispatch::afterMain(0.2, [&] { record("c"); });
    dispatch::asyncMain([&] { record("d"); });
    dispatch::afterMain(0, [&] { record("e"); });
    dispatch::afterMain(0.2, [&] { RunLoop::main().stop(); });
    RunLoop::main().runUntil(10);
    EXPECT_EQ(trace, (Trace{{"d", 0}, {"e", 0}, {"b", 0.1}, {"a", 0.2}, {"c", 0.2}}));
}

TEST_F(DispatchTest, MainQueueBlocksRunInEveryMode) {
    dispatch::afterMain(0.1, [&] { record(runLoopModeName(RunLoop::main().currentMode())); });
    dispatch::asyncMain([&] { record(runLoopModeName(RunLoop::main().currentMode())); });
    RunLoop::main().runUntil(0.05, RunLoopMode::Modal);
    RunLoop::main().runUntil(0.2, RunLoopMode::EventTracking);
    EXPECT_EQ(trace, (Trace{{"NSModalPanelRunLoopMode", 0}, {"NSEventTrackingRunLoopMode", 0.1}}));
}

TEST_F(DispatchTest, AfterMainClampsItsDelay) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        TimeInterval delay;
        TimeInterval expected;
    };
    for (Case c : {Case{-1, 0}, Case{std::nan(""), 0}, Case{-inf, 0}, Case{0.25, 0.25}, Case{inf, dispatch::kMaxDelay},
                   Case{1e300, dispatch::kMaxDelay}, Case{dispatch::kMaxDelay * 2, dispatch::kMaxDelay}})
        EXPECT_EQ(dispatch::clampedDelay(c.delay), c.expected) << c.delay;
    EXPECT_EQ(dispatch::clampedDelay(1.0000000004), 1.0);  // truncated to whole nanoseconds

    dispatch::afterMain(std::nan(""), [&] { record("nan"); });
    dispatch::afterMain(inf, [&] {
        record("forever");
        RunLoop::main().stop();
    });
    RunLoop::main().runUntil(kDistantFuture);  // virtual time: a hundred years in no time
    EXPECT_EQ(trace, (Trace{{"nan", 0}, {"forever", dispatch::kMaxDelay}}));
}

TEST_F(DispatchTest, SyncMainRunsInlineOnTheMainThread) {
    bool ran = false;
    dispatch::syncMain([&] { ran = true; });
    EXPECT_TRUE(ran);  // no loop ran: the block ran inline
    EXPECT_THROW(dispatch::syncMain([] { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST_F(DispatchTest, SyncMainFromAWorkerWaitsForTheMainThread) {
    bool onMain = false;
    Thread worker("clicker", [&] {
        time.clock.sleepFor(0.1);
        dispatch::syncMain([&] {
            onMain = Thread::isMainThread();
            record("on main");
            time.clock.sleepFor(0.04);  // the main thread blocks; the worker waits with it
        });
        record("worker resumes");
        EXPECT_THROW(dispatch::syncMain([] { throw std::logic_error("y"); }), std::logic_error);
        dispatch::asyncMain([] { RunLoop::main().stop(); });
    });
    EXPECT_EQ(RunLoop::main().runUntil(10), RunLoop::RunResult::Stopped);
    worker.join();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(trace, (Trace{{"on main", 0.1}, {"worker resumes", 0.14}}));
}

TEST_F(DispatchTest, AsyncGlobalRunsBlocksConcurrentlyOnItsWorkers) {
    std::mutex mutex;
    Condition done;
    std::vector<std::string> names;
    for (int i = 0; i < dispatch::kGlobalWorkers; ++i) {
        dispatch::asyncGlobal([&] {
            time.clock.sleepFor(1.0);
            std::lock_guard lock(mutex);
            names.push_back(Thread::currentName());
            done.notifyAll();
        });
    }
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return names.size() == size_t(dispatch::kGlobalWorkers); });
    EXPECT_EQ(now(), 1.0);  // they slept side by side
    for (const auto& name : names) EXPECT_EQ(name.rfind("global.", 0), 0u) << name;
}

}  // namespace
}  // namespace platform
