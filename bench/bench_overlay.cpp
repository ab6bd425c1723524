// The overlay as the user sees it most: the countdown ring part-way (visible: a 0.6 s dwell, 0.3 s
// in) with the selected click's symbol and its shadow, at the default size and the largest. Each
// is timed against a bare redraw with no block drawing anything, for as many redraws in the same
// run ("vs_empty"), and as the share of the 0.02 s frame period one redraw takes
// ("of_frame_period"; below 1 keeps up).
//
// BM_ReRenderAndFirstFlash: what a change of size, colour or dwell time costs the main thread at
// the largest size: the flash frames asked for anew, then, once the worker's set has come (as it
// has long before the next click), the first triple-click flash played frame by frame.
// "render_of_period" is the asking on the main thread, "worst_redraw_of_period" the dearest redraw
// of the flash, and "longest_hold_of_period" the longer of the two: the longest the main thread is
// held at once. Each against the frame period, as means over the rounds. "worker_ms" is the real
// time from the asking until the drawn set is in use (untimed: the main thread is free meanwhile).
#include <benchmark/benchmark.h>

#include "app/engine/SPAnimationController.h"
#include "app/engine/SPColorArchive.h"
#include "app/engine/SPSymbolController.h"
#include "app/engine/SPSymbolEngine.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

struct Unlocked : SPSymbolEngine {
    bool lockCurrentClick() const override { return false; }
    bool mouseInPanel() const override { return false; }
};

void registerSettings(platform::sim::Session& session, double size) {
    session.defaults().registerDefaults({{"AnimationOn", true},
                                         {"AnimationCountdownOn", true},
                                         {"AnimationSize", size},
                                         {"DwellTimeSeconds", 0.6},
                                         {"AnimationColor", SPColorArchive::encode({0.7411, 0, 0.7411, 1})},
                                         {"SymbolsOn", true}});
}

double sizeOf(const benchmark::State& state) { return double(state.range(0)) / 10; }

// Redraws of an overlay of the same size whose one block draws nothing.
double secondsForEmptyFrames(benchmark::IterationCount n) {
    SPAnimationController empty;
    empty.registerDrawBlockForKey("main", [](platform::Graphics&, const platform::Rect&) {});
    const auto began = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < n; ++i) {
        empty.window().display();
        benchmark::DoNotOptimize(empty.window().surface().data());
    }
    return Seconds(std::chrono::steady_clock::now() - began).count();
}

void BM_OverlayFrame(benchmark::State& state) {
    platform::sim::Session session;
    registerSettings(session, sizeOf(state));
    SPAnimationController anim;
    Unlocked lock;
    SPSymbolController symbols(anim, lock);
    anim.doCountdownAnimation();
    session.clock().sleepFor(0.3);  // frame 15 of 30: the ring at 36 % alpha
    symbols.displaySymbolName("Double-Click");
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        anim.window().display();
        benchmark::DoNotOptimize(anim.window().surface().data());
    }
    const double frames = Seconds(std::chrono::steady_clock::now() - began).count();
    const double empty = secondsForEmptyFrames(state.iterations());
    state.counters["vs_empty"] = empty > 0 ? frames / empty : 0;
    state.counters["of_frame_period"] = frames / double(state.iterations()) / SPAnimationController::kFramePeriod;
    if (anim.countdownFrameCount() != 30 || !anim.isDrawingKey("countdown"))
        state.SkipWithError("the countdown is not part-way");
}
BENCHMARK(BM_OverlayFrame)->Arg(2)->Arg(10)->ArgName("size_tenths");

void BM_ReRenderAndFirstFlash(benchmark::State& state) {
    platform::sim::Session session;
    registerSettings(session, 1.0);
    SPAnimationController anim;
    double rendering = 0, drawingAhead = 0;
    std::vector<double> redraws;  // the time of each redraw of the flash, summed over the rounds
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        anim.renderFrames();
        rendering += Seconds(std::chrono::steady_clock::now() - began).count();
        state.PauseTiming();
        while (!anim.flashFrames().isDrawnWhole())
            platform::RunLoop::main().runOnce(platform::RunLoopMode::Default, session.clock().now() + 0.001);
        drawingAhead += Seconds(std::chrono::steady_clock::now() - began).count();
        state.ResumeTiming();
        anim.doFlashAnimationForClickType(6);
        for (size_t frame = 0; anim.isDrawingKey("main"); ++frame) {
            began = std::chrono::steady_clock::now();
            anim.window().display();
            if (redraws.size() <= frame) redraws.resize(frame + 1);
            redraws[frame] += Seconds(std::chrono::steady_clock::now() - began).count();
        }
    }
    // Means over the rounds, so that one preempted round does not make the figure.
    const double rounds = double(state.iterations());
    const double render = rendering / rounds;
    const double worstRedraw = redraws.empty() ? 0 : *std::max_element(redraws.begin(), redraws.end()) / rounds;
    state.counters["render_of_period"] = render / SPAnimationController::kFramePeriod;
    state.counters["worst_redraw_of_period"] = worstRedraw / SPAnimationController::kFramePeriod;
    state.counters["longest_hold_of_period"] = std::max(render, worstRedraw) / SPAnimationController::kFramePeriod;
    state.counters["worker_ms"] = drawingAhead / rounds * 1e3;
}
BENCHMARK(BM_ReRenderAndFirstFlash)->Unit(benchmark::kMillisecond);

}  // namespace
