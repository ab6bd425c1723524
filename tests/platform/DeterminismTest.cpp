#include "VirtualTime.h"

#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Event {
    std::string what;
    TimePoint at;
    bool operator==(const Event&) const = default;
};
using Trace = std::vector<Event>;

// A worker posts a block to the main thread, sleeps 0.04 s and posts another, while the main
// thread runs a 0.01 s repeating timer.
Trace runHandOffScenario() {
    testing::VirtualTime time;
    Trace trace;
    auto record = [&](std::string what) { trace.push_back({std::move(what), time.now()}); };

    int ticks = 0;
    auto timer = Timer::scheduled(0.01, true, [&](Timer& fired) {
        record("tick");
        if (++ticks == 8) {
            fired.invalidate();
            RunLoop::main().stop();
        }
    });
    Thread worker("worker", [&] {
        record("post 1");
        dispatch::asyncMain([&] { record("block 1"); });
        time.clock.sleepFor(0.04);
        record("post 2");
        dispatch::asyncMain([&] { record("block 2"); });
        record("worker done");
    });
    EXPECT_EQ(RunLoop::main().runUntil(10.0), RunLoop::RunResult::Stopped);
    worker.join();
    return trace;
}

TEST(Determinism, HandOffsBetweenAWorkerAndMainTimersGiveTheSameRunEveryTime) {
    const Trace first = runHandOffScenario();
    for (int run = 1; run < 50; ++run) ASSERT_EQ(runHandOffScenario(), first) << "run " << run;

    // Virtual time never passes handed-over work: each block runs at the moment it was posted.
    auto at = [&](const std::string& what) {
        for (const Event& e : first)
            if (e.what == what) return e.at;
        ADD_FAILURE() << what << " missing";
        return -1.0;
    };
    EXPECT_EQ(at("post 1"), 0.0);
    EXPECT_EQ(at("block 1"), at("post 1"));
    EXPECT_DOUBLE_EQ(at("post 2"), 0.04);
    EXPECT_EQ(at("block 2"), at("post 2"));

    std::vector<TimePoint> ticks;
    for (const Event& e : first)
        if (e.what == "tick") ticks.push_back(e.at);
    ASSERT_EQ(ticks.size(), 8u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.01 * double(i + 1), 1e-12);
    // Events are recorded in time order.
    for (size_t i = 1; i < first.size(); ++i) EXPECT_LE(first[i - 1].at, first[i].at);
}

}  // namespace
}  // namespace platform
