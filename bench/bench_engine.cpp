// The whole engine in a session, as the user meets it.
//
//   BM_TapToClickRoad        the pointer comes to rest, the dwell timer fires, the click machine
//                            judges the click (a hit test on a fast application) and the clicker
//                            posts the press, which the application under the pointer receives.
//                            "road_vs_dwell" is the time on the session's clock from the rest to
//                            the press, against the dwell time (1.0 is no delay at all). The press
//                            is seen by watching deliveries, so no round copies the history.
//   BM_IdleWakeupsWithSymbol the pointer rests after the user chose a click (its symbol shows):
//                            "wakeups_per_s" counts the passes of the main loop that handled
//                            anything (a timer, a block, a source) per virtual second, after the
//                            first second of rest, over a minute. A count: the same everywhere.
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPMouseTap.h"
#include "bench/EngineSession.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

void BM_TapToClickRoad(benchmark::State& state) {
    EngineSession world;
    std::atomic<int> presses{0};
    const platform::ProcessID editor = world.editor.pid();
    platform::Observation watching = world.session.events().observeDeliveries(
        [&](platform::ProcessID receiver, const platform::EventRef& event) {
            if (receiver == editor && event->type() == platform::kEventLeftMouseDown) ++presses;
        });
    platform::RunLoop& main = platform::RunLoop::main();
    double roads = 0, sum = 0;
    double x = 200;
    for (auto _ : state) {
        x = x > 900 ? 200 : x + 40;
        world.user().moveAlong({{x - 40, 300}, {x, 300}}, 400);
        const platform::TimePoint rested = world.session.clock().now();
        const int before = presses.load();
        while (presses.load() == before)
            main.runOnce(platform::RunLoopMode::Default, world.session.clock().now() + 0.01);
        sum += (world.session.clock().now() - rested) / world.engine().tap().dwellTime();
        roads += 1;
        state.PauseTiming();
        world.user().rest(0.3);
        state.ResumeTiming();
    }
    state.counters["road_vs_dwell"] = roads > 0 ? sum / roads : 0;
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

BENCHMARK(BM_TapToClickRoad)->Iterations(50);
BENCHMARK(BM_IdleWakeupsWithSymbol)->Iterations(1);
