// The mouse tap's callback on a moved event, against a callback that only passes the event on,
// both called the way the event tap calls them.
//
//   BM_MouseTapCallbackOnMove        the tap alone, reporting to no engine: its callback, all
//                                    moves in one run-loop pass ("vs_pass_through")
//   BM_EngineTapCallbackOnMove       a steady move as the program lives it: the engine's own tap
//                                    (clicking on, the dwell armed and pushed back by each move,
//                                    the countdown restarting) and the run-loop pass the move
//                                    causes, in which the tap's follow-up runs. Against, in the
//                                    same run, as many empty passes and pass-through callbacks:
//                                      move_ns          a move with its pass, less an empty pass
//                                      vs_pass_through  that against the pass-through callback
//                                      callback_only_vs_pass_through  the callback alone
//                                      allocations, locks  per move with its pass, beyond an
//                                                       empty pass
//   BM_FirstMoveOutOfMoveCircle      the first move out of the move circle after a click, with its
//                                    pass: the dwell begins, the countdown shows. Each round makes
//                                    a real click first (the dwell fires, the editor receives the
//                                    press); only the move and its pass are timed, less an empty
//                                    pass of the same round ("callback_only_us": the callback
//                                    alone). "allocations" and "locks" are the operator-new calls
//                                    and mutex locks per round beyond the empty pass, counted on
//                                    the calling thread ("callback_…": of the callback alone):
//                                    counts, the same everywhere.
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPTouchTracking.h"
#include "bench/CallCounts.h"
#include "platform/events/EventTap.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimUser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

struct Moves {
    platform::sim::Session session;
    platform::EventRef event = platform::Event::make(nullptr);
    double x = 0;

    Moves() {
        event->setType(platform::kEventMouseMoved);
        session.setAccessibilityTrusted(true);
    }
    // A user's move along a line, far enough each time to push the dwell back, made now.
    const platform::EventRef& next() {
        x += 3;
        if (x > 1000) x = 0;
        event->setLocation({x, 400});
        event->setTimestamp(session.clock().now());
        return event;
    }
};

// One pass of the main loop with nothing due: what follows a move in use, less the move.
void emptyPass(Moves& moves) {
    platform::RunLoop::main().runOnce(platform::RunLoopMode::Default, moves.session.clock().now());
}

struct Costs {
    double seconds = 0;
    bench::CallCounts counts;
};

// The time and calls of `n` rounds of `round`.
template <class Round>
Costs costOf(benchmark::IterationCount n, Round&& round) {
    const bench::CallCounts before = bench::threadCallCounts;
    const auto began = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < n; ++i) round();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return {seconds, bench::threadCallCounts - before};
}

const platform::EventTapCallback kPassThrough = [](platform::EventTapProxy, platform::EventType,
                                                   const platform::EventRef& event) { return event; };

double secondsFor(const platform::EventTapCallback& callback, Moves& moves, benchmark::IterationCount n) {
    const auto began = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < n; ++i) {
        platform::EventRef result = callback({}, platform::kEventMouseMoved, moves.next());
        benchmark::DoNotOptimize(result);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Times the callback on moves, then the pass-through for as many, and reports the ratio.
void timeAgainstPassThrough(benchmark::State& state, Moves& moves, SPMouseTap& tap) {
    const platform::EventTapCallback callback = [&tap](platform::EventTapProxy proxy, platform::EventType type,
                                                       const platform::EventRef& event) {
        return tap.handleEvent(proxy, type, event);
    };
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        platform::EventRef result = callback({}, platform::kEventMouseMoved, moves.next());
        benchmark::DoNotOptimize(result);
    }
    const double tapSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double baseSeconds = secondsFor(kPassThrough, moves, state.iterations());
    state.counters["vs_pass_through"] = baseSeconds > 0 ? tapSeconds / baseSeconds : 0;
}

void BM_PassThroughCallback(benchmark::State& state) {
    Moves moves;
    for (auto _ : state) {
        platform::EventRef result = kPassThrough({}, platform::kEventMouseMoved, moves.next());
        benchmark::DoNotOptimize(result);
    }
}

void BM_MouseTapCallbackOnMove(benchmark::State& state) {
    Moves moves;
    SPMouseTap tap(nullptr);
    tap.start();
    tap.startDwellDetect();
    timeAgainstPassThrough(state, moves, tap);
    tap.stop();
}

// The engine made and started in the session of `moves`, clicking on, with an editor in front;
// the session ends it.
struct StartedEngine {
    platform::sim::Application& editor;

    explicit StartedEngine(Moves& moves) : editor(moves.session.workspace().launch("com.example.editor", "Editor")) {
        moves.session.workspace().activate(editor.pid());
        SPDefaultSettings::registerDefaults();
        SPResetTouchTracking();
        platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
        platform::UserDefaults::standard().setBool("AutoClickOn", true);
        VXUniversalAccessHelper::sharedInstance().refreshState();
        SPEngine::sharedInstance().start();
    }
    SPEngine& engine() { return SPEngine::sharedInstance(); }
};

