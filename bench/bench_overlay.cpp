// One redraw of the overlay as the user sees it most: the countdown ring part-way plus the
// selected click's symbol with its shadow. Reported as the share of the 0.02 s frame period one
// redraw takes ("of_frame_period"; below 1 keeps up), beside a bare redraw with no blocks drawn
// as the baseline of the same run.
#include <benchmark/benchmark.h>

#include "app/engine/SPAnimationController.h"
#include "app/engine/SPClickLock.h"
#include "app/engine/SPColorArchive.h"
#include "app/engine/SPSymbolController.h"
#include "platform/sim/Session.h"

namespace {

struct Unlocked : SPClickLock {
    bool lockCurrentClick() const override { return false; }
};

void registerSettings(platform::sim::Session& session) {
    session.defaults().registerDefaults({{"AnimationOn", true},
                                         {"AnimationCountdownOn", true},
                                         {"AnimationSize", 0.2},
                                         {"DwellTimeSeconds", 1000.0},
                                         {"AnimationColor", SPColorArchive::encode({0.7411, 0, 0.7411, 1})},
                                         {"SymbolsOn", true}});
}

void reportShare(benchmark::State& state) {
    state.counters["of_frame_period"] = benchmark::Counter(
        double(state.iterations()) * SPAnimationController::kFramePeriod,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OverlayFrame(benchmark::State& state) {
    platform::sim::Session session;
    registerSettings(session);
    SPAnimationController anim;
    Unlocked lock;
    SPSymbolController symbols(anim, lock);
    anim.doCountdownAnimation();
    // Part-way: the ring shows from the fourth frame on; the dwell is long, so it never ends.
    session.clock().sleepFor(0.3);
    symbols.displaySymbolName("Double-Click");
    for (auto _ : state) {
        anim.window().display();
        benchmark::DoNotOptimize(anim.window().surface().data());
    }
    reportShare(state);
}
BENCHMARK(BM_OverlayFrame);

void BM_EmptyOverlayFrame(benchmark::State& state) {
    platform::sim::Session session;
    registerSettings(session);
    SPAnimationController anim;
    anim.registerDrawBlockForKey("main", [](platform::Graphics&, const platform::Rect&) {});
    for (auto _ : state) {
        anim.window().display();
        benchmark::DoNotOptimize(anim.window().surface().data());
    }
    reportShare(state);
}
BENCHMARK(BM_EmptyOverlayFrame);

}  // namespace
