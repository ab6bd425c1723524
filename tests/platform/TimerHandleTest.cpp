#include "VirtualTime.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimerHandle.h"

#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
}  // namespace platform
