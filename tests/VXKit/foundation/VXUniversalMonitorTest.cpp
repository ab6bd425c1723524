#include "VXKit/foundation/VXUniversalMonitor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/sim/Session.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

enum class Input { Key, LeftClick, RightClick, Scroll, Move };

struct Step {
    double at;
    Input input;
};

struct Case {
    const char* name;
    bool immediateRun;
    int repeats;
    double interval;
    bool trusted;
    std::vector<Step> steps;
    std::vector<double> runs;  // when the block ran, up to 60 s
};

std::vector<double> runCase(const Case& c) {
    platform::sim::Session session;
    Application app;
    session.setAccessibilityTrusted(c.trusted);
    auto& workspace = session.workspace();
    workspace.activate(workspace.launch("com.example.Editor", "Editor").pid());
    std::vector<double> runs;
    auto monitor = VXUniversalMonitor::housekeepingMonitorWithImmediateRun(
        c.immediateRun, c.repeats, c.interval, [&] { runs.push_back(session.clock().now()); });
    auto& user = session.user();
    for (const Step& step : c.steps) {
        user.rest(step.at - session.clock().now());
        switch (step.input) {
            case Input::Key: user.typeKey(0); break;
            case Input::LeftClick: user.click(0); break;
            case Input::RightClick: user.click(1); break;
            case Input::Scroll: user.scroll(2); break;
            case Input::Move: user.moveTo({500, 500}); break;
        }
    }
    user.rest(60 - session.clock().now());
    return runs;
}

TEST(VXUniversalMonitor, HousekeepingRunsInBurstsAfterInput) {
    const Case cases[] = {
        {"slow: a second key press in the burst changes nothing",
         false,
         1,
         15,
         true,
         {{0, Input::Key}, {5, Input::Key}, {31, Input::Key}},
         {15, 46}},
        {"slow: input after the burst's run earns a trailing burst",
         false,
         1,
         15,
         true,
         {{0, Input::Key}, {20, Input::Key}},
         {15, 45}},
        {"fast: one click, five runs", false, 5, 0.25, true, {{0, Input::LeftClick}}, {0.25, 0.5, 0.75, 1.0, 1.25}},
        {"fast: a grant clicked after the last run is noticed",
         false,
         5,
         0.25,
         true,
         {{0, Input::LeftClick}, {1.3, Input::LeftClick}},
         {0.25, 0.5, 0.75, 1.0, 1.25, 1.75, 2.0, 2.25, 2.5, 2.75}},
        {"immediate run first", true, 2, 1.0, true, {{0, Input::LeftClick}}, {0, 1, 2}},
        {"right clicks, scrolls and moves do not wake it",
         false,
         1,
         1.0,
         true,
         {{0, Input::RightClick}, {1, Input::Scroll}, {2, Input::Move}},
         {}},
        {"untrusted, keys of other applications do not wake it",
         false,
         1,
         1.0,
         false,
         {{0, Input::Key}, {5, Input::LeftClick}},
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> runs = runCase(c);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], c.runs[i], 1e-9) << i;
    }
}

TEST(VXUniversalMonitor, AMonitorWithoutBlockIsNotValid) {
    platform::sim::Session session;
    EXPECT_FALSE(VXUniversalMonitor(VXUniversalMonitor::kHousekeepingMask, nullptr).isValid());
    auto monitor = VXUniversalMonitor::monitorWithMask(VXUniversalMonitor::kHousekeepingMask, [] {});
    EXPECT_TRUE(monitor->isValid());
    monitor->stopMonitor();
    EXPECT_FALSE(monitor->isValid());
}

}  // namespace
