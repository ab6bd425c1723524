// The whole engine in a session, as the user meets it.
//
//   BM_TapToClickRoad        the pointer comes to rest over a button of the editor's window of
//                            N buttons, the dwell timer fires, the click machine judges the click
//                            (a hit test on a fast application) and the clicker posts the press,
//                            which the application under the pointer receives. The press is seen
//                            by watching deliveries, so no round copies the history.
//                              road_vs_dwell  the time on the session's clock from the rest to
//                                             the press, against the dwell time (1.0 is no delay
//                                             at all)
//                              handoffs       how often the clock's baton went from one thread
//                                             to another between the dwell timer's fire and the
//                                             press reaching the application, per click (a
//                                             count, the same on every machine)
//                              beyond_hit_test_us  the real time of that road less that of a hit
//                                             test alone at the same place, in the same run, per
//                                             click
//   BM_IdleWakeupsWithSymbol the pointer rests after the user chose a click (its symbol shows):
//                            "wakeups_per_s" counts the passes of the main loop that handled
//                            anything (a timer, a block, a source) per virtual second, after the
//                            first second of rest, over a minute. A count: the same everywhere.
#include "VXKit/foundation/VXUIElementHelper.h"
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPMouseTap.h"
#include "bench/ButtonRows.h"
#include "bench/EngineSession.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/VirtualClock.h"
#include "platform/sim/SimAccessibility.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace {

// How long before the dwell timer's fire the road's count begins: less than anything the engine
// schedules.
constexpr double kBeforeFire = 1e-6;

// The rests of the road: on the first row of buttons, kRoadStep apart, as far as the row goes.
constexpr double kRoadY = kFirstButton.y, kFirstRest = kFirstButton.x, kRoadStep = 45;

double lastRest(int buttons) { return kFirstRest + (std::clamp(buttons, 1, kButtonsPerRow) - 1) * kButtonPitch.width; }

bool restsOnButtons(EngineSession& world, double last) {
    for (double x = kFirstRest; x <= last; x += kRoadStep) {
        const platform::sim::SimElement* under = world.session.accessibility().elementAt({x, kRoadY});
        if (!under || under->attribute("AXRole") != platform::AXAttributeValue("AXButton")) return false;
    }
    return true;
}

double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_TapToClickRoad(benchmark::State& state) {
    EngineSession world;
    const int buttons = static_cast<int>(state.range(0));
    addButtonRows(world.session.accessibility().application(world.editor.pid()), buttons);
    const double last = lastRest(buttons);
    if (!restsOnButtons(world, last)) {
        state.SkipWithError("the road's rests are not on buttons");
        return;
    }
    platform::VirtualClock& clock = world.session.clock();
    // Taken when the application receives the press, on the thread that delivers it.
    std::atomic<int> presses{0};
    double pressedAt = 0;
    uint64_t handOffsAtPress = 0;
    const platform::ProcessID editor = world.editor.pid();
    platform::Observation watching =
        world.session.events().observeDeliveries([&](platform::ProcessID receiver, const platform::EventRef& event) {
            if (receiver != editor || event->type() != platform::kEventLeftMouseDown) return;
            pressedAt = realSeconds();
            handOffsAtPress = clock.threadHandOffs();
            ++presses;
        });
    platform::RunLoop& main = platform::RunLoop::main();
    SPMouseTap& tap = world.engine().tap();
    double roads = 0, sum = 0, handOffs = 0, roadSeconds = 0, hitTestSeconds = 0;
    int missedHitTests = 0;
    double x = kFirstRest;
    for (auto _ : state) {
        x = x + kRoadStep > last ? kFirstRest : x + kRoadStep;
        world.user().moveAlong({{x - kRoadStep / 2, kRoadY}, {x, kRoadY}}, 400);
        const platform::TimePoint rested = clock.now();
        // Up to just before the dwell timer fires, so that the road is counted from the fire.
        const platform::TimePoint fire = rested + tap.dwellTime() - tap.dwelledTime();
        while (clock.now() < fire - kBeforeFire) main.runOnce(platform::RunLoopMode::Default, fire - kBeforeFire);
        const uint64_t handOffsAtFire = clock.threadHandOffs();
        const double firedAt = realSeconds();
        const int before = presses.load();
        while (presses.load() == before) main.runOnce(platform::RunLoopMode::Default, clock.now() + 0.01);
        sum += (clock.now() - rested) / tap.dwellTime();
        handOffs += double(handOffsAtPress - handOffsAtFire);
        roadSeconds += pressedAt - firedAt;
        roads += 1;
        state.PauseTiming();
        world.user().rest(0.3);
        const double hitTestBegan = realSeconds();
        const VXHitTestOutcome hit = VXUIElementHelper::sharedInstance().elementAtUnflippedLocation(x, kRoadY, 0.1);
        hitTestSeconds += realSeconds() - hitTestBegan;
        if (hit.kind != VXHitTestOutcome::Kind::element) ++missedHitTests;
        state.ResumeTiming();
    }
    if (missedHitTests > 0) state.SkipWithError("a hit test alone found no element");
    state.counters["road_vs_dwell"] = roads > 0 ? sum / roads : 0;
    state.counters["handoffs"] = roads > 0 ? handOffs / roads : 0;
    state.counters["beyond_hit_test_us"] = roads > 0 ? (roadSeconds - hitTestSeconds) / roads * 1e6 : 0;
}

void BM_IdleWakeupsWithSymbol(benchmark::State& state) {
    EngineSession world;
    // A click made, then the user chooses the next one and lets the pointer rest.
    world.user().moveAlong({{300, 300}, {400, 300}}, 400);
    world.user().rest(1.5);
    world.engine().entryNamed("Double-Click")->performTriggeredAction();
    world.user().rest(1.0);
    if (!world.engine().animWindowController().isDrawingKey("symbol")) {
        state.SkipWithError("no symbol shows after choosing a click");
        return;
    }
    constexpr double kRest = 60;
    platform::RunLoop& main = platform::RunLoop::main();
    double wakeups = 0;
    for (auto _ : state) {
        const platform::TimePoint end = world.session.clock().now() + kRest;
        while (world.session.clock().now() < end)
            if (main.runOnce(platform::RunLoopMode::Default, end) == platform::RunLoop::RunResult::HandledSource)
                ++wakeups;
    }
    state.counters["wakeups_per_s"] = wakeups / (kRest * double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TapToClickRoad)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("buttons")->Iterations(50);
BENCHMARK(BM_IdleWakeupsWithSymbol)->Iterations(1);