void BM_EngineTapCallbackOnMove(benchmark::State& state) {
    Moves moves;
    StartedEngine started(moves);
    SPEngine& engine = started.engine();
    if (!engine.tap().isActive()) {
        state.SkipWithError("the engine's tap did not start");
        return;
    }
    SPMouseTap& tap = engine.tap();
    auto move = [&] {
        platform::EventRef result = tap.handleEvent({}, platform::kEventMouseMoved, moves.next());
        benchmark::DoNotOptimize(result);
    };
    // Out of the move circle once: from then on each move pushes the armed dwell back.
    for (int i = 0; i < 10; ++i) {
        move();
        emptyPass(moves);
    }
    const bench::CallCounts before = bench::threadCallCounts;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        move();
        emptyPass(moves);
    }
    const double movesSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const bench::CallCounts movesCounts = bench::threadCallCounts - before;
    const benchmark::IterationCount n = state.iterations();
    const Costs empty = costOf(n, [&] { emptyPass(moves); });
    const double passThrough = secondsFor(kPassThrough, moves, n);
    const Costs callbackOnly = costOf(n, move);
    emptyPass(moves);
    const double beyondEmpty = movesSeconds - empty.seconds;
    const auto perMove = [n](double total) { return n > 0 ? total / double(n) : 0; };
    state.counters["move_ns"] = perMove(beyondEmpty) * 1e9;
    state.counters["vs_pass_through"] = passThrough > 0 ? beyondEmpty / passThrough : 0;
    state.counters["callback_only_vs_pass_through"] = passThrough > 0 ? callbackOnly.seconds / passThrough : 0;
    if (bench::kCountsCalls) {
        state.counters["allocations"] = perMove(double(movesCounts.allocations) - double(empty.counts.allocations));
        state.counters["locks"] = perMove(double(movesCounts.locks) - double(empty.counts.locks));
    }
}

void BM_FirstMoveOutOfMoveCircle(benchmark::State& state) {
    if (!bench::kCountsCalls) {
        state.SkipWithError("allocations and locks are counted without sanitizers only");
        return;
    }
    Moves moves;
    StartedEngine started(moves);
    SPEngine& engine = started.engine();
    if (!engine.tap().isActive()) {
        state.SkipWithError("the engine's tap did not start");
        return;
    }
    std::atomic<int> presses{0};
    const platform::ProcessID editor = started.editor.pid();
    platform::Observation watching =
        moves.session.events().observeDeliveries([&](platform::ProcessID receiver, const platform::EventRef& event) {
            if (receiver == editor && event->type() == platform::kEventLeftMouseDown) ++presses;
        });
    platform::sim::SimUser& user = moves.session.user();
    platform::Clock& clock = moves.session.clock();
    platform::RunLoop& main = platform::RunLoop::main();
    // Clicks until one has been made and has ended: the engine waits for the first move out.
    auto clickAndSettle = [&] {
        const int before = presses.load();
        while (presses.load() == before) main.runOnce(platform::RunLoopMode::Default, clock.now() + 0.01);
        user.rest(0.3);
    };
    constexpr platform::Point kRest{300, 300};
    user.moveAlong({{200, 300}, kRest}, 400);
    clickAndSettle();

    bench::CallCounts callbackOnly;
    double allocations = 0, locks = 0;  // beyond the empty pass: a difference, which may be negative
    double callbackSeconds = 0;
    platform::EventRef move =
        platform::Event::makeMouse(nullptr, platform::kEventMouseMoved, {kRest.x + 40, kRest.y}, 0);
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    for (auto _ : state) {
        move->setTimestamp(clock.now());
        const bench::CallCounts beforeEmpty = bench::threadCallCounts;
        const auto emptyBegan = Clock::now();
        emptyPass(moves);
        const auto emptyEnded = Clock::now();
        const bench::CallCounts before = bench::threadCallCounts;
        const auto began = Clock::now();
        platform::EventRef result = engine.tap().handleEvent({}, platform::kEventMouseMoved, move);
        const auto called = Clock::now();
        const bench::CallCounts afterCallback = bench::threadCallCounts;
        emptyPass(moves);
        const auto ended = Clock::now();
        const bench::CallCounts after = bench::threadCallCounts;
        benchmark::DoNotOptimize(result);
        callbackOnly += afterCallback - before;
        const bench::CallCounts moved = after - before, empty = before - beforeEmpty;
        allocations += double(moved.allocations) - double(empty.allocations);
        locks += double(moved.locks) - double(empty.locks);
        callbackSeconds += seconds(began, called);
        state.SetIterationTime(std::max(0.0, seconds(began, ended) - seconds(emptyBegan, emptyEnded)));
        clickAndSettle();
    }
    const auto rounds = static_cast<double>(state.iterations());
    const auto perRound = [rounds](double total) { return rounds > 0 ? total / rounds : 0; };
    state.counters["callback_only_us"] = perRound(callbackSeconds) * 1e6;
    state.counters["allocations"] = perRound(allocations);
    state.counters["locks"] = perRound(locks);
    state.counters["callback_allocations"] = perRound(double(callbackOnly.allocations));
    state.counters["callback_locks"] = perRound(double(callbackOnly.locks));
}

}  // namespace

BENCHMARK(BM_PassThroughCallback);
BENCHMARK(BM_MouseTapCallbackOnMove);
BENCHMARK(BM_EngineTapCallbackOnMove);
BENCHMARK(BM_FirstMoveOutOfMoveCircle)->Iterations(50)->UseManualTime();
