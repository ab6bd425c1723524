// The mouse tap's callback on a moved event, against a callback that only passes the event on,
// both called the way the event tap calls them. Each tap benchmark also times the pass-through
// for as many calls in the same run and reports the ratio ("vs_pass_through").
//
//   BM_MouseTapCallbackOnMove        the tap alone, reporting to no engine
//   BM_EngineTapCallbackOnMove       the engine's own tap, with the whole engine behind it
//                                    (clicking on, the dwell armed and pushed back by each move,
//                                    the countdown restarting)
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/events/EventTap.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"

#include <benchmark/benchmark.h>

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

void BM_EngineTapCallbackOnMove(benchmark::State& state) {
    Moves moves;
    moves.session.workspace().activate(moves.session.workspace().launch("com.example.editor", "Editor").pid());
    SPDefaultSettings::registerDefaults();
    SPResetTouchTracking();
    platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
    platform::UserDefaults::standard().setBool("AutoClickOn", true);
    VXUniversalAccessHelper::sharedInstance().refreshState();
    SPEngine& engine = SPEngine::sharedInstance();
    engine.start();
    if (!engine.tap().isActive()) {
        state.SkipWithError("the engine's tap did not start");
    } else {
        // Out of the move circle once: from then on each move pushes the armed dwell back.
        for (int i = 0; i < 10; ++i) engine.tap().handleEvent({}, platform::kEventMouseMoved, moves.next());
        timeAgainstPassThrough(state, moves, engine.tap());
    }
}

}  // namespace

BENCHMARK(BM_PassThroughCallback);
BENCHMARK(BM_MouseTapCallbackOnMove);
BENCHMARK(BM_EngineTapCallbackOnMove);
