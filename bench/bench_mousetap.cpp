// The mouse tap's callback on a moved event, against a callback that only passes the event on,
// both called the way the event tap calls them. The two "OnMove" benchmarks also time the
// pass-through for as many calls in the same run and report the ratio ("vs_pass_through"); their
// moves all fall in one run-loop pass.
//
//   BM_MouseTapCallbackOnMove        the tap alone, reporting to no engine
//   BM_EngineTapCallbackOnMove       the engine's own tap, with the whole engine behind it
//                                    (clicking on, the dwell armed and pushed back by each move,
//                                    the countdown restarting)
//   BM_FirstMoveOutOfMoveCircle      the engine's tap on the first move out of the move circle
//                                    after a click: the dwell begins, the countdown shows. Each
//                                    round makes a real click first (the dwell fires, the editor
//                                    receives the press); only the callback is timed.
//                                    "allocations" and "locks" are the operator-new calls and
//                                    mutex locks of the callback per round, counted on the
//                                    calling thread: counts, the same everywhere.
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPTouchTracking.h"
#include "bench/CallCounts.h"
#include "platform/events/EventTap.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimUser.h"

#include <benchmark/benchmark.h>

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
    // A user's move along a line, far enough each time to push the dwell back.
    const platform::EventRef& next() {
        x += 3;
        if (x > 1000) x = 0;
        event->setLocation({x, 400});
        return event;
    }
};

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
    // Out of the move circle once: from then on each move pushes the armed dwell back.
    for (int i = 0; i < 10; ++i) engine.tap().handleEvent({}, platform::kEventMouseMoved, moves.next());
    timeAgainstPassThrough(state, moves, engine.tap());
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

    bench::CallCounts counted;
    platform::EventRef move =
        platform::Event::makeMouse(nullptr, platform::kEventMouseMoved, {kRest.x + 40, kRest.y}, 0);
    for (auto _ : state) {
        move->setTimestamp(clock.now());
        const bench::CallCounts before = bench::threadCallCounts;
        const auto began = std::chrono::steady_clock::now();
        platform::EventRef result = engine.tap().handleEvent({}, platform::kEventMouseMoved, move);
        const auto ended = std::chrono::steady_clock::now();
        counted += bench::threadCallCounts - before;
        benchmark::DoNotOptimize(result);
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
        clickAndSettle();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["allocations"] = rounds > 0 ? double(counted.allocations) / rounds : 0;
    state.counters["locks"] = rounds > 0 ? double(counted.locks) / rounds : 0;
}

}  // namespace

BENCHMARK(BM_PassThroughCallback);
BENCHMARK(BM_MouseTapCallbackOnMove);
BENCHMARK(BM_EngineTapCallbackOnMove);
BENCHMARK(BM_FirstMoveOutOfMoveCircle)->Iterations(50)->UseManualTime();
