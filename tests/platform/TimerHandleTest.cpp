#include "VirtualTime.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/TimerHandle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

class TimerHandleTest : public testing::VirtualTimeTest {
protected:
    std::vector<std::string> fired;
    std::shared_ptr<Timer> timer(TimeInterval interval, std::string name) {
        return Timer::scheduled(interval, false, [this, name](Timer&) { fired.push_back(name); });
    }
};

TEST_F(TimerHandleTest, AHandleCancelsItsTimerWhenItGoesOrTakesAnother) {
    using Handles = std::optional<TimerHandle>;
    struct Case {
        const char* what;
        std::function<void(Handles& first, Handles& second)> act;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"nothing", [](Handles&, Handles&) {}, {"a", "b"}},
        {"first destroyed", [](Handles& first, Handles&) { first.reset(); }, {"b"}},
        {"first reset", [](Handles& first, Handles&) { first->reset(); }, {"b"}},
        {"first takes the second's timer", [](Handles& first, Handles& second) { *first = std::move(*second); }, {"b"}},
        {"second takes the first's timer", [](Handles& first, Handles& second) { *second = std::move(*first); }, {"a"}},
        {"first moved into a handle that goes",
         [](Handles& first, Handles&) { TimerHandle gone(std::move(*first)); },
         {"b"}},
        {"second remade from the first",
         [](Handles& first, Handles& second) { second.emplace(std::move(*first)); },
         {"a"}},
        {"first given its own timer again", [](Handles& first, Handles&) { *first = first->timer(); }, {"a", "b"}},
        {"first moved into itself",
         [](Handles& first, Handles&) {
             TimerHandle& self = *first;
             *first = std::move(self);
         },
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        Handles first(timer(0.1, "a")), second(timer(0.2, "b"));
        c.act(first, second);
        RunLoop::main().runFor(1);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(TimerHandleTest, AResetInsideItsOwnCallbackStopsARepeatingTimer) {
    TimerHandle handle;
    int fires = 0;
    handle = Timer::scheduled(0.1, true, [&](Timer&) {
        if (++fires == 3) handle.reset();
    });
    RunLoop::main().runFor(1);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(handle);
}

// The handle starts one timer over and over: moved in place while it lives, made again once it
// has retired or was reset.
TEST_F(TimerHandleTest, StartingRestartsTheHeldTimerAndMakesOneOnlyWhenNoneLives) {
    TimerHandle handle;
    std::vector<TimePoint> fires;
    bool keep = true;
    auto start = [&](TimePoint deadline) {
        handle.startAt(deadline, RunLoopMode::Common, [&](Timer& timer) {
            fires.push_back(now());
            if (keep) timer.disarm();
        });
    };
    start(now() + 0.5);
    const std::weak_ptr<Timer> first = handle.timer();
    start(now() + 0.2);  // moved earlier, still one timer
    EXPECT_EQ(handle.timer(), first.lock());
    RunLoop::main().runFor(1);
    EXPECT_EQ(fires, (std::vector<TimePoint>{0.2}));

    start(now() - 3);  // kept by its disarm; a date passed fires at the next pass
    EXPECT_EQ(handle.timer(), first.lock());
    keep = false;
    RunLoop::main().runOnce(RunLoopMode::Modal, now() + 0.01);  // Common: fires in every mode
    EXPECT_EQ(fires, (std::vector<TimePoint>{0.2, 1.0}));
    EXPECT_FALSE(handle->isValid());

    handle.startAfter(0.25, RunLoopMode::Default, [&](Timer&) { fires.push_back(now()); });  // retired: a new one
    EXPECT_TRUE(first.expired());
    handle.reset();
    handle.startAfter(-1, RunLoopMode::Default, [&](Timer&) { fires.push_back(-now()); });
    RunLoop::main().runFor(1);
    EXPECT_EQ(fires, (std::vector<TimePoint>{0.2, 1.0, -1.0}));
}

}  // namespace
}  // namespace platform
