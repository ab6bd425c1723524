#include "VirtualTime.h"

#include "platform/foundation/time/OperationQueue.h"
#include "platform/foundation/time/Thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using testing::VirtualTimeTest;
using Trace = std::vector<std::pair<std::string, TimePoint>>;

class OperationQueueTest : public VirtualTimeTest {
protected:
    Trace trace;
    void record(std::string what) { trace.emplace_back(std::move(what), now()); }
    std::shared_ptr<Operation> sleeper(const std::string& name, TimeInterval duration) {
        return Operation::block([this, name, duration] {
            record(name + " starts");
            time.clock.sleepFor(duration);
            record(name + " ends");
        });
    }
};

TEST_F(OperationQueueTest, ASerialQueueRunsOneAtATimeInTheOrderAdded) {
    OperationQueue queue("clicks", 1);
    std::string worker;
    queue.addOperation(sleeper("a", 0.5));
    queue.addOperation(sleeper("b", 0.25));
    queue.addOperation([&] { worker = Thread::currentName(); });
    queue.addOperation(sleeper("c", 0.125));
    EXPECT_EQ(queue.operationCount(), 4u);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue.operationCount(), 0u);
    EXPECT_EQ(trace, (Trace{{"a starts", 0},
                            {"a ends", 0.5},
                            {"b starts", 0.5},
                            {"b ends", 0.75},
                            {"c starts", 0.75},
                            {"c ends", 0.875}}));
    EXPECT_EQ(worker, "clicks.1");
    EXPECT_EQ(queue.name(), "clicks");
}

TEST_F(OperationQueueTest, WorkHandedToAnIdleWorkerStartsAtOnce) {
    OperationQueue queue("idle", 1);
    queue.addOperation([] {});
    queue.waitUntilAllOperationsAreFinished();
    time.clock.sleepFor(2.0);  // the worker idles on the clock meanwhile
    auto op = queue.addOperation([&] { record("ran"); });
    op->waitUntilFinished();
    EXPECT_EQ(trace, (Trace{{"ran", 2.0}}));
    EXPECT_TRUE(op->isFinished());
    EXPECT_FALSE(op->isExecuting());
}

TEST_F(OperationQueueTest, AnOperationStartsOnlyWhenItsDependenciesHaveFinished) {
    OperationQueue queue("pool", 3);
    OperationQueue other("other", 1);
    auto first = sleeper("first", 0.5);
    auto second = sleeper("second", 0.25);
    auto third = sleeper("third", 0.25);
    second->addDependency(first);
    third->addDependency(second);
    queue.addOperation(third);  // added first, runs last
    queue.addOperation(second);
    other.addOperation(first);  // a dependency on another queue
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(trace, (Trace{{"first starts", 0},
                            {"first ends", 0.5},
                            {"second starts", 0.5},
                            {"second ends", 0.75},
                            {"third starts", 0.75},
                            {"third ends", 1.0}}));
}

TEST_F(OperationQueueTest, ACancelledOperationFinishesWithoutRunning) {
    OperationQueue queue("serial", 1);
    auto running = sleeper("running", 1.0);
    auto cancelled = sleeper("cancelled", 1.0);
    auto after = sleeper("after", 0.5);
    cancelled->addDependency(running);
    after->addDependency(cancelled);
    queue.addOperation(running);
    queue.addOperation(cancelled);
    queue.addOperation(after);
    cancelled->cancel();
    EXPECT_TRUE(cancelled->isCancelled());
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_EQ(trace, (Trace{{"running starts", 0}, {"running ends", 1.0}, {"after starts", 1.0}, {"after ends", 1.5}}));
    EXPECT_THROW(queue.addOperation(after), std::invalid_argument);
}

TEST_F(OperationQueueTest, TheDestructorCancelsPendingWorkAndWaitsForTheRunningOne) {
    std::shared_ptr<Operation> running, pending;
    {
        OperationQueue queue("doomed", 1);
        running = sleeper("running", 1.0);
        pending = sleeper("pending", 1.0);
        queue.addOperation(running);
        queue.addOperation(pending);
        time.clock.sleepFor(0.5);
        EXPECT_TRUE(running->isExecuting());
    }
    EXPECT_EQ(now(), 1.0);
    EXPECT_TRUE(running->isFinished());
    EXPECT_TRUE(pending->isFinished());
    EXPECT_TRUE(pending->isCancelled());
    EXPECT_EQ(trace, (Trace{{"running starts", 0}, {"running ends", 1.0}}));
    EXPECT_EQ(time.clock.participantCount(), 1u);  // the worker is gone
}

TEST_F(OperationQueueTest, CancelAllOperationsSkipsWhatHasNotStarted) {
    OperationQueue queue("serial", 1);
    queue.addOperation(sleeper("a", 1.0));
    queue.addOperation(sleeper("b", 1.0));
    queue.addOperation(sleeper("c", 1.0));
    time.clock.sleepFor(0.5);
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(trace, (Trace{{"a starts", 0}, {"a ends", 1.0}}));
}

}  // namespace
}  // namespace platform
