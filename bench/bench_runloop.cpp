// The run loop's timer firing on the VirtualClock, against calling the same callbacks directly.
//
//   BM_DirectCallbacks          the baseline: N timer callbacks called one after the other
//   BM_RunLoopFiresDueTimers    N one-shot timers, scheduled beforehand (not timed), due at once,
//                               fired by one runOnce (large N only: pausing the timing costs
//                               about a microsecond per iteration, which would swamp small N)
//   BM_RunLoopSchedulesAndFires the same with the making and adding of the timers timed too

#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/VirtualClock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace platform;

struct VirtualSession {
    VirtualClock clock;
    ClockInstallation installation{clock};
    VirtualSession() {
        RunLoop::resetMain();
        RunLoop::main();
    }
    ~VirtualSession() { RunLoop::resetMain(); }
};

Timer::Callback counting(std::int64_t& fired) {
    return [&fired](Timer&) { benchmark::DoNotOptimize(++fired); };
}

void BM_DirectCallbacks(benchmark::State& state) {
    VirtualSession session;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::int64_t fired = 0;
    std::vector<Timer::Callback> callbacks(n, counting(fired));
    auto timer = Timer::make(0, false, {});
    for (auto _ : state) {
        for (auto& callback : callbacks) callback(*timer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RunLoopFiresDueTimers(benchmark::State& state) {
    VirtualSession session;
    RunLoop& loop = RunLoop::main();
    const auto n = static_cast<std::size_t>(state.range(0));
    std::int64_t fired = 0;
    std::vector<std::shared_ptr<Timer>> timers;
    timers.reserve(n);
    for (auto _ : state) {
        state.PauseTiming();
        timers.clear();
        for (std::size_t i = 0; i < n; ++i) {
            timers.push_back(Timer::make(0, false, counting(fired)));
            loop.addTimer(timers.back(), RunLoopMode::Default);
        }
        state.ResumeTiming();
        loop.runOnce(RunLoopMode::Default, session.clock.now());
    }
    if (fired != static_cast<std::int64_t>(state.iterations() * n)) state.SkipWithError("not every timer fired");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RunLoopSchedulesAndFires(benchmark::State& state) {
    VirtualSession session;
    RunLoop& loop = RunLoop::main();
    const auto n = static_cast<std::size_t>(state.range(0));
    std::int64_t fired = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) loop.addTimer(Timer::make(0, false, counting(fired)), RunLoopMode::Default);
        loop.runOnce(RunLoopMode::Default, session.clock.now());
    }
    if (fired != static_cast<std::int64_t>(state.iterations() * n)) state.SkipWithError("not every timer fired");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_DirectCallbacks)->RangeMultiplier(8)->Range(1, 4096);
BENCHMARK(BM_RunLoopFiresDueTimers)->RangeMultiplier(8)->Range(512, 4096);
BENCHMARK(BM_RunLoopSchedulesAndFires)->RangeMultiplier(8)->Range(1, 4096);

}  // namespace
