#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXTimer.h"
#include "VXKit/services/VXBlockTarget.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using platform::RunLoop;
using platform::TimePoint;

class VXDispatchTest : public testing::Test {
protected:
    platform::sim::Session session;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<std::string, TimePoint>> trace;

    // Only ever called on the main thread.
    void record(std::string what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
        trace.emplace_back(std::move(what), session.clock().now());
    }
};

TEST_F(VXDispatchTest, MainQueueBlocksRunOnTheMainThreadInTurn) {
    VXDispatchAfterMain([&] { record("after"); }, 0.05);
    VXDispatchAsyncMain([&] { record("async"); });
    VXDispatchSyncMain([&] { record("sync"); });                  // on the main thread: at once
    VXDispatchAfterMain([&] { RunLoop::main().stop(); }, 1e300);  // clamped, never due here
    VXDispatchAfterMain([&] { RunLoop::main().stop(); }, 0.2);
    RunLoop::main().runUntil(10);
    EXPECT_EQ(trace, (decltype(trace){{"sync", 0}, {"async", 0}, {"after", 0.05}}));
}

TEST_F(VXDispatchTest, GlobalBlocksRunElsewhereAndCanWaitForTheMainThread) {
    VXDispatchAsyncGlobal([&] {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        VXDispatchSyncMain([&] { record("from worker"); });
        VXDispatchAsyncMain([] { RunLoop::main().stop(); });
    });
    RunLoop::main().runUntil(10);
    EXPECT_EQ(trace, (decltype(trace){{"from worker", 0}}));
}

TEST_F(VXDispatchTest, ARepeatingBlockTimerOwnsItsBlockUntilInvalidated) {
    auto fires = std::make_shared<std::vector<TimePoint>>();
    const std::weak_ptr<std::vector<TimePoint>> watch = fires;
    auto timer = VXTimer::scheduledTimerWithTimeInterval(
        0.1, [fires, this] { fires->push_back(session.clock().now()); }, true);
    fires.reset();  // the caller keeps nothing of its block

    RunLoop::main().runUntil(0.35);
    ASSERT_FALSE(watch.expired());
    using testing::DoubleEq;
    EXPECT_THAT(*watch.lock(), testing::ElementsAre(DoubleEq(0.1), DoubleEq(0.2), DoubleEq(0.3)));
    timer->invalidate();
    EXPECT_TRUE(watch.expired());
}

TEST_F(VXDispatchTest, AnUnscheduledBlockTimerFiresOnlyOnceAdded) {
    int fired = 0;
    auto timer = VXTimer::timerWithTimeInterval(
        0.1, [&] { ++fired; }, false);
    RunLoop::main().runUntil(0.2);
    EXPECT_EQ(fired, 0);
    RunLoop::main().addTimer(timer, platform::RunLoopMode::Default);
    RunLoop::main().runUntil(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(VXDispatchTest, ABlockTargetAnswersOnlyItsAction) {
    int calls = 0;
    VXBlockTarget target([&] { ++calls; });
    EXPECT_TRUE(target.performMessage(VXBlockTarget::kAction));
    EXPECT_FALSE(target.performMessage("performClick"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
